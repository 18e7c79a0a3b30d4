/*
 * Declares the interface through which a turned form reports its new orientation status; every
 * listener must implement its single callback.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class Control;

// The form turned: 1/3 portrait, 2/4 landscape.
class IOrientationEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IOrientationEventListener() override {}
    virtual void OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) = 0;
};

}}  // namespace Tizen::Ui
