/*
 * A full-screen window that lays out the indicator, optional header and footer bars, and the
 * overlay keypad, and reports the area left for content. It records which control owns the keypad
 * together with that control's life token, so a destroyed owner reads as none. _OpenKeypad and
 * _CloseKeypad send the owner its keypad notifications and move enclosing ScrollPanels so the
 * owner stays above the keypad. An orientation change resizes the form, and its listeners may be
 * told at once or later. After the last popup closes, the form's focus event is fired on a later
 * pass of the main event loop.
 */
#include <Tizen/Ui/Controls/Form.h>

#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/IFormBackEventListener.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/IOrientationEventListener.h>

#include <Sim/EventLoop.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

Form::Form()
    : __style(0),
      __orientation(ORIENTATION_PORTRAIT),
      __orientationStatus(ORIENTATION_STATUS_PORTRAIT),
      __hiddenBars(0),
      __pFormBackListener(nullptr),
      __pKeypadOwner(nullptr),
      __focusRegainPending(false),
      __orientationUntold(false) {}

Form::~Form() {
    // Header and footer go before the container part.
    __pHeader.reset();
    __pFooter.reset();
}

result Form::Construct(unsigned long formStyle) {
    if (IsConstructed()) return E_INVALID_STATE;
    const result r = Injected("Form::Construct");
    if (r != E_SUCCESS) return r;
    // RefreshScreen runs before the screen size is read for the bounds.
    RefreshScreen();
    __style = formStyle;
    _SetConstructed(Rectangle(0, 0, ScreenWidth(), ScreenHeight()));
    if (formStyle & FORM_STYLE_HEADER) {
        __pHeader.reset(new Header());
        _SetParentOf(*__pHeader, this);
    }
    if (formStyle & FORM_STYLE_FOOTER) {
        __pFooter.reset(new Footer());
        _SetParentOf(*__pFooter, this);
    }
    // The bars are laid out only after both have been created.
    _OnBoundsChanged();
    // The form is its own window: it starts with the focus on itself.
    _SetFocusedControl(this);
    return E_SUCCESS;
}

// Constructing from a resource name always returns E_FILE_NOT_FOUND.
result Form::Construct(const Tizen::Base::String&) { return E_FILE_NOT_FOUND; }

unsigned long Form::GetFormStyle() const { return __style; }
Header* Form::GetHeader() const { return __pHeader.get(); }
Footer* Form::GetFooter() const { return __pFooter.get(); }
bool Form::HasIndicator() const { return (__style & FORM_STYLE_INDICATOR) != 0; }

int Form::_TopHeight() const {
    int h = 0;
    if (HasIndicator() && !(__hiddenBars & FORM_ACTION_BAR_INDICATOR)) h += IndicatorHeight();
    if (__pHeader && !(__hiddenBars & FORM_ACTION_BAR_HEADER)) h += HeaderHeight();
    return h;
}

int Form::_BottomHeight() const {
    // The open overlay keypad takes the place of the footer and more.
    const int keypad = GetKeypadHeight();
    // An open overlay keypad replaces the footer's height rather than adding to it.
    if (keypad > 0) return keypad;
    if (__pFooter && !(__hiddenBars & FORM_ACTION_BAR_FOOTER)) return FooterHeight();
    return 0;
}

Rectangle Form::GetClientAreaBounds() const {
    const int top = _TopHeight();
    // The height is clamped at 0 when the bars and keypad fill the screen.
    const int h = std::max(0, GetHeight() - top - _BottomHeight());
    return Rectangle(0, top, GetWidth(), h);
}

Point Form::_GetClientOrigin() const { return Point(0, _TopHeight()); }

result Form::_CheckChild(const Control& control) const {
    // Windows cannot be placed inside a form.
    if (control._IsWindow()) return E_INVALID_ARG;
    return E_SUCCESS;
}

void Form::_ForgetControl(const Control& control) {
    Container::_ForgetControl(control);
    Control* pOwner = GetKeypadOwner();
    // Removing a subtree that holds the keypad owner drops the ownership without sending any
    // keypad event.
    if (pOwner != nullptr && control.Contains(*pOwner)) {
        __pKeypadOwner = nullptr;
        __keypadOwnerAlive.reset();
    }
}

