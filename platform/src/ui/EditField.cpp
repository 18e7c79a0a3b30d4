/*
 * Holds a single-line text field's state: its text within a length limit, title and guide strings,
 * per-status colour tables, and keypad settings. The field does not own a keypad. KeypadForm finds
 * the form whose keypad it shares, which is the field's own form or the owner form of its popup,
 * and ShowKeypad, HideKeypad and IsKeypadOpened all work through that form. Simulated typing
 * enters through _Type, which cuts the text at the limit, scrolls the field above the keypad, and
 * then tells the text listeners. _PerformKeypadAction reports the keypad action to the keypad
 * listeners. DescribeTo writes the shown state to a JSON node.
 */
#include <Tizen/Ui/Controls/EditField.h>

#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/IActionEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Tizen/Ui/IUiLinkEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

namespace {
// The form whose screen the field's keypad shares: its own, or its popup's owner.
Form* KeypadForm(const Control& c) {
    // Only a Form or Popup window yields a form. Any other window, or none, gives nullptr, and
    // every keypad method below then treats the field as having no keypad.
    Control* pWindow = c.GetWindow();
    if (Form* pForm = dynamic_cast<Form*>(pWindow)) return pForm;
    if (Popup* pPopup = dynamic_cast<Popup*>(pWindow)) return pPopup->GetOwnerForm();
    return nullptr;
}
}  // namespace

// Before Construct, the limit is DEFAULT_LIMIT and the style fields take these defaults.
EditField::EditField()
    : __style(EDIT_FIELD_STYLE_NORMAL),
      __inputStyle(INPUT_STYLE_FULLSCREEN),
      __titleStyle(EDIT_FIELD_TITLE_STYLE_NONE),
      __groupStyle(GROUP_STYLE_NONE),
      __clear(false),
      __limit(DEFAULT_LIMIT),
      __textSize(32),
      __hAlign(ALIGNMENT_LEFT),
      __passwordVisible(false),
      __lowerCase(false),
      __keypadAction(KEYPAD_ACTION_ENTER),
      __keypadActionEnabled(true),
      __commandButtonsVisible(true),
      __keypadEnabled(true) {
    // The loop first fills all four entries of each table. The disabled entries are overwritten
    // after it, so this order must be kept.
    for (int i = 0; i < 4; ++i) {
        __titleColors[i] = Color(0xFF808080u);
        __colors[i] = Color(DEFAULT_COLOR);
        __textColors[i] = Color(DEFAULT_TEXT_COLOR);
    }
    __colors[EDIT_STATUS_DISABLED] = Color(DEFAULT_DISABLED_COLOR);
    __textColors[EDIT_TEXT_COLOR_DISABLED] = Color(DEFAULT_DISABLED_TEXT_COLOR);
}

EditField::~EditField() = default;

