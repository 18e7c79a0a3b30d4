#pragma once
// Window events of a web control, on the main loop.
//   OnWebPageShowRequested: after every load that completed (the page is shown).
//   OnWebWindowCreateRequested: the page opens a new window (Sim::WebDriver::OpenWindow);
//     the control returned (may be the same one) loads the address; null refuses.
//   OnWebWindowCloseRequested: the page closes its window (Sim::WebDriver::CloseWindow).
//   OnWebPageBlockSelected: the user selected a block of the page (not raised here).
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Graphics/Point.h>

namespace Tizen { namespace Web { namespace Controls {

class Web;

class IWebUiEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IWebUiEventListener() override {}

    virtual void OnWebPageShowRequested(Web& source) = 0;
    virtual Web* OnWebWindowCreateRequested() = 0;
    virtual void OnWebWindowCloseRequested(Web& source) = 0;
    virtual void OnWebPageBlockSelected(Web& source, Tizen::Graphics::Point& startPoint,
                                        Tizen::Graphics::Point& endPoint) = 0;
};

}}}  // namespace Tizen::Web::Controls
