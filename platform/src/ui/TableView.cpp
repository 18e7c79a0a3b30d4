/*
 * Builds the table's rows lazily from an ITableViewItemProvider. The item count is asked once and
 * cached in __count, where -1 means unknown. A row is created only when _GetItem needs it, then
 * kept in __items by index and parented to the view. ScrolledRows does the layout: it places rows
 * against the scroll position using heights from HeightOf, and reports each placed row through
 * Show, which positions it and records it in __shown. Changing the provider or calling
 * UpdateTableView releases every created row, offering each to the provider's DeleteItem before
 * deleting it itself.
 */
#include <Tizen/Ui/Controls/TableView.h>

#include <Tizen/Ui/Controls/ITableViewItemEventListener.h>
#include <Tizen/Ui/Controls/ITableViewItemProvider.h>
#include <Tizen/Ui/Controls/TableViewItem.h>

#include "ScrolledRows.h"
#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using namespace Tizen::Graphics;
using namespace Sim::UiDetail;
using Sim::UiDetail::ScrolledRows;

// __count starts at -1 so the first GetItemCount asks the provider; __contentHeight stays 0 until
// rows are placed.
TableView::TableView() : __pProvider(nullptr), __count(-1), __pRows(new ScrolledRows()), __contentHeight(0) {}

TableView::~TableView() {
    // The map is swapped out first, so __items is already empty while rows are detached and
    // deleted; the provider is not asked to take them back here.
    std::map<int, TableViewItem*> items;
    items.swap(__items);
    for (auto& entry : items) {
        _SetParentOf(*entry.second, nullptr);
        delete entry.second;
    }
}

result TableView::Construct(const Rectangle& rect, bool, TableViewScrollBarStyle) {
    if (IsConstructed()) return E_INVALID_STATE;
    // Only negative sizes are refused; a zero width or height is accepted.
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    // A failure Injected reports for this name is returned as is and leaves the view
    // unconstructed.
    const result r = Injected("TableView::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    return E_SUCCESS;
}

result TableView::SetItemProvider(ITableViewItemProvider* pProvider) {
    if (pProvider == nullptr) return E_INVALID_ARG;
    // The old provider's rows are released while __pProvider still points at it, so each
    // DeleteItem reaches the provider that made the row.
    ReleaseAll();
    __pProvider = pProvider;
    // The new provider's count is asked on the next GetItemCount.
    __count = -1;
    return E_SUCCESS;
}

void TableView::AddTableViewItemEventListener(ITableViewItemEventListener& l) { AddUnique(__listeners, &l); }
void TableView::RemoveTableViewItemEventListener(ITableViewItemEventListener& l) { RemoveFrom(__listeners, &l); }

int TableView::GetItemCount() {
    // A negative count from the provider is clamped to 0; with no provider the cached count is 0
    // until SetItemProvider resets it.
    if (__count < 0) __count = __pProvider != nullptr ? std::max(0, __pProvider->GetItemCount()) : 0;
    return __count;
}

TableViewItem* TableView::_GetItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= GetItemCount()) return nullptr;
    auto it = __items.find(itemIndex);
    if (it != __items.end()) return it->second;
    TableViewItem* pItem = __pProvider->CreateItem(itemIndex, GetWidth());
    // A row that already has a parent is refused and not recorded: a provider returning the same
    // object for indexes 2 and 5 gets it accepted at 2 and gets null at 5.
    if (pItem == nullptr || pItem->GetParent() != nullptr) return nullptr;
    __items[itemIndex] = pItem;
    _SetParentOf(*pItem, this);
    return pItem;
}

void TableView::ReleaseAll() {
    // Cleared first so no shown index refers to a freed row.
    __shown.clear();
    while (!__items.empty()) {
        auto it = __items.begin();
        const int index = it->first;
        TableViewItem* pItem = it->second;
        // The entry leaves the map before the row is detached and offered back, so the provider's
        // DeleteItem sees a view that no longer holds it.
        __items.erase(it);
        _ReleaseDetached(*pItem);
        // A provider returning true keeps the row; otherwise, or with no provider, the view
        // terminates and deletes it.
        if (__pProvider == nullptr || !__pProvider->DeleteItem(index, pItem)) {
            pItem->OnTerminating();
            delete pItem;
        }
    }
}

result TableView::UpdateTableView() {
    // Every row and the cached count are dropped, so the next placement asks the provider again
    // from scratch.
    ReleaseAll();
    __count = -1;
    RequestRedraw(true);
    return E_SUCCESS;
}

result TableView::RefreshItem(int itemIndex, TableViewRefreshType type) {
    // Every refresh type except a modify rebuilds the whole view.
    if (type != TABLE_VIEW_REFRESH_TYPE_ITEM_MODIFY) return UpdateTableView();
    if (itemIndex < 0 || itemIndex >= GetItemCount()) return E_OUT_OF_RANGE;
    auto it = __items.find(itemIndex);
    // A modify of a row never created does nothing and still succeeds, since there is nothing to
    // update.
    if (it != __items.end()) __pProvider->UpdateItem(itemIndex, it->second);
    return E_SUCCESS;
}

