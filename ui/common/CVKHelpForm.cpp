/*
 * Builds the help screen: a scroll panel holding a grouped table view whose item provider and item
 * listener are the form itself. The table asks for two groups; each row's text, background
 * position and target come from the kGroup0 and kGroup1 tables through RowAt, so counts, tables
 * and bounds checks must change together. Selecting a row goes through the form flow either to the
 * about scene or to the web scene with an address built by GetPageAddress. The scroll panel must
 * exist before the table view is built, and OnDraw re-applies texts and layout when the display
 * language changes.
 */
#include "CVKHelpForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "SceneIds.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/GroupedTableView.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/Controls/TableViewGroupItem.h>
#include <Tizen/Ui/Controls/TableViewItem.h>

#include <algorithm>
#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Rectangle;

// Host used for the two support pages, 2 and 3.
const wchar_t* const CVK_SUPPORT_HOST_NAME = L"www.varnek-support.example";

namespace {

// The group title's label, no wider than its row (the wide screen's size table gives it the
// screen's width, which would run past the row and the screen).
int GroupTitleLabelWidth() {
    // Example: a label width of 720, a title width of 680 and a label x of 20 give 660, keeping
    // the label inside its row.
    return std::min(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_W,
                    CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_W -
                        CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_X);
}

// One help row: position picks the matching entry in the normal and pressed background arrays.
struct HelpRow {
    const wchar_t* pTextId;
    int position;  // 0 top, 1 centre, 2 bottom
    int page;      // web page 1 to 4, or 0 for the about screen
};

const HelpRow kGroup0[] = {
    {TextId::IDS_QELMAC_BODY_FIND_EMAIL_OR_PASSWORD, 0, 1},
    {TextId::IDS_QELMAC_OPT_CONTACT_US, 1, 2},
    {TextId::IDS_QELMAC_BODY_SUPPORT, 2, 3},
};
// With two rows this group uses only the top and bottom backgrounds, without a centre row.
const HelpRow kGroup1[] = {
    {TextId::IDS_QELMAC_OPT_ABOUT, 0, 0},
    {TextId::IDS_QELMAC_BODY_VARNEK_SERVICES, 2, 4},
};

const wchar_t* const kNormalBackgrounds[3] = {L"00_list_group_bg_top_ef.#.png", L"00_list_group_bg_center_ef.#.png",
                                              L"00_list_group_bg_bottom_ef.#.png"};
const wchar_t* const kPressedBackgrounds[3] = {L"00_list_group_bg_top.#.png", L"00_list_group_bg_center.#.png",
                                               L"00_list_group_bg_bottom.#.png"};

// Bounds follow the array sizes and GetItemCount; anything else gives null, which callers treat as
// a row with no button and no action.
const HelpRow* RowAt(int groupIndex, int itemIndex) {
    if (groupIndex == 0 && itemIndex >= 0 && itemIndex < 3) {
        return &kGroup0[itemIndex];
    }
    if (groupIndex == 1 && itemIndex >= 0 && itemIndex < 2) {
        return &kGroup1[itemIndex];
    }
    return nullptr;
}

// Takes its argument by value, so the caller's string is left as it was.
String Lower(String text) {
    text.ToLowerCase();
    return text;
}

}  // namespace

