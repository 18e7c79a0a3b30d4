/*
 * A scrolling list whose rows are group headers, with item index -1, followed by each group's
 * items, all fetched lazily from a provider. Group and item counts are cached with -1 meaning not
 * yet fetched, and created items are cached by (group, item) key until released. RowGroups turns
 * those counts into flat row numbers, and ScrolledRows places the rows by their heights to find
 * what is in view and which row is on top. A tap goes first to the fast-scroll strip; otherwise it
 * selects the row under it, and selection is reported to copies of the listener list.
 */
#include <Tizen/Ui/Controls/GroupedListView.h>

#include <Tizen/Ui/Controls/IFastScrollListener.h>
#include <Tizen/Ui/Controls/IGroupedListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IGroupedListViewItemProvider.h>
#include <Tizen/Ui/Controls/ListItemBase.h>

#include "FastScrollStrip.h"
#include "RowGroups.h"
#include "ScrolledRows.h"
#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;
using Sim::UiDetail::RowGroups;
using Sim::UiDetail::ScrolledRows;

// A group count of -1 forces a fetch from the provider on first use. The top key (0, -1) is the
// first group's header.
GroupedListView::GroupedListView()
    : __pProvider(nullptr),
      __style(GROUPED_LIST_VIEW_STYLE_INDEXED),
      __divider(true),
      __fastScroll(false),
      __groupCount(-1),
      __top(0, -1),
      __pRows(new ScrolledRows()) {}

// Cached items are deleted directly; the provider is not asked to take them back here.
GroupedListView::~GroupedListView() {
    for (auto& entry : __items) delete entry.second;
}

result GroupedListView::Construct(const Rectangle& rect, GroupedListViewStyle style, bool itemDivider,
                                  bool fastScroll) {
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    const result r = Injected("GroupedListView::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    __style = style;
    __divider = itemDivider;
    __fastScroll = fastScroll;
    return E_SUCCESS;
}

result GroupedListView::SetItemProvider(IGroupedListViewItemProvider& provider) { return SetItemProvider(&provider); }
// Cached items are deleted here rather than returned to the old provider, and both counts are
// reset so the new provider is asked again.
result GroupedListView::SetItemProvider(IGroupedListViewItemProvider* pProvider) {
    if (pProvider == nullptr) return E_INVALID_ARG;
    for (auto& entry : __items) delete entry.second;
    __items.clear();
    __pProvider = pProvider;
    __groupCount = -1;
    __itemCounts.clear();
    return E_SUCCESS;
}

void GroupedListView::AddGroupedListViewItemEventListener(IGroupedListViewItemEventListener& l) {
    AddUnique(__listeners, &l);
}
void GroupedListView::RemoveGroupedListViewItemEventListener(IGroupedListViewItemEventListener& l) {
    RemoveFrom(__listeners, &l);
}
void GroupedListView::AddFastScrollListener(IFastScrollListener& l) { AddUnique(__fastScrollListeners, &l); }
void GroupedListView::RemoveFastScrollListener(IFastScrollListener& l) { RemoveFrom(__fastScrollListeners, &l); }
result GroupedListView::SetFastScrollIndex(const String& text, bool) {
    __fastScrollIndex = text;
    return E_SUCCESS;
}
String GroupedListView::GetFastScrollIndex() const { return __fastScrollIndex; }
result GroupedListView::SetTextOfEmptyList(const String& text) {
    __emptyText = text;
    return E_SUCCESS;
}

// A negative count from the provider is clamped to 0. Each group's item count starts at -1 and is
// fetched on demand.
int GroupedListView::_GetGroupCount() {
    if (__groupCount < 0) {
        __groupCount = __pProvider != nullptr ? std::max(0, __pProvider->GetGroupCount()) : 0;
        __itemCounts.assign(__groupCount, -1);
    }
    return __groupCount;
}

// Any group index out of range returns 0. A nonzero group count implies a provider is set, so the
// dereference below is reached only with a provider.
int GroupedListView::_GetItemCount(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= _GetGroupCount()) return 0;
    if (__itemCounts[groupIndex] < 0) __itemCounts[groupIndex] = std::max(0, __pProvider->GetItemCount(groupIndex));
    return __itemCounts[groupIndex];
}

