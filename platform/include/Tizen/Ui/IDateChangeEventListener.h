#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui {

class Control;

// The user picked a date in an EditDate (or cancelled the picker).
class IDateChangeEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IDateChangeEventListener() override {}
    virtual void OnDateChanged(const Control& source, int year, int month, int day) = 0;
    virtual void OnDateChangeCanceled(const Control& source) = 0;
};

}}  // namespace Tizen::Ui
