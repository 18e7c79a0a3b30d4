/*
 * Carries out simulated user input on the current UI and describes the screen as JSON. Most
 * actions start from the input window: the current form's top popup or the form itself, or,
 * without a frame, the latest shown popup that belongs to no form. They then find a named control
 * by a depth-first search, check that it is visible and enabled, and fire the touches, keys or
 * internal control calls a real user would cause. Listeners may destroy controls, so after each
 * event the code checks a life token (a weak_ptr from GetLifeToken) and stops, returning success,
 * once the control is gone. The message box result is shared state behind a setter and a getter.
 */
#include <Sim/UiInput.h>

#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Animation.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditDate.h>
#include <Tizen/Ui/Controls/GroupedListView.h>
#include <Tizen/Ui/Controls/GroupedTableView.h>
#include <Tizen/Ui/Controls/ListView.h>
#include <Tizen/Ui/Controls/SearchBar.h>
#include <Tizen/Ui/Controls/TableView.h>
#include <Tizen/Ui/Controls/TableViewItemBase.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/IAccessibilityListener.h>
#include <Tizen/Ui/IKeyEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/KeyEventInfo.h>

#include "UiInternal.h"

#include <functional>

namespace Sim {

using Tizen::Base::String;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Graphics::Point;

namespace {

// The result a message box gets. It starts as MSGBOX_RESULT_CLOSE and changes only through
// SetMessageBoxResult.
int gMessageBoxResult = MSGBOX_RESULT_CLOSE;

// A pre-order search: the root is tested before its children, and children in
// GetInspectableChildren order. The first match wins, so of two controls named "ok" the outer or
// earlier one is returned.
Control* FindIn(Control& root, const std::function<bool(Control&)>& match) {
    if (match(root)) return &root;
    std::vector<Control*> kids;
    root.GetInspectableChildren(kids);
    for (Control* c : kids)
        if (Control* found = FindIn(*c, match)) return found;
    return nullptr;
}

// Input is refused with E_INVALID_STATE when the control is hidden or disabled, as a user could
// not reach it either.
result CheckInput(const Control& c) {
    if (!c.IsVisible() || !c.IsEnabled()) return E_INVALID_STATE;
    return E_SUCCESS;
}

// Propagated-key chain: preview from the window down, then the key from the focused control up.
bool Propagate(const std::vector<Control*>& chain, const std::vector<std::weak_ptr<char>>& alive, Control& source,
               const std::weak_ptr<char>& sourceAlive, KeyEventInfo& info, bool pressed) {
    // The preview pass runs from the last entry (the window) down to index 0 (the focused
    // control). A destroyed control in the chain or a destroyed source counts as consumed, so
    // callers stop touching it.
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (alive[i].expired() || sourceAlive.expired()) return true;
        IPropagatedKeyEventListener* l = chain[i]->GetPropagatedKeyEventListener();
        if (l == nullptr) continue;
        if (pressed ? l->OnPreviewKeyPressed(source, info) : l->OnPreviewKeyReleased(source, info)) return true;
    }
    // The key pass runs the other way, from the focused control up to the window, and stops at the
    // first listener that returns true.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (alive[i].expired() || sourceAlive.expired()) return true;
        IPropagatedKeyEventListener* l = chain[i]->GetPropagatedKeyEventListener();
        if (l == nullptr) continue;
        if (pressed ? l->OnKeyPressed(source, info) : l->OnKeyReleased(source, info)) return true;
    }
    if (sourceAlive.expired()) return true;
    // Copied into a local vector, so listeners that add or remove listeners while being called do
    // not disturb this loop.
    const std::vector<IKeyEventListener*> plain = source.GetKeyEventListeners();
    for (IKeyEventListener* l : plain) {
        if (sourceAlive.expired()) return true;
        if (pressed)
            l->OnKeyPressed(source, info.GetKeyCode());
        else
            l->OnKeyReleased(source, info.GetKeyCode());
    }
    // Plain listeners return nothing, so they cannot consume the key; only the propagated
    // listeners above can.
    return false;
}

}  // namespace

