#pragma once
// A read-only block of text.
#include <Tizen/Graphics/Font.h>
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui {
class IUiLinkEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class TextBox : public Control {
public:
    // Defaults: text size 32, left aligned; the theme's light text (DEFAULT_TEXT_COLOR) when
    // normal or highlighted, grey (DEFAULT_DISABLED_TEXT_COLOR) when disabled, links in
    // DEFAULT_LINK_TEXT_COLOR; transparent in every status (the form shows through), so a
    // box without colours of its own reads on the dark forms. A disabled box is drawn in
    // its disabled text colour.
    static constexpr unsigned int DEFAULT_TEXT_COLOR = 0xFFFAFAFAu;
    static constexpr unsigned int DEFAULT_DISABLED_TEXT_COLOR = 0xFF808080u;
    static constexpr unsigned int DEFAULT_LINK_TEXT_COLOR = 0xFF5D83FFu;

    TextBox();
    ~TextBox() override;
    result Construct(const Tizen::Graphics::Rectangle& rect, TextBoxBorder border = TEXT_BOX_BORDER_ROUNDED);

    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    result AppendText(const Tizen::Base::String& text);
    result Clear();
    int GetTextLength() const;
    // The font is copied. E_INVALID_ARG for an unconstructed font.
    result SetFont(const Tizen::Graphics::Font& font);
    const Tizen::Graphics::Font* GetFont() const;
    // TextBoxTextStyle bits (TEXT_BOX_TEXT_STYLE_UNDERLINE = 4).
    result SetTextStyle(unsigned long style);
    unsigned long GetTextStyle() const;
    result SetTextAlignment(HorizontalAlignment alignment);
    HorizontalAlignment GetTextAlignment() const;
    result SetTextSize(int size);
    int GetTextSize() const;
    result SetTextColor(TextBoxTextColor type, const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTextColor(TextBoxTextColor type) const;
    result SetColor(TextBoxStatus status, const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetColor(TextBoxStatus status) const;
    TextBoxBorder GetBorder() const;
    void AddUiLinkEventListener(IUiLinkEventListener& listener);
    void RemoveUiLinkEventListener(IUiLinkEventListener& listener);

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;

private:
    TextBoxBorder __border;
    Tizen::Base::String __text;
    std::unique_ptr<Tizen::Graphics::Font> __pFont;
    unsigned long __textStyle;
    HorizontalAlignment __align;
    int __textSize;
    Tizen::Graphics::Color __textColors[4];
    Tizen::Graphics::Color __colors[3];
    std::vector<IUiLinkEventListener*> __linkListeners;
};

}}}  // namespace Tizen::Ui::Controls
