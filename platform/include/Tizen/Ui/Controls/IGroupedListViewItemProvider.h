/*
 * Declares the interface a GroupedListView takes its content from: group and item counts, then
 * header and item objects made on demand and handed back for deletion through separate pairs of
 * calls.
 */
#pragma once

namespace Tizen { namespace Ui { namespace Controls {

class ListItemBase;

// Supplies a GroupedListView's group headers and items, lazily as in IListViewItemProvider.
class IGroupedListViewItemProvider {
public:
    virtual ~IGroupedListViewItemProvider() {}
    virtual int GetGroupCount() = 0;
    virtual int GetItemCount(int groupIndex) = 0;
    // Makes a group's header, which the view addresses as item index -1 of that group.
    virtual ListItemBase* CreateGroupItem(int groupIndex, int itemWidth) = 0;
    virtual bool DeleteGroupItem(int groupIndex, ListItemBase* pItem, int itemWidth) = 0;
    virtual ListItemBase* CreateItem(int groupIndex, int itemIndex, int itemWidth) = 0;
    virtual bool DeleteItem(int groupIndex, int itemIndex, ListItemBase* pItem, int itemWidth) = 0;
};

}}}  // namespace Tizen::Ui::Controls
