/*
 * Builds the country/region picking screen. The server's country list is read into two parallel
 * String lists, and CVKCountryGroups sorts it into letter groups. The form is the item provider
 * for two list controls: a grouped A–Z list with a fast-scroll index, and a plain result list
 * inside the search bar's content area. Typing refills the result lists through
 * CVKCountryGroups::Search and switches which list is shown. A tap on either list maps the stored
 * code through GetMccToCountryCode and hands it to ChooseCountry, which stores it and moves the
 * flow on. Control pointers are set only after their hand-over succeeds, so every handler checks
 * them for null.
 */
#include "CVKCountryRegionForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Ui/Controls/CustomItem.h>
#include <Tizen/Ui/Controls/GroupItem.h>
#include <Tizen/Ui/Controls/GroupedListView.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/ListView.h>
#include <Tizen/Ui/Controls/SearchBar.h>
#include <Tizen/Ui/KeyEventInfo.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>

using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IList;

// The prompt is real text, not a hint. OnSearchBarModeChanged clears it on every mode change and
// puts it back only when leaving input mode.
const wchar_t* const CVKCountryRegionForm::SEARCH_BAR_PROMPT = L"Click here!";

namespace {

const wchar_t* const kConnectingId = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;
const wchar_t* const kCountryListFile = L"CountryList.xml";

// Returns a new empty list, or nullptr after logging. With SingleObjectDeleter, RemoveAll(true)
// deletes the String items; 10 is only the starting capacity.
ArrayList* NewStringListN() {
    ArrayList* pList = new (std::nothrow) ArrayList(Tizen::Base::Collection::SingleObjectDeleter);
    // Deleting a null pointer does nothing, so this one branch covers both an allocation failure
    // and a Construct failure.
    if (pList == nullptr || IsFailed(pList->Construct(10))) {
        delete pList;
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    return pList;
}

// Gives an empty String for a null list, or when GetAt yields no String at that index, so callers
// never need a null check.
String TextAt(const ArrayList* pList, int index) {
    if (pList == nullptr) {
        return String();
    }
    const String* pText = dynamic_cast<const String*>(pList->GetAt(index));
    return pText != nullptr ? *pText : String();
}

// A list item of the given size with the name as its one rich-text element.
CustomItem* NewNameItemN(const String& name, const Dimension& size, const Rectangle& textArea, int elementId) {
    // If Construct fails, the unique_ptr deletes the item. On success, release() passes ownership
    // to the caller, and through it to the list view.
    std::unique_ptr<CustomItem> pItem(new (std::nothrow) CustomItem());
    if (!pItem || IsFailed(pItem->Construct(size, LIST_ANNEX_STYLE_NORMAL))) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    EnrichedText text;
    TextElement element;
    // If the area is empty or any text step fails, the item is still returned, only without a name
    // element. For example, an itemWidth no larger than JX_COUNTRY_REGION_CREATE_ITEM_W gives a
    // width of 0 or less.
    if (textArea.width > 0 && textArea.height > 0 &&
        !IsFailed(text.Construct(Dimension(textArea.width, textArea.height))) && !IsFailed(element.Construct(name)) &&
        !IsFailed(text.Add(element))) {
        text.SetTextWrapStyle(TEXT_WRAP_NONE);
        text.SetTextAbbreviationEnabled(true);
        text.Refresh();
        pItem->AddElement(textArea, elementId, text);
        // The stack element is detached before text and element leave scope. With true, the
        // EnrichedText would delete a stack object.
        text.RemoveAll(false);  // the element is this function's
    }
    return pItem.release();
}

}  // namespace

// All pointers start null, so the destructor and every handler can run even if OnInitializing
// never ran or stopped part way.
CVKCountryRegionForm::CVKCountryRegionForm()
    : __pCodes(nullptr),
      __pNames(nullptr),
      __pResultNames(nullptr),
      __pResultCodes(nullptr),
      __pResultList(nullptr),
      __pGroupedList(nullptr),
      __pSearchBar(nullptr) {
    VK_LOG_ENTRY();
}

// Releases the same four lists as OnTerminating. ReleaseList nulls each pointer, so after
// OnTerminating these calls do nothing. The controls were handed over by AddControl and SetContent
// and are not deleted here.
CVKCountryRegionForm::~CVKCountryRegionForm() {
    VK_LOG_ENTRY();
    ReleaseList(__pCodes);
    ReleaseList(__pNames);
    ReleaseList(__pResultNames);
    ReleaseList(__pResultCodes);
}

// RemoveAll(true) deletes the String items before the list itself is deleted. The pointer is taken
// by reference, so the member is nulled and a repeat call does nothing.
void CVKCountryRegionForm::ReleaseList(ArrayList*& pList) {
    if (pList != nullptr) {
        pList->RemoveAll(true);
        delete pList;
        pList = nullptr;
    }
}

// Must come before the form is shown, because Construct creates the header that OnInitializing
// titles. Registering itself routes orientation changes and propagated key events to this form.
// Returns false only when Construct fails.
bool CVKCountryRegionForm::Initialize() {
    VK_LOG_ENTRY();
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    SetOrientation(ORIENTATION_AUTOMATIC);
    return true;
}

// Order matters here. The country lists are read before SetGroupList, and the grouped list has its
// provider and groups before UpdateList asks for items. A failed control creation logs and still
// returns E_SUCCESS, which leaves the later controls unbuilt and their members null.
result CVKCountryRegionForm::OnInitializing() {
    VK_LOG_ENTRY();
    // 1. The server's list, in file order (a record missing its name or code is not in it).
    __pNames = NewStringListN();
    __pCodes = NewStringListN();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil != nullptr && __pNames != nullptr && __pCodes != nullptr) {
        int count = 0;
        // A failed read is only logged; the groups are then built from whatever the lists hold.
        if (IsFailed(pUtil->ParsingCountryData(kCountryListFile, count, __pNames, __pCodes))) {
            AppLogException("[VKApp][VKCRF] the country list cannot be read");
        }
    }

