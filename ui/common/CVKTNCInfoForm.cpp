/*
 * Shows a grouped list of legal-document rows and turns a tapped row into a request to the form
 * flow. OnInitializing decides once, from the country code, whether the Korean four-row layout
 * applies, loads the six row backgrounds into __pBitmaps and builds the ListView. The ListView
 * then calls GetItemCount, CreateItem and DeleteItem on this form as its item provider. CreateItem
 * picks the row table for the layout, and CreateRow builds each row with its text and the
 * background for its place in the group. A tap shows the waiting popup and sends that row's
 * request id, and a display-language change seen in OnDraw rebuilds the rows and resizes the list.
 */
#include "CVKTNCInfoForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CommonFormConstants.h"
#include "EJXRequestMethodType.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/CustomItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/ListView.h>

#include <algorithm>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Rectangle;

namespace {

// Place of a row in its group; CreateRow uses it as the index of the normal background and 3 plus
// it as the index of the pressed one.
enum RowPosition { ROW_TOP = 0, ROW_CENTER = 1, ROW_BOTTOM = 2 };

// Normal backgrounds for top, centre and bottom, then the pressed ones in the same order, so slot
// position and slot 3 + position always pair up.
const wchar_t* const kBitmapNames[6] = {
    L"00_list_group_bg_top_ef.#.png", L"00_list_group_bg_center_ef.#.png", L"00_list_group_bg_bottom_ef.#.png",
    L"00_list_group_bg_top.#.png",    L"00_list_group_bg_center.#.png",    L"00_list_group_bg_bottom.#.png",
};

// Text ids are resolved with CJXUtil::GetLocalLanguage each time a row is created, so a rebuilt
// list picks up a new display language.
const wchar_t* const kTermsId = TextId::IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2;
const wchar_t* const kSpecialTermsId = TextId::IDS_QELMAC_BODY_SPECIAL_TERMS;
const wchar_t* const kPrivacyId = TextId::IDS_QELMAC_BODY_PRIVACY_POLICY;
const wchar_t* const kPersonalId = TextId::IDS_QELMAC_BODY_CONSENT_TO_THE_COLLECTION_AND_USE_OF_PERSONAL_INFORMATION;

}  // namespace

// __pBitmaps{} starts all six slots null, so GetBitmap and the destructor can delete them before
// anything has been loaded.
CVKTNCInfoForm::CVKTNCInfoForm() : __korean(false), __pMainList(nullptr), __pBitmaps{} { VK_LOG_ENTRY(); }

CVKTNCInfoForm::~CVKTNCInfoForm() {
    VK_LOG_ENTRY();
    // OnTerminating may already have freed and nulled these slots; deleting null does nothing, so
    // the two passes together never free a bitmap twice.
    for (Bitmap*& pBitmap : __pBitmaps) {
        delete pBitmap;
        pBitmap = nullptr;
    }
}

bool CVKTNCInfoForm::Initialize() {
    VK_LOG_ENTRY();
    // The form registers itself for its own back, orientation and propagated key events;
    // OnOrientationChanged and OnKeyReleased below depend on these registrations.
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetFormBackEventListener(this);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKTNCInfoForm::OnInitializing() {
    AppLog("[VKApp][VKTIF]OnInitializing");
    CreateHeader(TITLE_STYLE_ICON, TextId::IDS_QELMAC_BODY_VARNEK, true);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // A missing CJXUtil instance counts as not Korean, and only the code "kr" selects the four-row
    // layout; the choice holds for the form's whole life.
    __korean = pUtil != nullptr && pUtil->GetMccToISO3166_1() == L"kr";
    AppLog("[VKApp][VKTIF]OnInitializing IS_KOR_TERMS %d", __korean ? 1 : 0);
    // CreateRow reads __pBitmaps, so the backgrounds are loaded before the list that asks for rows
    // is built.
    GetBitmap();
    CreateMainList();
    return E_SUCCESS;
}

void CVKTNCInfoForm::GetBitmap() {
    for (int i = 0; i < 6; ++i) {
        // Deleting the old slot first keeps a repeated call from leaking; a failed load leaves
        // that slot null.
        delete __pBitmaps[i];
        __pBitmaps[i] = LoadBitmapN(kBitmapNames[i]);
    }
}

result CVKTNCInfoForm::CreateMainList() {
    VK_LOG_ENTRY();
    __pMainList = new (std::nothrow) ListView();
    if (__pMainList == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The list starts at the top margin with the default width and a height capped by
    // MainListHeight; OnOrientationChanged later recomputes the width from the client area.
    result r = __pMainList->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                                                CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN,
                                                CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_W, MainListHeight()),
                                      false, false);
    if (!IsFailed(r)) {
        __pMainList->SetName(L"MainList");
        __pMainList->SetItemProvider(*this);
        __pMainList->AddListViewItemEventListener(*this);
        r = AddControl(__pMainList);
    }
    // One failure path covers both Construct and AddControl; the list is freed here only when it
    // never joined the form, and nulling __pMainList makes later resizing and UpdateList skip it.
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pMainList;
        __pMainList = nullptr;
    }
    return r;
}

