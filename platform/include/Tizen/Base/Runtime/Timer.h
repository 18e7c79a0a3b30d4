#pragma once
// A one-shot timer on the main loop's clock (Sim::EventLoop): Start(ms) arms it,
// and OnTimerExpired runs on the main loop once the time has passed, unless the
// timer was cancelled, started again or deleted first. The program's loop never
// blocks while a timer runs. On a loop with the manual test clock the time passes
// only when the clock is advanced.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/Runtime/ITimerEventListener.h>

namespace Tizen { namespace Base { namespace Runtime {

class Timer : public Tizen::Base::Object {
public:
    Timer();
    ~Timer() override;  // cancels a running timer
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // E_INVALID_STATE when constructed already.
    result Construct(ITimerEventListener& listener);
    // Arms the timer for timeout milliseconds (restarts a running one).
    // E_INVALID_STATE before Construct, E_INVALID_ARG for a negative time.
    result Start(int timeout);
    // Disarms a running timer; E_INVALID_STATE before Construct.
    result Cancel();

private:
    ITimerEventListener* __pListener;
    int __timerId;
};

}}}  // namespace Tizen::Base::Runtime
