#pragma once
// The screen on which the user picks a country or region when the device cannot
// tell it (scene "COUNTRYREGIONSCENE", form "COUNTRYREGIONFORM"). The server's
// country list ("CountryList.xml", stored by the form manager before it comes
// here) is shown as an A-Z grouped list with a fast-scroll letter index; typing
// in the search bar narrows it to a plain list of the names that hold the text.
// A choice stores the country's two-letter code in CVKAppRepository and carries
// on with the flow that led here:
//   - sign-in (any state but sign-up): back to "ACCOUNTSCENE", then JX_RM_TNC;
//   - sign-up, identity check due (not the setup wizard, Korea, not through the
//     maker's account): the identity popup (status 5);
//   - sign-up through the maker's account: the agree/cancel popup (status 7);
//   - other sign-ups: JX_RM_GET_SIGN_UP_FIELD.
// A letter holds any number of countries; a name that does not start with "A"
// to "Z" is not listed. The back key goes one scene back without a choice.
#include "CVKBaseForm.h"
#include "CVKCountryGroups.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Ui/Controls/IFastScrollListener.h>
#include <Tizen/Ui/Controls/IGroupedListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IGroupedListViewItemProvider.h>
#include <Tizen/Ui/Controls/IListViewItemEventListener.h>
#include <Tizen/Ui/Controls/IListViewItemProvider.h>
#include <Tizen/Ui/Controls/ISearchBarEventListener.h>
#include <Tizen/Ui/IKeypadEventListener.h>
#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/ITextEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Ui { namespace Controls {
class GroupedListView;
class ListView;
class SearchBar;
}}}  // namespace Tizen::Ui::Controls

class CVKCountryRegionForm : public CVKBaseForm,
                             public Tizen::Ui::ITextEventListener,
                             public Tizen::Ui::ITouchEventListener,
                             public Tizen::Ui::IKeypadEventListener,
                             public Tizen::Ui::IOrientationEventListener,
                             public Tizen::Ui::Controls::IFastScrollListener,
                             public Tizen::Ui::Scenes::ISceneEventListener,
                             public Tizen::Ui::IPropagatedKeyEventListener,
                             public Tizen::Ui::Controls::IListViewItemProvider,
                             public Tizen::Ui::Controls::ISearchBarEventListener,
                             public Tizen::Ui::Controls::IListViewItemEventListener,
                             public Tizen::Ui::Controls::IGroupedListViewItemProvider,
                             public Tizen::Ui::Controls::IGroupedListViewItemEventListener {
public:
    // The element of an item that holds the country name.
    static const int ELEMENT_ID_GROUPED_NAME = 500;
    static const int ELEMENT_ID_RESULT_NAME = 0;
    // The search bar's text outside a search.
    static const wchar_t* const SEARCH_BAR_PROMPT;  // "Click here!"

    CVKCountryRegionForm();
    ~CVKCountryRegionForm() override;

    // Header, no footer, turns with the device; true.
    bool Initialize();
    // Reads the country list and builds the search bar and the two lists. Success.
    result OnInitializing() override;
    // Releases the four lists.
    result OnTerminating() override;
    // The language check (only the header title is re-texted).
    result OnDraw() override;
    void OnActionPerformed(const Tizen::Ui::Control& source, int actionId) override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    // Search bar, text and keypad.
    void OnSearchBarModeChanged(Tizen::Ui::Controls::SearchBar& source,
                                Tizen::Ui::Controls::SearchBarMode mode) override;
    void OnTextValueChanged(const Tizen::Ui::Control& source) override;
    void OnTextValueChangeCanceled(const Tizen::Ui::Control& source) override;
    void OnKeypadWillOpen(Tizen::Ui::Control& source) override;
    void OnKeypadOpened(Tizen::Ui::Control& source) override;
    void OnKeypadClosed(Tizen::Ui::Control& source) override;
    void OnKeypadActionPerformed(Tizen::Ui::Control& source, Tizen::Ui::KeypadAction keypadAction) override;
    void OnKeypadBoundsChanged(Tizen::Ui::Control& source) override;

    // The grouped list of all countries.
    int GetGroupCount() override;
    int GetItemCount(int groupIndex) override;
    Tizen::Ui::Controls::ListItemBase* CreateGroupItem(int groupIndex, int itemWidth) override;
    bool DeleteGroupItem(int groupIndex, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;
    Tizen::Ui::Controls::ListItemBase* CreateItem(int groupIndex, int itemIndex, int itemWidth) override;
    bool DeleteItem(int groupIndex, int itemIndex, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;
    void OnGroupedListViewContextItemStateChanged(Tizen::Ui::Controls::GroupedListView& listView, int groupIndex,
                                                  int itemIndex, int elementId,
                                                  Tizen::Ui::Controls::ListContextItemStatus status) override;
    void OnGroupedListViewItemStateChanged(Tizen::Ui::Controls::GroupedListView& listView, int groupIndex,
                                           int itemIndex, int elementId,
                                           Tizen::Ui::Controls::ListItemStatus status) override;
    void OnGroupedListViewItemSwept(Tizen::Ui::Controls::GroupedListView& listView, int groupIndex, int itemIndex,
                                    Tizen::Ui::Controls::SweepDirection direction) override;
    void OnFastScrollIndexSelected(Tizen::Ui::Control& source, Tizen::Base::String& index) override;

    // The plain list of search results.
    int GetItemCount() override;
    Tizen::Ui::Controls::ListItemBase* CreateItem(int index, int itemWidth) override;
    bool DeleteItem(int index, Tizen::Ui::Controls::ListItemBase* pItem, int itemWidth) override;
    void OnListViewContextItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                           Tizen::Ui::Controls::ListContextItemStatus status) override;
    void OnListViewItemStateChanged(Tizen::Ui::Controls::ListView& listView, int index, int elementId,
                                    Tizen::Ui::Controls::ListItemStatus status) override;
    void OnListViewItemSwept(Tizen::Ui::Controls::ListView& listView, int index,
                             Tizen::Ui::Controls::SweepDirection direction) override;

    // A touch on the result list: the keypad goes.
    void OnTouchPressed(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                        const Tizen::Ui::TouchEventInfo& touchInfo) override;
    void OnTouchReleased(const Tizen::Ui::Control& source, const Tizen::Graphics::Point& currentPosition,
                         const Tizen::Ui::TouchEventInfo& touchInfo) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 157: one scene back (consumed); other keys are not consumed.
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    // ---- Inspection (tests) ----
    const CVKCountryGroups& GetGroups() const { return __groups; }

private:
    void SetGroupList();
    void UpdateSearchResult();
    void ClearSearchResults();
    // The list sizes below the search bar for the client area now.
    void LayOutLists();
    // Stores the chosen country and carries on with the flow.
    void ChooseCountry(const Tizen::Base::String& countryCode);
    void CheckLanguageChanged();
    void ControlsLanguageChange();
    void HideSearchKeypad();
    static void ReleaseList(Tizen::Base::Collection::ArrayList*& pList);

    CVKCountryGroups __groups;
    Tizen::Base::String __language;
    Tizen::Base::Collection::ArrayList* __pCodes;
    Tizen::Base::Collection::ArrayList* __pNames;
    Tizen::Base::Collection::ArrayList* __pResultNames;
    Tizen::Base::Collection::ArrayList* __pResultCodes;
    Tizen::Ui::Controls::ListView* __pResultList;
    Tizen::Ui::Controls::GroupedListView* __pGroupedList;
    Tizen::Ui::Controls::SearchBar* __pSearchBar;
};
