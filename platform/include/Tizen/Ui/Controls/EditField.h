#pragma once
// A one-line text input. The length limit is enforced (SetText beyond it fails;
// typed characters beyond it are dropped). Tapping the field focuses it and
// opens its keypad; with the overlay input style the open keypad shrinks the
// form's client area. The keypad's action key raises OnKeypadActionPerformed
// with the field's keypad action. Only typed text raises text events.
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <vector>

namespace Tizen { namespace Ui {
class IActionEventListener;
class ITextEventListener;
class IKeypadEventListener;
class IUiLinkEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class EditField : public Control {
public:
    static constexpr int DEFAULT_LIMIT = 100;
    // Defaults: white (DEFAULT_COLOR) with black text (DEFAULT_TEXT_COLOR) when normal,
    // highlighted or pressed; when disabled, the greyed look of a disabled date field
    // (DEFAULT_DISABLED_COLOR) with grey text (DEFAULT_DISABLED_TEXT_COLOR), so a field the
    // user cannot edit does not look editable; titles grey (0xFF808080). The screen draws a
    // field in the colours of its status (disabled when it or a container is disabled).
    static constexpr unsigned int DEFAULT_COLOR = 0xFFFFFFFFu;
    static constexpr unsigned int DEFAULT_DISABLED_COLOR = 0xFFD8D8D8u;
    static constexpr unsigned int DEFAULT_TEXT_COLOR = 0xFF000000u;
    static constexpr unsigned int DEFAULT_DISABLED_TEXT_COLOR = 0xFF5A5A5Au;

    EditField();
    ~EditField() override;
    // E_INVALID_ARG for a limit < 1 or a negative size.
    result Construct(const Tizen::Graphics::Rectangle& rect, EditFieldStyle style = EDIT_FIELD_STYLE_NORMAL,
                     InputStyle inputStyle = INPUT_STYLE_FULLSCREEN,
                     EditFieldTitleStyle titleStyle = EDIT_FIELD_TITLE_STYLE_NONE, bool enableClear = false,
                     int limitLength = DEFAULT_LIMIT, GroupStyle groupStyle = GROUP_STYLE_NONE);

    EditFieldStyle GetStyle() const;
    InputStyle GetInputStyle() const;
    EditFieldTitleStyle GetTitleStyle() const;
    GroupStyle GetGroupStyle() const;
    bool IsClearButtonEnabled() const;
    int GetTextLimitLength() const;

    // E_INVALID_ARG when longer than the limit (the text stays as it was).
    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    int GetTextLength() const;
    result Clear();
    result AppendText(const Tizen::Base::String& text);
    result SetGuideText(const Tizen::Base::String& text);
    Tizen::Base::String GetGuideText() const;
    result SetTitleText(const Tizen::Base::String& text);
    Tizen::Base::String GetTitleText() const;
    result SetTitleTextColor(EditStatus status, const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTitleTextColor(EditStatus status) const;
    result SetColor(EditStatus status, const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetColor(EditStatus status) const;
    result SetTextColor(EditTextColor type, const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTextColor(EditTextColor type) const;
    result SetTextSize(int size);
    int GetTextSize() const;
    result SetTextHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment GetTextHorizontalAlignment() const;

    // Password style only (E_INVALID_OPERATION otherwise).
    result SetPasswordVisible(bool visible);
    bool IsPasswordVisible() const;
    result SetLowerCaseModeEnabled(bool enable);
    bool IsLowerCaseModeEnabled() const;

    result SetKeypadAction(KeypadAction keypadAction);
    KeypadAction GetKeypadAction() const;
    result SetKeypadActionEnabled(bool enable);
    bool IsKeypadActionEnabled() const;
    result SetOverlayKeypadCommandButtonVisible(bool visible);
    bool IsOverlayKeypadCommandButtonVisible() const;
    result SetKeypadEnabled(bool enable);
    bool IsKeypadEnabled() const;
    // Focuses the field and opens its keypad. E_INVALID_STATE when the field is
    // disabled, hidden, not in a form, or its keypad is disabled.
    result ShowKeypad();
    result HideKeypad();
    bool IsKeypadOpened() const;

    void AddActionEventListener(IActionEventListener& listener);
    void RemoveActionEventListener(IActionEventListener& listener);
    void AddTextEventListener(ITextEventListener& listener);
    void RemoveTextEventListener(ITextEventListener& listener);
    void AddKeypadEventListener(IKeypadEventListener& listener);
    void RemoveKeypadEventListener(IKeypadEventListener& listener);
    void AddUiLinkEventListener(IUiLinkEventListener& listener);
    void RemoveUiLinkEventListener(IUiLinkEventListener& listener);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    void _OnTapped(const Tizen::Graphics::Point& position) override;
    // The user types: characters beyond the limit are dropped; one text event
    // when anything changed. E_INVALID_STATE when disabled.
    result _Type(const Tizen::Base::String& text, bool replace);
    // The keypad's action key. E_INVALID_STATE when the keypad is closed or its action disabled.
    result _PerformKeypadAction();
    void _NotifyKeypad(int what) override;

protected:
    void _OnFocusChanged(bool gained) override;

private:
    bool IsPassword() const;
    EditFieldStyle __style;
    InputStyle __inputStyle;
    EditFieldTitleStyle __titleStyle;
    GroupStyle __groupStyle;
    bool __clear;
    int __limit;
    Tizen::Base::String __text;
    Tizen::Base::String __guide;
    Tizen::Base::String __title;
    Tizen::Graphics::Color __titleColors[4];
    Tizen::Graphics::Color __colors[4];
    Tizen::Graphics::Color __textColors[4];
    int __textSize;
    HorizontalAlignment __hAlign;
    bool __passwordVisible;
    bool __lowerCase;
    KeypadAction __keypadAction;
    bool __keypadActionEnabled;
    bool __commandButtonsVisible;
    bool __keypadEnabled;
    std::vector<IActionEventListener*> __actionListeners;
    std::vector<ITextEventListener*> __textListeners;
    std::vector<IKeypadEventListener*> __keypadListeners;
    std::vector<IUiLinkEventListener*> __linkListeners;
};

}}}  // namespace Tizen::Ui::Controls
