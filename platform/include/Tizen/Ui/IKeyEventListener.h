#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class Control;

// Plain key notifications of the focused control (after its propagated-key chain).
class IKeyEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IKeyEventListener() override {}
    virtual void OnKeyPressed(const Control& source, KeyCode keyCode) = 0;
    virtual void OnKeyReleased(const Control& source, KeyCode keyCode) = 0;
    virtual void OnKeyLongPressed(const Control&, KeyCode) {}
};

}}  // namespace Tizen::Ui
