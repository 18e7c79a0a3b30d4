/*
 * Declares the touch callbacks of a control. A listener must implement press and release; the
 * other six have empty default bodies and may be left out. Each callback gets the source control,
 * a position relative to it, and a TouchEventInfo.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Graphics/Point.h>

namespace Tizen { namespace Ui {

class Control;
// Only forward-declared here, so code that reads the touch info must include its own header.
class TouchEventInfo;

// Touches on a control; positions are relative to the source control.
class ITouchEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ITouchEventListener() override {}
    virtual void OnTouchPressed(const Control& source, const Tizen::Graphics::Point& currentPosition,
                                const TouchEventInfo& touchInfo) = 0;
    virtual void OnTouchReleased(const Control& source, const Tizen::Graphics::Point& currentPosition,
                                 const TouchEventInfo& touchInfo) = 0;
    // The parameters are unnamed because these empty defaults never use them.
    virtual void OnTouchLongPressed(const Control&, const Tizen::Graphics::Point&, const TouchEventInfo&) {}
    virtual void OnTouchMoved(const Control&, const Tizen::Graphics::Point&, const TouchEventInfo&) {}
    virtual void OnTouchDoublePressed(const Control&, const Tizen::Graphics::Point&, const TouchEventInfo&) {}
    virtual void OnTouchFocusIn(const Control&, const Tizen::Graphics::Point&, const TouchEventInfo&) {}
    virtual void OnTouchFocusOut(const Control&, const Tizen::Graphics::Point&, const TouchEventInfo&) {}
    virtual void OnTouchCanceled(const Control&, const Tizen::Graphics::Point&, const TouchEventInfo&) {}
};

}}  // namespace Tizen::Ui
