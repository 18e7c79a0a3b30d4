/*
 * Wraps one pending callback on the main Sim event loop for an ITimerEventListener. Construct must
 * be called once, first; Start and Cancel fail until then. Only the id of the pending timer is
 * kept, and zero means none is pending. That id is what lets Start, Cancel and the destructor drop
 * a pending timer.
 */
#include <Tizen/Base/Runtime/Timer.h>

#include <Sim/EventLoop.h>

namespace Tizen { namespace Base { namespace Runtime {

Timer::Timer() : __pListener(nullptr), __timerId(0) {}

Timer::~Timer() {
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
}

result Timer::Construct(ITimerEventListener& listener) {
    if (__pListener != nullptr) return E_INVALID_STATE;
    __pListener = &listener;
    return E_SUCCESS;
}

result Timer::Start(int timeout) {
    if (__pListener == nullptr) return E_INVALID_STATE;
    if (timeout < 0) return E_INVALID_ARG;
    // Starting again replaces the pending timer instead of adding a second one.
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
    __timerId = Sim::EventLoop::Main().AddTimer(timeout, [this] {
        // The id is cleared before the listener runs, so the listener may call Start again without
        // its new timer being cancelled.
        __timerId = 0;
        __pListener->OnTimerExpired(*this);
    });
    return E_SUCCESS;
}

result Timer::Cancel() {
    if (__pListener == nullptr) return E_INVALID_STATE;
    if (__timerId != 0) Sim::EventLoop::Main().CancelTimer(__timerId);
    __timerId = 0;
    return E_SUCCESS;
}

}}}  // namespace Tizen::Base::Runtime
