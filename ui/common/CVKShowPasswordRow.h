#pragma once
// The show-password row of a screen: a check button and its label that, when ticked, show
// the characters of the screen's password fields. The screen gives the names, the bounds,
// the panel the row goes into and the dresser that puts its check box's bitmaps on the
// button (each screen keeps its own bitmaps); the row builds the two controls, keeps the
// shown state and applies it: when it is toggled it dresses and redraws the box for the new
// state, updates the screen-reader label of both controls and sets the fields' password
// visibility, so that a screen only says which fields. A screen whose check rows carry a
// screen-reader trait of their own gives it with SetTrait.
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Rectangle.h>
#include <functional>
#include <initializer_list>

namespace Tizen { namespace Ui {
class Container;
class Control;
class IActionEventListener;
class ITouchEventListener;
namespace Controls {
class Button;
class EditField;
class Label;
}  // namespace Controls
}}  // namespace Tizen::Ui

class CVKShowPasswordRow {
public:
    // Puts the screen's check box bitmaps on the button for the given shown state. Kept by the
    // row and run again on each toggle: what it refers to lives as long as the button.
    using Dresser = std::function<void(Tizen::Ui::Controls::Button& button, bool shown)>;

    CVKShowPasswordRow();

    // Builds the check button named pName at bounds, dressed by dress, and adds it to parent.
    // clearOthers empties the hint, trait and value of its screen-reader element.
    result AddButton(Tizen::Ui::Container& parent, const Tizen::Graphics::Rectangle& bounds, const wchar_t* pName,
                     int actionId, Tizen::Ui::IActionEventListener& listener, const Dresser& dress, bool clearOthers);
    // Builds the label named pName at bounds with text and adds it to parent; a tap on it
    // goes to listener.
    result AddLabel(Tizen::Ui::Container& parent, const Tizen::Graphics::Rectangle& bounds,
                    const Tizen::Base::String& text, const wchar_t* pName, unsigned int textColor,
                    Tizen::Ui::ITouchEventListener& listener, bool clearOthers);

    // The trait set on both controls' screen-reader elements with every label from now on.
    void SetTrait(const Tizen::Base::String& trait) {
        __trait = trait;
        __keepsTrait = true;
    }

    // Flips the shown state and applies it: the box is dressed for the new state and redrawn,
    // both controls read it (clearOthers as in UpdateAccessibility), and every given field
    // shows or hides its characters (ApplyTo, whose result is answered).
    result Toggle(std::initializer_list<Tizen::Ui::Controls::EditField*> fields, bool clearOthers = false);
    bool IsShown() const { return __shown; }
    // Shows or hides the characters of every given field (null fields are skipped) by the
    // shown state, as for a field the screen builds anew; stops at the first field that fails
    // and returns its result.
    result ApplyTo(std::initializer_list<Tizen::Ui::Controls::EditField*> fields) const;
    // The screen-reader label of both controls for the shown state.
    void UpdateAccessibility(bool clearOthers) const;
    void UpdateLabelAccessibility(bool clearOthers) const;
    // "Show password" followed by the screen reader's checked or unchecked word.
    static Tizen::Base::String AccessibilityLabel(bool shown);

    Tizen::Ui::Controls::Button* GetButton() const { return __pButton; }
    Tizen::Ui::Controls::Label* GetLabel() const { return __pLabel; }
    // After the screen removed the controls from their panel.
    void ForgetButton() { __pButton = nullptr; }
    void ForgetLabel() { __pLabel = nullptr; }

private:
    void SetElementLabel(Tizen::Ui::Control* pControl, const wchar_t* pElementName, const Tizen::Base::String& label,
                         bool clearOthers) const;

    bool __shown;
    bool __keepsTrait;
    Dresser __dress;
    Tizen::Base::String __trait;
    Tizen::Ui::Controls::Button* __pButton;
    Tizen::Ui::Controls::Label* __pLabel;
};
