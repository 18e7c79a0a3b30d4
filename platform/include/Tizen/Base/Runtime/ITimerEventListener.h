#pragma once
// Receives the expiry of a Timer, on the main loop.
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Base { namespace Runtime {

class Timer;

class ITimerEventListener : public virtual IEventListener {
public:
    ~ITimerEventListener() override {}
    virtual void OnTimerExpired(Timer& timer) = 0;
};

}}}  // namespace Tizen::Base::Runtime