result Form::SetOrientation(Orientation orientation) {
    // The accepted values are ORIENTATION_NONE through ORIENTATION_LANDSCAPE_REVERSE, plus the two
    // automatic values.
    if (orientation < ORIENTATION_NONE ||
        (orientation > ORIENTATION_LANDSCAPE_REVERSE && orientation != ORIENTATION_AUTOMATIC &&
         orientation != ORIENTATION_AUTOMATIC_FOUR_DIRECTION))
        return E_INVALID_ARG;
    __orientation = orientation;
    // Orientation listeners run inside _SetOrientationStatus and may destroy the form, so the
    // token is checked before the frame is used.
    std::weak_ptr<char> alive = GetLifeToken();
    if (orientation >= ORIENTATION_PORTRAIT && orientation <= ORIENTATION_LANDSCAPE_REVERSE) {
        _SetOrientationStatus(static_cast<OrientationStatus>(orientation), true);
    } else if (orientation == ORIENTATION_AUTOMATIC || orientation == ORIENTATION_AUTOMATIC_FOUR_DIRECTION) {
        // The device's orientation, also when the frame shows an upright-only form now.
        Frame* pFrame = GetFrame();
        if (pFrame != nullptr) _SetOrientationStatus(pFrame->_GetDeviceOrientationStatus(), true);
    } else {
        _SetOrientationStatus(ORIENTATION_STATUS_PORTRAIT, true);  // none named: upright
    }
    // The frame shows its current form as it now allows.
    if (alive.expired()) return E_SUCCESS;
    if (Frame* pFrame = GetFrame()) pFrame->_OnFormOrientationSet(*this);
    return E_SUCCESS;
}

Orientation Form::GetOrientation() const { return __orientation; }
OrientationStatus Form::GetOrientationStatus() const { return __orientationStatus; }

void Form::AddOrientationEventListener(IOrientationEventListener& l) { AddUnique(__orientationListeners, &l); }
void Form::RemoveOrientationEventListener(IOrientationEventListener& l) { RemoveFrom(__orientationListeners, &l); }

void Form::SetFormBackEventListener(IFormBackEventListener* p) { __pFormBackListener = p; }
IFormBackEventListener* Form::GetFormBackEventListener() const { return __pFormBackListener; }

result Form::SetActionBarsVisible(unsigned long actionBars, bool visible) {
    // Only the three low bits name bars. A zero mask, or any other bit, is refused.
    if (actionBars == 0 || (actionBars & ~0x7ul) != 0) return E_INVALID_ARG;
    if (visible)
        __hiddenBars &= ~actionBars;
    else
        __hiddenBars |= actionBars;
    // The header and footer show state follows the hidden mask.
    if (__pHeader) __pHeader->SetShowState(!(__hiddenBars & FORM_ACTION_BAR_HEADER));
    if (__pFooter) __pFooter->SetShowState(!(__hiddenBars & FORM_ACTION_BAR_FOOTER));
    _OnBoundsChanged();
    return E_SUCCESS;
}

bool Form::IsActionBarVisible(FormActionBar actionBar) const {
    if (actionBar == FORM_ACTION_BAR_HEADER && !__pHeader) return false;
    if (actionBar == FORM_ACTION_BAR_FOOTER && !__pFooter) return false;
    if (actionBar == FORM_ACTION_BAR_INDICATOR && !HasIndicator()) return false;
    return (__hiddenBars & actionBar) == 0;
}

result Form::SetFocus() {
    if (!IsConstructed()) return E_INVALID_OPERATION;
    // On a form that already has focus, the focus event is fired again only when _PopupClosed left
    // a regain pending. Clearing the flag here makes the posted _FocusRegained do nothing.
    const bool wasPending = __focusRegainPending;
    __focusRegainPending = false;
    if (GetFocusedControl() == this) {
        if (wasPending) _FireFocus(true);
        return E_SUCCESS;
    }
    _SetFocusedControl(this);
    return E_SUCCESS;
}

const char* Form::GetTypeName() const { return "Form"; }