// Gives an empty string for an unknown page, and for pages 1 and 4 when there is no utility
// instance. Page 1 is the account host's password-finding page, with the country from the MCC and
// the lower-cased device language. Pages 2 and 3 are the support host's inquiry and support pages.
// Page 4 is the account host's service list, with the lower-cased country of the effective MCC and
// the device language.
String CVKHelpForm::GetPageAddress(int page) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    String address;
    switch (page) {
        case 1:
            if (pUtil == nullptr) {
                break;
            }
            address = pUtil->GetAccountBaseHost();
            address.Append(L"//mobile/account/check.do?actionID=FindPassword&serviceID=apps&");
            address.Append(L"&countryCode=");
            address.Append(pUtil->GetMccToISO3166_1());
            address.Append(L"&languageCode=");
            address.Append(Lower(pUtil->GetDeviceLanguageCodeToISO639_1()));
            break;
        case 2:
        case 3:
            address = L"https://";
            address.Append(CVK_SUPPORT_HOST_NAME);
            address.Append(page == 2 ? L"/support/emailInquiry.as" : L"/support/support.as");
            break;
        case 4:
            if (pUtil == nullptr) {
                break;
            }
            address = pUtil->GetAccountBaseHost();
            address.Append(L"/mobile/account/serviceListWithOuter.do?serviceID=apps&countryCode=");
            address.Append(Lower(pUtil->GetAlpha3CountryCodeToMcc(pUtil->GetEffectiveMcc())));
            address.Append(L"&languageCode=");
            address.Append(Lower(pUtil->GetDeviceLanguageCodeToISO639_1()));
            break;
        default: break;
    }
    return address;
}

CVKHelpForm::CVKHelpForm() : __pGroupTitleLabel(nullptr), __pScrollPanel(nullptr), __pTableView(nullptr) {
    VK_LOG_ENTRY();
}

CVKHelpForm::~CVKHelpForm() { VK_LOG_ENTRY(); }

bool CVKHelpForm::Initialize() {
    VK_LOG_ENTRY();
    // Registers itself for orientation changes and propagated keys; the key handlers below rely on
    // this.
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKHelpForm::OnInitializing() {
    VK_LOG_ENTRY();
    // The scroll panel has to exist first, because CreateTableView adds the table to it.
    CreateScrollPanel();
    CreateTableView();
    SetHeader();
    // The base initializing runs after the controls exist.
    CVKBaseForm::OnInitializing();
    return E_SUCCESS;
}

bool CVKHelpForm::SetHeader() {
    CreateHeader(TITLE_STYLE_ICON, TextId::IDS_QELMAC_BODY_VARNEK, true);
    return true;
}

result CVKHelpForm::CreateScrollPanel() {
    VK_LOG_ENTRY();
    result r = E_SUCCESS;
    __pScrollPanel = AddScrollPanel(GetScrollPanelBounds(), L"HelpPanel", r);
    return r;
}

result CVKHelpForm::CreateTableView() {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return E_FAILURE;
    }
    // Constructed with the default table height less the help-form reduction; on any failure the
    // table is deleted and nulled, and later code checks for null.
    __pTableView = new (std::nothrow) GroupedTableView();
    if (__pTableView == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = __pTableView->Construct(
        Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                  CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_Y,
                  CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_W,
                  CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H - CJXSizeRepository::JX_HELP_FORM_TABLE_VIEW_H),
        false, TABLE_VIEW_SCROLL_BAR_STYLE_NONE);
    if (!IsFailed(r)) {
        __pTableView->SetName(L"HelpTable");
        __pTableView->SetItemProvider(this);
        __pTableView->AddGroupedTableViewItemEventListener(*this);
        r = __pScrollPanel->AddControl(__pTableView);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pTableView;
        __pTableView = nullptr;
    }
    return r;
}

int CVKHelpForm::GetGroupCount() { return 2; }

// Must match the kGroup0 and kGroup1 sizes and RowAt's bounds.
int CVKHelpForm::GetItemCount(int groupIndex) { return groupIndex == 0 ? 3 : groupIndex == 1 ? 2 : 0; }

int CVKHelpForm::GetDefaultItemHeight() { return CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H; }

int CVKHelpForm::GetDefaultGroupItemHeight() { return CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_H; }