// Must match the row tables: indexes 0 to 3 in the Korean layout, 0 to 2 otherwise.
int CVKTNCInfoForm::GetItemCount() { return __korean ? 4 : 3; }

ListItemBase* CVKTNCInfoForm::CreateItem(int index, int /*itemWidth*/) {
    AppLog("[VKApp][VKTIF] CreateItem item(%d)", index);
    return __korean ? CreateKoreaTermsItem(index) : CreateTermsItem(index);
}

// Non-Korean layout: the privacy policy closes the group, so it takes the bottom background.
ListItemBase* CVKTNCInfoForm::CreateTermsItem(int index) {
    switch (index) {
        case 0: return CreateRow(kTermsId, ROW_TOP);
        case 1: return CreateRow(kSpecialTermsId, ROW_CENTER);
        case 2: return CreateRow(kPrivacyId, ROW_BOTTOM);
        // An index past the table gives a blank item rather than null, so the list view always
        // gets an item back.
        default: return CreateRow(nullptr, ROW_CENTER);
    }
}

// Korean layout: the privacy policy moves to the centre and the personal-information consent
// becomes the bottom row.
ListItemBase* CVKTNCInfoForm::CreateKoreaTermsItem(int index) {
    switch (index) {
        case INDEX_KOR_TERMS_AND_CONDITIONS:
            AppLog("[VKApp][VKTIF]CreateKoreaTermsItem INDEX_KOR_TERMS_AND_CONDITIONS");
            return CreateRow(kTermsId, ROW_TOP);
        case INDEX_KOR_SPECIAIL_TERMS:
            AppLog(" [VKApp][VKTIF] CreateKoreaTermsItem INDEX_KOR_SPECIAIL_TERMS");
            return CreateRow(kSpecialTermsId, ROW_CENTER);
        case INDEX_KOR_PRIVACY_POLICY:
            AppLog("[VKApp][VKTIF] CreateKoreaTermsItem INDEX_KOR_PRIVACY_POLICY");
            return CreateRow(kPrivacyId, ROW_CENTER);
        case INDEX_KOR_INDEX_PERSONAL_TERMS:
            AppLog("[VKApp][VKTIF] CreateKoreaTermsItem INDEX_KOR_INDEX_PERSONAL_TERMS");
            return CreateRow(kPersonalId, ROW_BOTTOM);
        default: return CreateRow(nullptr, ROW_CENTER);
    }
}

ListItemBase* CVKTNCInfoForm::CreateRow(const wchar_t* pTextId, int position) {
    CustomItem* pItem = new (std::nothrow) CustomItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    pItem->Construct(
        Dimension(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_W, CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H),
        LIST_ANNEX_STYLE_NORMAL);
    if (pTextId == nullptr) {
        return pItem;  // outside the table: an empty item
    }
    // The text element spans from LIST_X to the client width less ITEM_W, so its width follows the
    // orientation in effect when the row is built.
    const int clientWidth = GetClientAreaBounds().width;
    pItem->AddElement(Rectangle(CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_X,
                                CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_Y,
                                clientWidth - CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_ITEM_W -
                                    CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_X,
                                CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_H),
                      ELEMENT_ID_TEXT, CJXUtil::GetLocalLanguage(pTextId), true);
    // position must be 0 to 2; the pressed background sits three slots later, e.g. ROW_BOTTOM uses
    // slot 2 normally and slot 5 when pressed.
    pItem->SetBackgroundBitmap(LIST_ITEM_DRAWING_STATUS_NORMAL, __pBitmaps[position]);
    pItem->SetBackgroundBitmap(LIST_ITEM_DRAWING_STATUS_PRESSED, __pBitmaps[3 + position]);
    pItem->SetBackgroundColor(Color(0x00000001, true), LIST_ITEM_DRAWING_STATUS_PRESSED);
    return pItem;
}

bool CVKTNCInfoForm::DeleteItem(int /*index*/, ListItemBase* pItem, int /*itemWidth*/) {
    // The list view hands back each item CreateItem allocated; this form frees it, and true
    // reports the item as gone.
    delete pItem;
    return true;
}

