#pragma once
// A scrolling list of items from an IListViewItemProvider. Items are created
// lazily: only those in view when the list is drawn or dumped, any item that is
// touched and those a drag passes over. UpdateList releases every item (through
// the provider's DeleteItem; false means the view deletes it) and asks for the
// count again; the list keeps its scroll, held within the new items' end.
// The screen shows a divider between items when itemDivider is set (none under
// the last one, whose background ends the list), and, with fastScroll set, the
// fast-scroll index (SetFastScrollIndex) as a column of its letters along the
// list's right edge.
#include <Tizen/Ui/Control.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

#include <map>
#include <memory>
#include <vector>

namespace Sim { namespace UiDetail {
class ScrolledRows;
}}  // namespace Sim::UiDetail

namespace Tizen { namespace Ui { namespace Controls {

class ListItemBase;
class IListViewItemProvider;
class IListViewItemEventListener;
class IFastScrollListener;

class ListView : public Control {
public:
    ListView();
    ~ListView() override;  // deletes the items it still holds (the provider is not asked)
    result Construct(const Tizen::Graphics::Rectangle& rect, bool itemDivider = true, bool fastScroll = false);

    result SetItemProvider(IListViewItemProvider& provider);
    result SetItemProvider(IListViewItemProvider* pProvider);
    void AddListViewItemEventListener(IListViewItemEventListener& listener);
    void RemoveListViewItemEventListener(IListViewItemEventListener& listener);
    void AddFastScrollListener(IFastScrollListener& listener);
    void RemoveFastScrollListener(IFastScrollListener& listener);
    result SetFastScrollIndex(const Tizen::Base::String& text, bool useSearchIcon);
    result SetTextOfEmptyList(const Tizen::Base::String& text);
    Tizen::Base::String GetTextOfEmptyList() const;
    result UpdateList();
    result RefreshList(int index, ListRefreshType type);
    result ScrollToItem(int index);
    int GetTopDrawnItemIndex() const;
    result SetItemChecked(int index, bool check);
    bool IsItemChecked(int index) const;

    // ---- Stand-in ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    result OnDraw() override;
    int _GetItemCount();
    // The item at index, created through the provider if needed (null when none).
    ListItemBase* _GetItem(int index);
    int _GetCreatedItemCount() const { return static_cast<int>(__items.size()); }
    // A touch on the item (and element): OnListViewItemStateChanged with LIST_ITEM_STATUS_SELECTED.
    result _TapItem(int index, int elementId);
    result _SelectFastScrollIndex(const Tizen::Base::String& index);
    void _EnsureVisibleItems();
    // The user drags the items: position is the pixels of content above the view's top, at
    // most the content's height less the view's (E_INVALID_ARG when negative).
    result _SetScrollPosition(int position);
    // The item at y pixels from the view's top, or -1.
    int _GetItemIndexAt(int y);
    // A touch at a point of the view: on the fast-scroll index along its right edge, the
    // letter there goes to the fast-scroll listeners and no item is selected; elsewhere the
    // item there is selected (element -1).
    void _OnTapped(const Tizen::Graphics::Point& position) override;
    // The point of the view where a finger touches that letter of the fast-scroll index
    // (false when the view shows no index or the index has no such letter).
    bool _GetFastScrollLetterPoint(const Tizen::Base::String& letter, Tizen::Graphics::Point& at) const;

private:
    void ReleaseItem(int index);
    void SelectItem(int index, int elementId);
    int HeightOf(int index);  // makes the item
    IListViewItemProvider* __pProvider;
    std::vector<IListViewItemEventListener*> __listeners;
    std::vector<IFastScrollListener*> __fastScrollListeners;
    Tizen::Base::String __emptyText;
    Tizen::Base::String __fastScrollIndex;
    bool __divider;
    bool __fastScroll;
    int __count;
    std::unique_ptr<Sim::UiDetail::ScrolledRows> __pRows;  // the scroll and the items in view
    std::map<int, ListItemBase*> __items;
    std::map<int, bool> __checked;
};

}}}  // namespace Tizen::Ui::Controls