    // 2. Header and the client area.
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_COUNTRY_OR_REGION));
    }
    CVKBaseForm::OnInitializing();
    const Rectangle client = GetClientAreaBounds();
    const int searchHeight = CJXSizeRepository::JX_COUNTRY_REGION_SEARCH_H;
    // Both lists fill the space under the search bar. For example, a client height of 1200 and a
    // search height of 100 give 1100.
    const int listHeight = client.height - searchHeight;

    // 3. The search bar.
    std::unique_ptr<SearchBar> pSearchBar(new (std::nothrow) SearchBar());
    if (!pSearchBar ||
        IsFailed(pSearchBar->Construct(Rectangle(0, 0, client.width, searchHeight), true, KEYPAD_ACTION_SEARCH))) {
        AppLogException("[VKApp] Failed: null");
        return E_SUCCESS;
    }
    pSearchBar->SetName(L"CountrySearchBar");
    pSearchBar->SetText(SEARCH_BAR_PROMPT);
    pSearchBar->AddSearchBarEventListener(*this);
    pSearchBar->AddTextEventListener(*this);
    pSearchBar->AddKeypadEventListener(*this);
    pSearchBar->SetLowerCaseModeEnabled(true);
    pSearchBar->SetContentAreaSize(Dimension(client.width, listHeight));
    // Stays hidden until the text is non-empty; UpdateSearchResult toggles it.
    pSearchBar->SetContentAreaVisible(false);

    // 4. The grouped list of every country, with the fast-scroll letters.
    std::unique_ptr<GroupedListView> pGroupedList(new (std::nothrow) GroupedListView());
    if (!pGroupedList || IsFailed(pGroupedList->Construct(Rectangle(0, searchHeight, client.width, listHeight),
                                                          GROUPED_LIST_VIEW_STYLE_INDEXED, true, true))) {
        AppLogException("[VKApp] Failed: null");
        return E_SUCCESS;
    }
    pGroupedList->SetName(L"CountryList");
    pGroupedList->SetItemProvider(*this);
    pGroupedList->AddGroupedListViewItemEventListener(*this);
    // The 26 letters match GROUP_COUNT. OnFastScrollIndexSelected maps a chosen letter back to its
    // group by comparing it with GetLetter.
    pGroupedList->SetFastScrollIndex(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false);
    pGroupedList->AddFastScrollListener(*this);
    SetGroupList();

    // 5. The result list, shown in the search bar's content area.
    std::unique_ptr<ListView> pResultList(new (std::nothrow) ListView());
    // Placed at 0,0 because it sits inside the search bar's content area, not on the form.
    if (!pResultList || IsFailed(pResultList->Construct(Rectangle(0, 0, client.width, listHeight), true, false))) {
        AppLogException("[VKApp] Failed: null");
        return E_SUCCESS;
    }
    pResultList->SetName(L"SearchResultList");
    pResultList->SetItemProvider(*this);
    pResultList->AddListViewItemEventListener(*this);
    pResultList->SetTextOfEmptyList(L"No search result");
    // Registers for touch so that a press on the results hides the keypad (OnTouchPressed).
    pResultList->AddTouchEventListener(*this);
    pResultList->SetShowState(false);

    // 6. The result lists; the grouped list, then the search bar, join the form.
    __pResultNames = NewStringListN();
    __pResultCodes = NewStringListN();
    // The pointer is kept before release() because the search bar owns the list from here on. It
    // is nulled again when SetContent fails, so handlers skip it.
    __pResultList = pResultList.get();
    if (IsFailed(pSearchBar->SetContent(pResultList.release()))) {
        __pResultList = nullptr;
        AppLogException("[VKApp][VKCRF] the result list cannot be shown");
    }
    // Each member is set only after AddControl succeeds. On a failure, the unique_ptr deletes the
    // control at return and the member stays null.
    if (!IsFailed(AddControl(pGroupedList.get()))) {
        __pGroupedList = pGroupedList.release();
    }
    if (!IsFailed(AddControl(pSearchBar.get()))) {
        __pSearchBar = pSearchBar.release();
    }
    if (__pGroupedList != nullptr) {
        // Pulls the first items through GetGroupCount, GetItemCount and CreateItem, which need
        // __groups already built.
        __pGroupedList->UpdateList();
    }
    return E_SUCCESS;
}