void CVKTNCInfoForm::OnListViewItemStateChanged(ListView& /*listView*/, int index, int /*elementId*/,
                                                ListItemStatus /*status*/) {
    VK_LOG_ENTRY();
    // -1 means the tapped index has no document, e.g. index 3 outside the Korean layout; such a
    // tap shows no popup and sends nothing.
    int requestId = -1;
    // These indexes serve both layouts because their first three rows are the same documents in
    // the same order.
    switch (index) {
        case 0:
            AppLog("[VKApp][VKTIF] JX_RM_TNC_GET_TAC");
            requestId = JX_RM_TNC_GET_TAC;
            break;
        case 1:
            AppLog("[VKApp][VKTIF] JX_RM_GET_SPECIAL_TERMS_LIST");
            requestId = JX_RM_GET_SPECIAL_TERMS_LIST;
            break;
        case 2:
            AppLog("[VKApp][VKTIF] _D_GROUP_INDEX_POLICY");
            requestId = JX_RM_TNC_GET_PRIVACY_POLICY;
            break;
        case 3:
            if (__korean) {
                AppLog("[VKApp][VKTIF] JX_RM_TNC_GET_PERSONAL_INFO");
                requestId = JX_RM_TNC_GET_PERSONAL_INFO;
            }
            break;
        default: break;
    }
    if (requestId < 0) {
        return;
    }
    // The busy popup is shown first, and only then is the row's request id sent to the form flow,
    // with no payload.
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    if (IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow()) {
        pFormManager->SendUserEvent(requestId, nullptr);
    }
}

void CVKTNCInfoForm::OnListViewContextItemStateChanged(ListView& /*listView*/, int /*index*/, int /*elementId*/,
                                                       ListContextItemStatus /*state*/) {}

void CVKTNCInfoForm::OnListViewItemSwept(ListView& /*listView*/, int /*index*/, SweepDirection /*direction*/) {}

void CVKTNCInfoForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pMainList != nullptr) {
        // The width is the client width less the left offset on both sides, which keeps the list
        // centred after a turn; the height is recomputed against the new client height.
        __pMainList->SetSize(GetClientAreaBounds().width - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                             MainListHeight());
    }
}

// The list's height, no taller than the client area under the list's top margin (the rows scroll
// within it).
int CVKTNCInfoForm::MainListHeight() const {
    // e.g. with a default height of 600, a client height of 500 and a top margin of 20, the list
    // is 480 tall.
    return std::min(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H,
                    GetClientAreaBounds().height - CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN);
}

result CVKTNCInfoForm::OnDraw() {
    AppLog("[VKApp][VKTIF] OnDraw");
    // Checked on every draw, so a language change made elsewhere is applied the next time this
    // form is drawn.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKTNCInfoForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__lastLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKTNCInfoForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    }
    if (__pMainList != nullptr) {
        // UpdateList makes the list recreate its rows, so CreateRow fetches each text again in the
        // new language.
        __pMainList->UpdateList();
    }
    // Reuses the orientation handler to fit the list to the current client area, then redraws the
    // whole form.
    OnOrientationChanged(*this, GetOrientationStatus());
    Invalidate(true);
}

result CVKTNCInfoForm::OnTerminating() {
    AppLog("[VKApp][VKTIF] OnTerminating");
    // Frees the backgrounds when the form closes and nulls each slot, so the destructor's pass
    // finds nothing left to free.
    for (Bitmap*& pBitmap : __pBitmaps) {
        delete pBitmap;
        pBitmap = nullptr;
    }
    return E_SUCCESS;
}

void CVKTNCInfoForm::OnActionPerformed(const Control& /*source*/, int /*actionId*/) { VK_LOG_ENTRY(); }

void CVKTNCInfoForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                       const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                       Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    // The form receives ownership of the scene argument list and deletes it without reading it.
    delete pArgs;
}

void CVKTNCInfoForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                        const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

void CVKTNCInfoForm::OnTouchPressed(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                    const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
}

void CVKTNCInfoForm::OnTouchReleased(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                     const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
}

void CVKTNCInfoForm::OnAccessibilityFocusIn(const Control& /*control*/, const AccessibilityElement& /*element*/) {
    VK_LOG_ENTRY();
}

void CVKTNCInfoForm::OnAccessibilityFocusOut(const Control& /*control*/, const AccessibilityElement& /*element*/) {
    VK_LOG_ENTRY();
}

void CVKTNCInfoForm::OnAccessibilityActionPerformed(const Control& /*control*/,
                                                    const AccessibilityElement& /*element*/) {
    VK_LOG_ENTRY();
}

void CVKTNCInfoForm::OnAccessibilityScreenReaderStatusChanged(const Control& /*control*/,
                                                              const AccessibilityElement& /*element*/,
                                                              AccessibilityScreenReaderStatus /*status*/) {
    VK_LOG_ENTRY();
}

bool CVKTNCInfoForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    switch (keyEventInfo.GetKeyCode()) {
        // Select is consumed with no action and back goes one scene back; any other key is left
        // for other listeners.
        case KEY_SELECT: return true;
        case KEY_BACK: GoOneSceneBack(); return true;
        default: return false;
    }
}

// The remaining key hooks return false, so those events pass on unchanged.
bool CVKTNCInfoForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKTNCInfoForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKTNCInfoForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKTNCInfoForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
