/*
 * Declares the source of a GroupedTableView's headers and rows: counts and default heights, plus
 * create, update and delete calls for headers and rows separately. The view makes rows on demand
 * and sizes a row it has not made yet with these default heights.
 */
#pragma once

namespace Tizen { namespace Ui { namespace Controls {

class TableViewItem;
class TableViewGroupItem;

// Supplies a GroupedTableView's group headers and rows, lazily.
class IGroupedTableViewItemProvider {
public:
    virtual ~IGroupedTableViewItemProvider() {}
    virtual int GetGroupCount() = 0;
    virtual int GetItemCount(int groupIndex) = 0;
    virtual TableViewGroupItem* CreateGroupItem(int groupIndex, int itemWidth) = 0;
    virtual bool DeleteGroupItem(int groupIndex, TableViewGroupItem* pItem) = 0;
    // Called for a MODIFY refresh of a header that already exists (RefreshItem with item index
    // -1); the existing header object is passed in rather than made again.
    virtual void UpdateGroupItem(int groupIndex, TableViewGroupItem* pItem) = 0;
    virtual TableViewItem* CreateItem(int groupIndex, int itemIndex, int itemWidth) = 0;
    virtual bool DeleteItem(int groupIndex, int itemIndex, TableViewItem* pItem) = 0;
    virtual void UpdateItem(int groupIndex, int itemIndex, TableViewItem* pItem) = 0;
    virtual int GetDefaultGroupItemHeight() = 0;
    virtual int GetDefaultItemHeight() = 0;
};

}}}  // namespace Tizen::Ui::Controls
