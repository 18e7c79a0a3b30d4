#pragma once
// A text (and optional background bitmap) on the screen. Owns the
// accessibility element "LabelText", labelled with its text at construction.
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>

namespace Tizen { namespace Ui { namespace Controls {

class Label : public Control {
public:
    // Defaults: text size 32, normal style, white text, left and middle aligned,
    // margins 0, transparent background.
    static constexpr int DEFAULT_TEXT_SIZE = 32;

    Label();
    ~Label() override;
    // E_INVALID_ARG for a negative width or height; E_INVALID_STATE when constructed already.
    result Construct(const Tizen::Graphics::Rectangle& rect, const Tizen::Base::String& text);

    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    // E_INVALID_ARG for a size < 1.
    result SetTextConfig(int size, LabelTextStyle style);
    int GetTextSize() const;
    LabelTextStyle GetTextStyle() const;
    result SetTextColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTextColor() const;
    result SetTextHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment GetTextHorizontalAlignment() const;
    result SetTextVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment GetTextVerticalAlignment() const;
    result SetMargin(int topMargin, int leftMargin);
    int GetTopMargin() const;
    int GetLeftMargin() const;
    // The bitmap is copied.
    result SetBackgroundBitmap(const Tizen::Graphics::Bitmap& bitmap);
    const Tizen::Graphics::Bitmap* GetBackgroundBitmap() const;

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;

private:
    Tizen::Base::String __text;
    int __textSize;
    LabelTextStyle __textStyle;
    Tizen::Graphics::Color __textColor;
    HorizontalAlignment __hAlign;
    VerticalAlignment __vAlign;
    int __topMargin;
    int __leftMargin;
    std::unique_ptr<Tizen::Graphics::Bitmap> __pBackground;
};

}}}  // namespace Tizen::Ui::Controls
