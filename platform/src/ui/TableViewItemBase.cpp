/*
 * Holds what the row types share: construction at a given size with an annex style, background
 * bitmaps and colors for each drawing status, and a list of child controls that are selected on
 * their own. Drawing statuses index three-entry arrays, so anything outside 0 to 2 is refused by
 * setters and read as a default Color by the color getter. Only the normal status color also
 * reaches the container background. The description adds the first two statuses' bitmaps.
 */
#include <Tizen/Ui/Controls/TableViewItemBase.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

TableViewItemBase::TableViewItemBase() : __annex(TABLE_VIEW_ANNEX_STYLE_NORMAL), __hasColor{} {}
TableViewItemBase::~TableViewItemBase() = default;

result TableViewItemBase::_ConstructItem(const Dimension& size, TableViewAnnexStyle style) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (size.width < 0 || size.height < 0) return E_INVALID_ARG;
    // The position is always 0,0 here; the table view moves the row later with SetPosition.
    _SetConstructed(Rectangle(0, 0, size.width, size.height));
    __annex = style;
    return E_SUCCESS;
}

TableViewAnnexStyle TableViewItemBase::GetAnnexStyle() const { return __annex; }

result TableViewItemBase::SetBackgroundBitmap(const Bitmap* pBitmap, TableViewItemDrawingStatus status) {
    if (status < 0 || status > 2) return E_INVALID_ARG;
    // The row keeps its own copy, made by CopyBitmap.
    __backgrounds[status] = CopyBitmap(pBitmap);
    return E_SUCCESS;
}

result TableViewItemBase::SetBackgroundColor(const Color& color) {
    return SetBackgroundColor(color, TABLE_VIEW_ITEM_DRAWING_STATUS_NORMAL);
}

result TableViewItemBase::SetBackgroundColor(const Color& color, TableViewItemDrawingStatus status) {
    if (status < 0 || status > 2) return E_INVALID_ARG;
    __colors[status] = color;
    __hasColor[status] = true;
    // Only the normal status color becomes the container's visible background; the pressed and
    // highlighted colors are only stored.
    if (status == TABLE_VIEW_ITEM_DRAWING_STATUS_NORMAL) Container::SetBackgroundColor(color);
    return E_SUCCESS;
}

Color TableViewItemBase::GetBackgroundColor(TableViewItemDrawingStatus status) const {
    return status >= 0 && status <= 2 ? __colors[status] : Color();
}

result TableViewItemBase::SetIndividualSelectionEnabled(const Control* pControl, bool enable) {
    // Only a control the row contains is accepted; removing before adding means enabling twice
    // leaves one entry.
    if (pControl == nullptr || !Contains(*pControl)) return E_INVALID_ARG;
    RemoveFrom(__individual, pControl);
    if (enable) __individual.push_back(pControl);
    return E_SUCCESS;
}

bool TableViewItemBase::IsIndividualSelectionEnabled(const Control* pControl) const {
    return std::find(__individual.begin(), __individual.end(), pControl) != __individual.end();
}

void TableViewItemBase::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    // Entries 0 and 1 are described as the normal and pressed bitmaps.
    if (__backgrounds[0]) node["backgroundBitmap"] = BitmapJson(__backgrounds[0].get());
    if (__backgrounds[1]) node["pressedBackgroundBitmap"] = BitmapJson(__backgrounds[1].get());
}

}}}  // namespace Tizen::Ui::Controls
