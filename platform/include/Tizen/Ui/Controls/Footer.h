#pragma once
// The footer bar of a form (present when the form style has FORM_STYLE_FOOTER):
// items that fire their action ids, and optionally the soft back button,
// which raises the form's back request.
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>
#include <Tizen/Ui/Controls/FooterItem.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui {
class IActionEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class Footer : public Control {
public:
    Footer();
    ~Footer() override;

    result SetStyle(FooterStyle style);
    FooterStyle GetStyle() const;

    // The item is copied. E_INVALID_ARG for an unconstructed item.
    result AddItem(const FooterItem& item);
    result InsertItemAt(int index, const FooterItem& item);
    result SetItemAt(int index, const FooterItem& item);
    result RemoveItemAt(int index);
    result RemoveAllItems();
    int GetItemCount() const;
    const FooterItem* GetItemAt(int index) const;
    result SetItemEnabled(int index, bool enable);  // E_OUT_OF_RANGE for a bad index
    bool IsItemEnabled(int index) const;
    result SetItemSelected(int index);
    int GetSelectedItemIndex() const;

    result SetButton(ButtonPosition position, const ButtonItem& button);
    result RemoveButtonAt(ButtonPosition position);
    bool IsButtonSet(ButtonPosition position) const;
    // Shows the soft back button.
    result SetBackButton();
    bool IsBackButtonSet() const;
    result SetBackButtonEnabled(bool enable);

    void AddActionEventListener(IActionEventListener& listener);
    void RemoveActionEventListener(IActionEventListener& listener);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    bool _IsDecoration() const override { return true; }
    // Fires the enabled item or button with that action id.
    result _TapAction(int actionId);
    result _TapItem(int index);
    // The soft back: the form's back request. E_INVALID_STATE without a back button.
    result _TapBack();

private:
    void Fire(int actionId);
    FooterStyle __style;
    std::vector<std::unique_ptr<FooterItem>> __items;
    std::vector<bool> __itemEnabled;
    int __selected;
    std::unique_ptr<ButtonItem> __buttons[2];
    bool __backButton;
    bool __backEnabled;
    std::vector<IActionEventListener*> __actionListeners;
};

}}}  // namespace Tizen::Ui::Controls
