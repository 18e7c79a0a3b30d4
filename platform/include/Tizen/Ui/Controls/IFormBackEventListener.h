#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {

class Form;

// The back request of a form: the soft back button, or a back key (157) that
// no propagated-key listener consumed.
class IFormBackEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IFormBackEventListener() override {}
    virtual void OnFormBackRequested(Form& source) = 0;
};

}}}  // namespace Tizen::Ui::Controls
