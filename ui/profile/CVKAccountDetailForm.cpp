/*
 * Shows the account menu: a grouped list of three rows (profile, terms, help), each moving forward
 * to its scene through the form flow. The form is the list's item provider and item listener, so
 * rows are built in CreateItem, freed in DeleteItem, and taps arrive in
 * OnListViewItemStateChanged. On initialization, a stored login id in an account-detail category
 * marks the repository signed in and posts the first flow event. Each draw checks the display
 * language and, when it has changed, retitles the header, rebuilds the rows and lays the list out
 * again.
 */
#include "CVKAccountDetailForm.h"

#include <algorithm>

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKRegistryAccess.h"
#include "CVKCountryGate.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/App/UiApp.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/CustomItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/ListView.h>
#include <Tizen/Ui/KeyEventInfo.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

namespace {

// One list row: its text id and the background image names for the normal and the pressed state.
struct ItemRow {
    const wchar_t* textId;
    const wchar_t* normalBackground;
    const wchar_t* pressedBackground;
};

// CreateItem picks the entry by the list's index, so each entry's text must match the scene that
// OnListViewItemStateChanged opens for the same index; the top, centre and bottom images make the
// three rows look like one group.
const ItemRow ITEM_ROWS[CVKAccountDetailForm::ITEM_COUNT] = {
    {TextId::IDS_QELMAC_BODY_PROFILE, L"00_list_group_bg_top_ef.#.png", L"00_list_group_bg_top.#.png"},
    {TextId::IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2, L"00_list_group_bg_center_ef.#.png",
     L"00_list_group_bg_center.#.png"},
    {TextId::IDS_QELMAC_BODY_HELP, L"00_list_group_bg_bottom_ef.#.png", L"00_list_group_bg_bottom.#.png"},
};

const wchar_t* const MAIN_LIST_NAME = L"MainList";

}  // namespace

// __pMainList stays null until CreateMainList succeeds, and every method that uses it checks for
// null first.
CVKAccountDetailForm::CVKAccountDetailForm() : __pMainList(nullptr) { VK_LOG_ENTRY(); }

CVKAccountDetailForm::~CVKAccountDetailForm() { VK_LOG_ENTRY(); }

bool CVKAccountDetailForm::Initialize() {
    VK_LOG_ENTRY();
    // Construct must succeed before any listener is attached; if it fails, false is returned and
    // the form stays without orientation or key handling.
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    // As its own propagated key listener, the form receives key releases in OnKeyReleased, where
    // back is handled.
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKAccountDetailForm::OnInitializing() {
    VK_LOG_ENTRY();
    // The header comes first: if it cannot be built, its failure is returned and neither the list
    // nor the sign-in check runs.
    const result r = CVKBaseForm::CreateHeader(TITLE_STYLE_ICON, TextId::IDS_QELMAC_BODY_VARNEK, true);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    CVKBaseForm::OnInitializing();
    CreateMainList();
    CheckSignInOnEntry();
    return E_SUCCESS;
}

result CVKAccountDetailForm::CreateMainList() {
    VK_LOG_ENTRY();
    // The unique_ptr owns the list until AddControl succeeds, so every earlier failure deletes it;
    // after release the form holds it and __pMainList only points to it.
    std::unique_ptr<ListView> pList(new (std::nothrow) ListView());
    if (!pList) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The height is capped by MainListHeight; the width set here is replaced by the client width
    // less both margins in OnOrientationChanged.
    result r = pList->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                                          CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN,
                                          CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_W, MainListHeight()),
                                false, false);
    // Each step runs only if the one before it succeeded.
    if (!IsFailed(r)) {
        pList->SetName(MAIN_LIST_NAME);
        r = pList->SetItemProvider(*this);
    }
    if (!IsFailed(r)) {
        pList->AddListViewItemEventListener(*this);
        r = AddControl(pList.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        __pMainList = nullptr;
        return r;
    }
    __pMainList = pList.release();
    return E_SUCCESS;
}

// Read from the registry on each call and never cached, so the result reflects the account as it
// is now; an empty string means no stored account.
String CVKAccountDetailForm::GetStoredLoginId() const {
    return CJXUtil::GetInstance()->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"loginId");
}

