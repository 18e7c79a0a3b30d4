#pragma once
// A list of groups (a header item, then the group's items) from an
// IGroupedListViewItemProvider, with an optional fast-scroll index. Items are
// created lazily as in ListView; item index -1 is a group's header. The screen
// shows a divider between items when itemDivider is set, and, with fastScroll
// set, the fast-scroll index (SetFastScrollIndex) as a column of its letters
// along the list's right edge. The items scroll inside the view as in ListView,
// and UpdateList keeps the scroll as ListView's does.
#include <Tizen/Ui/Control.h>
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

class ListItemBase;
class IGroupedListViewItemProvider;
class IGroupedListViewItemEventListener;
class IFastScrollListener;

class GroupedListView : public Control {
public:
    GroupedListView();
    ~GroupedListView() override;
    result Construct(const Tizen::Graphics::Rectangle& rect, GroupedListViewStyle style, bool itemDivider = true,
                     bool fastScroll = false);

    result SetItemProvider(IGroupedListViewItemProvider& provider);
    result SetItemProvider(IGroupedListViewItemProvider* pProvider);
    void AddGroupedListViewItemEventListener(IGroupedListViewItemEventListener& listener);
    void RemoveGroupedListViewItemEventListener(IGroupedListViewItemEventListener& listener);
    void AddFastScrollListener(IFastScrollListener& listener);
    void RemoveFastScrollListener(IFastScrollListener& listener);
    result SetFastScrollIndex(const Tizen::Base::String& text, bool useSearchIcon);
    Tizen::Base::String GetFastScrollIndex() const;
    result SetTextOfEmptyList(const Tizen::Base::String& text);
    result UpdateList();
    result RefreshList(int groupIndex, int itemIndex, ListRefreshType type);
    // itemIndex -1: the group's header.
    result ScrollToItem(int groupIndex, int itemIndex);
    void GetTopDrawnItemIndex(int& groupIndex, int& itemIndex) const;

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    result OnDraw() override;
    int _GetGroupCount();
    int _GetItemCount(int groupIndex);
    ListItemBase* _GetItem(int groupIndex, int itemIndex);
    int _GetCreatedItemCount() const { return static_cast<int>(__items.size()); }
    result _TapItem(int groupIndex, int itemIndex, int elementId);
    result _SelectFastScrollIndex(const Tizen::Base::String& index);
    void _EnsureVisibleItems();
    // The user drags the items: position is the pixels of content above the view's top, at
    // most the content's height less the view's (E_INVALID_ARG when negative).
    result _SetScrollPosition(int position);
    // The group and item at y pixels from the view's top, or (-1, -2).
    std::pair<int, int> _GetItemIndexAt(int y);
    // A touch at a point of the view: on the fast-scroll index along its right edge, the
    // letter there goes to the fast-scroll listeners and no item is selected; elsewhere the
    // item there is selected (element -1).
    void _OnTapped(const Tizen::Graphics::Point& position) override;
    // The point of the view where a finger touches that letter of the fast-scroll index
    // (false when the view shows no index or the index has no such letter).
    bool _GetFastScrollLetterPoint(const Tizen::Base::String& letter, Tizen::Graphics::Point& at) const;

private:
    void ReleaseAll();
    void SelectItem(int groupIndex, int itemIndex, int elementId);
    // The headers and items in the view's order, as the provider counts them now.
    Sim::UiDetail::RowGroups Rows();
    int HeightOf(const std::pair<int, int>& key);  // makes the item
    IGroupedListViewItemProvider* __pProvider;
    std::vector<IGroupedListViewItemEventListener*> __listeners;
    std::vector<IFastScrollListener*> __fastScrollListeners;
    GroupedListViewStyle __style;
    bool __divider;
    bool __fastScroll;
    Tizen::Base::String __emptyText;
    Tizen::Base::String __fastScrollIndex;
    int __groupCount;
    std::vector<int> __itemCounts;
    std::pair<int, int> __top;                             // the top item drawn
    std::unique_ptr<Sim::UiDetail::ScrolledRows> __pRows;  // the scroll and the items in view
    std::map<std::pair<int, int>, ListItemBase*> __items;
};

}}}  // namespace Tizen::Ui::Controls
