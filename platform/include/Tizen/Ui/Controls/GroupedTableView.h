#pragma once
// Groups of rows (controls) from an IGroupedTableViewItemProvider, created
// lazily as in TableView; item index -1 is a group's header. The rows scroll
// inside the view as in TableView.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Sim { namespace UiDetail {
class RowGroups;
class ScrolledRows;
}}  // namespace Sim::UiDetail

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
    // The user drags the rows: position is the pixels of content above the view's top, at
    // most the content's height less the view's (E_INVALID_ARG when negative).
    result _SetScrollPosition(int position);
    int _GetScrollPosition() const;
    // The group and item of a row the view holds ((-1, -2) when none).
    std::pair<int, int> _GetItemIndexOf(const Control& row) const;

private:
    // The headers and rows in the view's order, as the provider counts them now.
    Sim::UiDetail::RowGroups Rows();
    // A row's height: its own once made (make: made now), else the provider's default.
    int HeightOf(const std::pair<int, int>& key, bool make);
    // A row in view, y pixels from the view's top.
    void Show(const std::pair<int, int>& key, int y);
    void ReleaseAll();
    void Release(int groupIndex, int itemIndex);
    IGroupedTableViewItemProvider* __pProvider;
    std::vector<IGroupedTableViewItemEventListener*> __listeners;
    bool __groupedLook;
    int __groupCount;
    std::vector<int> __itemCounts;
    std::unique_ptr<Sim::UiDetail::ScrolledRows> __pRows;  // the scroll and the rows in view
    int __contentHeight;
    std::map<std::pair<int, int>, TableViewItemBase*> __items;
    std::vector<std::pair<int, int>> __shown;  // the rows in view, top first
};

}}}  // namespace Tizen::Ui::Controls
