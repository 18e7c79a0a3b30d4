#pragma once
// The application window holding the forms; one of them is current (shown).
// The first form added becomes current. Changing the current form tells the
// old form it lost the focus and the new one it gained it, and queues a redraw
// of the new one; a form set to turn with the device takes the frame's
// orientation when it becomes current.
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
    OrientationStatus GetOrientationStatus() const;
    // Turns the device: the frame and every form that turns with it.
    result _Rotate(OrientationStatus status);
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
    Form* __pCurrentForm;
    OrientationStatus __orientationStatus;
};

}}}  // namespace Tizen::Ui::Controls
