#pragma once
// Groups of rows (controls) from an IGroupedTableViewItemProvider, created
// lazily as in TableView; item index -1 is a group's header.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <map>
#include <utility>
#include <vector>

namespace Tizen { namespace Ui { namespace Controls {

class TableViewItemBase;
class TableViewItem;
class TableViewGroupItem;
class IGroupedTableViewItemProvider;
class IGroupedTableViewItemEventListener;

class GroupedTableView : public Container {
public:
    GroupedTableView();
    ~GroupedTableView() override;
    result Construct(const Tizen::Graphics::Rectangle& rect, bool itemDivider = true,
                     TableViewScrollBarStyle scrollStyle = TABLE_VIEW_SCROLL_BAR_STYLE_DEFAULT);

    result SetItemProvider(IGroupedTableViewItemProvider* pProvider);
    void AddGroupedTableViewItemEventListener(IGroupedTableViewItemEventListener& listener);
    void RemoveGroupedTableViewItemEventListener(IGroupedTableViewItemEventListener& listener);
    result SetGroupedLookEnabled(bool enable);
    bool IsGroupedLookEnabled() const;
    result UpdateTableView();
    // MODIFY: the provider's UpdateItem / UpdateGroupItem (itemIndex -1) on an
    // existing row; ADD / REMOVE: all rows again.
    result RefreshItem(int groupIndex, int itemIndex, TableViewRefreshType type);
    result ScrollToItem(int groupIndex, int itemIndex);
    int GetGroupCount();
    int GetItemCountAt(int groupIndex);

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    void GetInspectableChildren(std::vector<Control*>& out) const override;
    result OnDraw() override;
    TableViewItemBase* _GetItem(int groupIndex, int itemIndex);
    int _GetCreatedItemCount() const { return static_cast<int>(__items.size()); }
    result _TapItem(int groupIndex, int itemIndex);
    void _EnsureVisibleItems();

private:
    void ReleaseAll();
    void Release(int groupIndex, int itemIndex);
    IGroupedTableViewItemProvider* __pProvider;
    std::vector<IGroupedTableViewItemEventListener*> __listeners;
    bool __groupedLook;
    int __groupCount;
    std::vector<int> __itemCounts;
    std::pair<int, int> __top;
    std::map<std::pair<int, int>, TableViewItemBase*> __items;
};

}}}  // namespace Tizen::Ui::Controls
