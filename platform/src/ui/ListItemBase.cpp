/*
 * Common state of list items: a size and annex style fixed once by _Construct, plus a background
 * bitmap and colour for each drawing status 0 to 2. DescribeTo writes only the size and the
 * status-0 background and colour, and writes the colour only if one was set.
 */
#include <Tizen/Ui/Controls/ListItemBase.h>

#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

ListItemBase::ListItemBase() : __constructed(false), __annex(LIST_ANNEX_STYLE_NORMAL), __hasColor{} {}
ListItemBase::~ListItemBase() = default;

// Only one construction succeeds, and both dimensions must be positive.
result ListItemBase::_Construct(const Dimension& size, ListAnnexStyle style) {
    if (__constructed) return E_INVALID_STATE;
    if (size.width <= 0 || size.height <= 0) return E_INVALID_ARG;
    __constructed = true;
    __size = size;
    __annex = style;
    return E_SUCCESS;
}

Dimension ListItemBase::GetSize() const { return __size; }
ListAnnexStyle ListItemBase::GetAnnexStyle() const { return __annex; }

result ListItemBase::SetBackgroundBitmap(ListItemDrawingStatus status, const Bitmap* pBitmap) {
    // The status indexes per-status slots 0 to 2; any other value is E_INVALID_ARG and nothing is
    // stored.
    if (status < 0 || status > 2) return E_INVALID_ARG;
    __backgrounds[status] = CopyBitmap(pBitmap);
    return E_SUCCESS;
}

result ListItemBase::SetBackgroundColor(const Color& color, ListItemDrawingStatus status) {
    if (status < 0 || status > 2) return E_INVALID_ARG;
    __colors[status] = color;
    __hasColor[status] = true;
    return E_SUCCESS;
}

// Accepts any colour and stores nothing.
result ListItemBase::SetTextColor(const Color&) { return E_SUCCESS; }

const char* ListItemBase::GetTypeName() const { return "ListItem"; }

void ListItemBase::DescribeTo(nlohmann::json& node) const {
    node["type"] = GetTypeName();
    node["size"] = nlohmann::json::array({__size.width, __size.height});
    if (__backgrounds[0]) node["background"] = BitmapJson(__backgrounds[0].get());
    if (__hasColor[0]) node["backgroundColor"] = ColorText(__colors[0]);
}

}}}  // namespace Tizen::Ui::Controls
