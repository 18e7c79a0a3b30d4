// URLs read with libcurl's parser (see _HttpUrls.h).
#include "_HttpUrls.h"

#include "_CurlLibrary.h"

#include <cstring>

namespace Tizen { namespace Net { namespace Http {

bool _HttpUrls::IsHttpUrl(const std::string& url) {
    // Only the latest URL and its answer are kept: the same URL again skips parsing, and a
    // different one replaces the cache.
    if (url == __lastCheckedUrl) return __lastUrlOk;
    CURLU* pUrl = __curl.url();
    CURLUcode uc = __curl.url_set(pUrl, CURLUPART_URL, url.c_str(), 0);
    char* scheme = nullptr;
    // A parse failure, a missing scheme, or any scheme other than exactly "http" or "https" gives
    // false.
    const bool ok = uc == CURLUE_OK && __curl.url_get(pUrl, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                    (std::strcmp(scheme, "https") == 0 || std::strcmp(scheme, "http") == 0);
    __curl.free(scheme);
    __curl.url_cleanup(pUrl);
    __lastCheckedUrl = url;
    __lastUrlOk = ok;
    return ok;
}

// Not cached, unlike IsHttpUrl, and origin is changed only on success.
bool _HttpUrls::OriginOf(const std::string& url, std::string& origin) const {
    CURLU* pUrl = __curl.url();
    if (pUrl == nullptr) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    bool ok = __curl.url_set(pUrl, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              __curl.url_get(pUrl, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              (std::strcmp(scheme, "https") == 0 || std::strcmp(scheme, "http") == 0) &&
              __curl.url_get(pUrl, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        origin = std::string(scheme) + "://" + host;
        // No port: the scheme's own (CURLUE_NO_PORT), which is left out too.
        if (__curl.url_get(pUrl, CURLUPART_PORT, &port, 0) == CURLUE_OK) origin += std::string(":") + port;
    }
    __curl.free(scheme);
    __curl.free(host);
    __curl.free(port);
    __curl.url_cleanup(pUrl);
    return ok;
}

}}}  // namespace Tizen::Net::Http
