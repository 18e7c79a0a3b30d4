/*
 * Shows rows from an item provider. The item count is asked once and cached in __count, where -1
 * means not asked yet. Items are created on demand by _GetItem and kept in __items until released.
 * ScrolledRows holds the scroll position and the rows placed in the view; _EnsureVisibleItems
 * feeds it the count, the view height and each row's height, which creates the items it needs.
 * Taps go first to the fast-scroll strip, then to the row under the point, and selection is
 * reported to item event listeners.
 */
#include <Tizen/Ui/Controls/ListView.h>

#include <Tizen/Ui/Controls/IFastScrollListener.h>
#include <Tizen/Ui/Controls/IListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemProvider.h>
#include <Tizen/Ui/Controls/ListItemBase.h>

#include "FastScrollStrip.h"
#include "ScrolledRows.h"
#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;
using Sim::UiDetail::ScrolledRows;

ListView::ListView()
    : __pProvider(nullptr), __divider(true), __fastScroll(false), __count(-1), __pRows(new ScrolledRows()) {}

// Cached items are deleted directly here, without being offered to the provider's DeleteItem.
ListView::~ListView() {
    for (auto& entry : __items) delete entry.second;
}

result ListView::Construct(const Rectangle& rect, bool itemDivider, bool fastScroll) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Injected("ListView::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __divider = itemDivider;
    __fastScroll = fastScroll;
    return E_SUCCESS;
}

result ListView::SetItemProvider(IListViewItemProvider& provider) { return SetItemProvider(&provider); }
result ListView::SetItemProvider(IListViewItemProvider* pProvider) {
    if (pProvider == nullptr) return E_INVALID_ARG;
    // Items from the old provider are deleted without going through it, and the count is reset so
    // the new provider is asked.
    for (auto& entry : __items) delete entry.second;
    __items.clear();
    __pProvider = pProvider;
    __count = -1;
    return E_SUCCESS;
}

void ListView::AddListViewItemEventListener(IListViewItemEventListener& l) { AddUnique(__listeners, &l); }
void ListView::RemoveListViewItemEventListener(IListViewItemEventListener& l) { RemoveFrom(__listeners, &l); }
void ListView::AddFastScrollListener(IFastScrollListener& l) { AddUnique(__fastScrollListeners, &l); }
void ListView::RemoveFastScrollListener(IFastScrollListener& l) { RemoveFrom(__fastScrollListeners, &l); }
// Only the index text is kept; the second argument is ignored.
result ListView::SetFastScrollIndex(const String& text, bool) {
    __fastScrollIndex = text;
    return E_SUCCESS;
}
result ListView::SetTextOfEmptyList(const String& text) {
    __emptyText = text;
    return E_SUCCESS;
}
String ListView::GetTextOfEmptyList() const { return __emptyText; }

int ListView::_GetItemCount() {
    // The count is asked once and reused until reset to -1. A negative count from the provider
    // becomes 0, and having no provider counts as 0.
    if (__count < 0) __count = __pProvider != nullptr ? std::max(0, __pProvider->GetItemCount()) : 0;
    return __count;
}

ListItemBase* ListView::_GetItem(int index) {
    // An index is valid only inside the cached count. Because the count is 0 when there is no
    // provider, the provider is never called when there is none.
    if (index < 0 || index >= _GetItemCount()) return nullptr;
    auto it = __items.find(index);
    if (it != __items.end()) return it->second;
    // The provider makes the item for the current width. A null result is not cached, so the
    // provider is asked again next time.
    ListItemBase* pItem = __pProvider->CreateItem(index, GetWidth());
    if (pItem != nullptr) __items[index] = pItem;
    return pItem;
}

void ListView::ReleaseItem(int index) {
    auto it = __items.find(index);
    if (it == __items.end()) return;
    ListItemBase* pItem = it->second;
    __items.erase(it);
    // The entry is erased first so the map never holds a deleted pointer. The provider may take
    // the item back through DeleteItem; when it returns false, or there is no provider, the item
    // is deleted here.
    if (__pProvider == nullptr || !__pProvider->DeleteItem(index, pItem, GetWidth())) delete pItem;
}

// Every cached item is released, the count will be asked again, and all check marks are cleared
// before a full redraw.
result ListView::UpdateList() {
    while (!__items.empty()) ReleaseItem(__items.begin()->first);
    __count = -1;
    __checked.clear();
    RequestRedraw(true);
    return E_SUCCESS;
}

result ListView::RefreshList(int index, ListRefreshType type) {
    // Only LIST_REFRESH_TYPE_ITEM_MODIFY is handled per item: the item is released so the provider
    // creates it again when it is next needed. Every other refresh type rebuilds the whole list.
    if (type == LIST_REFRESH_TYPE_ITEM_MODIFY) {
        if (index < 0 || index >= _GetItemCount()) return E_OUT_OF_RANGE;
        ReleaseItem(index);
        RequestRedraw(true);
        return E_SUCCESS;
    }
    return UpdateList();
}

