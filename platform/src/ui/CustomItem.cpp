/*
 * Holds a list item's elements, each a text or a bitmap placed by a rectangle and identified by a
 * non-negative id that is unique within the item. Every AddElement overload builds an Element and
 * goes through Add, which enforces the construction and id rules. DescribeTo appends the elements
 * to the base list item's description.
 */
#include <Tizen/Ui/Controls/CustomItem.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;

CustomItem::CustomItem() = default;
CustomItem::~CustomItem() = default;

result CustomItem::Construct(const Dimension& itemSize, ListAnnexStyle style) { return _Construct(itemSize, style); }

// Rejects adding before construction, a negative id, or an id already present. The list keeps
// insertion order.
result CustomItem::Add(Element&& element) {
    if (!IsConstructed()) return E_INVALID_STATE;
    if (element.id < 0) return E_INVALID_ARG;
    for (const Element& e : __elements)
        if (e.id == element.id) return E_INVALID_ARG;
    __elements.push_back(std::move(element));
    return E_SUCCESS;
}

result CustomItem::AddElement(const Rectangle& rect, int elementId, const String& text, bool textSliding) {
    return Add(Element{elementId, rect, text, 0, Color(DEFAULT_TEXT_COLOR), textSliding, String()});
}

// Only the normal text color is kept; the other two colors are ignored.
result CustomItem::AddElement(const Rectangle& rect, int elementId, const String& text, int textSize,
                              const Color& normalTextColor, const Color&, const Color&, bool textSliding) {
    return Add(Element{elementId, rect, text, textSize, normalTextColor, textSliding, String()});
}

// Only the normal bitmap's source name is stored; the other two bitmaps are ignored.
result CustomItem::AddElement(const Rectangle& rect, int elementId, const Bitmap& normalBitmap, const Bitmap*,
                              const Bitmap*) {
    if (normalBitmap.GetWidth() <= 0) return E_INVALID_ARG;
    return Add(Element{elementId, rect, String(), 0, Color(DEFAULT_TEXT_COLOR), false, normalBitmap.GetSourceName()});
}

// The element texts are joined with no separator, and their styling is dropped.
result CustomItem::AddElement(const Rectangle& rect, int elementId, const EnrichedText& text) {
    String joined;
    for (int i = 0; i < text.GetTextElementCount(); ++i) joined.Append(text.GetTextElementAt(i)->GetText());
    return Add(Element{elementId, rect, joined, 0, Color(DEFAULT_TEXT_COLOR), false, String()});
}

result CustomItem::RemoveElement(int elementId) {
    for (auto it = __elements.begin(); it != __elements.end(); ++it) {
        if (it->id == elementId) {
            __elements.erase(it);
            return E_SUCCESS;
        }
    }
    return E_OBJ_NOT_FOUND;
}

// Unknown ids and bitmap elements both yield an empty string.
String CustomItem::GetElementText(int elementId) const {
    for (const Element& e : __elements)
        if (e.id == elementId) return e.text;
    return String();
}

const char* CustomItem::GetTypeName() const { return "CustomItem"; }

void CustomItem::DescribeTo(nlohmann::json& node) const {
    ListItemBase::DescribeTo(node);
    nlohmann::json elements = nlohmann::json::array();
    for (const Element& e : __elements) {
        nlohmann::json j;
        j["id"] = e.id;
        j["bounds"] = Sim::UiDetail::RectJson(e.bounds);
        // An element with a bitmap source is reported as a bitmap, otherwise as text. A text size
        // of 0 is shown as DEFAULT_TEXT_SIZE.
        if (e.bitmapSource.IsEmpty()) {
            j["text"] = e.text.ToUtf8();
            j["textSize"] = e.textSize > 0 ? e.textSize : DEFAULT_TEXT_SIZE;
            j["textColor"] = Sim::UiDetail::ColorText(e.textColor);
        } else
            j["bitmap"] = e.bitmapSource.ToUtf8();
        elements.push_back(j);
    }
    node["elements"] = elements;
}

}}}  // namespace Tizen::Ui::Controls
