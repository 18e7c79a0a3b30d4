/*
 * Declares the scroll callbacks of a control. Only OnScrollEndReached must be implemented.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class Control;

class IScrollEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IScrollEventListener() override {}
    virtual void OnScrollEndReached(Control& source, ScrollEndEvent type) = 0;
    // The default bodies ignore their arguments, so a listener overrides only the notices it
    // needs.
    virtual void OnScrollPositionChanged(Control& source, int scrollPosition) {
        (void)source;
        (void)scrollPosition;
    }
    virtual void OnScrollStopped(Control& source) { (void)source; }
};

}}  // namespace Tizen::Ui
