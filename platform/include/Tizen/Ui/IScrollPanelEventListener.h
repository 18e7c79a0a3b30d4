#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui {

class Control;

// Overlay-keypad notifications of a scroll panel (the stand-in raises none of them).
class IScrollPanelEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IScrollPanelEventListener() override {}
    virtual void OnOverlayControlCreated(const Control& source) = 0;
    virtual void OnOverlayControlOpened(const Control& source) = 0;
    virtual void OnOverlayControlClosed(const Control& source) = 0;
    virtual void OnOtherControlSelected(const Control& source) = 0;
};

}}  // namespace Tizen::Ui