result ListView::ScrollToItem(int index) {
    if (index < 0 || index >= _GetItemCount()) return E_OUT_OF_RANGE;
    __pRows->ShowAtTop(index);
    return E_SUCCESS;
}
int ListView::GetTopDrawnItemIndex() const { return __pRows->GetTopRow(); }
result ListView::SetItemChecked(int index, bool check) {
    if (index < 0 || index >= _GetItemCount()) return E_OUT_OF_RANGE;
    // Check marks are kept by index in __checked; an index never set reads as unchecked.
    __checked[index] = check;
    return E_SUCCESS;
}
bool ListView::IsItemChecked(int index) const {
    auto it = __checked.find(index);
    return it != __checked.end() && it->second;
}

int ListView::HeightOf(int index) {
    ListItemBase* pItem = _GetItem(index);
    // A row is at least 1 high, so an item the provider fails to make, or one of height 0, still
    // takes a row.
    return pItem != nullptr ? std::max(1, pItem->GetSize().height) : 1;
}

void ListView::_EnsureVisibleItems() {
    if (!IsConstructed() || __pProvider == nullptr) return;
    // The callback's bool argument is ignored; each row's height comes from HeightOf, which
    // creates the item when needed.
    __pRows->Place(_GetItemCount(), GetHeight(), [this](int index, bool) { return HeightOf(index); });
}

result ListView::_SetScrollPosition(int position) {
    // Negative positions are refused before the state check. After dragging, rows are placed again
    // so later lookups match the new position.
    if (position < 0) return E_INVALID_ARG;
    if (!IsConstructed() || __pProvider == nullptr) return E_INVALID_STATE;
    __pRows->DragTo(position);
    _EnsureVisibleItems();
    return E_SUCCESS;
}

int ListView::_GetItemIndexAt(int y) {
    // Rows are placed first so the answer matches the current scroll position.
    _EnsureVisibleItems();
    return __pRows->GetRowAt(y);
}

void ListView::_OnTapped(const Point& position) {
    if (position.y < 0 || position.y >= GetHeight()) return;
    // The fast-scroll strip gets the tap first; with fast scroll off it is given an empty index.
    // When it handles the tap, the rows are not touched.
    if (FastScrollStrip::TouchLetter(*this, __fastScroll ? __fastScrollIndex : String(), __fastScrollListeners,
                                     position))
        return;
    const int index = _GetItemIndexAt(position.y);
    // A tap on a row selects it with element id -1; a negative index means no row there.
    if (index >= 0) SelectItem(index, -1);
}

bool ListView::_GetFastScrollLetterPoint(const String& letter, Point& at) const {
    return __fastScroll && FastScrollStrip::PointOf(__fastScrollIndex, GetWidth(), GetHeight(), letter, at);
}

result ListView::OnDraw() {
    _EnsureVisibleItems();
    return E_SUCCESS;
}

result ListView::_TapItem(int index, int elementId) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    if (_GetItem(index) == nullptr) return E_OUT_OF_RANGE;
    // When FireItemTap returns false, the tap still succeeds but no listener is told.
    if (!FireItemTap(*this)) return E_SUCCESS;
    SelectItem(index, elementId);
    return E_SUCCESS;
}

void ListView::SelectItem(int index, int elementId) {
    // Listeners are called from a copy of the list, and the loop stops once the view's life token
    // expires, so a listener may remove itself or delete the view.
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IListViewItemEventListener*> listeners = __listeners;
    for (IListViewItemEventListener* l : listeners) {
        if (alive.expired()) break;
        l->OnListViewItemStateChanged(*this, index, elementId, LIST_ITEM_STATUS_SELECTED);
    }
}

result ListView::_SelectFastScrollIndex(const String& index) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    NotifyFastScroll(*this, __fastScrollListeners, index);
    return E_SUCCESS;
}

const char* ListView::GetTypeName() const { return "ListView"; }

void ListView::DescribeTo(nlohmann::json& node) const {
    // Describing may place rows and cache the count, which changes state, hence the const_cast.
    // Rows are placed only while the view is shown.
    ListView* self = const_cast<ListView*>(this);
    if (GetShowState()) self->_EnsureVisibleItems();
    Control::DescribeTo(node);
    const int count = __pProvider != nullptr ? self->_GetItemCount() : 0;
    node["itemCount"] = count;
    node["itemDivider"] = __divider;
    node["fastScroll"] = __fastScroll;
    node["fastScrollIndex"] = __fastScrollIndex.ToUtf8();
    // The empty-list text is written only when there are no items.
    if (count == 0) node["emptyText"] = __emptyText.ToUtf8();
    // A negative scroll position is left out of the JSON.
    if (__pRows->GetPosition() >= 0) node["scrollPosition"] = __pRows->GetPosition();
    nlohmann::json items = nlohmann::json::array();
    // Only items already created and cached are listed.
    for (const auto& entry : __items) {
        nlohmann::json j;
        j["index"] = entry.first;
        // Where an item in view lies from the view's top (the top one may start above it);
        // an item out of view has no place.
        int y = 0;
        if (__pRows->GetPlaceOf(entry.first, y)) j["y"] = y;
        entry.second->DescribeTo(j);
        items.push_back(j);
    }
    node["items"] = items;
}

}}}  // namespace Tizen::Ui::Controls
