/*
 * A group header item for grouped lists that stores its text, the source name of its bitmap and an
 * optional text size, all of which it reports through DescribeTo.
 */
#include <Tizen/Ui/Controls/GroupItem.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;

// A text size of 0 means unset, and DescribeTo then reports DEFAULT_TEXT_SIZE in its place.
GroupItem::GroupItem() : __textSize(0) {}
GroupItem::~GroupItem() = default;

result GroupItem::Construct(const Dimension& itemSize) { return _Construct(itemSize, LIST_ANNEX_STYLE_NORMAL); }

// Only the bitmap's source name is kept, not the bitmap itself; passing null clears it.
result GroupItem::SetElement(const String& text, const Bitmap* pBitmap) {
    if (!IsConstructed()) return E_INVALID_STATE;
    __text = text;
    __bitmapSource = pBitmap != nullptr ? pBitmap->GetSourceName() : String();
    return E_SUCCESS;
}

// A size below 1 is rejected and the previous size is kept.
result GroupItem::SetTextSize(int size) {
    if (size < 1) return E_INVALID_ARG;
    __textSize = size;
    return E_SUCCESS;
}

String GroupItem::GetText() const { return __text; }

const char* GroupItem::GetTypeName() const { return "GroupItem"; }

void GroupItem::DescribeTo(nlohmann::json& node) const {
    ListItemBase::DescribeTo(node);
    node["text"] = __text.ToUtf8();
    node["textSize"] = __textSize > 0 ? __textSize : DEFAULT_TEXT_SIZE;
    node["textColor"] = Sim::UiDetail::ColorText(Color(DEFAULT_TEXT_COLOR));
    // The bitmap key is written only when a bitmap source is set.
    if (!__bitmapSource.IsEmpty()) node["bitmap"] = __bitmapSource.ToUtf8();
}

}}}  // namespace Tizen::Ui::Controls
