#pragma once
// A list of rows (controls) from an ITableViewItemProvider, created lazily:
// only the rows in view when the table is drawn, dumped or searched, and any
// row that is touched. UpdateTableView releases every row (the provider's
// DeleteItem; false means the view deletes it) and asks for the count again.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <map>
#include <vector>

namespace Tizen { namespace Ui { namespace Controls {

class TableViewItem;
class ITableViewItemProvider;
class ITableViewItemEventListener;

class TableView : public Container {
public:
    TableView();
    ~TableView() override;  // deletes the rows it still holds (the provider is not asked)
    result Construct(const Tizen::Graphics::Rectangle& rect, bool itemDivider = true,
                     TableViewScrollBarStyle scrollStyle = TABLE_VIEW_SCROLL_BAR_STYLE_DEFAULT);

    result SetItemProvider(ITableViewItemProvider* pProvider);
    void AddTableViewItemEventListener(ITableViewItemEventListener& listener);
    void RemoveTableViewItemEventListener(ITableViewItemEventListener& listener);
    result UpdateTableView();
    // MODIFY: the provider's UpdateItem on a row that exists; ADD / REMOVE: all rows again.
    result RefreshItem(int itemIndex, TableViewRefreshType type);
    result ScrollToItem(int itemIndex);
    int GetItemCount();

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    void GetInspectableChildren(std::vector<Control*>& out) const override;
    result OnDraw() override;
    TableViewItem* _GetItem(int itemIndex);
    int _GetCreatedItemCount() const { return static_cast<int>(__items.size()); }
    result _TapItem(int itemIndex);
    void _EnsureVisibleItems();

private:
    void ReleaseAll();
    ITableViewItemProvider* __pProvider;
    std::vector<ITableViewItemEventListener*> __listeners;
    int __count;
    int __top;
    std::map<int, TableViewItem*> __items;
};

}}}  // namespace Tizen::Ui::Controls
