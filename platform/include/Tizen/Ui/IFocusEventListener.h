#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui {

class Control;

// Focus changes of a control. A form listening to itself also hears that it got
// the focus back (it became the current form again, or its last popup closed).
class IFocusEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IFocusEventListener() override {}
    virtual void OnFocusGained(const Control& source) = 0;
    virtual void OnFocusLost(const Control& source) = 0;
};

}}  // namespace Tizen::Ui
