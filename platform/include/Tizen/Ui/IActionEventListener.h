#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui {

class Control;

// Buttons, header button items and footer items report their action id here.
class IActionEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IActionEventListener() override {}
    virtual void OnActionPerformed(const Control& source, int actionId) = 0;
};

}}  // namespace Tizen::Ui
