#pragma once
// A list item made of elements placed by the program: texts and bitmaps, each
// with an element id that item events report.
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/Controls/ListItemBase.h>

#include <vector>

namespace Tizen { namespace Ui { namespace Controls {

class CustomItem : public ListItemBase {
public:
    // A text element without a size or colour of its own is drawn at DEFAULT_TEXT_SIZE in
    // the list's text colour, DEFAULT_TEXT_COLOR. A rich text element keeps its text only
    // and is drawn the same way.
    static constexpr int DEFAULT_TEXT_SIZE = 32;
    static constexpr unsigned int DEFAULT_TEXT_COLOR = 0xFFFAFAFAu;

    struct Element {
        int id;
        Tizen::Graphics::Rectangle bounds;
        Tizen::Base::String text;
        int textSize;  // 0: the default
        Tizen::Graphics::Color textColor;
        bool textSliding;
        Tizen::Base::String bitmapSource;  // empty for a text element
    };

    CustomItem();
    ~CustomItem() override;
    // E_INVALID_ARG for a size <= 0.
    result Construct(const Tizen::Graphics::Dimension& itemSize, ListAnnexStyle style = LIST_ANNEX_STYLE_NORMAL);
    // E_INVALID_ARG for an id in use already (or < 0), E_INVALID_STATE before Construct.
    result AddElement(const Tizen::Graphics::Rectangle& rect, int elementId, const Tizen::Base::String& text,
                      bool textSliding = true);
    result AddElement(const Tizen::Graphics::Rectangle& rect, int elementId, const Tizen::Base::String& text,
                      int textSize, const Tizen::Graphics::Color& normalTextColor,
                      const Tizen::Graphics::Color& pressedTextColor,
                      const Tizen::Graphics::Color& highlightedTextColor, bool textSliding = true);
    result AddElement(const Tizen::Graphics::Rectangle& rect, int elementId,
                      const Tizen::Graphics::Bitmap& normalBitmap,
                      const Tizen::Graphics::Bitmap* pPressedBitmap = nullptr,
                      const Tizen::Graphics::Bitmap* pHighlightedBitmap = nullptr);
    // A rich text element: its displayed text is kept.
    result AddElement(const Tizen::Graphics::Rectangle& rect, int elementId, const Tizen::Graphics::EnrichedText& text);
    result RemoveElement(int elementId);  // E_OBJ_NOT_FOUND

    // ---- Stand-in ----
    const std::vector<Element>& GetElements() const { return __elements; }
    // The text of an element; empty when there is none.
    Tizen::Base::String GetElementText(int elementId) const;
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;

private:
    result Add(Element&& element);
    std::vector<Element> __elements;
};

}}}  // namespace Tizen::Ui::Controls
