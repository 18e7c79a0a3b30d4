/*
 * A scrolling table whose rows are group headers, with item index -1, and items, created by a
 * provider only when a row comes into view and then parented to the view as child controls. Rows
 * not yet created are measured with the provider's default heights. Each layout rebuilds __shown,
 * the keys placed in view in order, which is also the child list exposed for inspection. Released
 * items are removed from the map and handed back to the provider; an item the provider does not
 * delete has OnTerminating called and is then deleted here.
 */
#include <Tizen/Ui/Controls/GroupedTableView.h>

#include <Tizen/Ui/Controls/IGroupedTableViewItemEventListener.h>
#include <Tizen/Ui/Controls/IGroupedTableViewItemProvider.h>
#include <Tizen/Ui/Controls/TableViewGroupItem.h>
#include <Tizen/Ui/Controls/TableViewItem.h>

#include "RowGroups.h"
#include "ScrolledRows.h"
#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;
using Sim::UiDetail::RowGroups;
using Sim::UiDetail::ScrolledRows;

GroupedTableView::GroupedTableView()
    : __pProvider(nullptr), __groupedLook(true), __groupCount(-1), __pRows(new ScrolledRows()), __contentHeight(0) {}

// The map is swapped out first, so __items is already empty while items are detached and deleted.
// The provider is not asked to take them back.
GroupedTableView::~GroupedTableView() {
    std::map<std::pair<int, int>, TableViewItemBase*> items;
    items.swap(__items);
    for (auto& entry : items) {
        _SetParentOf(*entry.second, nullptr);
        delete entry.second;
    }
}

result GroupedTableView::Construct(const Rectangle& rect, bool, TableViewScrollBarStyle) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Injected("GroupedTableView::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    return E_SUCCESS;
}

// The current items go back to the old provider before the switch, because Release uses
// __pProvider.
result GroupedTableView::SetItemProvider(IGroupedTableViewItemProvider* pProvider) {
    if (pProvider == nullptr) return E_INVALID_ARG;
    ReleaseAll();
    __pProvider = pProvider;
    __groupCount = -1;
    __itemCounts.clear();
    return E_SUCCESS;
}

void GroupedTableView::AddGroupedTableViewItemEventListener(IGroupedTableViewItemEventListener& l) {
    AddUnique(__listeners, &l);
}
void GroupedTableView::RemoveGroupedTableViewItemEventListener(IGroupedTableViewItemEventListener& l) {
    RemoveFrom(__listeners, &l);
}
result GroupedTableView::SetGroupedLookEnabled(bool enable) {
    __groupedLook = enable;
    return E_SUCCESS;
}
bool GroupedTableView::IsGroupedLookEnabled() const { return __groupedLook; }

// A negative count from the provider is clamped to 0. Each group's item count starts at -1 until
// it is asked for.
int GroupedTableView::GetGroupCount() {
    if (__groupCount < 0) {
        __groupCount = __pProvider != nullptr ? std::max(0, __pProvider->GetGroupCount()) : 0;
        __itemCounts.assign(__groupCount, -1);
    }
    return __groupCount;
}

// A nonzero group count implies a provider is set, so the provider is dereferenced only for a
// valid group.
int GroupedTableView::GetItemCountAt(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= GetGroupCount()) return 0;
    if (__itemCounts[groupIndex] < 0) __itemCounts[groupIndex] = std::max(0, __pProvider->GetItemCount(groupIndex));
    return __itemCounts[groupIndex];
}

// An item that already has a parent is not adopted and null is returned; a null result is not
// cached, so the provider is asked again next time.
TableViewItemBase* GroupedTableView::_GetItem(int groupIndex, int itemIndex) {
    if (groupIndex < 0 || groupIndex >= GetGroupCount() || itemIndex < -1 || itemIndex >= GetItemCountAt(groupIndex))
        return nullptr;
    const auto key = std::make_pair(groupIndex, itemIndex);
    auto it = __items.find(key);
    if (it != __items.end()) return it->second;
    TableViewItemBase* pItem = nullptr;
    if (itemIndex < 0)
        pItem = __pProvider->CreateGroupItem(groupIndex, GetWidth());
    else
        pItem = __pProvider->CreateItem(groupIndex, itemIndex, GetWidth());
    if (pItem == nullptr || pItem->GetParent() != nullptr) return nullptr;
    __items[key] = pItem;
    _SetParentOf(*pItem, this);
    return pItem;
}

