/*
 * A group header row built at the given size with the normal annex style, since its Construct
 * takes no style; it reports its own type name.
 */
#include <Tizen/Ui/Controls/TableViewGroupItem.h>

namespace Tizen { namespace Ui { namespace Controls {

TableViewGroupItem::TableViewGroupItem() = default;
TableViewGroupItem::~TableViewGroupItem() = default;

result TableViewGroupItem::Construct(const Tizen::Graphics::Dimension& itemSize) {
    return _ConstructItem(itemSize, TABLE_VIEW_ANNEX_STYLE_NORMAL);
}

const char* TableViewGroupItem::GetTypeName() const { return "TableViewGroupItem"; }

}}}  // namespace Tizen::Ui::Controls
