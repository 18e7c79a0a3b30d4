/*
 * Declares the callbacks a GroupedTableView makes to the program: one for headers, one for rows
 * and one for context-item activation, each passing the view, the indices and the item object. The
 * view keeps listeners as raw pointers, so a listener must be removed before it is destroyed.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class GroupedTableView;
class TableViewItem;
class TableViewGroupItem;
class TableViewContextItem;

class IGroupedTableViewItemEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IGroupedTableViewItemEventListener() override {}
    // Headers get their own callback with no item index, where the view's other calls use item
    // index -1 for a header.
    virtual void OnGroupedTableViewGroupItemStateChanged(GroupedTableView& tableView, int groupIndex,
                                                         TableViewGroupItem* pItem, TableViewItemStatus status) = 0;
    virtual void OnGroupedTableViewItemStateChanged(GroupedTableView& tableView, int groupIndex, int itemIndex,
                                                    TableViewItem* pItem, TableViewItemStatus status) = 0;
    virtual void OnGroupedTableViewContextItemActivationStateChanged(GroupedTableView& tableView, int groupIndex,
                                                                     int itemIndex, TableViewContextItem* pContextItem,
                                                                     bool activated) = 0;
};

}}}  // namespace Tizen::Ui::Controls
