#pragma once
// A full-screen window: indicator, optional header and footer (by style), and
// the client area between them where child controls live (child bounds are
// relative to the client area's top-left).
//
// The overlay keypad of an edit field in the form takes the bottom of the
// screen while open: GetClientAreaBounds() shrinks by the part it covers.
// Popups constructed while the form is current belong to it (GetPopups).
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui {
class IOrientationEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class Frame;
class Header;
class Footer;
class Popup;
class IFormBackEventListener;

class Form : public Container {
public:
    Form();
    ~Form() override;

    // Any combination of FormStyle bits; FORM_STYLE_HEADER and FORM_STYLE_FOOTER
    // create the header and footer. E_INVALID_STATE when constructed already.
    result Construct(unsigned long formStyle);
    // Forms described in resource files do not exist here: E_FILE_NOT_FOUND.
    result Construct(const Tizen::Base::String& resourceId);
    unsigned long GetFormStyle() const;

    Header* GetHeader() const;  // null when the style has none
    Footer* GetFooter() const;  // null when the style has none
    bool HasIndicator() const;

    Tizen::Graphics::Rectangle GetClientAreaBounds() const;

    result SetOrientation(Orientation orientation);
    Orientation GetOrientation() const;
    OrientationStatus GetOrientationStatus() const;
    void AddOrientationEventListener(IOrientationEventListener& listener);
    void RemoveOrientationEventListener(IOrientationEventListener& listener);

    void SetFormBackEventListener(IFormBackEventListener* pFormBackEventListener);
    IFormBackEventListener* GetFormBackEventListener() const;

    // actionBars: FormActionBar bits. Hidden bars give their room to the client area.
    result SetActionBarsVisible(unsigned long actionBars, bool visible);
    bool IsActionBarVisible(FormActionBar actionBar) const;

    // Focusing the form itself.
    result SetFocus() override;

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void GetInspectableChildren(std::vector<Control*>& out) const override;
    void DescribeTo(nlohmann::json& node) const override;
    bool _IsWindow() const override { return true; }
    // Live popups of this form, in construction order.
    std::vector<Popup*> GetPopups() const;
    // The visible popup shown last (input goes there), or null.
    Popup* GetTopPopup() const;
    bool IsKeypadOpen() const;
    Control* GetKeypadOwner() const;
    int GetKeypadHeight() const;  // 0 while closed
    Frame* GetFrame() const;
    // Raises OnFormBackRequested on the form-back listener (true when there is one).
    bool _RaiseFormBack();
    // Turns the form (bounds swap) and, when notify, tells the orientation listeners; a turn
    // not told is remembered until _TellOrientation.
    void _SetOrientationStatus(OrientationStatus status, bool notify);
    bool _IsOrientationUntold() const;
    // The orientation listeners hear the form's orientation now (the keypad's owner its bounds).
    void _TellOrientation();
    // The keypad of an edit field or search bar in this form.
    void _OpenKeypad(Control& owner);
    void _CloseKeypad(Control& owner, bool notify);
    // The scroll panels around the keypad's owner end where the keypad begins and bring the
    // owner into the part of the screen it leaves.
    void _KeepKeypadOwnerInView();
    // A popup of this form closed: the form gets the focus back on the next loop turn.
    void _PopupClosed();
    void _FocusRegained();

protected:
    Tizen::Graphics::Point _GetClientOrigin() const override;
    result _CheckChild(const Control& control) const override;
    void _ForgetControl(const Control& control) override;
    void _OnBoundsChanged() override;

private:
    int _TopHeight() const;
    int _BottomHeight() const;

    unsigned long __style;
    Orientation __orientation;
    OrientationStatus __orientationStatus;
    std::unique_ptr<Header> __pHeader;
    std::unique_ptr<Footer> __pFooter;
    unsigned long __hiddenBars;
    std::vector<IOrientationEventListener*> __orientationListeners;
    IFormBackEventListener* __pFormBackListener;
    Control* __pKeypadOwner;
    std::weak_ptr<char> __keypadOwnerAlive;
    bool __focusRegainPending;
    bool __orientationUntold;
};

}}}  // namespace Tizen::Ui::Controls
