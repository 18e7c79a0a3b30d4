#pragma once
// The application window holding the forms; one of them is current (shown).
// The first form added becomes current. Changing the current form tells the
// old form it lost the focus and the new one it gained it, and queues a redraw
// of the new one. Frame and current form always show one orientation: a form
// set to turn with the device takes the device's orientation, any other form
// keeps its own (an upright-only form stays upright on a turned device), and
// the frame follows the current form, as a phone's window does.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class Form;

class Frame : public Container {
public:
    Frame();
    ~Frame() override;

    // Covers the screen (the device's screen width: 480 x 800 or 720 x 1280).
    result Construct();

    Form* GetCurrentForm() const;
    // E_INVALID_ARG when the form is not in this frame.
    result SetCurrentForm(const Form& form);
    result SetCurrentForm(Form* pForm);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    // The orientation the frame shows (its current form's).
    OrientationStatus GetOrientationStatus() const;
    // The orientation the device is turned to.
    OrientationStatus _GetDeviceOrientationStatus() const;
    // Turns the device: the current form when it turns with the device, and the frame with it.
    result _Rotate(OrientationStatus status);
    // Form::SetOrientation tells the frame: a current form that changed what it allows is
    // shown as it now allows.
    void _OnFormOrientationSet(Form& form);
    // The frame the UI driver works on: the last constructed frame still alive.
    static Frame* _GetActiveFrame();
    // Deletes every frame still alive (with their forms): the end of a UI program.
    static void _DeleteAllFrames();
    // The screen size in portrait (from the device's screen width).
    static Tizen::Graphics::Dimension _GetScreenSize();

protected:
    result _CheckChild(const Control& control) const override;
    void _OnChildAttaching(Control& child) override;
    void _OnChildAdded(Control& child) override;
    void _OnChildRemoving(Control& child) override;

private:
    // The orientation a form is shown in on the device as it is turned.
    OrientationStatus _StatusFor(const Form& form) const;
    // The frame takes the orientation its current form is shown in, and the form too when it
    // turns with the device (notify: its orientation listeners hear of a change).
    void _FollowCurrentForm(bool notify);

    Form* __pCurrentForm;
    OrientationStatus __orientationStatus;
    OrientationStatus __deviceStatus;
};

}}}  // namespace Tizen::Ui::Controls
