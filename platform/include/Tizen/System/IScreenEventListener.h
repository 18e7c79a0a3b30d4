#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace System {

// Told when the screen is switched on or off. The simulated device has no such event source:
// nothing raises these yet.
class IScreenEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IScreenEventListener() override {}
    virtual void OnScreenOn() = 0;
    virtual void OnScreenOff() = 0;
    virtual void OnScreenBrightnessChanged(int /*brightness*/) {}
};

}}  // namespace Tizen::System
