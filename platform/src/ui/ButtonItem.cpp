/*
 * A value type describing an item button: its style, action id, text, and icons and background
 * bitmaps for four statuses. Copy construction and assignment copy each bitmap through CopyBitmap
 * instead of sharing the stored pointers. Construct can be called repeatedly. The status setters
 * and getters accept only 0 to 3.
 */
#include <Tizen/Ui/Controls/ButtonItem.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using Tizen::Graphics::Bitmap;

// An action id of -1 marks it as not yet set. Construct and SetActionId accept only values of 0 or
// more.
ButtonItem::ButtonItem() : __constructed(false), __style(BUTTON_ITEM_STYLE_TEXT), __actionId(-1) {}
// Runs the default constructor first so that every field is initialized before CopyFrom overwrites
// it.
ButtonItem::ButtonItem(const ButtonItem& rhs) : ButtonItem() { CopyFrom(rhs); }
// Without the self check, the bitmaps would be replaced while they are being copied from
// themselves.
ButtonItem& ButtonItem::operator=(const ButtonItem& rhs) {
    if (this != &rhs) CopyFrom(rhs);
    return *this;
}
ButtonItem::~ButtonItem() = default;

void ButtonItem::CopyFrom(const ButtonItem& rhs) {
    __constructed = rhs.__constructed;
    __style = rhs.__style;
    __actionId = rhs.__actionId;
    __text = rhs.__text;
    for (int i = 0; i < 4; ++i) {
        __icons[i] = Sim::UiDetail::CopyBitmap(rhs.__icons[i].get());
        __backgrounds[i] = Sim::UiDetail::CopyBitmap(rhs.__backgrounds[i].get());
    }
}

// Construct does not check __constructed, so calling it again re-sets the style and id. A negative
// id leaves the item unchanged.
result ButtonItem::Construct(ButtonItemStyle style, int actionId) {
    if (actionId < 0) return E_INVALID_ARG;
    __constructed = true;
    __style = style;
    __actionId = actionId;
    return E_SUCCESS;
}

int ButtonItem::GetActionId() const { return __actionId; }
result ButtonItem::SetActionId(int actionId) {
    if (actionId < 0) return E_INVALID_ARG;
    __actionId = actionId;
    return E_SUCCESS;
}
result ButtonItem::SetText(const String& text) {
    __text = text;
    return E_SUCCESS;
}
String ButtonItem::GetText() const { return __text; }

// A status outside 0 to 3 returns E_INVALID_ARG, and the matching getters return null for it.
result ButtonItem::SetIcon(ButtonItemStatus status, const Bitmap* pIcon) {
    if (status < 0 || status > 3) return E_INVALID_ARG;
    __icons[status] = Sim::UiDetail::CopyBitmap(pIcon);
    return E_SUCCESS;
}
result ButtonItem::SetBackgroundBitmap(ButtonItemStatus status, const Bitmap* pBitmap) {
    if (status < 0 || status > 3) return E_INVALID_ARG;
    __backgrounds[status] = Sim::UiDetail::CopyBitmap(pBitmap);
    return E_SUCCESS;
}
const Bitmap* ButtonItem::GetIcon(ButtonItemStatus status) const {
    return status >= 0 && status <= 3 ? __icons[status].get() : nullptr;
}
const Bitmap* ButtonItem::GetBackgroundBitmap(ButtonItemStatus status) const {
    return status >= 0 && status <= 3 ? __backgrounds[status].get() : nullptr;
}

}}}  // namespace Tizen::Ui::Controls
