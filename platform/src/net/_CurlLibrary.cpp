#include "_CurlLibrary.h"

#include <Tizen/Base/Log.h>

#include <dlfcn.h>

#include <cstdlib>

namespace Tizen { namespace Net { namespace Http {

namespace {

template <typename F>
bool Find(void* pHandle, const char* name, F& entry) {
    entry = reinterpret_cast<F>(::dlsym(pHandle, name));
    return entry != nullptr;
}

}  // namespace

bool _CurlLibrary::Bind(void* pHandle) {
    __pHandle = pHandle;
    return Find(pHandle, "curl_global_init", global_init) && Find(pHandle, "curl_easy_init", easy_init) &&
           Find(pHandle, "curl_easy_setopt", easy_setopt) && Find(pHandle, "curl_easy_getinfo", easy_getinfo) &&
           Find(pHandle, "curl_easy_pause", easy_pause) && Find(pHandle, "curl_easy_reset", easy_reset) &&
           Find(pHandle, "curl_easy_cleanup", easy_cleanup) && Find(pHandle, "curl_multi_init", multi_init) &&
           Find(pHandle, "curl_multi_setopt", multi_setopt) &&
           Find(pHandle, "curl_multi_add_handle", multi_add_handle) &&
           Find(pHandle, "curl_multi_remove_handle", multi_remove_handle) &&
           Find(pHandle, "curl_multi_socket_action", multi_socket_action) &&
           Find(pHandle, "curl_multi_info_read", multi_info_read) && Find(pHandle, "curl_share_init", share_init) &&
           Find(pHandle, "curl_share_setopt", share_setopt) && Find(pHandle, "curl_slist_append", slist_append) &&
           Find(pHandle, "curl_slist_free_all", slist_free_all) && Find(pHandle, "curl_url", url) &&
           Find(pHandle, "curl_url_set", url_set) && Find(pHandle, "curl_url_get", url_get) &&
           Find(pHandle, "curl_url_cleanup", url_cleanup) && Find(pHandle, "curl_free", free);
}

const _CurlLibrary* _CurlLibrary::Get() {
    // Loaded once and never unloaded: the engine's handles live as long as the process.
    static const _CurlLibrary* pLibrary = [] {
        // libcurl (and OpenSSL under it) would write every connection's TLS secrets to a file
        // SSLKEYLOGFILE names, opened as it initialises: never here. No launch gives a program
        // the name, so it is only removed from one started otherwise (before it was read).
        if (std::getenv("SSLKEYLOGFILE") != nullptr) ::unsetenv("SSLKEYLOGFILE");
        // Lazy binding: of the many libraries libcurl stands on, most functions are never
        // called; the entries the client uses are all looked up (Bind) right away.
        void* pHandle = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
        if (pHandle == nullptr) {
            AppLogException("HTTP client: cannot load libcurl: %s", ::dlerror());
            return static_cast<const _CurlLibrary*>(nullptr);
        }
        auto* pLoaded = new _CurlLibrary();
        if (!pLoaded->Bind(pHandle) || pLoaded->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            AppLogException("HTTP client: libcurl lacks a function it needs or does not initialise");
            delete pLoaded;
            return static_cast<const _CurlLibrary*>(nullptr);
        }
        return static_cast<const _CurlLibrary*>(pLoaded);
    }();
    return pLibrary;
}

void _CurlLibrary::PrimeTls() const {
    // OpenSSL's entries, found through libcurl's handle (the search covers what it stands on).
    using Method = const void* (*)();
    using NewContext = void* (*)(const void*);
    using FreeContext = void (*)(void*);
    auto method = reinterpret_cast<Method>(::dlsym(__pHandle, "TLS_client_method"));
    auto newContext = reinterpret_cast<NewContext>(::dlsym(__pHandle, "SSL_CTX_new"));
    auto freeContext = reinterpret_cast<FreeContext>(::dlsym(__pHandle, "SSL_CTX_free"));
    if (method == nullptr || newContext == nullptr || freeContext == nullptr) return;
    void* pContext = newContext(method());
    if (pContext != nullptr) freeContext(pContext);
}

}}}  // namespace Tizen::Net::Http