Frame* UiInput::GetFrame() { return Frame::_GetActiveFrame(); }

Form* UiInput::GetCurrentForm() {
    Frame* pFrame = GetFrame();
    return pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
}

Control* UiInput::GetInputWindow() {
    Form* pForm = GetCurrentForm();
    if (pForm != nullptr) {
        Popup* pTop = pForm->GetTopPopup();
        return pTop != nullptr ? static_cast<Control*>(pTop) : pForm;
    }
    // Without a frame: the last shown popup that belongs to no form.
    Popup* pTop = nullptr;
    // Picks the highest show serial among shown ownerless popups; serial 0 means never shown. For
    // serials 3 and 7 the popup with 7 wins.
    for (Popup* p : Popup::_GetLivePopups())
        if (p->GetOwnerForm() == nullptr && p->_GetShowSerial() > 0 && p->GetShowState() &&
            (pTop == nullptr || p->_GetShowSerial() > pTop->_GetShowSerial()))
            pTop = p;
    return pTop;
}

Control* UiInput::FindControl(const String& name) {
    Control* pWindow = GetInputWindow();
    // An empty name finds nothing, rather than matching the first unnamed control.
    if (pWindow == nullptr || name.IsEmpty()) return nullptr;
    return FindIn(*pWindow, [&](Control& c) { return c.GetName() == name; });
}

namespace {

// The control a name stands for: the named one, or the input window for an empty name.
Control* NamedOrWindow(const String& name) {
    return name.IsEmpty() ? UiInput::GetInputWindow() : UiInput::FindControl(name);
}

// Press, release, then tap, all at a point local to the control. It stops after any step that
// destroyed the control and still reports success, since the input was delivered.
result TouchAndTap(Control& control, const Point& at) {
    const result r = CheckInput(control);
    if (r != E_SUCCESS) return r;
    std::weak_ptr<char> alive = control.GetLifeToken();
    control._FireTouch(TOUCH_PRESSED, at);
    if (alive.expired()) return E_SUCCESS;
    control._FireTouch(TOUCH_RELEASED, at);
    if (alive.expired()) return E_SUCCESS;
    control._OnTapped(at);
    return E_SUCCESS;
}

}  // namespace

result UiInput::Tap(const String& name) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    // Taps the centre: a 100x40 control is tapped at (50, 20), using integer division.
    return TouchAndTap(*pControl, Point(pControl->GetWidth() / 2, pControl->GetHeight() / 2));
}

