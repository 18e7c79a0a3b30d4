#pragma once
// A list of rows (controls) from an ITableViewItemProvider, created lazily:
// only the rows in view when the table is drawn, dumped or searched, and any
// row that is touched. UpdateTableView releases every row (the provider's
// DeleteItem; false means the view deletes it) and asks for the count again;
// the table keeps its scroll, held within the new rows' end.
// The rows scroll inside the view as the user drags them; the rows in view are
// the view's children (a row scrolled away is not), each placed at its offset
// from the content's top less the scroll position, and drawn and touched only
// where it lies inside the view. A row made at another height than the
// provider's default takes its own.
#include <Tizen/Ui/Container.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <map>
#include <memory>
#include <vector>

namespace Sim { namespace UiDetail {
class ScrolledRows;
}}  // namespace Sim::UiDetail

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
    // The user drags the rows: position is the pixels of content above the view's top, at
    // most the content's height less the view's (E_INVALID_ARG when negative).
    result _SetScrollPosition(int position);
    int _GetScrollPosition() const;
    // The index of a row the view holds (-1 when none).
    int _GetItemIndexOf(const Control& row) const;

private:
    // A row's height: its own once made (make: made now), else the provider's default.
    int HeightOf(int itemIndex, bool make);
    // A row in view, y pixels from the view's top.
    void Show(int itemIndex, int y);
    void ReleaseAll();
    ITableViewItemProvider* __pProvider;
    std::vector<ITableViewItemEventListener*> __listeners;
    int __count;
    std::unique_ptr<Sim::UiDetail::ScrolledRows> __pRows;  // the scroll and the rows in view
    int __contentHeight;
    std::map<int, TableViewItem*> __items;
    std::vector<int> __shown;  // the rows in view, top first
};

}}}  // namespace Tizen::Ui::Controls
