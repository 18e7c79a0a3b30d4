#pragma once
// The HTTP client's libcurl easy handles, reused from transfer to transfer (reset, cookie engine
// off): a new one costs more than a request on a kept connection.
#include <curl/curl.h>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

class _CurlLibrary;

class _EasyHandles {
public:
    explicit _EasyHandles(const _CurlLibrary& curl) : __curl(curl) {}

    // A handle as a new one; null when libcurl cannot make one.
    CURL* Take();
    // Takes e back (null: nothing); a few are kept, the rest freed.
    void Return(CURL* e);

private:
    const _CurlLibrary& __curl;
    std::vector<CURL*> __spare;  // reset, without cookies
};

}}}  // namespace Tizen::Net::Http