namespace {

bool Inside(const Tizen::Graphics::Rectangle& r, const Point& p) {
    // Half-open bounds: a rectangle with x 10 and width 20 holds x values 10 through 29, so a
    // point on the right or bottom edge falls outside.
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// The top-most shown control under the screen point p among control and what it holds, as
// the screen stacks them: later children over earlier ones, a form's header and footer over
// its client area, whose controls show only inside it; a child shows only inside its parent,
// but for a search bar's content (its results), which lies below the bar. Null when p is
// outside control.
Control* TopmostAt(Control& control, const Point& p) {
    // A hidden control hides everything it holds.
    if (!control.IsVisible()) return nullptr;
    const Tizen::Graphics::Rectangle bounds = control.GetAbsoluteBounds();
    const bool inside = Inside(bounds, p);
    // A search bar does not clip its children, so its results below it are searched even when p
    // lies outside the bar itself.
    const bool clips = dynamic_cast<SearchBar*>(&control) == nullptr;
    if (clips && !inside) return nullptr;
    std::vector<Control*> kids;
    control.GetInspectableChildren(kids);
    Form* pForm = dynamic_cast<Form*>(&control);
    // For a form, pass 0 visits only decorations and pass 1 only client controls; any other
    // control uses pass 0 for all its children. Walking children in reverse puts later ones on
    // top.
    for (int pass = 0; pass < 2; ++pass) {
        // A form's decorations first (they lie on top), then its client controls.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            Control* pKid = *it;
            if (pForm != nullptr && pKid->_IsDecoration() != (pass == 0)) continue;
            if (pForm == nullptr && pass == 1) continue;
            if (pForm != nullptr && pass == 1) {
                // Client area bounds are relative to the form, so they are shifted by its screen
                // origin. A form at (0, 100) with a client area at y 50 covers screen y 150
                // onwards.
                Tizen::Graphics::Rectangle client = pForm->GetClientAreaBounds();
                client.x += bounds.x;
                client.y += bounds.y;
                if (!Inside(client, p)) continue;
            }
            if (Control* pHit = TopmostAt(*pKid, p)) return pHit;
        }
    }
    // The control itself is the hit only when p is inside it. A search bar with p outside and no
    // child hit yields null.
    return inside ? &control : nullptr;
}

// The row of a table view that a touch on control selects: the row holding it, unless the
// control or one between it and the row handles its own touches. Null when none.
Container* RowTakingTouch(Control& control) {
    TableViewItemBase* pRow = nullptr;
    // Climbs until a control whose parent is a table view or grouped table view; that control is
    // the row when it is a TableViewItemBase. Otherwise the climb goes on through the parents.
    for (Control* p = &control; p != nullptr && pRow == nullptr; p = p->GetParent()) {
        Container* pParent = p->GetParent();
        if (dynamic_cast<TableView*>(pParent) != nullptr || dynamic_cast<GroupedTableView*>(pParent) != nullptr)
            pRow = dynamic_cast<TableViewItemBase*>(p);
    }
    if (pRow == nullptr) return nullptr;
    // Any control from the touched one up to, but not including, the row that selects on its own
    // keeps the touch, and the row is not selected.
    for (Control* p = &control; p != pRow; p = p->GetParent())
        if (pRow->IsIndividualSelectionEnabled(p)) return nullptr;
    return pRow;
}

}  // namespace

result UiInput::TapAt(const String& name, const Point& at) {
    Control* pControl = NamedOrWindow(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    // at is local to the control and must lie in [0, width) x [0, height), else E_INVALID_ARG.
    if (at.x < 0 || at.y < 0 || at.x >= pControl->GetWidth() || at.y >= pControl->GetHeight()) return E_INVALID_ARG;
    // A named control is tapped directly at that point, with no hit test among what lies over it.
    if (!name.IsEmpty()) return TouchAndTap(*pControl, at);
    // A point of the window: the control a finger there would touch, at that point of it.
    const Tizen::Graphics::Rectangle window = pControl->GetAbsoluteBounds();
    // Window-local to screen: a window at (0, 80) and at (10, 20) give (10, 100). A control hit at
    // (0, 90) then gets the local point (10, 10).
    const Point screen(window.x + at.x, window.y + at.y);
    Control* pHit = TopmostAt(*pControl, screen);
    // When no control is found, the window itself takes the tap.
    if (pHit == nullptr) pHit = pControl;
    const Tizen::Graphics::Rectangle hit = pHit->GetAbsoluteBounds();
    const Point local(screen.x - hit.x, screen.y - hit.y);
    Container* pRow = RowTakingTouch(*pHit);
    if (pRow == nullptr) return TouchAndTap(*pHit, local);
    // A touch on a table's row selects the row: the control touched hears the touch.
    const result r = CheckInput(*pHit);
    if (r != E_SUCCESS) return r;
    Container* pTable = pRow->GetParent();
    std::weak_ptr<char> alive = pHit->GetLifeToken();
    pHit->_FireTouch(TOUCH_PRESSED, local);
    if (alive.expired()) return E_SUCCESS;
    pHit->_FireTouch(TOUCH_RELEASED, local);
    if (alive.expired()) return E_SUCCESS;
    if (TableView* pList = dynamic_cast<TableView*>(pTable)) return pList->_TapItem(pList->_GetItemIndexOf(*pRow));
    // RowTakingTouch returns only rows whose parent is a TableView or a GroupedTableView, so
    // anything that is not a TableView here is the grouped kind.
    GroupedTableView* pGrouped = static_cast<GroupedTableView*>(pTable);
    const std::pair<int, int> row = pGrouped->_GetItemIndexOf(*pRow);
    return pGrouped->_TapItem(row.first, row.second);
}

result UiInput::TapActionId(int actionId) {
    Control* pWindow = GetInputWindow();
    if (pWindow == nullptr) return E_INVALID_STATE;
    // Header actions are tried first, then footer actions. E_OBJ_NOT_FOUND from one means try the
    // next; any other result, errors included, is returned as it is.
    if (Form* pForm = dynamic_cast<Form*>(pWindow)) {
        if (Header* pHeader = pForm->GetHeader()) {
            const result r = pHeader->_TapAction(actionId);
            if (r != E_OBJ_NOT_FOUND) return r;
        }
        if (Footer* pFooter = pForm->GetFooter()) {
            const result r = pFooter->_TapAction(actionId);
            if (r != E_OBJ_NOT_FOUND) return r;
        }
    }
    // Otherwise the first button in the window, in search order, that carries the action id.
    Control* pButton = FindIn(*pWindow, [&](Control& c) {
        Button* b = dynamic_cast<Button*>(&c);
        return b != nullptr && b->GetActionId() == actionId;
    });
    if (pButton == nullptr) return E_OBJ_NOT_FOUND;
    // An unnamed button yields E_OBJ_NOT_FOUND, because Tap finds nothing for an empty name. Any
    // result of Tap other than E_OBJ_NOT_FOUND is reported as E_SUCCESS.
    return Tap(pButton->GetName().IsEmpty() ? String() : pButton->GetName()) == E_OBJ_NOT_FOUND ? E_OBJ_NOT_FOUND
                                                                                                : E_SUCCESS;
}

result UiInput::TapSoftBack() {
    Control* pWindow = GetInputWindow();
    Form* pForm = dynamic_cast<Form*>(pWindow);
    // Soft back exists only on a form that has a footer; a popup window gives E_INVALID_STATE.
    if (pForm == nullptr || pForm->GetFooter() == nullptr) return E_INVALID_STATE;
    return pForm->GetFooter()->_TapBack();
}

result UiInput::Focus(const String& name) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    return pControl->SetFocus();
}