void Form::GetInspectableChildren(std::vector<Control*>& out) const {
    if (__pHeader) out.push_back(__pHeader.get());
    if (__pFooter) out.push_back(__pFooter.get());
    Container::GetInspectableChildren(out);
}

void Form::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    node["style"] = __style;
    node["orientation"] = static_cast<int>(__orientation);
    node["orientationStatus"] = static_cast<int>(__orientationStatus);
    node["clientArea"] = RectJson(GetClientAreaBounds());
    node["keypadOpen"] = IsKeypadOpen();
    if (IsKeypadOpen()) node["keypadOwner"] = GetKeypadOwner()->GetName().ToUtf8();
}

std::vector<Popup*> Form::GetPopups() const {
    std::vector<Popup*> out;
    for (Popup* p : Popup::_GetLivePopups())
        if (p->GetOwnerForm() == this) out.push_back(p);
    return out;
}

Popup* Form::GetTopPopup() const {
    Popup* pTop = nullptr;
    // The top popup is the shown popup with the highest show serial. A serial of 0 never counts.
    for (Popup* p : GetPopups())
        if (p->GetShowState() && p->_GetShowSerial() > 0 &&
            (pTop == nullptr || p->_GetShowSerial() > pTop->_GetShowSerial()))
            pTop = p;
    return pTop;
}

Control* Form::GetKeypadOwner() const {
    // An expired token makes the stored pointer read as no owner, even though it is not cleared.
    if (__pKeypadOwner == nullptr || __keypadOwnerAlive.expired()) return nullptr;
    return __pKeypadOwner;
}

bool Form::IsKeypadOpen() const { return GetKeypadOwner() != nullptr; }

int Form::GetKeypadHeight() const {
    Control* pOwner = GetKeypadOwner();
    if (pOwner == nullptr) return 0;
    // Only the overlay keypad shares the screen with the form.
    const EditField* pField = dynamic_cast<const EditField*>(pOwner);
    // Owners that are not an EditField take keypad height as overlay.
    if (pField != nullptr && pField->GetInputStyle() != INPUT_STYLE_OVERLAY) return 0;
    return KeypadHeight(Tizen::Ui::IsLandscape(__orientationStatus));
}

Frame* Form::GetFrame() const { return dynamic_cast<Frame*>(GetParent()); }

bool Form::_RaiseFormBack() {
    // Returns whether a listener was there to hear the request.
    if (__pFormBackListener == nullptr) return false;
    __pFormBackListener->OnFormBackRequested(*this);
    return true;
}

void Form::_SetOrientationStatus(OrientationStatus status, bool notify) {
    // Out-of-range statuses are ignored.
    if (status < ORIENTATION_STATUS_PORTRAIT || status > ORIENTATION_STATUS_LANDSCAPE_REVERSE) return;
    if (status == __orientationStatus) {
        // A turn the listeners have not heard yet is told when the form is next told.
        if (notify && __orientationUntold) _TellOrientation();
        return;
    }
    __orientationStatus = status;
    const bool landscape = Tizen::Ui::IsLandscape(status);
    // Landscape swaps the screen's width and height for the form's bounds.
    const int w = landscape ? ScreenHeight() : ScreenWidth();
    const int h = landscape ? ScreenWidth() : ScreenHeight();
    SetBounds(Rectangle(0, 0, w, h));
    if (notify)
        _TellOrientation();
    else
        __orientationUntold = true;
}

bool Form::_IsOrientationUntold() const { return __orientationUntold; }

void Form::_TellOrientation() {
    // The flag is cleared before listeners run, so a nested call does not tell them twice.
    __orientationUntold = false;
    const OrientationStatus status = __orientationStatus;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IOrientationEventListener*> listeners = __orientationListeners;
    for (IOrientationEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnOrientationChanged(*this, status);
    }
    if (alive.expired()) return;
    Control* pOwner = GetKeypadOwner();
    // The owner hears code 3 only after all orientation listeners, and only if it still owns the
    // keypad.
    if (pOwner != nullptr) pOwner->_NotifyKeypad(3);
    if (alive.expired()) return;
    _KeepKeypadOwnerInView();
    if (!alive.expired()) RequestRedraw(true);
}

