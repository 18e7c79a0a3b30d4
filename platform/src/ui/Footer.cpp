/*
 * Holds a footer's items, each with its own enabled flag, one optional button at each side, and a
 * back button that shares the right-hand slot with the right button. Simulated taps arrive through
 * _TapItem, _TapAction and _TapBack. The first two fire an action id to the action listeners
 * through Fire. The back tap asks the parent Form to raise its back event.
 */
#include <Tizen/Ui/Controls/Footer.h>

#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/IActionEventListener.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

// The footer counts as constructed from the start, with empty bounds, so no Construct call is
// needed.
Footer::Footer() : __style(FOOTER_STYLE_BUTTON_TEXT), __selected(-1), __backButton(false), __backEnabled(true) {
    _SetConstructed(Rectangle());
}
Footer::~Footer() = default;

result Footer::SetStyle(FooterStyle style) {
    const result r = Injected("Footer::SetStyle");
    if (r != E_SUCCESS) return r;
    __style = style;
    return E_SUCCESS;
}
FooterStyle Footer::GetStyle() const { return __style; }

// Appending is an insert at index GetItemCount(), which InsertItemAt allows.
result Footer::AddItem(const FooterItem& item) { return InsertItemAt(GetItemCount(), item); }

result Footer::InsertItemAt(int index, const FooterItem& item) {
    if (!item.IsConstructed()) return E_INVALID_ARG;
    if (index < 0 || index > GetItemCount()) return E_OUT_OF_RANGE;
    // __items and __itemEnabled always stay the same length. Every insert, erase and clear touches
    // both, so item i's flag is always __itemEnabled[i].
    __items.insert(__items.begin() + index, std::unique_ptr<FooterItem>(new FooterItem(item)));
    __itemEnabled.insert(__itemEnabled.begin() + index, true);
    return E_SUCCESS;
}

result Footer::SetItemAt(int index, const FooterItem& item) {
    if (!item.IsConstructed()) return E_INVALID_ARG;
    if (index < 0 || index >= GetItemCount()) return E_OUT_OF_RANGE;
    // Replacing an item keeps its enabled flag and any selection.
    __items[index].reset(new FooterItem(item));
    return E_SUCCESS;
}

result Footer::RemoveItemAt(int index) {
    if (index < 0 || index >= GetItemCount()) return E_OUT_OF_RANGE;
    __items.erase(__items.begin() + index);
    __itemEnabled.erase(__itemEnabled.begin() + index);
    // The selection is cleared only when it now lies past the last item. With selection 1,
    // removing item 2 leaves it at 1.
    if (__selected >= GetItemCount()) __selected = -1;
    return E_SUCCESS;
}

result Footer::RemoveAllItems() {
    __items.clear();
    __itemEnabled.clear();
    __selected = -1;
    return E_SUCCESS;
}

int Footer::GetItemCount() const { return static_cast<int>(__items.size()); }
const FooterItem* Footer::GetItemAt(int index) const {
    return index >= 0 && index < GetItemCount() ? __items[index].get() : nullptr;
}

result Footer::SetItemEnabled(int index, bool enable) {
    if (index < 0 || index >= GetItemCount()) return E_OUT_OF_RANGE;
    __itemEnabled[index] = enable;
    return E_SUCCESS;
}
bool Footer::IsItemEnabled(int index) const { return index >= 0 && index < GetItemCount() && __itemEnabled[index]; }

result Footer::SetItemSelected(int index) {
    if (index < 0 || index >= GetItemCount()) return E_OUT_OF_RANGE;
    __selected = index;
    return E_SUCCESS;
}
int Footer::GetSelectedItemIndex() const { return __selected; }

result Footer::SetButton(ButtonPosition position, const ButtonItem& button) {
    // Only the left and right positions are accepted, and only with a constructed button.
    if ((position != BUTTON_POSITION_LEFT && position != BUTTON_POSITION_RIGHT) || !button.IsConstructed())
        return E_INVALID_ARG;
    // A right-hand button replaces the back button.
    if (position == BUTTON_POSITION_RIGHT) __backButton = false;
    __buttons[position].reset(new ButtonItem(button));
    return E_SUCCESS;
}

