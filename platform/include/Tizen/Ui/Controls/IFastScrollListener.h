#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Ui {
class Control;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

// An index letter of a list's fast-scroll bar was chosen.
class IFastScrollListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IFastScrollListener() override {}
    virtual void OnFastScrollIndexSelected(Tizen::Ui::Control& source, Tizen::Base::String& index) = 0;
};

}}}  // namespace Tizen::Ui::Controls
