#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

// A libcurl easy-interface client that sends requests the way the programs' HTTP client does:
// HTTP/1.1, the given header fields in the given order, no automatic Accept, Expect or
// Content-Type, peer and host verification against one CA file.
class CurlClient {
public:
    struct Result {
        CURLcode code = CURLE_OK;
        long status = 0;  // 0 when no response arrived
        std::string body;
    };

    explicit CurlClient(std::string caFile);

    // body null: no body (and no Content-Length unless a header gives one).
    Result Send(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                const std::string* body, long timeoutMs = 10000) const;

private:
    std::string caFile_;
};