void Form::_OnBoundsChanged() {
    const int indicator = HasIndicator() && !(__hiddenBars & FORM_ACTION_BAR_INDICATOR) ? IndicatorHeight() : 0;
    if (__pHeader) __pHeader->SetBounds(Rectangle(0, indicator, GetWidth(), HeaderHeight()));
    // The footer is pinned to the form's bottom edge whatever its show state.
    if (__pFooter) __pFooter->SetBounds(Rectangle(0, GetHeight() - FooterHeight(), GetWidth(), FooterHeight()));
}

void Form::_OpenKeypad(Control& owner) {
    Control* pOld = GetKeypadOwner();
    // Reopening for the same owner sends no events.
    if (pOld == &owner) return;
    // The previous owner is closed, with its notification, before the new owner hears anything.
    if (pOld != nullptr) _CloseKeypad(*pOld, true);
    std::weak_ptr<char> alive = owner.GetLifeToken();
    // The owner hears 0 before it becomes owner, then 1 and 3. Listeners may destroy it or close
    // the keypad, so each later step first checks that it is alive and still the owner.
    owner._NotifyKeypad(0);
    if (alive.expired()) return;
    __pKeypadOwner = &owner;
    __keypadOwnerAlive = alive;
    owner._NotifyKeypad(1);
    if (alive.expired() || GetKeypadOwner() != &owner) return;
    owner._NotifyKeypad(3);
    if (alive.expired() || GetKeypadOwner() != &owner) return;
    _KeepKeypadOwnerInView();
}

void Form::_CloseKeypad(Control& owner, bool notify) {
    if (GetKeypadOwner() != &owner) return;
    // Ownership is cleared before any notification, so listeners already see the keypad as closed.
    __pKeypadOwner = nullptr;
    __keypadOwnerAlive.reset();
    std::weak_ptr<char> alive = owner.GetLifeToken();
    // Only ScrollPanels between the owner and this form are told, stopping early if one destroys
    // the owner.
    for (Control* p = owner.GetParent(); p != nullptr && p != this && !alive.expired(); p = p->GetParent())
        if (ScrollPanel* pPanel = dynamic_cast<ScrollPanel*>(p)) pPanel->_KeypadClosed();
    if (notify && !alive.expired()) owner._NotifyKeypad(2);
}

void Form::_KeepKeypadOwnerInView() {
    Control* pOwner = GetKeypadOwner();
    if (pOwner == nullptr || GetKeypadHeight() == 0) return;
    const Rectangle client = GetClientAreaBounds();
    // keypadTop is the absolute y just below the client area, which is where the keypad begins.
    const int keypadTop = GetAbsoluteBounds().y + client.y + client.height;
    // A scroll listener may take the owner away: then nothing more is done.
    std::weak_ptr<char> alive = pOwner->GetLifeToken();
    for (Control* p = pOwner->GetParent(); p != nullptr && p != this; p = p->GetParent()) {
        ScrollPanel* pPanel = dynamic_cast<ScrollPanel*>(p);
        if (pPanel == nullptr) continue;
        pPanel->_FitAboveKeypad(keypadTop);
        pPanel->_ScrollIntoView(*pOwner, keypadTop);
        if (alive.expired()) return;
    }
}

void Form::_PopupClosed() {
    // A regain is posted only once the last shown popup is gone, and only one can be pending at a
    // time.
    if (GetTopPopup() != nullptr || __focusRegainPending) return;
    __focusRegainPending = true;
    std::weak_ptr<char> alive = GetLifeToken();
    // The posted task holds the form's life token and does nothing if the form is gone by then.
    Sim::EventLoop::Main().Post([alive, this] {
        if (alive.expired()) return;
        _FocusRegained();
    });
}

void Form::_FocusRegained() {
    if (!__focusRegainPending) return;
    __focusRegainPending = false;
    // If a popup was shown meanwhile, the regain is dropped and the flag stays cleared.
    if (GetTopPopup() != nullptr) return;
    _FireFocus(true);
}

}}}  // namespace Tizen::Ui::Controls