// Item index -1 asks for the group header. A null result is not cached, so the provider is asked
// again on the next lookup.
ListItemBase* GroupedListView::_GetItem(int groupIndex, int itemIndex) {
    if (groupIndex < 0 || groupIndex >= _GetGroupCount() || itemIndex < -1 || itemIndex >= _GetItemCount(groupIndex))
        return nullptr;
    const auto key = std::make_pair(groupIndex, itemIndex);
    auto it = __items.find(key);
    if (it != __items.end()) return it->second;
    ListItemBase* pItem = itemIndex < 0 ? __pProvider->CreateGroupItem(groupIndex, GetWidth())
                                        : __pProvider->CreateItem(groupIndex, itemIndex, GetWidth());
    if (pItem != nullptr) __items[key] = pItem;
    return pItem;
}

// Each entry leaves the map before the provider sees it. If the provider reports it did not delete
// the item, or no provider is set, the item is deleted here.
void GroupedListView::ReleaseAll() {
    while (!__items.empty()) {
        auto it = __items.begin();
        const std::pair<int, int> key = it->first;
        ListItemBase* pItem = it->second;
        __items.erase(it);
        const bool deleted = __pProvider != nullptr &&
                             (key.second < 0 ? __pProvider->DeleteGroupItem(key.first, pItem, GetWidth())
                                             : __pProvider->DeleteItem(key.first, key.second, pItem, GetWidth()));
        if (!deleted) delete pItem;
    }
}

// The counts are cleared so the next draw fetches fresh counts and items from the provider.
result GroupedListView::UpdateList() {
    ReleaseAll();
    __groupCount = -1;
    __itemCounts.clear();
    RequestRedraw(true);
    return E_SUCCESS;
}

// The refresh arguments are ignored, and every refresh rebuilds the whole list.
result GroupedListView::RefreshList(int, int, ListRefreshType) { return UpdateList(); }

// The same range rule as _GetItem applies, with -1 allowed for a header. The top key is set before
// placing the rows, so it holds even before the next layout.
result GroupedListView::ScrollToItem(int groupIndex, int itemIndex) {
    if (groupIndex < 0 || groupIndex >= _GetGroupCount() || itemIndex < -1 || itemIndex >= _GetItemCount(groupIndex))
        return E_OUT_OF_RANGE;
    __top = std::make_pair(groupIndex, itemIndex);
    __pRows->ShowAtTop(Rows().GetRowOf(__top));
    return E_SUCCESS;
}

void GroupedListView::GetTopDrawnItemIndex(int& groupIndex, int& itemIndex) const {
    groupIndex = __top.first;
    itemIndex = __top.second;
}

// The returned RowGroups captures this, so it must not outlive the view.
RowGroups GroupedListView::Rows() {
    return RowGroups(_GetGroupCount(), [this](int group) { return _GetItemCount(group); });
}

// Each row is at least 1 high, so a missing item or a zero-height item still occupies a row.
// Measuring creates the item if it is not cached yet.
int GroupedListView::HeightOf(const std::pair<int, int>& key) {
    ListItemBase* pItem = _GetItem(key.first, key.second);
    return pItem != nullptr ? std::max(1, pItem->GetSize().height) : 1;
}

// After placing, the top key is re-derived from the placed top row, so __top always matches the
// current layout.
void GroupedListView::_EnsureVisibleItems() {
    if (!IsConstructed() || __pProvider == nullptr) return;
    const RowGroups rows = Rows();
    __pRows->Place(rows.GetRowCount(), GetHeight(), [&](int row, bool) { return HeightOf(rows.GetKeyOf(row)); });
    __top = rows.GetKeyOf(__pRows->GetTopRow());
}

// A negative position is rejected before the state check.
result GroupedListView::_SetScrollPosition(int position) {
    if (position < 0) return E_INVALID_ARG;
    if (!IsConstructed() || __pProvider == nullptr) return E_INVALID_STATE;
    __pRows->DragTo(position);
    _EnsureVisibleItems();
    return E_SUCCESS;
}