// The destructor later finds these pointers null and releases nothing twice.
result CVKCountryRegionForm::OnTerminating() {
    VK_LOG_ENTRY();
    ReleaseList(__pCodes);
    ReleaseList(__pNames);
    ReleaseList(__pResultNames);
    ReleaseList(__pResultCodes);
    return E_SUCCESS;
}

void CVKCountryRegionForm::SetGroupList() {
    VK_LOG_ENTRY();
    // Name i pairs with code i. The grouped list reads only __groups, so it needs UpdateList to
    // show a rebuild.
    __groups.Build(__pNames, __pCodes);
}

// Empties both lists together so that index i in the names still pairs with index i in the codes.
// The items are deleted through the lists' deleter.
void CVKCountryRegionForm::ClearSearchResults() {
    if (__pResultNames != nullptr) {
        __pResultNames->RemoveAll(true);
    }
    if (__pResultCodes != nullptr) {
        __pResultCodes->RemoveAll(true);
    }
}

// Runs on each text change and does nothing until all three controls exist. Empty text brings the
// grouped list back and empties and hides the results. Other text refills the results, so "an"
// lists every name holding "an" in any case, in group order and then list order.
void CVKCountryRegionForm::UpdateSearchResult() {
    VK_LOG_ENTRY();
    if (__pSearchBar == nullptr || __pGroupedList == nullptr || __pResultList == nullptr) {
        return;
    }
    const String text = __pSearchBar->GetText();
    if (text.IsEmpty()) {
        __pSearchBar->SetContentAreaVisible(false);
        __pGroupedList->SetShowState(true);
        ClearSearchResults();
        __pResultList->SetShowState(false);
        __pResultList->UpdateList();
        __pSearchBar->SetText(L"");
    } else {
        __pSearchBar->SetContentAreaVisible(true);
        __pGroupedList->SetShowState(false);
        // Search only appends, so the old results must go first.
        ClearSearchResults();
        if (__pResultNames != nullptr && __pResultCodes != nullptr) {
            __groups.Search(text, *__pResultNames, *__pResultCodes);
        }
        __pResultList->UpdateList();
        // A new search shows its results from the first (a list keeps its scroll otherwise).
        __pResultList->ScrollToItem(0);
        __pResultList->SetShowState(true);
    }
    Invalidate(true);
}

void CVKCountryRegionForm::OnTextValueChanged(const Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    UpdateSearchResult();
}

void CVKCountryRegionForm::OnTextValueChangeCanceled(const Control& source) { (void)source; }

