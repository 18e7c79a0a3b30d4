#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui {

class Control;

// Text typed by the user into an edit field or search bar (not text set by code).
class ITextEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ITextEventListener() override {}
    virtual void OnTextValueChanged(const Control& source) = 0;
    virtual void OnTextValueChangeCanceled(const Control& source) = 0;
};

}}  // namespace Tizen::Ui