result UiInput::TypeText(const String& text, const String& name, bool replace) {
    Control* pTarget = nullptr;
    // An empty name means the focused control of the input window.
    if (name.IsEmpty()) {
        Control* pWindow = GetInputWindow();
        pTarget = pWindow != nullptr ? pWindow->GetFocusedControl() : nullptr;
    } else {
        pTarget = FindControl(name);
    }
    if (pTarget == nullptr) return E_OBJ_NOT_FOUND;
    const result r = CheckInput(*pTarget);
    if (r != E_SUCCESS) return r;
    if (EditField* pField = dynamic_cast<EditField*>(pTarget)) {
        std::weak_ptr<char> alive = pField->GetLifeToken();
        // The keypad is opened first, as a real tap on the field would. ShowKeypad may run
        // listeners that destroy the field, which the check after it catches.
        if (!pField->IsKeypadOpened()) {
            const result shown = pField->ShowKeypad();
            if (shown != E_SUCCESS) return shown;
        }
        if (alive.expired()) return E_SUCCESS;
        return pField->_Type(text, replace);
    }
    if (SearchBar* pBar = dynamic_cast<SearchBar*>(pTarget)) return pBar->_Type(text, replace);
    // Only edit fields and search bars take text.
    return E_INVALID_ARG;
}

result UiInput::PressKey(int keyCode, bool* pConsumed) { return PressKey(static_cast<KeyCode>(keyCode), pConsumed); }

