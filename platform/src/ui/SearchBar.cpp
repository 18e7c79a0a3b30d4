/*
 * A search field with a normal and an input mode, a text, a guide text, and an optional content
 * control laid out below the bar. A tap or typed text enters input mode through _EnterInputMode,
 * which changes the mode unless it is locked, notifies the search listeners, and opens the form's
 * keypad. _Cancel reverses this. Whether the keypad is open is read from the owning Form's keypad
 * owner, not kept here. The bar owns its content and deletes it when it is replaced or the bar is
 * destroyed. Listener loops check a life token, so a listener that destroys the bar ends further
 * work.
 */
#include <Tizen/Ui/Controls/SearchBar.h>

#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/ISearchBarEventListener.h>
#include <Tizen/Ui/IActionEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

SearchBar::SearchBar()
    : __mode(SEARCH_BAR_MODE_NORMAL),
      __modeLocked(false),
      __lowerCase(false),
      __button(true),
      __keypadAction(KEYPAD_ACTION_SEARCH),
      __keypadActionEnabled(true),
      __contentVisible(true),
      __pContent(nullptr) {}

// Deletes any owned content through SetContent's release path.
SearchBar::~SearchBar() { SetContent(nullptr); }

// Rejects a second construction and negative sizes. The content area starts as wide as the bar and
// 0 high, so it is empty until SetContentAreaSize is called.
result SearchBar::Construct(const Rectangle& rect, bool searchBarButton, KeypadAction keypadAction) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Injected("SearchBar::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __button = searchBarButton;
    __keypadAction = keypadAction;
    __contentSize = Dimension(rect.width, 0);
    return E_SUCCESS;
}

// Stores the text without telling text listeners; only _Type notifies them.
result SearchBar::SetText(const String& text) {
    __text = text;
    return E_SUCCESS;
}
String SearchBar::GetText() const { return __text; }
result SearchBar::SetGuideText(const String& text) {
    __guide = text;
    return E_SUCCESS;
}
String SearchBar::GetGuideText() const { return __guide; }
// Refused while the mode is locked. Going to normal mode also closes the keypad. Unlike
// ChangeMode, this does not notify search listeners.
result SearchBar::SetMode(SearchBarMode mode) {
    if (__modeLocked) return E_INVALID_OPERATION;
    __mode = mode;
    if (mode == SEARCH_BAR_MODE_NORMAL) HideKeypad();
    return E_SUCCESS;
}
SearchBarMode SearchBar::GetMode() const { return __mode; }
result SearchBar::SetModeLocked(bool modeLocked) {
    __modeLocked = modeLocked;
    return E_SUCCESS;
}
bool SearchBar::IsModeLocked() const { return __modeLocked; }
result SearchBar::SetLowerCaseModeEnabled(bool enable) {
    __lowerCase = enable;
    return E_SUCCESS;
}
bool SearchBar::IsLowerCaseModeEnabled() const { return __lowerCase; }
result SearchBar::SetKeypadAction(KeypadAction a) {
    __keypadAction = a;
    return E_SUCCESS;
}
KeypadAction SearchBar::GetKeypadAction() const { return __keypadAction; }
result SearchBar::SetKeypadActionEnabled(bool enable) {
    __keypadActionEnabled = enable;
    return E_SUCCESS;
}
bool SearchBar::IsKeypadActionEnabled() const { return __keypadActionEnabled; }

