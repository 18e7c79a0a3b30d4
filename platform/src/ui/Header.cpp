/*
 * Keeps a header bar's style, title text, description, icon, optional title colour and up to two
 * buttons, and writes them out as JSON. Buttons are held in a two-slot array indexed by
 * ButtonPosition, each slot with its own enabled flag. Every button query goes through
 * IsButtonSet, so an empty or out-of-range slot reads as absent. _TapAction is how a tap reaches
 * the action listeners: it finds the button by action id and notifies only when that button, the
 * header and its visibility allow it.
 */
#include <Tizen/Ui/Controls/Header.h>

#include <Tizen/Ui/IActionEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

// Buttons start enabled. __hasTitleColor stays false so the default colour is kept out of
// DescribeTo until SetTitleTextColor is called. _SetConstructed with an empty rectangle makes the
// header usable without a Construct call.
Header::Header()
    : __style(HEADER_STYLE_TITLE), __hasTitleColor(false), __titleColor(0xFFFFFFFFu), __buttonEnabled{true, true} {
    _SetConstructed(Rectangle());
}
Header::~Header() = default;

result Header::SetStyle(HeaderStyle style) {
    // A non-success result from Injected is returned unchanged, and the style is left as it was.
    const result r = Injected("Header::SetStyle");
    if (r != E_SUCCESS) return r;
    __style = style;
    return E_SUCCESS;
}
HeaderStyle Header::GetStyle() const { return __style; }
result Header::SetTitleText(const String& text) {
    __title = text;
    return E_SUCCESS;
}
String Header::GetTitleText() const { return __title; }
result Header::SetDescriptionText(const String& text) {
    __description = text;
    return E_SUCCESS;
}
String Header::GetDescriptionText() const { return __description; }
result Header::SetTitleIcon(const Bitmap* pIcon) {
    // The icon is held through what CopyBitmap returns; GetTitleIcon hands out a pointer into that
    // holder, valid until the next SetTitleIcon.
    __pIcon = CopyBitmap(pIcon);
    return E_SUCCESS;
}
const Bitmap* Header::GetTitleIcon() const { return __pIcon.get(); }
result Header::SetTitleTextColor(const Color& color) {
    __titleColor = color;
    __hasTitleColor = true;
    return E_SUCCESS;
}
Color Header::GetTitleTextColor() const { return __titleColor; }

// Only the left and right positions are accepted, and the item must be constructed. Setting a
// button also re-enables its slot, so a slot disabled earlier is enabled again by a new SetButton.
result Header::SetButton(ButtonPosition position, const ButtonItem& button) {
    if ((position != BUTTON_POSITION_LEFT && position != BUTTON_POSITION_RIGHT) || !button.IsConstructed())
        return E_INVALID_ARG;
    __buttons[position].reset(new ButtonItem(button));
    __buttonEnabled[position] = true;
    return E_SUCCESS;
}
// The slot's enabled flag is left as it is; it only matters again once SetButton sets it back to
// true.
result Header::RemoveButton(ButtonPosition position) {
    if (position != BUTTON_POSITION_LEFT && position != BUTTON_POSITION_RIGHT) return E_INVALID_ARG;
    __buttons[position].reset();
    return E_SUCCESS;
}
result Header::RemoveAllButtons() {
    __buttons[0].reset();
    __buttons[1].reset();
    return E_SUCCESS;
}
bool Header::IsButtonSet(ButtonPosition position) const {
    return (position == BUTTON_POSITION_LEFT || position == BUTTON_POSITION_RIGHT) && __buttons[position] != nullptr;
}
const ButtonItem* Header::GetButton(ButtonPosition position) const {
    return IsButtonSet(position) ? __buttons[position].get() : nullptr;
}
result Header::SetButtonEnabled(ButtonPosition position, bool enable) {
    // Enabling or disabling needs a button in the slot, otherwise E_INVALID_OPERATION.
    if (!IsButtonSet(position)) return E_INVALID_OPERATION;
    __buttonEnabled[position] = enable;
    return E_SUCCESS;
}
bool Header::IsButtonEnabled(ButtonPosition position) const {
    return IsButtonSet(position) && __buttonEnabled[position];
}

void Header::AddActionEventListener(IActionEventListener& l) { AddUnique(__actionListeners, &l); }
void Header::RemoveActionEventListener(IActionEventListener& l) { RemoveFrom(__actionListeners, &l); }

// The left slot is looked at first, then the right. The first button whose action id matches
// decides the result, so a matching but disabled button returns E_INVALID_STATE even if the other
// slot holds the same id. No match gives E_OBJ_NOT_FOUND.
result Header::_TapAction(int actionId) {
    for (int i = 0; i < 2; ++i) {
        if (!__buttons[i] || __buttons[i]->GetActionId() != actionId) continue;
        if (!__buttonEnabled[i] || !IsEnabled() || !IsVisible()) return E_INVALID_STATE;
        // The life token and the copied listener list let a listener remove itself or delete the
        // header during its callback: the loop stops as soon as the token expires and never walks
        // the changed list.
        std::weak_ptr<char> alive = GetLifeToken();
        const std::vector<IActionEventListener*> listeners = __actionListeners;
        for (IActionEventListener* l : listeners) {
            if (alive.expired()) break;
            l->OnActionPerformed(*this, actionId);
        }
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

const char* Header::GetTypeName() const { return "Header"; }

void Header::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["style"] = static_cast<int>(__style);
    node["title"] = __title.ToUtf8();
    if (__pIcon) node["titleIcon"] = BitmapJson(__pIcon.get());
    if (__hasTitleColor) node["titleColor"] = ColorText(__titleColor);
    nlohmann::json buttons = nlohmann::json::array();
    static const char* kPos[] = {"left", "right"};
    for (int i = 0; i < 2; ++i) {
        if (!__buttons[i]) continue;
        nlohmann::json button = {{"position", kPos[i]},
                                 {"actionId", __buttons[i]->GetActionId()},
                                 {"text", __buttons[i]->GetText().ToUtf8()},
                                 {"enabled", __buttonEnabled[i]}};
        // What the item shows in its state: the disabled look when disabled, else the normal one.
        const ButtonItemStatus shown = __buttonEnabled[i] ? BUTTON_ITEM_STATUS_NORMAL : BUTTON_ITEM_STATUS_DISABLED;
        // Icon and background each fall back to the normal-state bitmap when the item has none for
        // the shown state, and are left out of the JSON when neither exists.
        const Bitmap* pIcon = __buttons[i]->GetIcon(shown);
        if (pIcon == nullptr) pIcon = __buttons[i]->GetIcon(BUTTON_ITEM_STATUS_NORMAL);
        if (pIcon != nullptr) button["icon"] = BitmapJson(pIcon);
        const Bitmap* pBackground = __buttons[i]->GetBackgroundBitmap(shown);
        if (pBackground == nullptr) pBackground = __buttons[i]->GetBackgroundBitmap(BUTTON_ITEM_STATUS_NORMAL);
        if (pBackground != nullptr) button["background"] = BitmapJson(pBackground);
        buttons.push_back(button);
    }
    node["buttons"] = buttons;
}

}}}  // namespace Tizen::Ui::Controls