// Construct succeeds at most once. A second call returns E_INVALID_STATE and changes nothing.
result EditField::Construct(const Rectangle& rect, EditFieldStyle style, InputStyle inputStyle,
                            EditFieldTitleStyle titleStyle, bool enableClear, int limitLength, GroupStyle groupStyle) {
    if (IsConstructed()) return E_INVALID_STATE;
    // A zero width or height is accepted. A limit below 1 is refused, so __limit stays at least 1.
    if (rect.width < 0 || rect.height < 0 || limitLength < 1) return E_INVALID_ARG;
    // Arguments are checked first, so bad arguments give E_INVALID_ARG whatever Injected returns.
    // If Injected does not return E_SUCCESS, the field stays unconstructed with its old styles.
    const result r = Injected("EditField::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __style = style;
    __inputStyle = inputStyle;
    __titleStyle = titleStyle;
    __clear = enableClear;
    __limit = limitLength;
    __groupStyle = groupStyle;
    return E_SUCCESS;
}

EditFieldStyle EditField::GetStyle() const { return __style; }
InputStyle EditField::GetInputStyle() const { return __inputStyle; }
EditFieldTitleStyle EditField::GetTitleStyle() const { return __titleStyle; }
GroupStyle EditField::GetGroupStyle() const { return __groupStyle; }
bool EditField::IsClearButtonEnabled() const { return __clear; }
int EditField::GetTextLimitLength() const { return __limit; }

// Both password styles, normal and small, count as password fields.
bool EditField::IsPassword() const {
    return __style == EDIT_FIELD_STYLE_PASSWORD || __style == EDIT_FIELD_STYLE_PASSWORD_SMALL;
}

result EditField::SetText(const String& text) {
    // Text exactly __limit characters long is accepted. One character more is refused and the old
    // text is kept. No text listener is told, unlike with _Type.
    if (text.GetLength() > __limit) return E_INVALID_ARG;
    __text = text;
    return E_SUCCESS;
}
String EditField::GetText() const { return __text; }
int EditField::GetTextLength() const { return __text.GetLength(); }
result EditField::Clear() {
    __text.Clear();
    return E_SUCCESS;
}
result EditField::AppendText(const String& text) {
    // An append that would pass the limit is refused whole, not cut short. With limit 10 and 8
    // characters held, appending 3 returns E_INVALID_ARG and the 8 remain.
    if (__text.GetLength() + text.GetLength() > __limit) return E_INVALID_ARG;
    __text.Append(text);
    return E_SUCCESS;
}
result EditField::SetGuideText(const String& text) {
    __guide = text;
    return E_SUCCESS;
}
String EditField::GetGuideText() const { return __guide; }
result EditField::SetTitleText(const String& text) {
    // A field constructed with EDIT_FIELD_TITLE_STYLE_NONE refuses any title with E_SYSTEM.
    if (__titleStyle == EDIT_FIELD_TITLE_STYLE_NONE) return E_SYSTEM;
    __title = text;
    return E_SUCCESS;
}
String EditField::GetTitleText() const { return __title; }

result EditField::SetTitleTextColor(EditStatus status, const Color& color) {
    // The status indexes the four-entry table. Setters refuse an out-of-range status, while the
    // getters read entry 0 for it instead.
    if (status < 0 || status > 3) return E_INVALID_ARG;
    __titleColors[status] = color;
    return E_SUCCESS;
}
Color EditField::GetTitleTextColor(EditStatus status) const {
    // For example, status 7 reads __titleColors[0].
    return __titleColors[status >= 0 && status <= 3 ? status : 0];
}
result EditField::SetColor(EditStatus status, const Color& color) {
    if (status < 0 || status > 3) return E_INVALID_ARG;
    __colors[status] = color;
    return E_SUCCESS;
}
Color EditField::GetColor(EditStatus status) const { return __colors[status >= 0 && status <= 3 ? status : 0]; }
result EditField::SetTextColor(EditTextColor type, const Color& color) {
    if (type < 0 || type > 3) return E_INVALID_ARG;
    __textColors[type] = color;
    return E_SUCCESS;
}
Color EditField::GetTextColor(EditTextColor type) const { return __textColors[type >= 0 && type <= 3 ? type : 0]; }
result EditField::SetTextSize(int size) {
    if (size < 1) return E_INVALID_ARG;
    __textSize = size;
    return E_SUCCESS;
}
int EditField::GetTextSize() const { return __textSize; }
result EditField::SetTextHorizontalAlignment(HorizontalAlignment a) {
    __hAlign = a;
    return E_SUCCESS;
}
HorizontalAlignment EditField::GetTextHorizontalAlignment() const { return __hAlign; }

result EditField::SetPasswordVisible(bool visible) {
    // Only password-style fields take this flag. For other styles, E_INVALID_OPERATION is returned
    // and the flag is left unchanged.
    if (!IsPassword()) return E_INVALID_OPERATION;
    __passwordVisible = visible;
    return E_SUCCESS;
}
bool EditField::IsPasswordVisible() const { return __passwordVisible; }
result EditField::SetLowerCaseModeEnabled(bool enable) {
    __lowerCase = enable;
    return E_SUCCESS;
}
bool EditField::IsLowerCaseModeEnabled() const { return __lowerCase; }

result EditField::SetKeypadAction(KeypadAction keypadAction) {
    // Accepted actions are those from KEYPAD_ACTION_ENTER through KEYPAD_ACTION_DONE in enum
    // order.
    if (keypadAction < KEYPAD_ACTION_ENTER || keypadAction > KEYPAD_ACTION_DONE) return E_INVALID_ARG;
    __keypadAction = keypadAction;
    return E_SUCCESS;
}
KeypadAction EditField::GetKeypadAction() const { return __keypadAction; }
result EditField::SetKeypadActionEnabled(bool enable) {
    __keypadActionEnabled = enable;
    return E_SUCCESS;
}
bool EditField::IsKeypadActionEnabled() const { return __keypadActionEnabled; }
result EditField::SetOverlayKeypadCommandButtonVisible(bool visible) {
    __commandButtonsVisible = visible;
    return E_SUCCESS;
}
bool EditField::IsOverlayKeypadCommandButtonVisible() const { return __commandButtonsVisible; }
result EditField::SetKeypadEnabled(bool enable) {
    __keypadEnabled = enable;
    // Disabling closes an open keypad at once. Enabling does not open one.
    if (!enable) HideKeypad();
    return E_SUCCESS;
}
bool EditField::IsKeypadEnabled() const { return __keypadEnabled; }

result EditField::ShowKeypad() {
    // Injected is consulted before any state check, so its failure is returned even for a field
    // that could not show a keypad.
    const result injected = Injected("EditField::ShowKeypad");
    if (injected != E_SUCCESS) return injected;
    // A disabled, hidden or unconstructed field, or one whose keypad is switched off, never opens
    // a keypad.
    if (!IsConstructed() || !IsEnabled() || !IsVisible() || !__keypadEnabled) return E_INVALID_STATE;
    Form* pForm = KeypadForm(*this);
    if (pForm == nullptr) return E_INVALID_STATE;
    // The field takes the focus before it becomes the keypad owner. A field that cannot take the
    // focus leaves the keypad closed.
    if (!HasFocus() && SetFocus() != E_SUCCESS) return E_INVALID_STATE;
    // _OpenKeypad returns at once when this field already owns the keypad, so a repeated call
    // sends no new keypad events.
    pForm->_OpenKeypad(*this);
    return E_SUCCESS;
}

result EditField::HideKeypad() {
    Form* pForm = KeypadForm(*this);
    // _CloseKeypad ignores a field that is not the owner, so HideKeypad returns E_SUCCESS whether
    // or not a keypad was open.
    if (pForm != nullptr) pForm->_CloseKeypad(*this, true);
    return E_SUCCESS;
}

bool EditField::IsKeypadOpened() const {
    Form* pForm = KeypadForm(*this);
    // Open means the form's live keypad owner is this very field. An open keypad that belongs to
    // another field on the form does not count.
    return pForm != nullptr && pForm->GetKeypadOwner() == this;
}

void EditField::AddActionEventListener(IActionEventListener& l) { AddUnique(__actionListeners, &l); }
void EditField::RemoveActionEventListener(IActionEventListener& l) { RemoveFrom(__actionListeners, &l); }
void EditField::AddTextEventListener(ITextEventListener& l) { AddUnique(__textListeners, &l); }
void EditField::RemoveTextEventListener(ITextEventListener& l) { RemoveFrom(__textListeners, &l); }
void EditField::AddKeypadEventListener(IKeypadEventListener& l) { AddUnique(__keypadListeners, &l); }
void EditField::RemoveKeypadEventListener(IKeypadEventListener& l) { RemoveFrom(__keypadListeners, &l); }
void EditField::AddUiLinkEventListener(IUiLinkEventListener& l) { AddUnique(__linkListeners, &l); }
void EditField::RemoveUiLinkEventListener(IUiLinkEventListener& l) { RemoveFrom(__linkListeners, &l); }

void EditField::_OnFocusChanged(bool gained) {
    // The keypad closes when its field loses the focus.
    if (!gained && IsKeypadOpened()) HideKeypad();
}

// A tap tries to open the keypad. The result is dropped, so a tap on a field that cannot show one
// does nothing.
void EditField::_OnTapped(const Point&) { ShowKeypad(); }

// The code values sent here come from Form::_OpenKeypad, _CloseKeypad and _TellOrientation.
void EditField::_NotifyKeypad(int what) { NotifyKeypadListeners(*this, __keypadListeners, what); }

result EditField::_Type(const String& text, bool replace) {
    if (!IsConstructed() || !IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    // With replace set, typing starts from empty text; otherwise it extends the current text.
    String next = replace ? String() : __text;
    // Characters are added one at a time until the limit is reached, and the rest are dropped.
    // With limit 5 and text "abc", typing "defg" gives "abcde".
    for (int i = 0; i < text.GetLength() && next.GetLength() < __limit; ++i) next.Append(text[i]);
    // What is typed is seen: the field comes out from under its keypad (a scroll listener may
    // take the field away meanwhile).
    std::weak_ptr<char> alive = GetLifeToken();
    if (Form* pForm = KeypadForm(*this)) {
        if (pForm->GetKeypadOwner() == this) pForm->_KeepKeypadOwnerInView();
    }
    // The text is stored only after the scroll step. If the field was destroyed there, or nothing
    // changed (for example, typing at the limit), no listener hears of a change.
    if (alive.expired() || next == __text) return E_SUCCESS;
    __text = next;
    // Listeners are told after __text holds the new value, so a GetText inside the callback sees
    // it.
    NotifyTextChanged(*this, __textListeners);
    return E_SUCCESS;
}

result EditField::_PerformKeypadAction() {
    // The action reaches the listeners only while this field owns the open keypad and the action
    // is enabled. Otherwise E_INVALID_STATE is returned.
    if (!IsKeypadOpened() || !__keypadActionEnabled) return E_INVALID_STATE;
    NotifyKeypadAction(*this, __keypadListeners, __keypadAction);
    return E_SUCCESS;
}

const char* EditField::GetTypeName() const { return "EditField"; }

void EditField::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    // A hidden password is shown masked, as on the screen.
    if (IsPassword() && !__passwordVisible)
        node["text"] = std::string(static_cast<std::size_t>(__text.GetLength()), '*');
    else
        node["text"] = __text.ToUtf8();
    // textLength is always the real length, also when the text is masked.
    node["textLength"] = __text.GetLength();
    // The colours of the field's status, as the screen shows it.
    const bool enabled = IsEnabled();
    // Disabled wins over focus, so a focused but disabled field reports the disabled colour. The
    // text colour below is chosen the same way.
    node["color"] = ColorText(__colors[!enabled ? EDIT_STATUS_DISABLED
                                       : HasFocus() ? EDIT_STATUS_HIGHLIGHTED
                                                    : EDIT_STATUS_NORMAL]);
    node["textColor"] = ColorText(__textColors[!enabled ? EDIT_TEXT_COLOR_DISABLED
                                               : HasFocus() ? EDIT_TEXT_COLOR_HIGHLIGHTED
                                                            : EDIT_TEXT_COLOR_NORMAL]);
    node["title"] = __title.ToUtf8();
    node["guide"] = __guide.ToUtf8();
    node["style"] = static_cast<int>(__style);
    node["inputStyle"] = static_cast<int>(__inputStyle);
    node["groupStyle"] = static_cast<int>(__groupStyle);
    node["limit"] = __limit;
    node["keypadAction"] = static_cast<int>(__keypadAction);
    node["keypadActionEnabled"] = __keypadActionEnabled;
    node["keypadOpen"] = IsKeypadOpened();
    // The passwordVisible key is written only for password styles.
    if (IsPassword()) node["passwordVisible"] = __passwordVisible;
    node["lowerCaseMode"] = __lowerCase;
}

}}}  // namespace Tizen::Ui::Controls
