/*
 * A recursive mutex built from a std::mutex and a condition variable. Create must run once before
 * Acquire or Release, which otherwise return E_INVALID_STATE. The owning thread may acquire again,
 * and other threads get in only after as many Releases.
 */
#include <Tizen/Base/Runtime/Mutex.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Tizen { namespace Base { namespace Runtime {

// guard protects owner and count; a count of 0 means free, and owner only matters while count is
// positive.
struct Mutex::Impl {
    std::mutex guard;
    std::condition_variable released;
    std::thread::id owner;
    int count = 0;
};

Mutex::Mutex() : __pImpl(nullptr) {}

Mutex::~Mutex() { delete __pImpl; }

result Mutex::Create() {
    if (__pImpl != nullptr) {
        return E_INVALID_STATE;
    }
    __pImpl = new Impl;
    return E_SUCCESS;
}

result Mutex::Acquire() {
    if (__pImpl == nullptr) {
        return E_INVALID_STATE;
    }
    std::thread::id me = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(__pImpl->guard);
    if (__pImpl->count > 0 && __pImpl->owner == me) {
        ++__pImpl->count;
        return E_SUCCESS;
    }
    // The predicate rechecks count after each wakeup, so a spurious wakeup or a waiter that loses
    // the race simply waits again.
    __pImpl->released.wait(lock, [this] { return __pImpl->count == 0; });
    __pImpl->owner = me;
    __pImpl->count = 1;
    return E_SUCCESS;
}

result Mutex::Release() {
    if (__pImpl == nullptr) {
        return E_INVALID_STATE;
    }
    std::unique_lock<std::mutex> lock(__pImpl->guard);
    if (__pImpl->count == 0 || __pImpl->owner != std::this_thread::get_id()) {
        return E_INVALID_STATE;
    }
    if (--__pImpl->count == 0) {
        __pImpl->owner = std::thread::id();
        // Unlocking first lets the woken waiter take guard at once.
        lock.unlock();
        __pImpl->released.notify_one();
    }
    return E_SUCCESS;
}

}}}  // namespace Tizen::Base::Runtime