TableViewGroupItem* CVKHelpForm::CreateGroupItem(int groupIndex, int /*itemWidth*/) {
    VK_LOG_ENTRY();
    TableViewGroupItem* pItem = new (std::nothrow) TableViewGroupItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    pItem->Construct(
        Dimension(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_W, GetDefaultGroupItemHeight()));
    // A label that cannot be made still leaves an empty title row, so the table keeps its layout.
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return pItem;
    }
    const String title =
        CJXUtil::GetLocalLanguage(groupIndex == 0 ? TextId::IDS_QELMAC_BODY_HELP : TextId::IDS_QELMAC_OPT_INFORMATION);
    if (IsFailed(pLabel->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_X,
                                             CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_Y,
                                             GroupTitleLabelWidth(),
                                             CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_H),
                                   title))) {
        delete pLabel;
        return pItem;
    }
    // Only the 480 and 720 form widths set a font size; other widths keep the label's default.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480) {
        pLabel->SetTextConfig(32, LABEL_TEXT_STYLE_BOLD);
    } else if (CJXSizeRepository::DEFAULT_FORM_W == 720) {
        pLabel->SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_BOLD);
    }
    pLabel->SetTextColor(Color(0xFF5D83FF, true));
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    if (IsFailed(pItem->AddControl(pLabel))) {
        delete pLabel;
        pLabel = nullptr;
    }
    // Overwritten by each group's title, so it refers to the last one built, or null when adding
    // failed.
    __pGroupTitleLabel = pLabel;
    // The title row is disabled, so it is not a choice like the item rows.
    pItem->SetEnabled(false);
    return pItem;
}

TableViewItem* CVKHelpForm::CreateItem(int groupIndex, int itemIndex, int itemWidth) {
    VK_LOG_ENTRY();
    TableViewItem* pItem = new (std::nothrow) TableViewItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // The item spans the client width less the side inset on both sides; the button inside uses
    // the width the table passes.
    const int width = GetClientAreaBounds().width - 2 * CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_X;
    pItem->Construct(Dimension(width, GetDefaultItemHeight()), TABLE_VIEW_ANNEX_STYLE_NORMAL);
    // Transparent item backgrounds let the button's bitmaps show in every state.
    const Color transparent(0, 0, 0, 0);
    pItem->SetBackgroundColor(transparent, TABLE_VIEW_ITEM_DRAWING_STATUS_NORMAL);
    pItem->SetBackgroundColor(transparent, TABLE_VIEW_ITEM_DRAWING_STATUS_PRESSED);
    pItem->SetBackgroundColor(transparent, TABLE_VIEW_ITEM_DRAWING_STATUS_HIGHLIGHTED);

    const HelpRow* pRow = RowAt(groupIndex, itemIndex);
    if (pRow == nullptr) {
        return pItem;
    }
    // The leading space sets the text off the left edge of the row background.
    String text(L" ");
    text.Append(CJXUtil::GetLocalLanguage(pRow->pTextId));
    Button* pButton = new (std::nothrow) Button();
    if (pButton == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return pItem;
    }
    if (IsFailed(pButton->Construct(Rectangle(0, 0, itemWidth, GetDefaultItemHeight()), text))) {
        delete pButton;
        return pItem;
    }
    pButton->SetName(text);
    pButton->SetTextSize(CJXSizeRepository::FONT_LIST_MAIN_TEXT);
    pButton->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pButton->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    const Color white(255, 255, 255, 255);
    pButton->SetTextColor(white);
    pButton->SetPressedTextColor(white);
    pButton->SetHighlightedTextColor(white);
    // Each loaded bitmap is deleted when its if statement ends; a file that does not load leaves
    // the button's default background.
    if (std::unique_ptr<Bitmap> pNormal{LoadBitmapN(kNormalBackgrounds[pRow->position])}) {
        pButton->SetNormalBackgroundBitmap(*pNormal);
    }
    if (std::unique_ptr<Bitmap> pPressed{LoadBitmapN(kPressedBackgrounds[pRow->position])}) {
        pButton->SetPressedBackgroundBitmap(*pPressed);
    }
    pButton->AddTouchEventListener(*this);
    // When the button cannot be added it is deleted, and the item is returned empty.
    if (IsFailed(pItem->AddControl(pButton))) {
        delete pButton;
    }
    return pItem;
}

// The form creates the items, so it deletes them when the table asks.
bool CVKHelpForm::DeleteItem(int /*groupIndex*/, int /*itemIndex*/, TableViewItem* pItem) {
    delete pItem;
    return true;
}