// Acts only when a login id is stored and the category is ACCOUNT_DETAIL_FRONT or ACCOUNT_DETAIL.
// It then records that id as signed in and posts the flow's first step.
void CVKAccountDetailForm::CheckSignInOnEntry() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    const int category = pRepository->GetServiceCategory();
    const String loginId = GetStoredLoginId();
    if (loginId.IsEmpty() ||
        (category != SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT && category != SERVICE_CATEGORY_ACCOUNT_DETAIL)) {
        return;
    }
    pRepository->SetSignIned(true);
    pRepository->SetSignInTryId(loginId);

    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    // A SIM with a known country code goes straight on, offered there or not (the account
    // exists already); without one the country comes from the network first.
    const CVKCountryGate::Verdict gate = CVKCountryGate::Check();
    if (CVKCountryGate::IsSimVerdict(gate)) {
        pFormManager->SendUserEvent(JX_RM_TNC, nullptr);
        return;
    }
    // Without a SIM verdict, the waiting popup opens first. An unknown network zone then fetches
    // the country zone (JX_RM_GET_MY_COUNTRYZONE); any other verdict goes straight to the terms
    // checklist.
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    pFormManager->SendUserEvent(gate == CVKCountryGate::NETWORK_ZONE_UNKNOWN ? JX_RM_GET_MY_COUNTRYZONE : JX_RM_TNC,
                                nullptr);
}

result CVKAccountDetailForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

// Checking on every draw means a language change made while the form was hidden takes effect at
// its next draw.
result CVKAccountDetailForm::OnDraw() {
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKAccountDetailForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__language)) {
        ControlsLanguageChange();
    }
}

// Retitles the header in the new language. UpdateList rebuilds the rows through CreateItem, which
// reads their texts again. The orientation handler then resizes the list and redraws the form.
void CVKAccountDetailForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader != nullptr) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    }
    if (__pMainList != nullptr) {
        __pMainList->UpdateList();
    }
    OnOrientationChanged(*this, GetOrientationStatus());
}

// In the ACCOUNT_DETAIL category, back answers the caller with RESULT_CODE_BACK and ends the
// program. In any other category it goes one scene back and destroys this one; without a scene
// manager nothing happens.
void CVKAccountDetailForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    if (CVKAppRepository::GetInstance()->GetServiceCategory() == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
        CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_BACK, String(), true);
        return;
    }
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager != nullptr) {
        pSceneManager->GoBackward(
            BackwardSceneTransition(SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT, SCENE_DESTROY_OPTION_DESTROY));
    }
}

// The base form lays out first. The list then keeps a margin of STYLE_DEFAULT_GROUPED_TABLE_VIEW_X
// on both sides; for example, a client width of 720 and a margin of 20 give a list 680 wide.
void CVKAccountDetailForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pMainList != nullptr) {
        const Rectangle client = GetClientAreaBounds();
        __pMainList->SetSize(client.width - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                             MainListHeight());
    }
    Invalidate(true);
}

// The list's height, no taller than the client area under the list's top margin (turned on a
// small screen the rows scroll within it).
int CVKAccountDetailForm::MainListHeight() const {
    // For example, a designed height of 400, a client height of 300 and a top margin of 20 give
    // min(400, 280) = 280.
    return std::min(CJXSizeRepository::JX_ACCOUNT_DETAIL_MAIN_LIST_H,
                    GetClientAreaBounds().height - CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN);
}

void CVKAccountDetailForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/, const SceneId& /*currentSceneId*/,
                                             IList* /*pArgs*/) {
    VK_LOG_ENTRY();
}

void CVKAccountDetailForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

// Presses are never consumed; only the release of back acts.
bool CVKAccountDetailForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

// Back is handled on release and consumed; every other key passes on unhandled.
bool CVKAccountDetailForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    if (keyEventInfo.GetKeyCode() == KEY_BACK) {
        OnFormBackRequested(*this);
        return true;
    }
    return false;
}

bool CVKAccountDetailForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKAccountDetailForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKAccountDetailForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

