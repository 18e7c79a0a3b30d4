/*
 * Holds a footer item's action id, text, and an icon and background bitmap for each of five
 * statuses. Copy construction and assignment both go through CopyFrom, which refills every bitmap
 * slot through CopyBitmap from the source's. An item counts as constructed only after Construct
 * has accepted an id, and a Footer refuses items that are not constructed.
 */
#include <Tizen/Ui/Controls/FooterItem.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using Tizen::Graphics::Bitmap;

FooterItem::FooterItem() : __constructed(false), __actionId(-1) {}
// Delegating to the default constructor first sets the fields before CopyFrom overwrites them.
FooterItem::FooterItem(const FooterItem& rhs) : FooterItem() { CopyFrom(rhs); }
FooterItem& FooterItem::operator=(const FooterItem& rhs) {
    if (this != &rhs) CopyFrom(rhs);
    return *this;
}
FooterItem::~FooterItem() = default;

void FooterItem::CopyFrom(const FooterItem& rhs) {
    __constructed = rhs.__constructed;
    __actionId = rhs.__actionId;
    __text = rhs.__text;
    for (int i = 0; i < 5; ++i) {
        __icons[i] = Sim::UiDetail::CopyBitmap(rhs.__icons[i].get());
        __backgrounds[i] = Sim::UiDetail::CopyBitmap(rhs.__backgrounds[i].get());
    }
}

result FooterItem::Construct(int actionId) {
    // Negative ids are refused, so -1 is left to mark an item without an id.
    if (actionId < 0) return E_INVALID_ARG;
    __constructed = true;
    __actionId = actionId;
    return E_SUCCESS;
}

int FooterItem::GetActionId() const { return __actionId; }
result FooterItem::SetText(const String& text) {
    __text = text;
    return E_SUCCESS;
}
String FooterItem::GetText() const { return __text; }

result FooterItem::SetIcon(FooterItemStatus status, const Bitmap* pIcon) {
    // Statuses 0 through 4 index the five slots. Others are refused here, and GetIcon returns
    // nullptr for them.
    if (status < 0 || status > 4) return E_INVALID_ARG;
    __icons[status] = Sim::UiDetail::CopyBitmap(pIcon);
    return E_SUCCESS;
}
result FooterItem::SetBackgroundBitmap(FooterItemStatus status, const Bitmap* pBitmap) {
    if (status < 0 || status > 4) return E_INVALID_ARG;
    __backgrounds[status] = Sim::UiDetail::CopyBitmap(pBitmap);
    return E_SUCCESS;
}
const Bitmap* FooterItem::GetIcon(FooterItemStatus status) const {
    return status >= 0 && status <= 4 ? __icons[status].get() : nullptr;
}

}}}  // namespace Tizen::Ui::Controls