// The key leaves __shown and the map before the provider sees the item, and the item is detached
// from this view first.
void GroupedTableView::Release(int groupIndex, int itemIndex) {
    const auto key = std::make_pair(groupIndex, itemIndex);
    __shown.erase(std::remove(__shown.begin(), __shown.end(), key), __shown.end());
    auto it = __items.find(key);
    if (it == __items.end()) return;
    TableViewItemBase* pItem = it->second;
    __items.erase(it);
    _ReleaseDetached(*pItem);
    bool deleted = false;
    if (__pProvider != nullptr) {
        deleted = itemIndex < 0 ? __pProvider->DeleteGroupItem(groupIndex, static_cast<TableViewGroupItem*>(pItem))
                                : __pProvider->DeleteItem(groupIndex, itemIndex, static_cast<TableViewItem*>(pItem));
    }
    if (!deleted) {
        pItem->OnTerminating();
        delete pItem;
    }
}

// Each Release erases the first entry, so the map shrinks on every pass and the loop ends.
void GroupedTableView::ReleaseAll() {
    while (!__items.empty()) Release(__items.begin()->first.first, __items.begin()->first.second);
}

result GroupedTableView::UpdateTableView() {
    ReleaseAll();
    __groupCount = -1;
    __itemCounts.clear();
    RequestRedraw(true);
    return E_SUCCESS;
}

// Every refresh type except ITEM_MODIFY rebuilds the whole table. A modify on an item that has not
// been created succeeds without calling the provider.
result GroupedTableView::RefreshItem(int groupIndex, int itemIndex, TableViewRefreshType type) {
    if (type != TABLE_VIEW_REFRESH_TYPE_ITEM_MODIFY) return UpdateTableView();
    if (groupIndex < 0 || groupIndex >= GetGroupCount() || itemIndex < -1 || itemIndex >= GetItemCountAt(groupIndex))
        return E_OUT_OF_RANGE;
    auto it = __items.find(std::make_pair(groupIndex, itemIndex));
    if (it == __items.end()) return E_SUCCESS;
    if (itemIndex < 0)
        __pProvider->UpdateGroupItem(groupIndex, static_cast<TableViewGroupItem*>(it->second));
    else
        __pProvider->UpdateItem(groupIndex, itemIndex, static_cast<TableViewItem*>(it->second));
    return E_SUCCESS;
}

// The row's top is measured with make set to false, so no item is created just to scroll; rows not
// yet created count at their default heights.
result GroupedTableView::ScrollToItem(int groupIndex, int itemIndex) {
    const RowGroups rows = Rows();
    const int row = rows.GetRowOf(groupIndex, itemIndex);
    if (row < 0) return E_OUT_OF_RANGE;
    return _SetScrollPosition(
        ScrolledRows::GetTopOf(row, [&](int r, bool) { return HeightOf(rows.GetKeyOf(r), false); }));
}

RowGroups GroupedTableView::Rows() {
    return RowGroups(GetGroupCount(), [this](int group) { return GetItemCountAt(group); });
}

// A cached item gives its real height. An uncached row is created only when make is true;
// otherwise the provider's default header or item height is used.
int GroupedTableView::HeightOf(const std::pair<int, int>& key, bool make) {
    auto it = __items.find(key);
    TableViewItemBase* pItem = it != __items.end() ? it->second : (make ? _GetItem(key.first, key.second) : nullptr);
    if (pItem != nullptr) return pItem->GetHeight();
    return key.second < 0 ? __pProvider->GetDefaultGroupItemHeight() : __pProvider->GetDefaultItemHeight();
}

// Only created items are placed, always at x 0, and each placed key is appended to __shown in row
// order.
void GroupedTableView::Show(const std::pair<int, int>& key, int y) {
    auto it = __items.find(key);
    if (it == __items.end()) return;
    it->second->SetPosition(0, y);
    __shown.push_back(key);
}