// Every mode change clears the text. Entering input mode sizes the content area and both lists.
// Leaving it drops the results, shows the grouped list and restores the prompt. Either way the
// grouped list returns to its first group, since item index -1 targets the group header.
void CVKCountryRegionForm::OnSearchBarModeChanged(SearchBar& source, SearchBarMode mode) {
    VK_LOG_ENTRY();
    source.SetText(L"");
    SetActionBarsVisible(FORM_ACTION_BAR_FOOTER, true);
    const Rectangle client = GetClientAreaBounds();
    const Dimension listSize(client.width, client.height - CJXSizeRepository::JX_COUNTRY_REGION_SEARCH_H);
    if (mode == SEARCH_BAR_MODE_INPUT) {
        source.SetContentAreaSize(listSize);
        if (__pResultList != nullptr) {
            __pResultList->SetSize(listSize);
        }
        if (__pGroupedList != nullptr) {
            __pGroupedList->SetSize(listSize);
        }
    } else {
        ClearSearchResults();
        if (__pResultList != nullptr) {
            __pResultList->UpdateList();
            __pResultList->SetShowState(false);
        }
        if (__pGroupedList != nullptr) {
            __pGroupedList->SetShowState(true);
            __pGroupedList->SetSize(listSize);
        }
        source.SetText(SEARCH_BAR_PROMPT);
    }
    if (__pGroupedList != nullptr) {
        __pGroupedList->ScrollToItem(0, -1);
    }
    Invalidate(true);
}

// Shared by the keypad's action key and a press on the result list.
void CVKCountryRegionForm::HideSearchKeypad() {
    if (__pSearchBar != nullptr) {
        __pSearchBar->HideKeypad();
    }
    Invalidate(true);
}

void CVKCountryRegionForm::OnKeypadActionPerformed(Control& source, KeypadAction keypadAction) {
    VK_LOG_ENTRY();
    (void)source;
    (void)keypadAction;
    HideSearchKeypad();
}

void CVKCountryRegionForm::OnKeypadWillOpen(Control& source) { (void)source; }

void CVKCountryRegionForm::OnKeypadOpened(Control& source) { (void)source; }

void CVKCountryRegionForm::OnKeypadClosed(Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    LayOutLists();
}

void CVKCountryRegionForm::OnKeypadBoundsChanged(Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    LayOutLists();
}

// Recomputes the size used in OnInitializing from the current client area. After a rotation, for
// instance, all three take the new width.
void CVKCountryRegionForm::LayOutLists() {
    const Rectangle client = GetClientAreaBounds();
    const Dimension listSize(client.width, client.height - CJXSizeRepository::JX_COUNTRY_REGION_SEARCH_H);
    if (__pSearchBar != nullptr) {
        __pSearchBar->SetContentAreaSize(listSize);
    }
    if (__pGroupedList != nullptr) {
        __pGroupedList->SetSize(listSize);
    }
    if (__pResultList != nullptr) {
        __pResultList->SetSize(listSize);
    }
    Invalidate(true);
}

void CVKCountryRegionForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // The base handler runs first. The search bar then takes the new client width before the lists
    // are laid out under it.
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pSearchBar != nullptr) {
        __pSearchBar->SetSize(GetClientAreaBounds().width, CJXSizeRepository::JX_COUNTRY_REGION_SEARCH_H);
    }
    LayOutLists();
}

// Always 26, even for letters with no country; those groups report 0 items.
int CVKCountryRegionForm::GetGroupCount() { return CVKCountryGroups::GROUP_COUNT; }

int CVKCountryRegionForm::GetItemCount(int groupIndex) { return __groups.GetCount(groupIndex); }

// The group header shows only its letter and takes the width the list passes in.
ListItemBase* CVKCountryRegionForm::CreateGroupItem(int groupIndex, int itemWidth) {
    std::unique_ptr<GroupItem> pItem(new (std::nothrow) GroupItem());
    if (!pItem || IsFailed(pItem->Construct(
                      Dimension(itemWidth, CJXSizeRepository::JX_COUNTRY_REGION_CREATE_GROUP_ITEM_HEIGHT)))) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    pItem->SetElement(CVKCountryGroups::GetLetter(groupIndex));
    return pItem.release();
}

// Returning true tells the list that the provider deleted the item it created.
bool CVKCountryRegionForm::DeleteGroupItem(int groupIndex, ListItemBase* pItem, int itemWidth) {
    (void)groupIndex;
    (void)itemWidth;
    delete pItem;
    return true;
}

ListItemBase* CVKCountryRegionForm::CreateItem(int groupIndex, int itemIndex, int itemWidth) {
    // The text width is itemWidth minus JX_COUNTRY_REGION_CREATE_ITEM_W, so it follows the list
    // width. An index outside the group yields an item with an empty name.
    return NewNameItemN(__groups.GetName(groupIndex, itemIndex),
                        Dimension(itemWidth, CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_HEIGHT),
                        Rectangle(CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_X,
                                  CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_Y,
                                  itemWidth - CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_W,
                                  CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_H),
                        ELEMENT_ID_GROUPED_NAME);
}

