/*
 * A row type without a style argument: Construct builds it at the given size with the normal annex
 * style, and GetTypeName names it for inspection.
 */
#include <Tizen/Ui/Controls/TableViewContextItem.h>

namespace Tizen { namespace Ui { namespace Controls {

TableViewContextItem::TableViewContextItem() = default;
TableViewContextItem::~TableViewContextItem() = default;

result TableViewContextItem::Construct(const Tizen::Graphics::Dimension& itemSize) {
    return _ConstructItem(itemSize, TABLE_VIEW_ANNEX_STYLE_NORMAL);
}

const char* TableViewContextItem::GetTypeName() const { return "TableViewContextItem"; }

}}}  // namespace Tizen::Ui::Controls
