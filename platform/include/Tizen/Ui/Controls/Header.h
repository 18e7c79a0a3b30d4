#pragma once
// The header bar of a form (present when the form style has FORM_STYLE_HEADER).
// Its bounds are in form coordinates (below the indicator).
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui {
class IActionEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class Header : public Control {
public:
    Header();
    ~Header() override;

    result SetStyle(HeaderStyle style);
    HeaderStyle GetStyle() const;
    result SetTitleText(const Tizen::Base::String& text);
    Tizen::Base::String GetTitleText() const;
    result SetDescriptionText(const Tizen::Base::String& text);
    Tizen::Base::String GetDescriptionText() const;
    // The icon is copied; null removes it.
    result SetTitleIcon(const Tizen::Graphics::Bitmap* pIcon);
    const Tizen::Graphics::Bitmap* GetTitleIcon() const;
    result SetTitleTextColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTitleTextColor() const;

    // E_INVALID_ARG for an unconstructed item. The item is copied.
    result SetButton(ButtonPosition position, const ButtonItem& button);
    result RemoveButton(ButtonPosition position);
    result RemoveAllButtons();
    bool IsButtonSet(ButtonPosition position) const;
    const ButtonItem* GetButton(ButtonPosition position) const;
    result SetButtonEnabled(ButtonPosition position, bool enable);
    bool IsButtonEnabled(ButtonPosition position) const;

    void AddActionEventListener(IActionEventListener& listener);
    void RemoveActionEventListener(IActionEventListener& listener);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    bool _IsDecoration() const override { return true; }
    // Fires the action of the button with that action id (E_OBJ_NOT_FOUND, E_INVALID_STATE when disabled).
    result _TapAction(int actionId);

private:
    HeaderStyle __style;
    Tizen::Base::String __title;
    Tizen::Base::String __description;
    std::unique_ptr<Tizen::Graphics::Bitmap> __pIcon;
    bool __hasTitleColor;
    Tizen::Graphics::Color __titleColor;
    std::unique_ptr<ButtonItem> __buttons[2];
    bool __buttonEnabled[2];
    std::vector<IActionEventListener*> __actionListeners;
};

}}}  // namespace Tizen::Ui::Controls