bool CVKCountryRegionForm::DeleteItem(int groupIndex, int itemIndex, ListItemBase* pItem, int itemWidth) {
    (void)groupIndex;
    (void)itemIndex;
    (void)itemWidth;
    delete pItem;
    return true;
}

// The result codes always hold the same count, because both lists are cleared and filled together.
int CVKCountryRegionForm::GetItemCount() { return __pResultNames != nullptr ? __pResultNames->GetCount() : 0; }

ListItemBase* CVKCountryRegionForm::CreateItem(int index, int itemWidth) {
    // Unlike the grouped list, the text area here has a fixed width that does not follow
    // itemWidth.
    return NewNameItemN(TextAt(__pResultNames, index),
                        Dimension(itemWidth, CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_HEIGHT),
                        Rectangle(CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_X,
                                  CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_Y,
                                  CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_W,
                                  CJXSizeRepository::JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_H),
                        ELEMENT_ID_RESULT_NAME);
}

bool CVKCountryRegionForm::DeleteItem(int index, ListItemBase* pItem, int itemWidth) {
    (void)index;
    (void)itemWidth;
    delete pItem;
    return true;
}

// Equals with true is a case-sensitive compare. Only the matching group's header is scrolled to; a
// letter that matches no group leaves the scroll unchanged.
void CVKCountryRegionForm::OnFastScrollIndexSelected(Control& source, String& index) {
    VK_LOG_ENTRY();
    (void)source;
    if (__pGroupedList == nullptr) {
        return;
    }
    for (int group = 0; group < CVKCountryGroups::GROUP_COUNT; ++group) {
        if (CVKCountryGroups::GetLetter(group).Equals(index, true)) {
            __pGroupedList->ScrollToItem(group, -1);
        }
    }
    __pGroupedList->Invalidate(true);
}

void CVKCountryRegionForm::OnGroupedListViewItemStateChanged(GroupedListView& listView, int groupIndex, int itemIndex,
                                                             int elementId, ListItemStatus status) {
    VK_LOG_ENTRY();
    (void)listView;
    (void)elementId;
    (void)status;
    // Rejects the header tap (item index -1) and any index past the group's count.
    if (itemIndex < 0 || itemIndex >= __groups.GetCount(groupIndex)) {
        return;  // a group header
    }
    if (__pSearchBar != nullptr) {
        __pSearchBar->SetText(__groups.GetName(groupIndex, itemIndex));
    }
    Invalidate(true);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // The code is mapped through GetMccToCountryCode; without the util it becomes empty and is
    // still passed on.
    const String countryCode =
        pUtil != nullptr ? pUtil->GetMccToCountryCode(__groups.GetCode(groupIndex, itemIndex)) : String();
    StartWaitingPopup(kConnectingId);
    ChooseCountry(countryCode);
}

void CVKCountryRegionForm::OnListViewItemStateChanged(ListView& listView, int index, int elementId,
                                                      ListItemStatus status) {
    VK_LOG_ENTRY();
    (void)listView;
    (void)elementId;
    (void)status;
    // GetItemCount() here is the result list's count, and codes share that indexing.
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    const String code = TextAt(__pResultCodes, index);
    if (__pSearchBar != nullptr) {
        __pSearchBar->SetText(TextAt(__pResultNames, index));
    }
    AppLog("[VKApp][VKCRF] %ls", code.GetPointer());
    StartWaitingPopup(kConnectingId);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    ChooseCountry(pUtil != nullptr ? pUtil->GetMccToCountryCode(code) : String());
}

