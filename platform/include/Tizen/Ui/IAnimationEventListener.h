#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui {

class Control;

// An Animation control has played all its repetitions.
class IAnimationEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IAnimationEventListener() override {}
    virtual void OnAnimationStopped(const Control& source) = 0;
};

}}  // namespace Tizen::Ui
