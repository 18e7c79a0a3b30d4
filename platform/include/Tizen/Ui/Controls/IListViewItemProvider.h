#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {

class ListItemBase;

// Supplies a ListView's items. The view asks for an item only when it needs it
// (when it is drawn or touched) and asks again after UpdateList. DeleteItem
// returns true when the provider deleted the item itself, false to let the
// view delete it.
class IListViewItemProvider {
public:
    virtual ~IListViewItemProvider() {}
    virtual int GetItemCount() = 0;
    virtual ListItemBase* CreateItem(int index, int itemWidth) = 0;
    virtual bool DeleteItem(int index, ListItemBase* pItem, int itemWidth) = 0;
};

}}}  // namespace Tizen::Ui::Controls
