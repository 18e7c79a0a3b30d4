/*
 * Runs an IRunnable on a std::thread. That target is either the Thread itself, whose Run does
 * nothing and returns null, or an object given to Construct. The calls must come in order:
 * Construct, then Start, then optionally Join. Start clears the construction, so a second run
 * needs a second Construct. The destructor waits for a running thread unless it runs on that
 * thread itself.
 */
#include <Tizen/Base/Runtime/Thread.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace Tizen { namespace Base { namespace Runtime {

// Holds the target between Construct and Start; after a successful Start, only the std::thread
// stays set.
struct Thread::Impl {
    IRunnable* target = nullptr;
    bool constructed = false;
    std::thread thread;
};

Thread::Thread() : __pImpl(new Impl) {}

// Joining from inside the thread itself would deadlock, so that case detaches instead.
Thread::~Thread() {
    if (__pImpl->thread.joinable()) {
        if (__pImpl->thread.get_id() == std::this_thread::get_id()) {
            __pImpl->thread.detach();  // deleted from its own Run: nothing to wait for
        } else {
            __pImpl->thread.join();
        }
    }
    delete __pImpl;
}

result Thread::Sleep(long milliSeconds) {
    if (milliSeconds < 0) {
        return E_INVALID_ARG;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliSeconds));
    return E_SUCCESS;
}

// Runs this object's own Run. Calling either Construct again before Start gives E_INVALID_STATE.
result Thread::Construct() {
    if (__pImpl->constructed) {
        return E_INVALID_STATE;
    }
    __pImpl->target = this;
    __pImpl->constructed = true;
    return E_SUCCESS;
}

result Thread::Construct(IRunnable& target) {
    if (__pImpl->constructed) {
        return E_INVALID_STATE;
    }
    __pImpl->target = &target;
    __pImpl->constructed = true;
    return E_SUCCESS;
}

result Thread::Start() {
    // Refused while an earlier thread is still joinable, so a started thread must be joined before
    // the next Construct and Start.
    if (!__pImpl->constructed || __pImpl->thread.joinable()) {
        return E_INVALID_STATE;
    }
    IRunnable* target = __pImpl->target;
    try {
        __pImpl->thread = std::thread([target] { target->Run(); });
    } catch (const std::system_error&) {
        return E_SYSTEM;
    }
    __pImpl->target = nullptr;  // one start per construction
    __pImpl->constructed = false;
    return E_SUCCESS;
}

result Thread::Join() {
    // A thread cannot join itself; both that case and a thread already joined give
    // E_INVALID_STATE.
    if (!__pImpl->thread.joinable() || __pImpl->thread.get_id() == std::this_thread::get_id()) {
        return E_INVALID_STATE;
    }
    __pImpl->thread.join();
    return E_SUCCESS;
}

Object* Thread::Run() { return nullptr; }

}}}  // namespace Tizen::Base::Runtime
