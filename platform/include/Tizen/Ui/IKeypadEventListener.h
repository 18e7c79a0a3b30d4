#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class Control;

// The on-screen keypad of an edit field. Opening: WillOpen, then (client area
// already shrunk) Opened, then BoundsChanged. Closing: Closed (client area restored).
class IKeypadEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IKeypadEventListener() override {}
    virtual void OnKeypadWillOpen(Control& source) = 0;
    virtual void OnKeypadOpened(Control& source) = 0;
    virtual void OnKeypadClosed(Control& source) = 0;
    virtual void OnKeypadActionPerformed(Control& source, KeypadAction keypadAction) = 0;
    virtual void OnKeypadBoundsChanged(Control&) {}
};

}}  // namespace Tizen::Ui
