#pragma once
// A push button. A tap (or the select key while it has the focus) fires its
// action id to the action listeners; a button without SetActionId fires
// DEFAULT_ACTION_ID. Owns the accessibility element "ButtonText".
// Bitmaps are copied; the caller keeps its own.
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui {
class IActionEventListener;
}}  // namespace Tizen::Ui

namespace Tizen { namespace Ui { namespace Controls {

class Button : public Control {
public:
    // Defaults: text size 32, centred both ways; the theme's light text (0xFFFAFAFA) when
    // normal, pressed or highlighted, grey (0xFF808080) when disabled; no background colour
    // or bitmap (the theme's button look). The text stands inside a side margin of 16 px
    // on the 720 screen (in proportion on others), wrapped at words; lines the button's
    // height does not hold are not shown (one line always is).
    static constexpr int DEFAULT_ACTION_ID = -1;
    static constexpr int DEFAULT_TEXT_SIZE = 32;
    static constexpr unsigned int DEFAULT_TEXT_COLOR = 0xFFFAFAFAu;
    static constexpr unsigned int DEFAULT_DISABLED_TEXT_COLOR = 0xFF808080u;

    Button();
    ~Button() override;
    result Construct(const Tizen::Graphics::Rectangle& rect, const Tizen::Base::String& text = L"");

    result SetText(const Tizen::Base::String& text);
    Tizen::Base::String GetText() const;
    // E_INVALID_ARG for a negative id.
    result SetActionId(int actionId);
    int GetActionId() const;
    void AddActionEventListener(IActionEventListener& listener);
    void RemoveActionEventListener(IActionEventListener& listener);

    result SetColor(ButtonStatus status, const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetColor(ButtonStatus status) const;
    result SetTextColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetTextColor() const;
    result SetPressedTextColor(const Tizen::Graphics::Color& color);
    Tizen::Graphics::Color GetPressedTextColor() const;
    result SetHighlightedTextColor(const Tizen::Graphics::Color& color);
    result SetDisabledTextColor(const Tizen::Graphics::Color& color);
    result SetTextSize(int size);  // E_INVALID_ARG below 1
    int GetTextSize() const;
    result SetTextHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment GetTextHorizontalAlignment() const;
    result SetTextVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment GetTextVerticalAlignment() const;

    result SetNormalBackgroundBitmap(const Tizen::Graphics::Bitmap& bitmap);
    result SetPressedBackgroundBitmap(const Tizen::Graphics::Bitmap& bitmap);
    result SetHighlightedBackgroundBitmap(const Tizen::Graphics::Bitmap& bitmap);
    result SetDisabledBackgroundBitmap(const Tizen::Graphics::Bitmap& bitmap);
    result SetNormalBitmap(const Tizen::Graphics::Point& position, const Tizen::Graphics::Bitmap& bitmap);
    result SetPressedBitmap(const Tizen::Graphics::Point& position, const Tizen::Graphics::Bitmap& bitmap);
    result SetHighlightedBitmap(const Tizen::Graphics::Point& position, const Tizen::Graphics::Bitmap& bitmap);
    result SetDisabledBitmap(const Tizen::Graphics::Point& position, const Tizen::Graphics::Bitmap& bitmap);
    const Tizen::Graphics::Bitmap* GetBackgroundBitmap(ButtonStatus status) const;
    const Tizen::Graphics::Bitmap* GetBitmap(ButtonStatus status) const;
    Tizen::Graphics::Point GetBitmapPosition(ButtonStatus status) const;

    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    void _OnTapped(const Tizen::Graphics::Point& position) override;
    void _OnSelectKey() override;
    // Fires the action to the listeners (the driver's tap ends here).
    void _FireAction();

private:
    static int Slot(ButtonStatus status);
    Tizen::Base::String __text;
    int __actionId;
    std::vector<IActionEventListener*> __actionListeners;
    bool __hasColor[5];
    Tizen::Graphics::Color __colors[5];
    Tizen::Graphics::Color __textColor;
    Tizen::Graphics::Color __pressedTextColor;
    Tizen::Graphics::Color __highlightedTextColor;
    Tizen::Graphics::Color __disabledTextColor;
    int __textSize;
    HorizontalAlignment __hAlign;
    VerticalAlignment __vAlign;
    std::unique_ptr<Tizen::Graphics::Bitmap> __backgrounds[5];
    std::unique_ptr<Tizen::Graphics::Bitmap> __bitmaps[5];
    Tizen::Graphics::Point __bitmapPositions[5];
};

}}}  // namespace Tizen::Ui::Controls
