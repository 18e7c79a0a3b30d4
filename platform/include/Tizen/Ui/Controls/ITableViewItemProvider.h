#pragma once

namespace Tizen { namespace Ui { namespace Controls {

class TableViewItem;

// Supplies a TableView's rows, lazily. DeleteItem returns true when the
// provider deleted the item itself, false to let the view delete it.
class ITableViewItemProvider {
public:
    virtual ~ITableViewItemProvider() {}
    virtual int GetItemCount() = 0;
    virtual TableViewItem* CreateItem(int itemIndex, int itemWidth) = 0;
    virtual bool DeleteItem(int itemIndex, TableViewItem* pItem) = 0;
    virtual void UpdateItem(int itemIndex, TableViewItem* pItem) = 0;
    virtual int GetDefaultItemHeight() = 0;
};

}}}  // namespace Tizen::Ui::Controls