result UiInput::PressKey(KeyCode keyCode, bool* pConsumed) {
    // Set to false up front, so it stays false on every error return.
    if (pConsumed != nullptr) *pConsumed = false;
    Control* pWindow = GetInputWindow();
    if (pWindow == nullptr) return E_INVALID_STATE;
    if (keyCode == KEY_BACK) {
        // As on a phone, back with a keypad open closes the keypad and nothing else: no key
        // event reaches the form; the next back is the form's. A popup shown over the form
        // takes back itself.
        Form* pKeypadForm = dynamic_cast<Form*>(pWindow);
        Control* pOwner = pKeypadForm != nullptr ? pKeypadForm->GetKeypadOwner() : nullptr;
        // The keypad owner is looked for only when the window is a form. Under a popup, back goes
        // through normal key delivery.
        if (pOwner != nullptr) {
            pKeypadForm->_CloseKeypad(*pOwner, true);
            if (pConsumed != nullptr) *pConsumed = true;
            return E_SUCCESS;
        }
    }
    Control* pFocused = pWindow->GetFocusedControl();
    // A focused control that is missing, hidden or disabled is replaced by the window, which then
    // receives the key.
    if (pFocused == nullptr || !pFocused->IsVisible() || !pFocused->IsEnabled()) pFocused = pWindow;
    std::vector<Control*> chain;
    std::vector<std::weak_ptr<char>> alive;
    // Index 0 is the focused control and the last entry is the window. Building stops at the
    // window, so no control outside it hears the key.
    for (Control* p = pFocused; p != nullptr; p = p->GetParent()) {
        chain.push_back(p);
        alive.push_back(p->GetLifeToken());
        if (p == pWindow) break;
    }
    std::weak_ptr<Form> none;
    Form* pForm = GetCurrentForm();
    std::weak_ptr<char> formAlive = pForm != nullptr ? pForm->GetLifeToken() : std::weak_ptr<char>();
    std::weak_ptr<char> focusedAlive = pFocused->GetLifeToken();

    KeyEventInfo info(keyCode);
    // Translation runs from the window down to the focused control and may change info's key code.
    // The fallback below reads info, so the translated key decides between form back and select.
    for (std::size_t i = chain.size(); i-- > 0;) {
        IPropagatedKeyEventListener* l = chain[i]->GetPropagatedKeyEventListener();
        if (l != nullptr && !alive[i].expired()) l->TranslateKeyEventInfo(*pFocused, info);
        if (focusedAlive.expired()) return E_SUCCESS;
    }
    bool consumed = Propagate(chain, alive, *pFocused, focusedAlive, info, true);
    // Press goes first and always runs; release follows only while the focused control lives. The
    // key counts as consumed if either pass consumed it, or if the focused control died.
    if (!focusedAlive.expired())
        consumed = Propagate(chain, alive, *pFocused, focusedAlive, info, false) || consumed;
    else
        consumed = true;
    if (pConsumed != nullptr) *pConsumed = consumed;
    if (consumed) return E_SUCCESS;
    // Because the translated code is used, a listener that turns KEY_ENTER into KEY_BACK makes the
    // form raise back.
    if (info.GetKeyCode() == KEY_BACK) {
        if (pForm != nullptr && !formAlive.expired()) pForm->_RaiseFormBack();
    } else if (info.GetKeyCode() == KEY_SELECT) {
        if (!focusedAlive.expired()) pFocused->_OnSelectKey();
    }
    return E_SUCCESS;
}

result UiInput::KeypadAction(const String& name, bool withEnterKey) {
    Control* pTarget = nullptr;
    if (name.IsEmpty()) {
        Form* pForm = GetCurrentForm();
        pTarget = pForm != nullptr ? pForm->GetKeypadOwner() : nullptr;
        if (pTarget == nullptr) return E_INVALID_STATE;
    } else {
        pTarget = FindControl(name);
        if (pTarget == nullptr) return E_OBJ_NOT_FOUND;
    }
    result r = E_INVALID_ARG;
    if (EditField* pField = dynamic_cast<EditField*>(pTarget))
        r = pField->_PerformKeypadAction();
    else if (SearchBar* pBar = dynamic_cast<SearchBar*>(pTarget))
        r = pBar->_PerformKeypadAction();
    // With withEnterKey set, a successful keypad action is followed by an Enter key press, and the
    // key's result is returned.
    if (r != E_SUCCESS || !withEnterKey) return r;
    return PressKey(KEY_ENTER);
}

