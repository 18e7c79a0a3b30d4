// The reused easy handles of the HTTP client (see _EasyHandles.h).
#include "_EasyHandles.h"

#include "_CurlLibrary.h"

namespace Tizen { namespace Net { namespace Http {

CURL* _EasyHandles::Take() {
    if (__spare.empty()) return __curl.easy_init();
    CURL* e = __spare.back();
    __spare.pop_back();
    return e;
}

void _EasyHandles::Return(CURL* e) {
    if (e == nullptr) return;
    constexpr std::size_t kMaxSpare = 4;
    if (__spare.size() >= kMaxSpare) {
        __curl.easy_cleanup(e);
        return;
    }
    // Turning the cookie engine off first drops the cookies the handle kept for its session
    // and frees its list of cookie sources (which the reset would forget without freeing);
    // then back to the defaults: the handle is as a new one.
    __curl.easy_setopt(e, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
    __curl.easy_reset(e);
    __spare.push_back(e);
}

}}}  // namespace Tizen::Net::Http