result Footer::RemoveButtonAt(ButtonPosition position) {
    if (position != BUTTON_POSITION_LEFT && position != BUTTON_POSITION_RIGHT) return E_INVALID_ARG;
    __buttons[position].reset();
    // The back button sits on the right.
    if (position == BUTTON_POSITION_RIGHT) __backButton = false;
    return E_SUCCESS;
}

bool Footer::IsButtonSet(ButtonPosition position) const {
    // The back button counts as a set right-hand button.
    if (position == BUTTON_POSITION_RIGHT && __backButton) return true;
    return (position == BUTTON_POSITION_LEFT || position == BUTTON_POSITION_RIGHT) && __buttons[position] != nullptr;
}

result Footer::SetBackButton() {
    // The back button and the right-hand button exclude each other.
    __buttons[BUTTON_POSITION_RIGHT].reset();
    __backButton = true;
    return E_SUCCESS;
}
bool Footer::IsBackButtonSet() const { return __backButton; }
result Footer::SetBackButtonEnabled(bool enable) {
    // The back button's enabled flag can change only while the back button is set.
    if (!__backButton) return E_INVALID_OPERATION;
    __backEnabled = enable;
    return E_SUCCESS;
}

void Footer::AddActionEventListener(IActionEventListener& l) { AddUnique(__actionListeners, &l); }
void Footer::RemoveActionEventListener(IActionEventListener& l) { RemoveFrom(__actionListeners, &l); }

void Footer::Fire(int actionId) {
    // Listeners are iterated over a copy, so listeners added or removed during a callback do not
    // disturb the loop. The life token stops the loop if a listener destroys the footer.
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IActionEventListener*> listeners = __actionListeners;
    for (IActionEventListener* l : listeners) {
        if (alive.expired()) return;
        l->OnActionPerformed(*this, actionId);
    }
}

result Footer::_TapItem(int index) {
    if (index < 0 || index >= GetItemCount()) return E_OUT_OF_RANGE;
    if (!__itemEnabled[index] || !IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    Fire(__items[index]->GetActionId());
    return E_SUCCESS;
}

result Footer::_TapAction(int actionId) {
    // Items are searched first, and the first item with a matching id takes the tap. Buttons are
    // tried only when no item matches.
    for (int i = 0; i < GetItemCount(); ++i)
        if (__items[i]->GetActionId() == actionId) return _TapItem(i);
    for (int i = 0; i < 2; ++i) {
        if (!__buttons[i] || __buttons[i]->GetActionId() != actionId) continue;
        // Button taps check only the footer's own state, since buttons have no enabled flag here.
        if (!IsEnabled() || !IsVisible()) return E_INVALID_STATE;
        Fire(actionId);
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

result Footer::_TapBack() {
    if (!__backButton || !__backEnabled || !IsEnabled() || !IsVisible()) return E_INVALID_STATE;
    // The back tap works only when the footer's parent is a Form.
    Form* pForm = dynamic_cast<Form*>(GetParent());
    if (pForm == nullptr) return E_INVALID_STATE;
    pForm->_RaiseFormBack();
    return E_SUCCESS;
}

const char* Footer::GetTypeName() const { return "Footer"; }

void Footer::DescribeTo(nlohmann::json& node) const {
    Control::DescribeTo(node);
    node["style"] = static_cast<int>(__style);
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < GetItemCount(); ++i)
        items.push_back({{"actionId", __items[i]->GetActionId()},
                         {"text", __items[i]->GetText().ToUtf8()},
                         {"enabled", static_cast<bool>(__itemEnabled[i])}});
    node["items"] = items;
    node["backButton"] = __backButton;
    if (__buttons[0]) node["leftButton"] = __buttons[0]->GetActionId();
    if (__buttons[1]) node["rightButton"] = __buttons[1]->GetActionId();
}

}}}  // namespace Tizen::Ui::Controls