// Only a selection acts; pressed, released and other states are ignored.
void CVKAccountDetailForm::OnListViewItemStateChanged(ListView& /*listView*/, int index, int /*elementId*/,
                                                      ListItemStatus status) {
    VK_LOG_ENTRY();
    AppAssert(SceneManager::GetInstance() != nullptr);
    if (status != LIST_ITEM_STATUS_SELECTED) {
        return;
    }
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    switch (index) {
        case ITEM_PROFILE:
            // Each tap reads the registry again: the account may have gone meanwhile.
            if (!GetStoredLoginId().IsEmpty()) {
                pFormManager->GoForwardScene(ID_SCENE_PROFILE_CHECK_PASS_FORM, nullptr);
            } else {
                pFormManager->GoForwardScene(ID_SCENE_SIGN_IN_FORM, nullptr);
            }
            break;
        case ITEM_TERMS: pFormManager->GoForwardScene(ID_SCENE_TNC_INFO_FORM, nullptr); break;
        case ITEM_HELP: pFormManager->GoForwardScene(ID_SCENE_HELP_FORM, nullptr); break;
        default: break;
    }
}

void CVKAccountDetailForm::OnListViewItemSwept(ListView& /*listView*/, int /*index*/, SweepDirection /*direction*/) {
    VK_LOG_ENTRY();
}

void CVKAccountDetailForm::OnListViewContextItemStateChanged(ListView& /*listView*/, int /*index*/, int /*elementId*/,
                                                             ListContextItemStatus /*status*/) {
    VK_LOG_ENTRY();
}

void CVKAccountDetailForm::OnItemReordered(ListView& /*listView*/, int /*oldIndex*/, int /*newIndex*/) {
    VK_LOG_ENTRY();
}

// The count is fixed, yet CreateItem still guards against an index outside ITEM_ROWS.
int CVKAccountDetailForm::GetItemCount() { return ITEM_COUNT; }

// Builds each row on demand: a fixed-height item with one text element in the current language and
// its group-position backgrounds. Allocation or construction failure returns null, while an
// out-of-range index returns an empty item.
ListItemBase* CVKAccountDetailForm::CreateItem(int index, int itemWidth) {
    VK_LOG_ENTRY();
    std::unique_ptr<CustomItem> pItem(new (std::nothrow) CustomItem());
    if (!pItem) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    const result r = pItem->Construct(Dimension(itemWidth, CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_ITEM_H),
                                      LIST_ANNEX_STYLE_NORMAL);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return nullptr;
    }
    if (index < 0 || index >= ITEM_COUNT) {
        return pItem.release();
    }
    const ItemRow& row = ITEM_ROWS[index];
    // The text's width is the client width less JX_ACCOUNT_DETAIL_CREATE_ITEM_W, not the itemWidth
    // the list passed in.
    pItem->AddElement(Rectangle(CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_X,
                                CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_Y,
                                GetClientAreaBounds().width - CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_ITEM_W,
                                CJXSizeRepository::JX_ACCOUNT_DETAIL_CREATE_LIST_H),
                      ITEM_TEXT_ELEMENT_ID, CJXUtil::GetLocalLanguage(row.textId), true);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    std::unique_ptr<Bitmap> pNormal(pUtil->GetBitmapN(row.normalBackground, 2));
    std::unique_ptr<Bitmap> pPressed(pUtil->GetBitmapN(row.pressedBackground, 2));
    // A missing bitmap leaves that state without a background.
    if (pNormal) {
        pItem->SetBackgroundBitmap(LIST_ITEM_DRAWING_STATUS_NORMAL, pNormal.get());
    }
    if (pPressed) {
        pItem->SetBackgroundBitmap(LIST_ITEM_DRAWING_STATUS_PRESSED, pPressed.get());
    }
    pItem->SetBackgroundColor(Color(0x00000001, true), LIST_ITEM_DRAWING_STATUS_PRESSED);
    return pItem.release();
}

// Every item comes from CreateItem's new, so plain delete frees it; returning true tells the list
// the item has been freed here.
bool CVKAccountDetailForm::DeleteItem(int /*index*/, ListItemBase* pItem, int /*itemWidth*/) {
    delete pItem;
    return true;
}
