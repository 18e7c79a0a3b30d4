/*
 * Declares the callbacks a GroupedListView makes to the program about its items: state changes of
 * items and their context items, sweeps and long presses, each naming a group and item index. The
 * view keeps listeners as raw pointers, so a listener must be removed before it is destroyed.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class GroupedListView;

class IGroupedListViewItemEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IGroupedListViewItemEventListener() override {}
    virtual void OnGroupedListViewContextItemStateChanged(GroupedListView& listView, int groupIndex, int itemIndex,
                                                          int elementId, ListContextItemStatus status) = 0;
    // itemIndex is -1 for the group header.
    virtual void OnGroupedListViewItemStateChanged(GroupedListView& listView, int groupIndex, int itemIndex,
                                                   int elementId, ListItemStatus status) = 0;
    virtual void OnGroupedListViewItemSwept(GroupedListView& listView, int groupIndex, int itemIndex,
                                            SweepDirection direction) = 0;
    // Has an empty default body, unlike the three callbacks above, so a listener overrides it only
    // to handle long presses.
    virtual void OnGroupedListViewItemLongPressed(GroupedListView&, int, int, int, bool&) {}
};

}}}  // namespace Tizen::Ui::Controls
