/*
 * Declares the callbacks a TableView makes to the program: row state changes, context-item
 * activation and reordering. All three are pure virtual, so every listener implements each one.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class TableView;
class TableViewItem;
class TableViewContextItem;

// Unlike the list-view listeners, this interface has no long-press callback.
class ITableViewItemEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ITableViewItemEventListener() override {}
    virtual void OnTableViewItemStateChanged(TableView& tableView, int itemIndex, TableViewItem* pItem,
                                             TableViewItemStatus status) = 0;
    virtual void OnTableViewContextItemActivationStateChanged(TableView& tableView, int itemIndex,
                                                              TableViewContextItem* pContextItem, bool activated) = 0;
    virtual void OnTableViewItemReordered(TableView& tableView, int itemIndexFrom, int itemIndexTo) = 0;
};

}}}  // namespace Tizen::Ui::Controls