// Stores the code first, so every branch below sees it. The branches are checked in order: any
// state but sign-up, then the "kr" check, then IsSignupWithJX, then the plain sign-up request.
void CVKCountryRegionForm::ChooseCountry(const String& countryCode) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pRepository == nullptr || pAppControl == nullptr || pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    pRepository->SetSelectedCountryCode(countryCode);

    if (pAppControl->GetState() != APP_CONTROL_STATE_SIGN_UP) {
        // Back to sign-in; this scene goes with the move, so nothing of the form is
        // touched after it.
        SceneManager* pSceneManager = SceneManager::GetInstance();
        if (pSceneManager != nullptr) {
            const result r = pSceneManager->GoBackward(BackwardSceneTransition(
                ID_SCENE_SIGN_IN_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE, SCENE_DESTROY_OPTION_DESTROY));
            if (IsFailed(r)) {
                AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            }
        }
        // Sent even when GoBackward failed or there is no SceneManager.
        pFormManager->SendUserEvent(JX_RM_TNC, nullptr);
        return;
    }
    // For example, code "kr" outside the setup wizard and without IsSignupWithJX opens the error
    // popup with EJX_ERROR_STATUS_GO_NAME_VALIDATION. With IsSignupWithJX the case falls through
    // to the agree/cancel popup.
    if (pRepository->GetServiceCategory() != SERVICE_CATEGORY_SETUP_WIZARD && countryCode == L"kr" &&
        !pRepository->IsSignupWithJX()) {
        AppLog("[VKApp][VKCRF] DoCheckList() NCheck");
        pFormManager->StartErrorInfoPopUP(TextId::IDS_QELMAC_BODY_VARNEK,
                                          TextId::IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES,
                                          EJX_ERROR_STATUS_GO_NAME_VALIDATION, L"", false);
        return;
    }
    if (pRepository->IsSignupWithJX()) {
        pFormManager->StartAgreeCancelPopUP(TextId::IDS_QELMAC_BODY_YOU_CAN_SIGN_IN_WITH_YOUR_DRAVIK_ACCOUNT_MSG,
                                            TextId::IDS_QELMAC_BODY_VARNEK, EJX_ERROR_STATUS_JX_USER_INFO);
        return;
    }
    // The remaining sign-up case asks for the sign-up fields behind a connecting popup.
    StartWaitingPopup(kConnectingId);
    pFormManager->SendUserEvent(JX_RM_GET_SIGN_UP_FIELD, nullptr);
}

void CVKCountryRegionForm::OnGroupedListViewContextItemStateChanged(GroupedListView&, int, int, int,
                                                                    ListContextItemStatus) {}

void CVKCountryRegionForm::OnGroupedListViewItemSwept(GroupedListView&, int, int, SweepDirection) {}

void CVKCountryRegionForm::OnListViewContextItemStateChanged(ListView&, int, int, ListContextItemStatus) {}

void CVKCountryRegionForm::OnListViewItemSwept(ListView&, int, SweepDirection) { VK_LOG_ENTRY(); }

void CVKCountryRegionForm::OnTouchPressed(const Control& source, const Point& currentPosition,
                                          const TouchEventInfo& touchInfo) {
    (void)source;
    (void)currentPosition;
    (void)touchInfo;
    HideSearchKeypad();
}

void CVKCountryRegionForm::OnTouchReleased(const Control&, const Point&, const TouchEventInfo&) {}

// Each draw checks the display language; on a change, only the header title is set again.
result CVKCountryRegionForm::OnDraw() {
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKCountryRegionForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__language, 1)) {
        ControlsLanguageChange();
    }
}

void CVKCountryRegionForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_ACHEADER2_COUNTRY_OR_REGION));
    }
}

void CVKCountryRegionForm::OnActionPerformed(const Control& source, int actionId) {
    VK_LOG_ENTRY();
    (void)source;
    (void)actionId;
}

void CVKCountryRegionForm::OnSceneActivatedN(const SceneId& previousSceneId, const SceneId& currentSceneId,
                                             IList* pArgs) {
    VK_LOG_ENTRY();
    (void)previousSceneId;
    (void)currentSceneId;
    // Takes ownership of pArgs so that it is deleted on return; a null pArgs deletes nothing.
    std::unique_ptr<IList> pOwned(pArgs);
}

void CVKCountryRegionForm::OnSceneDeactivated(const SceneId& currentSceneId, const SceneId& nextSceneId) {
    VK_LOG_ENTRY();
    (void)currentSceneId;
    (void)nextSceneId;
}

bool CVKCountryRegionForm::OnKeyPressed(Control&, const KeyEventInfo&) { return false; }

bool CVKCountryRegionForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    (void)source;
    // Only KEY_BACK is consumed. It goes one scene back with the default transition and chooses no
    // country; other keys return false and pass on.
    if (keyEventInfo.GetKeyCode() != KEY_BACK) {
        return false;
    }
    VK_LOG_ENTRY();
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager != nullptr) {
        pSceneManager->GoBackward(BackwardSceneTransition());
    }
    return true;
}

bool CVKCountryRegionForm::OnPreviewKeyPressed(Control&, const KeyEventInfo&) { return false; }

bool CVKCountryRegionForm::OnPreviewKeyReleased(Control&, const KeyEventInfo&) { return false; }

bool CVKCountryRegionForm::TranslateKeyEventInfo(Control&, KeyEventInfo&) { return false; }
