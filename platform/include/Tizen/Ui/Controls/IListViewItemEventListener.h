/*
 * Declares the callbacks a ListView makes to the program about its items by index: state changes
 * of items and context items, sweeps and long presses. ListView keeps listeners as raw pointers,
 * so a listener must be removed before it is destroyed.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class ListView;

class IListViewItemEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IListViewItemEventListener() override {}
    virtual void OnListViewContextItemStateChanged(ListView& listView, int index, int elementId,
                                                   ListContextItemStatus status) = 0;
    // elementId is -1 when the item was touched outside its elements.
    virtual void OnListViewItemStateChanged(ListView& listView, int index, int elementId, ListItemStatus status) = 0;
    virtual void OnListViewItemSwept(ListView& listView, int index, SweepDirection direction) = 0;
    // Empty by default, so a listener overrides it only to handle long presses.
    virtual void OnListViewItemLongPressed(ListView&, int, int, bool&) {}
};

}}}  // namespace Tizen::Ui::Controls
