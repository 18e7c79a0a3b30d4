#pragma once
// libcurl, loaded when the HTTP client is first used instead of when a program starts:
// libcurl and what it stands on (GnuTLS, Kerberos, LDAP, SSH, IDN and their helpers) are
// more than half of the shared libraries of a program, and a program that makes no request,
// or makes its first one later, need not load them at start.
//
// The entries are libcurl's own functions, found by name in libcurl.so.4; the types come
// from its headers, so a call reads like a direct one: _CurlLibrary::Get()->easy_init().
#include <curl/curl.h>

namespace Tizen { namespace Net { namespace Http {

class _CurlLibrary {
public:
    // The loaded library with curl_global_init done, or null when it cannot be loaded, lacks
    // a function or does not initialise. Loaded once per process, on the first call (or by
    // the HTTP client's preparation step); thread-safe.
    static const _CurlLibrary* Get();

    // Primes the TLS library libcurl stands on, when it is OpenSSL: one client context is
    // made and freed, so that the first connection of the program does not pay for loading
    // the library's algorithms. Nothing with another TLS library. Thread-safe.
    void PrimeTls() const;

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_pause) easy_pause = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_setopt) multi_setopt = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_socket_action) multi_socket_action = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_share_init) share_init = nullptr;
    decltype(&curl_share_setopt) share_setopt = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;

private:
    _CurlLibrary() = default;
    // Finds every entry in the library handle; false when one is missing.
    bool Bind(void* pHandle);

    void* __pHandle = nullptr;  // the loaded library (never unloaded)
};

}}}  // namespace Tizen::Net::Http
