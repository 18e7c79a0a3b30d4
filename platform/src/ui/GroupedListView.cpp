#include <Tizen/Ui/Controls/GroupedListView.h>

#include <Tizen/Ui/Controls/IFastScrollListener.h>
#include <Tizen/Ui/Controls/IGroupedListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IGroupedListViewItemProvider.h>
#include <Tizen/Ui/Controls/ListItemBase.h>

#include "FastScrollStrip.h"
#include "UiInternal.h"

namespace Tizen { namespace Ui { namespace Controls {

using Tizen::Base::String;
using namespace Tizen::Graphics;
using namespace Sim::UiDetail;

GroupedListView::GroupedListView()
    : __pProvider(nullptr),
      __style(GROUPED_LIST_VIEW_STYLE_INDEXED),
      __divider(true),
      __fastScroll(false),
      __groupCount(-1),
      __top(0, -1),
      __offset(0),
      __scroll(0) {}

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

int GroupedListView::_GetGroupCount() {
    if (__groupCount < 0) {
        __groupCount = __pProvider != nullptr ? std::max(0, __pProvider->GetGroupCount()) : 0;
        __itemCounts.assign(__groupCount, -1);
    }
    return __groupCount;
}

int GroupedListView::_GetItemCount(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= _GetGroupCount()) return 0;
    if (__itemCounts[groupIndex] < 0) __itemCounts[groupIndex] = std::max(0, __pProvider->GetItemCount(groupIndex));
    return __itemCounts[groupIndex];
}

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

void GroupedListView::ReleaseAll() {
    __positions.clear();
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

result GroupedListView::UpdateList() {
    ReleaseAll();
    __groupCount = -1;
    __itemCounts.clear();
    __top = std::make_pair(0, -1);
    __offset = 0;
    __scroll = 0;
    RequestRedraw(true);
    return E_SUCCESS;
}

result GroupedListView::RefreshList(int, int, ListRefreshType) { return UpdateList(); }

result GroupedListView::ScrollToItem(int groupIndex, int itemIndex) {
    if (groupIndex < 0 || groupIndex >= _GetGroupCount() || itemIndex < -1 || itemIndex >= _GetItemCount(groupIndex))
        return E_OUT_OF_RANGE;
    __top = std::make_pair(groupIndex, itemIndex);
    __offset = 0;
    __scroll = -1;
    return E_SUCCESS;
}

void GroupedListView::GetTopDrawnItemIndex(int& groupIndex, int& itemIndex) const {
    groupIndex = __top.first;
    itemIndex = __top.second;
}

bool GroupedListView::Step(std::pair<int, int>& key, int by) {
    if (by > 0) {
        if (key.second + 1 < _GetItemCount(key.first)) {
            ++key.second;
            return true;
        }
        if (key.first + 1 < _GetGroupCount()) {
            key = std::make_pair(key.first + 1, -1);
            return true;
        }
        return false;
    }
    if (key.second >= 0) {
        --key.second;
        return true;
    }
    if (key.first > 0) {
        key = std::make_pair(key.first - 1, _GetItemCount(key.first - 1) - 1);
        return true;
    }
    return false;
}

int GroupedListView::HeightOf(const std::pair<int, int>& key) {
    ListItemBase* pItem = _GetItem(key.first, key.second);
    return pItem != nullptr ? std::max(1, pItem->GetSize().height) : 1;
}

void GroupedListView::_EnsureVisibleItems() {
    if (!IsConstructed() || __pProvider == nullptr) return;
    __positions.clear();
    if (_GetGroupCount() == 0) return;
    if (__top.first >= _GetGroupCount() || __top.second >= _GetItemCount(__top.first)) {
        __top = std::make_pair(0, -1);
        __offset = 0;
        __scroll = 0;
    }
    std::pair<int, int> next = __top;
    while (__offset >= HeightOf(__top) && Step(next, 1)) {
        __offset -= HeightOf(__top);
        __top = next;
    }
    for (;;) {
        // The items from the top one down to the view's bottom are made and placed.
        __positions.clear();
        int y = -__offset;
        std::pair<int, int> key = __top;
        bool more = true;
        while (y < GetHeight()) {
            __positions[key] = y;
            y += HeightOf(key);
            if (!Step(key, 1)) {
                more = false;
                break;
            }
        }
        if (more || y >= GetHeight()) return;
        // The items end above the view's bottom: what lies above comes down to fill it.
        const int gap = GetHeight() - y;
        std::pair<int, int> previous = __top;
        if (__offset > 0) {
            const int down = std::min(__offset, gap);
            __offset -= down;
            if (__scroll >= 0) __scroll -= down;
        } else if (Step(previous, -1)) {
            __top = previous;
            __offset = HeightOf(__top);
        } else {
            return;
        }
    }
}

result GroupedListView::_SetScrollPosition(int position) {
    if (position < 0) return E_INVALID_ARG;
    if (!IsConstructed() || __pProvider == nullptr) return E_INVALID_STATE;
    if (_GetGroupCount() == 0) return E_SUCCESS;
    // A drag passes over the items between: each is made as it comes into view.
    std::pair<int, int> top(0, -1);
    int y = 0;
    std::pair<int, int> next = top;
    while (y + HeightOf(top) <= position && Step(next, 1)) {
        y += HeightOf(top);
        top = next;
    }
    __top = top;
    __offset = position - y;
    __scroll = position;
    _EnsureVisibleItems();
    return E_SUCCESS;
}

std::pair<int, int> GroupedListView::_GetItemIndexAt(int y) {
    _EnsureVisibleItems();
    for (const auto& entry : __positions) {
        auto it = __items.find(entry.first);
        const int h = it != __items.end() ? std::max(1, it->second->GetSize().height) : 1;
        if (y >= entry.second && y < entry.second + h) return entry.first;
    }
    return std::make_pair(-1, -2);
}

void GroupedListView::_OnTapped(const Point& position) {
    if (position.y < 0 || position.y >= GetHeight()) return;
    String letter;
    if (FastScrollStrip::LetterUnder(__fastScroll ? __fastScrollIndex : String(), GetWidth(), GetHeight(), position,
                                     letter)) {
        NotifyFastScroll(*this, __fastScrollListeners, letter);
        return;
    }
    const std::pair<int, int> at = _GetItemIndexAt(position.y);
    if (at.first >= 0) SelectItem(at.first, at.second, -1);
}

bool GroupedListView::_GetFastScrollLetterPoint(const String& letter, Point& at) const {
    return __fastScroll && FastScrollStrip::PointOf(__fastScrollIndex, GetWidth(), GetHeight(), letter, at);
}

result GroupedListView::OnDraw() {
    _EnsureVisibleItems();
    return E_SUCCESS;
}

result GroupedListView::_TapItem(int groupIndex, int itemIndex, int elementId) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    if (_GetItem(groupIndex, itemIndex) == nullptr) return E_OUT_OF_RANGE;
    if (!FireItemTap(*this)) return E_SUCCESS;
    SelectItem(groupIndex, itemIndex, elementId);
    return E_SUCCESS;
}

void GroupedListView::SelectItem(int groupIndex, int itemIndex, int elementId) {
    std::weak_ptr<char> alive = GetLifeToken();
    const std::vector<IGroupedListViewItemEventListener*> listeners = __listeners;
    for (IGroupedListViewItemEventListener* l : listeners) {
        if (alive.expired()) break;
        l->OnGroupedListViewItemStateChanged(*this, groupIndex, itemIndex, elementId, LIST_ITEM_STATUS_SELECTED);
    }
}

result GroupedListView::_SelectFastScrollIndex(const String& index) {
    if (!IsVisible() || !IsEnabled()) return E_INVALID_STATE;
    NotifyFastScroll(*this, __fastScrollListeners, index);
    return E_SUCCESS;
}

const char* GroupedListView::GetTypeName() const { return "GroupedListView"; }

void GroupedListView::DescribeTo(nlohmann::json& node) const {
    GroupedListView* self = const_cast<GroupedListView*>(this);
    if (GetShowState()) self->_EnsureVisibleItems();
    Control::DescribeTo(node);
    const int groups = __pProvider != nullptr ? self->_GetGroupCount() : 0;
    node["groupCount"] = groups;
    nlohmann::json counts = nlohmann::json::array();
    for (int g = 0; g < groups; ++g) counts.push_back(self->_GetItemCount(g));
    node["itemCounts"] = counts;
    if (__scroll >= 0) node["scrollPosition"] = __scroll;
    node["itemDivider"] = __divider;
    node["fastScroll"] = __fastScroll;
    node["fastScrollIndex"] = __fastScrollIndex.ToUtf8();
    node["top"] = nlohmann::json::array({__top.first, __top.second});
    nlohmann::json items = nlohmann::json::array();
    for (const auto& entry : __items) {
        nlohmann::json j;
        j["group"] = entry.first.first;
        j["index"] = entry.first.second;
        // Where an item in view lies from the view's top (the top one may start above it);
        // an item out of view has no place.
        auto at = __positions.find(entry.first);
        if (at != __positions.end()) j["y"] = at->second;
        entry.second->DescribeTo(j);
        items.push_back(j);
    }
    node["items"] = items;
}

}}}  // namespace Tizen::Ui::Controls
