#pragma once
// The URLs the HTTP client takes, read with libcurl's URL parser: which are absolute http(s)
// URLs, and the server ("origin") one names.
#include <string>

namespace Tizen { namespace Net { namespace Http {

class _CurlLibrary;

class _HttpUrls {
public:
    explicit _HttpUrls(const _CurlLibrary& curl) : __curl(curl) {}

    // Whether url is an absolute http(s) URL (the last answer is kept for the next request).
    bool IsHttpUrl(const std::string& url);
    // "scheme://host[:port]" of an absolute http(s) URL; false for anything else.
    bool OriginOf(const std::string& url, std::string& origin) const;

private:
    const _CurlLibrary& __curl;
    std::string __lastCheckedUrl;
    bool __lastUrlOk = false;
};

}}}  // namespace Tizen::Net::Http