result UiInput::HideKeypad() {
    Form* pForm = GetCurrentForm();
    Control* pOwner = pForm != nullptr ? pForm->GetKeypadOwner() : nullptr;
    // Without a current form, or with no keypad owner, there is nothing to hide.
    if (pOwner == nullptr) return E_INVALID_STATE;
    pForm->_CloseKeypad(*pOwner, true);
    return E_SUCCESS;
}

result UiInput::Rotate(OrientationStatus status) {
    Frame* pFrame = GetFrame();
    if (pFrame == nullptr) return E_INVALID_STATE;
    return pFrame->_Rotate(status);
}

result UiInput::Scroll(const String& name, int position) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    const result r = CheckInput(*pControl);
    if (r != E_SUCCESS) return r;
    // The position is checked after lookup and input state, so the error order is not found, then
    // invalid state, then invalid argument.
    if (position < 0) return E_INVALID_ARG;
    if (ScrollPanel* pPanel = dynamic_cast<ScrollPanel*>(pControl)) return pPanel->SetScrollPosition(position);
    if (ListView* pList = dynamic_cast<ListView*>(pControl)) return pList->_SetScrollPosition(position);
    if (GroupedListView* pList = dynamic_cast<GroupedListView*>(pControl)) return pList->_SetScrollPosition(position);
    if (TableView* pTable = dynamic_cast<TableView*>(pControl)) return pTable->_SetScrollPosition(position);
    if (GroupedTableView* pTable = dynamic_cast<GroupedTableView*>(pControl))
        return pTable->_SetScrollPosition(position);
    // A control that exists but does not scroll gives E_OBJ_NOT_FOUND, not E_INVALID_ARG.
    return E_OBJ_NOT_FOUND;
}

result UiInput::TapListItem(const String& name, int index, int elementId) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    if (ListView* pList = dynamic_cast<ListView*>(pControl)) return pList->_TapItem(index, elementId);
    // A table view has no element ids, so elementId is dropped for it.
    if (TableView* pTable = dynamic_cast<TableView*>(pControl)) return pTable->_TapItem(index);
    return E_INVALID_ARG;
}

result UiInput::TapGroupedItem(const String& name, int groupIndex, int itemIndex, int elementId) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    if (GroupedListView* pList = dynamic_cast<GroupedListView*>(pControl))
        return pList->_TapItem(groupIndex, itemIndex, elementId);
    if (GroupedTableView* pTable = dynamic_cast<GroupedTableView*>(pControl))
        return pTable->_TapItem(groupIndex, itemIndex);
    return E_INVALID_ARG;
}

result UiInput::FastScroll(const String& name, const String& index) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    if (GroupedListView* pList = dynamic_cast<GroupedListView*>(pControl)) return pList->_SelectFastScrollIndex(index);
    if (ListView* pList = dynamic_cast<ListView*>(pControl)) return pList->_SelectFastScrollIndex(index);
    return E_INVALID_ARG;
}

result UiInput::TapFastScrollLetter(const String& name, const String& letter) {
    Control* pControl = FindControl(name);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    // The list reports where it shows the letter. The tap then goes through TouchAndTap at that
    // point, like a finger.
    Point at;
    bool shown = false;
    if (GroupedListView* pList = dynamic_cast<GroupedListView*>(pControl))
        shown = pList->_GetFastScrollLetterPoint(letter, at);
    else if (ListView* pList = dynamic_cast<ListView*>(pControl))
        shown = pList->_GetFastScrollLetterPoint(letter, at);
    else
        return E_INVALID_ARG;
    // The letter is not shown by the list.
    if (!shown) return E_OBJ_NOT_FOUND;
    return TouchAndTap(*pControl, at);
}

result UiInput::SetDate(const String& name, int year, int month, int day) {
    EditDate* pDate = dynamic_cast<EditDate*>(FindControl(name));
    if (pDate == nullptr) return E_OBJ_NOT_FOUND;
    return pDate->_PickDate(year, month, day);
}

result UiInput::CancelDate(const String& name) {
    EditDate* pDate = dynamic_cast<EditDate*>(FindControl(name));
    if (pDate == nullptr) return E_OBJ_NOT_FOUND;
    return pDate->_CancelPicker();
}

