#pragma once
// The keypad that a page's input field opens (Sim::WebDriver::OpenKeypad /
// CloseKeypad). While it is open the form's client area shrinks as for an
// edit field's overlay keypad.
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Web { namespace Controls {

class Web;

class IWebKeypadEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IWebKeypadEventListener() override {}

    virtual void OnWebKeypadWillOpen(Web& source) = 0;
    virtual void OnWebKeypadOpened(Web& source) = 0;
    virtual void OnWebKeypadClosed(Web& source) = 0;
    virtual void OnWebKeypadBoundsChanged(Web& /*source*/) {}
};

}}}  // namespace Tizen::Web::Controls