// The bar must be constructed, enabled, visible, inside a Form, and able to take focus before the
// form opens the keypad for it.
result SearchBar::ShowKeypad() {
    if (!IsConstructed() || !IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    Form* pForm = dynamic_cast<Form*>(GetWindow());
    if (pForm == nullptr) return E_INVALID_STATE;
    if (!HasFocus() && SetFocus() != E_SUCCESS) return E_INVALID_STATE;
    pForm->_OpenKeypad(*this);
    return E_SUCCESS;
}

// Succeeds even when the bar is not in a Form.
result SearchBar::HideKeypad() {
    Form* pForm = dynamic_cast<Form*>(GetWindow());
    if (pForm != nullptr) pForm->_CloseKeypad(*this, true);
    return E_SUCCESS;
}

// True only while the form's keypad owner is this bar.
bool SearchBar::IsKeypadOpened() const {
    Form* pForm = dynamic_cast<Form*>(GetWindow());
    return pForm != nullptr && pForm->GetKeypadOwner() == this;
}

result SearchBar::SetContentAreaSize(const Dimension& size) {
    if (size.width < 0 || size.height < 0) return E_INVALID_ARG;
    __contentSize = size;
    return E_SUCCESS;
}
Dimension SearchBar::GetContentAreaSize() const { return __contentSize; }
// The area lies directly below the bar. Example: bar height 80 and content 480x300 give (0, 80,
// 480, 300).
Rectangle SearchBar::GetContentAreaBounds() const {
    return Rectangle(0, GetHeight(), __contentSize.width, __contentSize.height);
}
result SearchBar::SetContentAreaVisible(bool visible) {
    __contentVisible = visible;
    return E_SUCCESS;
}
bool SearchBar::IsContentAreaVisible() const { return __contentVisible; }

// Passing the current content does nothing. New content must have no parent and not be a window.
// The old content is unset before OnTerminating, so during its termination the bar no longer
// reports it, and then it is deleted. The bar takes ownership of the new pointer.
result SearchBar::SetContent(const Control* pContent) {
    Control* pNew = const_cast<Control*>(pContent);
    if (pNew == __pContent) return E_SUCCESS;
    if (pNew != nullptr && (pNew->GetParent() != nullptr || pNew->_IsWindow())) return E_INVALID_ARG;
    if (__pContent != nullptr) {
        Control* pOld = __pContent;
        __pContent = nullptr;
        _ReleaseDetached(*pOld);
        pOld->OnTerminating();
        delete pOld;
    }
    __pContent = pNew;
    if (pNew != nullptr) _SetParentOf(*pNew, this);
    return E_SUCCESS;
}
const Control* SearchBar::GetContent() const { return __pContent; }

void SearchBar::AddSearchBarEventListener(ISearchBarEventListener& l) { AddUnique(__searchListeners, &l); }
void SearchBar::RemoveSearchBarEventListener(ISearchBarEventListener& l) { RemoveFrom(__searchListeners, &l); }
void SearchBar::AddTextEventListener(ITextEventListener& l) { AddUnique(__textListeners, &l); }
void SearchBar::RemoveTextEventListener(ITextEventListener& l) { RemoveFrom(__textListeners, &l); }
void SearchBar::AddKeypadEventListener(IKeypadEventListener& l) { AddUnique(__keypadListeners, &l); }
void SearchBar::RemoveKeypadEventListener(IKeypadEventListener& l) { RemoveFrom(__keypadListeners, &l); }
void SearchBar::AddActionEventListener(IActionEventListener& l) { AddUnique(__actionListeners, &l); }
void SearchBar::RemoveActionEventListener(IActionEventListener& l) { RemoveFrom(__actionListeners, &l); }

// Children of the bar are placed below the bar's own height.
Point SearchBar::_GetClientOrigin() const { return Point(0, GetHeight()); }

// The content is listed only while the content area is visible.
void SearchBar::GetInspectableChildren(std::vector<Control*>& out) const {
    Container::GetInspectableChildren(out);
    if (__pContent != nullptr && __contentVisible) out.push_back(__pContent);
}

// Does nothing if the mode is unchanged. Otherwise it notifies a copy of the listeners and stops
// if one of them destroys the bar.
void SearchBar::ChangeMode(SearchBarMode mode) {
    if (__mode == mode) return;
    __mode = mode;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<ISearchBarEventListener*> listeners = __searchListeners;
    for (ISearchBarEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnSearchBarModeChanged(*this, mode);
    }
}

// A locked mode stays as it is, but the keypad still opens. If a mode listener destroyed the bar,
// this returns success without touching it. The ShowKeypad result is ignored.
result SearchBar::_EnterInputMode() {
    if (!IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    std::weak_ptr<char> alive = GetLifeToken();
    if (!__modeLocked) ChangeMode(SEARCH_BAR_MODE_INPUT);
    if (alive.expired()) return E_SUCCESS;
    if (!IsKeypadOpened()) ShowKeypad();
    return E_SUCCESS;
}

// Works only in unlocked input mode. The keypad is hidden before the mode changes back, and the
// mode is not changed if hiding destroyed the bar.
result SearchBar::_Cancel() {
    if (__mode != SEARCH_BAR_MODE_INPUT || __modeLocked) return E_INVALID_STATE;
    std::weak_ptr<char> alive = GetLifeToken();
    HideKeypad();
    if (!alive.expired()) ChangeMode(SEARCH_BAR_MODE_NORMAL);
    return E_SUCCESS;
}

void SearchBar::_OnTapped(const Point&) { _EnterInputMode(); }

// Enters input mode first if needed. Example: text "ab" and typing "c" gives "abc"; with replace,
// the result is just "c". If the result equals the current text, no listener is told.
result SearchBar::_Type(const String& text, bool replace) {
    if (!IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    std::weak_ptr<char> alive = GetLifeToken();
    if (__mode != SEARCH_BAR_MODE_INPUT || !IsKeypadOpened()) _EnterInputMode();
    if (alive.expired()) return E_SUCCESS;
    String next = replace ? String() : __text;
    next.Append(text);
    if (next == __text) return E_SUCCESS;
    __text = next;
    NotifyTextChanged(*this, __textListeners);
    return E_SUCCESS;
}

// Fires only while this bar owns the open keypad and its action is enabled.
result SearchBar::_PerformKeypadAction() {
    if (!IsKeypadOpened() || !__keypadActionEnabled) return E_INVALID_STATE;
    NotifyKeypadAction(*this, __keypadListeners, __keypadAction);
    return E_SUCCESS;
}

// Passes the keypad event code through to the keypad listeners.
void SearchBar::_NotifyKeypad(int what) { NotifyKeypadListeners(*this, __keypadListeners, what); }

const char* SearchBar::GetTypeName() const { return "SearchBar"; }

// Adds the search state and content-area bounds to the container's dump.
void SearchBar::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    node["text"] = __text.ToUtf8();
    node["mode"] = __mode == SEARCH_BAR_MODE_INPUT ? "input" : "normal";
    node["keypadAction"] = static_cast<int>(__keypadAction);
    node["keypadOpen"] = IsKeypadOpened();
    node["contentAreaVisible"] = __contentVisible;
    node["contentArea"] = RectJson(GetContentAreaBounds());
}

}}}  // namespace Tizen::Ui::Controls
