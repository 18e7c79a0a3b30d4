#pragma once
// A list of groups (a header item, then the group's items) from an
// IGroupedListViewItemProvider, with an optional fast-scroll index. Items are
// created lazily as in ListView; item index -1 is a group's header. The screen
// shows a divider between items when itemDivider is set, and, with fastScroll
// set, the fast-scroll index (SetFastScrollIndex) as a column of its letters
// along the list's right edge.
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <map>
#include <utility>
#include <vector>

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

private:
    void ReleaseAll();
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
    std::pair<int, int> __top;
    std::map<std::pair<int, int>, ListItemBase*> __items;
};

}}}  // namespace Tizen::Ui::Controls
