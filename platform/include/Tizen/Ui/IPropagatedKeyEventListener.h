#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/KeyEventInfo.h>

namespace Tizen { namespace Ui {

class Control;

// A hardware key travels the chain from the window (form or popup) down to the
// focused control for the preview calls, then from the focused control up to
// the window for OnKeyPressed / OnKeyReleased. source is always the focused
// control. Returning true consumes the key: the chain stops there.
class IPropagatedKeyEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IPropagatedKeyEventListener() override {}
    virtual bool OnKeyPressed(Control& source, const KeyEventInfo& keyEventInfo) = 0;
    virtual bool OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) = 0;
    virtual bool OnPreviewKeyPressed(Control& source, const KeyEventInfo& keyEventInfo) = 0;
    virtual bool OnPreviewKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) = 0;
    // Asked first with the focused control; may change the key. Not consumed by default.
    virtual bool TranslateKeyEventInfo(Control&, KeyEventInfo&) { return false; }
};

}}  // namespace Tizen::Ui
