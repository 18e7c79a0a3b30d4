/*
 * A table row built at the given size with the caller's annex style, and reporting its own type
 * name.
 */
#include <Tizen/Ui/Controls/TableViewItem.h>

namespace Tizen { namespace Ui { namespace Controls {

TableViewItem::TableViewItem() = default;
TableViewItem::~TableViewItem() = default;

result TableViewItem::Construct(const Tizen::Graphics::Dimension& itemSize, TableViewAnnexStyle style) {
    return _ConstructItem(itemSize, style);
}

const char* TableViewItem::GetTypeName() const { return "TableViewItem"; }

}}}  // namespace Tizen::Ui::Controls