std::pair<int, int> GroupedListView::_GetItemIndexAt(int y) {
    _EnsureVisibleItems();
    return Rows().GetKeyOf(__pRows->GetRowAt(y));
}

// A tap outside the view's height is ignored. The fast-scroll strip sees the tap only when fast
// scroll is on, because an empty index is passed otherwise. A negative group in the result means
// no row lies at that y.
void GroupedListView::_OnTapped(const Point& position) {
    if (position.y < 0 || position.y >= GetHeight()) return;
    if (FastScrollStrip::TouchLetter(*this, __fastScroll ? __fastScrollIndex : String(), __fastScrollListeners,
                                     position))
        return;
    const std::pair<int, int> at = _GetItemIndexAt(position.y);
    if (at.first >= 0) SelectItem(at.first, at.second, -1);
}

// This always returns false when fast scroll is off, whatever letter is asked for.
bool GroupedListView::_GetFastScrollLetterPoint(const String& letter, Point& at) const {
    return __fastScroll && FastScrollStrip::PointOf(__fastScrollIndex, GetWidth(), GetHeight(), letter, at);
}

result GroupedListView::OnDraw() {
    _EnsureVisibleItems();
    return E_SUCCESS;
}

// When FireItemTap returns false, the tap is consumed without selecting anything, and the call
// still succeeds.
result GroupedListView::_TapItem(int groupIndex, int itemIndex, int elementId) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    if (_GetItem(groupIndex, itemIndex) == nullptr) return E_OUT_OF_RANGE;
    if (!FireItemTap(*this)) return E_SUCCESS;
    SelectItem(groupIndex, itemIndex, elementId);
    return E_SUCCESS;
}

// Iterating over a copy lets handlers add or remove listeners safely, and the life token stops the
// loop if a handler destroys the view.
void GroupedListView::SelectItem(int groupIndex, int itemIndex, int elementId) {
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IGroupedListViewItemEventListener*> listeners = __listeners;
    for (IGroupedListViewItemEventListener* l : listeners) {
        if (alive.expired()) break;
        l->OnGroupedListViewItemStateChanged(*this, groupIndex, itemIndex, elementId, LIST_ITEM_STATUS_SELECTED);
    }
}

// A hidden or disabled view rejects the index, and no listener is notified.
result GroupedListView::_SelectFastScrollIndex(const String& index) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    NotifyFastScroll(*this, __fastScrollListeners, index);
    return E_SUCCESS;
}

const char* GroupedListView::GetTypeName() const { return "GroupedListView"; }

// Describing a shown view lays it out first, which can create items through the provider.
// scrollPosition is written only when the rows report a position that is not negative.
void GroupedListView::DescribeTo(nlohmann::json& node) const {
    GroupedListView* self = const_cast<GroupedListView*>(this);
    if (GetShowState()) self->_EnsureVisibleItems();
    Control::DescribeTo(node);
    const int groups = __pProvider != nullptr ? self->_GetGroupCount() : 0;
    node["groupCount"] = groups;
    nlohmann::json counts = nlohmann::json::array();
    for (int g = 0; g < groups; ++g) counts.push_back(self->_GetItemCount(g));
    node["itemCounts"] = counts;
    if (__pRows->GetPosition() >= 0) node["scrollPosition"] = __pRows->GetPosition();
    node["itemDivider"] = __divider;
    node["fastScroll"] = __fastScroll;
    node["fastScrollIndex"] = __fastScrollIndex.ToUtf8();
    node["top"] = nlohmann::json::array({__top.first, __top.second});
    const RowGroups rows = self->Rows();
    nlohmann::json items = nlohmann::json::array();
    for (const auto& entry : __items) {
        nlohmann::json j;
        j["group"] = entry.first.first;
        j["index"] = entry.first.second;
        // Where an item in view lies from the view's top (the top one may start above it);
        // an item out of view has no place.
        int y = 0;
        if (__pRows->GetPlaceOf(rows.GetRowOf(entry.first), y)) j["y"] = y;
        entry.second->DescribeTo(j);
        items.push_back(j);
    }
    node["items"] = items;
}

}}}  // namespace Tizen::Ui::Controls