result TableView::ScrollToItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= GetItemCount()) return E_OUT_OF_RANGE;
    // The lambda passes make as false, so measuring never creates rows: a row not yet made counts
    // at the provider's default height.
    return _SetScrollPosition(
        ScrolledRows::GetTopOf(itemIndex, [this](int row, bool) { return HeightOf(row, false); }));
}

int TableView::HeightOf(int itemIndex, bool make) {
    auto it = __items.find(itemIndex);
    // With make set, a missing row is created; if creation fails, the default height is used.
    TableViewItem* pItem = it != __items.end() ? it->second : (make ? _GetItem(itemIndex) : nullptr);
    return pItem != nullptr ? pItem->GetHeight() : __pProvider->GetDefaultItemHeight();
}

void TableView::Show(int itemIndex, int y) {
    auto it = __items.find(itemIndex);
    // An index with no created row is not positioned and not recorded as shown.
    if (it == __items.end()) return;
    it->second->SetPosition(0, y);
    __shown.push_back(itemIndex);
}

void TableView::_EnsureVisibleItems() {
    if (!IsConstructed() || __pProvider == nullptr) return;
    // A row is made when it comes into view.
    __shown.clear();
    __contentHeight = __pRows->PlaceRows(
        GetItemCount(), GetHeight(), [this](int row, bool inView) { return HeightOf(row, inView); },
        [this](int row, int y) { Show(row, y); });
}

result TableView::_SetScrollPosition(int position) {
    // A negative position is refused before the state is checked, so it yields E_INVALID_ARG even
    // on an unconstructed view.
    if (position < 0) return E_INVALID_ARG;
    if (!IsConstructed() || __pProvider == nullptr) return E_INVALID_STATE;
    __pRows->DragTo(position);
    _EnsureVisibleItems();
    return E_SUCCESS;
}

int TableView::_GetScrollPosition() const { return __pRows->GetPosition(); }

int TableView::_GetItemIndexOf(const Control& row) const {
    // Linear search over the created rows; -1 means the control is not one of them.
    for (const auto& entry : __items)
        if (entry.second == &row) return entry.first;
    return -1;
}

result TableView::OnDraw() {
    _EnsureVisibleItems();
    return E_SUCCESS;
}

void TableView::GetInspectableChildren(std::vector<Control*>& out) const {
    TableView* self = const_cast<TableView*>(this);
    // A hidden view is not re-laid out, so it reports the rows shown when it was last placed.
    if (GetShowState()) self->_EnsureVisibleItems();
    // The rows in view only: a row scrolled away is neither seen nor touched.
    for (int index : __shown) {
        auto it = __items.find(index);
        if (it != __items.end()) out.push_back(it->second);
    }
    // The container's own children follow the rows.
    Container::GetInspectableChildren(out);
}

result TableView::_TapItem(int itemIndex) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    // Tapping a row that was never placed creates it.
    TableViewItem* pItem = _GetItem(itemIndex);
    if (pItem == nullptr) return E_OUT_OF_RANGE;
    if (!pItem->IsEnabled()) return E_INVALID_STATE;
    std::weak_ptr<char> alive = GetLifeToken();
    // Listeners are called from a copy, so one that adds or removes listeners does not disturb the
    // loop.
    const std::vector<ITableViewItemEventListener*> listeners = __listeners;
    for (ITableViewItemEventListener* l : listeners) {
        // The life token expires if a listener destroys the view; the remaining listeners are then
        // skipped.
        if (alive.expired()) break;
        l->OnTableViewItemStateChanged(*this, itemIndex, pItem, TABLE_VIEW_ITEM_STATUS_SELECTED);
    }
    return E_SUCCESS;
}

const char* TableView::GetTypeName() const { return "TableView"; }

void TableView::DescribeTo(nlohmann::json& node) const {
    if (GetShowState()) const_cast<TableView*>(this)->_EnsureVisibleItems();
    Container::DescribeTo(node);
    node["shownItems"] = __shown;  // the rows in view (the children, in order)
    // The count is asked of the provider only when one is set.
    node["itemCount"] = __pProvider != nullptr ? const_cast<TableView*>(this)->GetItemCount() : 0;
    nlohmann::json indexes = nlohmann::json::array();
    // The indexes come in ascending map order and include created rows that are out of view.
    for (const auto& entry : __items) indexes.push_back(entry.first);
    node["createdItems"] = indexes;
    node["scrollPosition"] = __pRows->GetPosition();
    node["contentHeight"] = __contentHeight;
}

}}}  // namespace Tizen::Ui::Controls
