#pragma once
// The connections the HTTP client opens ahead of the first request to a server (see
// _HttpEngine::PrepareConnection): one "OPTIONS *" exchange over a new connection each, at most
// one to a server at a time. The engine makes and drives their handles; this keeps their state.
#include "_HttpTransfer.h"

#include <curl/curl.h>
#include <map>
#include <memory>
#include <string>

namespace Tizen { namespace Net { namespace Http {

class _CurlLibrary;

class _PreparedConnections {
public:
    explicit _PreparedConnections(const _CurlLibrary& curl) : __curl(curl) {}

    // Whether a connection to origin is being prepared.
    bool Has(const std::string& origin) const;
    bool Owns(CURL* e) const { return __preparing.count(e) != 0; }
    // Connections being prepared that are neither ready nor given up.
    int Count() const { return static_cast<int>(__preparing.size()); }
    // Sets e, which has the options every request to origin uses, for the exchange and notes it.
    void Begin(CURL* e, const std::string& origin);
    // The exchange of e ended with code: it is logged and forgotten. answer receives its URL and
    // header block. False when e is none of them.
    bool End(CURL* e, CURLcode code, _HttpTransfer& answer);
    // Forgets e (it could not be started).
    void Forget(CURL* e) { __preparing.erase(e); }

private:
    struct Preparation {
        std::string origin;
        _HttpTransfer answer;
    };
    const _CurlLibrary& __curl;
    std::map<CURL*, std::unique_ptr<Preparation>> __preparing;  // by handle
};

}}}  // namespace Tizen::Net::Http