// __shown is cleared before placing, so it ends up holding exactly the rows placed in this pass.
void GroupedTableView::_EnsureVisibleItems() {
    if (!IsConstructed() || __pProvider == nullptr) return;
    // A row is made when it comes into view.
    const RowGroups rows = Rows();
    __shown.clear();
    __contentHeight = __pRows->PlaceRows(
        rows.GetRowCount(), GetHeight(), [&](int row, bool inView) { return HeightOf(rows.GetKeyOf(row), inView); },
        [&](int row, int y) { Show(rows.GetKeyOf(row), y); });
}

// A negative position is rejected before the state check, and the rows are laid out again right
// after the drag.
result GroupedTableView::_SetScrollPosition(int position) {
    if (position < 0) return E_INVALID_ARG;
    if (!IsConstructed() || __pProvider == nullptr) return E_INVALID_STATE;
    __pRows->DragTo(position);
    _EnsureVisibleItems();
    return E_SUCCESS;
}

int GroupedTableView::_GetScrollPosition() const { return __pRows->GetPosition(); }

// When the control is not one of this view's items, the result is (-1, -2), because -1 is a valid
// header index.
std::pair<int, int> GroupedTableView::_GetItemIndexOf(const Control& row) const {
    for (const auto& entry : __items)
        if (entry.second == &row) return entry.first;
    return std::make_pair(-1, -2);
}

result GroupedTableView::OnDraw() {
    _EnsureVisibleItems();
    return E_SUCCESS;
}

// The shown rows come first in row order, followed by the container's own children.
void GroupedTableView::GetInspectableChildren(std::vector<Control*>& out) const {
    GroupedTableView* self = const_cast<GroupedTableView*>(this);
    if (GetShowState()) self->_EnsureVisibleItems();
    // The rows in view only: a row scrolled away is neither seen nor touched.
    for (const auto& key : __shown) {
        auto it = __items.find(key);
        if (it != __items.end()) out.push_back(it->second);
    }
    Container::GetInspectableChildren(out);
}

// The item is created if needed. A disabled item rejects the tap, and listeners are told through
// the header or the item callback depending on the index.
result GroupedTableView::_TapItem(int groupIndex, int itemIndex) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    TableViewItemBase* pItem = _GetItem(groupIndex, itemIndex);
    if (pItem == nullptr) return E_OUT_OF_RANGE;
    if (!pItem->IsEnabled()) return E_INVALID_STATE;
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IGroupedTableViewItemEventListener*> listeners = __listeners;
    for (IGroupedTableViewItemEventListener* l : listeners) {
        if (alive.expired()) break;
        if (itemIndex < 0)
            l->OnGroupedTableViewGroupItemStateChanged(*this, groupIndex, static_cast<TableViewGroupItem*>(pItem),
                                                       TABLE_VIEW_ITEM_STATUS_SELECTED);
        else
            l->OnGroupedTableViewItemStateChanged(*this, groupIndex, itemIndex, static_cast<TableViewItem*>(pItem),
                                                  TABLE_VIEW_ITEM_STATUS_SELECTED);
    }
    return E_SUCCESS;
}

const char* GroupedTableView::GetTypeName() const { return "GroupedTableView"; }

// When the view is shown, the layout is refreshed first, so shownItems and contentHeight reflect
// the current scroll position.
void GroupedTableView::DescribeTo(nlohmann::json& node) const {
    GroupedTableView* self = const_cast<GroupedTableView*>(this);
    if (GetShowState()) self->_EnsureVisibleItems();
    Container::DescribeTo(node);
    const int groups = __pProvider != nullptr ? self->GetGroupCount() : 0;
    node["groupCount"] = groups;
    nlohmann::json counts = nlohmann::json::array();
    for (int g = 0; g < groups; ++g) counts.push_back(self->GetItemCountAt(g));
    node["itemCounts"] = counts;
    // The rows in view (the children, in order).
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& key : __shown) shown.push_back(nlohmann::json::array({key.first, key.second}));
    node["shownItems"] = shown;
    // createdItems lists every cached item, including rows that were created and have since
    // scrolled out of view.
    nlohmann::json created = nlohmann::json::array();
    for (const auto& entry : __items) created.push_back(nlohmann::json::array({entry.first.first, entry.first.second}));
    node["createdItems"] = created;
    node["scrollPosition"] = __pRows->GetPosition();
    node["contentHeight"] = __contentHeight;
}

}}}  // namespace Tizen::Ui::Controls