bool CVKHelpForm::DeleteGroupItem(int /*groupIndex*/, TableViewGroupItem* pItem) {
    delete pItem;
    return true;
}

void CVKHelpForm::UpdateItem(int /*groupIndex*/, int /*itemIndex*/, TableViewItem* /*pItem*/) {}

void CVKHelpForm::UpdateGroupItem(int /*groupIndex*/, TableViewGroupItem* /*pItem*/) {}

void CVKHelpForm::OnGroupedTableViewItemStateChanged(GroupedTableView& /*tableView*/, int groupIndex, int itemIndex,
                                                     TableViewItem* /*pItem*/, TableViewItemStatus status) {
    VK_LOG_ENTRY();
    const HelpRow* pRow = RowAt(groupIndex, itemIndex);
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    // Only a selection acts; page 0 opens the about scene and any other page the web scene with
    // its address.
    if (status == TABLE_VIEW_ITEM_STATUS_SELECTED && pRow != nullptr && pFormManager != nullptr) {
        if (pRow->page == 0) {
            pFormManager->GoForwardScene(ID_SCENE_ABOUT_FORM, nullptr);
        } else {
            pFormManager->GoForwardWebScene(ID_SCENE_WEB_FORM, GetPageAddress(pRow->page));
        }
    }
    // The form redraws after every item state change, whether or not it was acted on.
    Invalidate(true);
}

void CVKHelpForm::OnGroupedTableViewGroupItemStateChanged(GroupedTableView& /*tableView*/, int /*groupIndex*/,
                                                          TableViewGroupItem* /*pItem*/,
                                                          TableViewItemStatus /*status*/) {}

void CVKHelpForm::OnGroupedTableViewContextItemActivationStateChanged(GroupedTableView& /*tableView*/,
                                                                      int /*groupIndex*/, int /*itemIndex*/,
                                                                      TableViewContextItem* /*pContextItem*/,
                                                                      bool /*activated*/) {}

void CVKHelpForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    GoOneSceneBack();
}

void CVKHelpForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // The base handler runs first; then the panel is refitted and the table resized to the new
    // client width.
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    const Rectangle client = GetClientAreaBounds();
    FitScrollPanelToClientArea(__pScrollPanel);
    if (__pTableView != nullptr) {
        __pTableView->SetSize(
            client.width - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
            CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H - CJXSizeRepository::JX_HELP_FORM_TABLE_VIEW_H);
        __pTableView->UpdateTableView();
    }
}

result CVKHelpForm::OnDraw() {
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKHelpForm::CheckLanguageChanged() {
    // __displayLanguage holds the language last applied and is compared on every draw.
    if (HasDisplayLanguageChanged(__displayLanguage)) {
        ControlsLanguageChange();
    }
}

// Retitles the header, refreshes the table rows, then reruns the orientation layout so the sizes
// follow the new texts.
void CVKHelpForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    }
    if (__pTableView != nullptr) {
        __pTableView->UpdateTableView();
    }
    OnOrientationChanged(*this, GetOrientationStatus());
}

result CVKHelpForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

void CVKHelpForm::OnActionPerformed(const Control& /*source*/, int /*actionId*/) {}

void CVKHelpForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                    const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                    Tizen::Base::Collection::IList* pArgs) {
    // The form uses none of the arguments and deletes the list it receives.
    delete pArgs;
}

void CVKHelpForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                     const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {}

void CVKHelpForm::OnTouchPressed(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                 const TouchEventInfo& /*touchInfo*/) {}

void CVKHelpForm::OnTouchReleased(const Control& /*source*/, const Tizen::Graphics::Point& /*currentPosition*/,
                                  const TouchEventInfo& /*touchInfo*/) {}

bool CVKHelpForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    // The hardware back key does the same as the header's back; returning true consumes the event,
    // while the other key handlers return false to let events pass on.
    if (keyEventInfo.GetKeyCode() == KEY_BACK) {
        OnFormBackRequested(*this);
        return true;
    }
    return false;
}

bool CVKHelpForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKHelpForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKHelpForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKHelpForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