result UiInput::CancelSearch(const String& name) {
    SearchBar* pBar = dynamic_cast<SearchBar*>(FindControl(name));
    if (pBar == nullptr) return E_OBJ_NOT_FOUND;
    return pBar->_Cancel();
}

result UiInput::FinishAnimation(const String& name) {
    Animation* pAnimation = dynamic_cast<Animation*>(FindControl(name));
    if (pAnimation == nullptr) return E_OBJ_NOT_FOUND;
    // A stopped animation has nothing to finish, so E_INVALID_STATE.
    if (pAnimation->GetStatus() == ANIMATION_STOPPED) return E_INVALID_STATE;
    pAnimation->_Finish();
    return E_SUCCESS;
}

result UiInput::AccessibilityAction(const String& controlName, const String& elementName) {
    Control* pControl = NamedOrWindow(controlName);
    if (pControl == nullptr) return E_OBJ_NOT_FOUND;
    AccessibilityContainer* pContainer = pControl->GetAccessibilityContainer();
    AccessibilityElement* pElement = pContainer->GetElement(elementName);
    if (pElement == nullptr) return E_OBJ_NOT_FOUND;
    // Listeners are called on a copy of the list and stop once one of them has destroyed the
    // control.
    std::weak_ptr<char> alive = pControl->GetLifeToken();
    const std::vector<IAccessibilityListener*> listeners = pContainer->GetListeners();
    for (IAccessibilityListener* l : listeners) {
        if (alive.expired()) break;
        l->OnAccessibilityActionPerformed(*pControl, *pElement);
    }
    return E_SUCCESS;
}

void UiInput::SetMessageBoxResult(int modalResult) { gMessageBoxResult = modalResult; }
int UiInput::GetMessageBoxResult() { return gMessageBoxResult; }

nlohmann::json UiInput::ControlJson(const Control& control) {
    nlohmann::json node = nlohmann::json::object();
    control.DescribeTo(node);
    std::vector<Control*> kids;
    control.GetInspectableChildren(kids);
    // The "children" key is present only when the control holds inspectable children.
    if (!kids.empty()) {
        nlohmann::json children = nlohmann::json::array();
        for (Control* c : kids) children.push_back(ControlJson(*c));
        node["children"] = children;
    }
    return node;
}

nlohmann::json UiInput::ScreenJson() {
    nlohmann::json screen = nlohmann::json::object();
    Frame* pFrame = GetFrame();
    Form* pForm = GetCurrentForm();
    if (pFrame != nullptr) {
        nlohmann::json frame;
        pFrame->DescribeTo(frame);
        screen["frame"] = frame;
    } else {
        screen["frame"] = nullptr;
    }
    // With no current form, "form" is null.
    screen["form"] = pForm != nullptr ? ControlJson(*pForm) : nlohmann::json(nullptr);
    nlohmann::json popups = nlohmann::json::array();
    // Lists the popups owned by the current form, whether shown or not. With no form, the popups
    // that belong to no form are listed instead.
    for (Popup* p : Popup::_GetLivePopups())
        if (p->GetOwnerForm() == pForm) popups.push_back(ControlJson(*p));
    screen["popups"] = popups;
    Control* pWindow = GetInputWindow();
    Control* pFocused = pWindow != nullptr ? pWindow->GetFocusedControl() : nullptr;
    // The input window appears only by type name, and as an empty string when there is none.
    screen["inputWindow"] = pWindow != nullptr ? pWindow->GetTypeName() : "";
    screen["focused"] = pFocused != nullptr ? pFocused->GetName().ToUtf8() : std::string();
    // keypadOpen is false whenever there is no current form, even if a popup is shown.
    screen["keypadOpen"] = pForm != nullptr && pForm->IsKeypadOpen();
    return screen;
}

// indent is passed to nlohmann's dump: -1 gives one compact line, and 2 indents each level by two
// spaces.
std::string UiInput::DumpScreen(int indent) { return ScreenJson().dump(indent); }

}  // namespace Sim
