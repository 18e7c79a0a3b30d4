/*
 * Terms-and-conditions screen: a grouped table inside a scroll panel lists three document rows
 * (terms, special terms, privacy policy) and a check row to accept them. When the device's country
 * code is "kr", a second group adds a personal-information document row and its own check row.
 * Tapping a document row sends that row's request id to the form flow. Ticking a box, by its
 * button or its label, flips the stored state, refreshes that row through UpdateItem and enables
 * the footer's Agree only while the required boxes are ticked. Agree sends either the stored
 * sign-up list or a terms update, chosen by caller state and service category. The table owns the
 * row controls; the form holds pointers to them, cleared by ForgetRowControls before each rebuild,
 * and owns the bitmaps and the sign-up list.
 */
#include "CVKTNCForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "CommonFormConstants.h"
#include "EJXRequestMethodType.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/GroupedTableView.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/Controls/TableViewGroupItem.h>
#include <Tizen/Ui/Controls/TableViewItem.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <algorithm>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::Point;
using Tizen::Graphics::Rectangle;

namespace {

// The group title's label, no wider than its row (the wide screen's size table gives it the
// screen's width, which would run past the row and the screen).
int GroupTitleLabelWidth() {
    // The smaller of the size table's label width and the room from the label's x to the row's
    // end. For example, with a 600-wide title row and a label at x 20, a label width of 720 is cut
    // to 580.
    return std::min(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_W,
                    CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_W -
                        CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_X);
}

// The bitmaps, in the order GetBitmap loads them.
enum {
    // Indices into both kBitmapNames and __pBitmaps. The order matters: each pressed row image
    // sits three places after its normal one, and the single-row pair sits side by side.
    BITMAP_CHECK_BG,
    BITMAP_CHECK_BG_PRESS,
    BITMAP_CHECKING,
    BITMAP_UNCHECKING,
    BITMAP_TOP_NORMAL,
    BITMAP_CENTER_NORMAL,
    BITMAP_BOTTOM_NORMAL,
    BITMAP_TOP_PRESSED,
    BITMAP_CENTER_PRESSED,
    BITMAP_BOTTOM_PRESSED,
    BITMAP_SINGLE_NORMAL,
    BITMAP_SINGLE_PRESSED,
    BITMAP_COUNT
};
// One file name per enum value, in the same order.
const wchar_t* const kBitmapNames[BITMAP_COUNT] = {
    L"00_check_bg.png",
    L"00_check_bg_press.png",
    L"00_check_checking.png",
    L"00_check_unchecking.png",
    L"00_list_group_bg_top_ef.#.png",
    L"00_list_group_bg_center_ef.#.png",
    L"00_list_group_bg_bottom_ef.#.png",
    L"00_list_group_bg_top.#.png",
    L"00_list_group_bg_center.#.png",
    L"00_list_group_bg_bottom.#.png",
    L"00_list_group_bg_ef.#.png",
    L"00_list_group_bg.#.png",
};

const wchar_t* const kTitleId = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const kTermsId = TextId::IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2;
const wchar_t* const kSpecialTermsId = TextId::IDS_QELMAC_BODY_SPECIAL_TERMS;
const wchar_t* const kPrivacyId = TextId::IDS_QELMAC_BODY_PRIVACY_POLICY;
const wchar_t* const kPersonalId = TextId::IDS_QELMAC_BODY_CONSENT_TO_THE_COLLECTION_AND_USE_OF_PERSONAL_INFORMATION;
const wchar_t* const kAcceptTermsId = TextId::IDS_QELMAC_BODY_I_ACCEPT_ALL_THE_TERMS_ABOVE;
const wchar_t* const kAgreePersonalId =
    TextId::IDS_QELMAC_BODY_I_AGREE_TO_THE_COLLECTION_AND_USE_OF_MY_PERSONAL_INFORMATION;
const wchar_t* const kTermsCheckButton = L"Terms_Agree";
const wchar_t* const kPersonalCheckButton = L"Personal_Agree";
const wchar_t* const kTermsCheckLabel = L"CheckTermsagree";
const wchar_t* const kPersonalCheckLabel = L"CheckPersonalagree";

const Color kRowTextColor(0xFFFAFAFA, true);

// The same image serves the normal and pressed states, so the mark does not change while the box
// is held. A null bitmap leaves the button's previous images in place.
void SetCheckBox(Button& button, const Bitmap* pBitmap) {
    if (pBitmap != nullptr) {
        button.SetNormalBitmap(Point(0, 0), *pBitmap);
        button.SetPressedBitmap(Point(0, 0), *pBitmap);
    }
}

// The hint, trait and value are emptied, so the screen reader reads only the label.
void LabelElement(Tizen::Ui::AccessibilityElement* pElement, const String& label) {
    if (pElement == nullptr) {
        return;
    }
    pElement->SetLabel(label);
    pElement->SetHint(L"");
    pElement->SetTrait(L"");
    pElement->SetValue(L"");
}

}  // namespace

// __pBitmaps{} sets every entry to null, so GetBitmap's first delete and an early destructor act
// on nulls.
CVKTNCForm::CVKTNCForm()
    : __korean(false),
      __termsChecked(false),
      __personalChecked(false),
      __pTermsCheckButton(nullptr),
      __pPersonalCheckButton(nullptr),
      __pTableView(nullptr),
      __pGroupTitleLabel(nullptr),
      __pTermsRowLabel(nullptr),
      __pSpecialTermsRowLabel(nullptr),
      __pPersonalRowLabel(nullptr),
      __pPrivacyRowLabel(nullptr),
      __pTermsCheckLabel(nullptr),
      __pPersonalCheckLabel(nullptr),
      __pFooter(nullptr),
      __pTermsButtonElement(nullptr),
      __pTermsLabelElement(nullptr),
      __pPersonalButtonElement(nullptr),
      __pPersonalLabelElement(nullptr),
      __pBitmaps{},
      __pSignUpList(nullptr),
      __pScrollPanel(nullptr) {
    VK_LOG_ENTRY();
}

// OnTerminating normally frees and nulls these first, and the destructor then finds nulls.
CVKTNCForm::~CVKTNCForm() {
    VK_LOG_ENTRY();
    for (Bitmap*& pBitmap : __pBitmaps) {
        delete pBitmap;
        pBitmap = nullptr;
    }
    delete __pSignUpList;
    __pSignUpList = nullptr;
}

bool CVKTNCForm::Initialize() {
    VK_LOG_ENTRY();
    // Unlike the special-terms list, this form has a footer, which carries Cancel and Agree.
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetFormBackEventListener(this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKTNCForm::OnInitializing() {
    VK_LOG_ENTRY();
    CreateHeader(TITLE_STYLE_ICON, kTitleId, true);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // Decided once here. It fixes the group count, the row layout and whether Agree also needs the
    // personal box; with no CJXUtil instance the form acts as non-Korean.
    __korean = pUtil != nullptr && pUtil->GetMccToISO3166_1() == L"kr";
    if (IsFailed(CreateFooter())) {
        return E_SUCCESS;
    }
    // The bitmaps must be loaded before the table is built, because row creation reads them.
    GetBitmap();
    if (IsFailed(CreateScrollPanel())) {
        return E_SUCCESS;
    }
    // The table is added to the scroll panel, so the panel must be built first.
    CreateTableView();
    return E_SUCCESS;
}

result CVKTNCForm::CreateFooter() {
    VK_LOG_ENTRY();
    __pFooter = GetFooter();
    if (__pFooter == nullptr) {
        return E_SUCCESS;
    }
    // Cancel is added first and Agree second, so Agree is item 1; SetItemEnabled(1, …) here and in
    // ActiveAgreeCheckButton depends on this order.
    __pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    FooterItem cancel;
    cancel.Construct(ACTION_ID_CANCEL);
    cancel.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_CANCEL));
    __pFooter->AddItem(cancel);
    FooterItem agree;
    agree.Construct(ACTION_ID_AGREE);
    agree.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_AGREE));
    __pFooter->AddItem(agree);
    // Agree starts disabled; only ActiveAgreeCheckButton turns it on.
    __pFooter->SetItemEnabled(1, false);
    __pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

void CVKTNCForm::GetBitmap() {
    for (int i = 0; i < BITMAP_COUNT; ++i) {
        // Any earlier bitmap is freed before reloading, so repeated calls do not keep old images.
        // A failed load leaves null, which every user checks.
        delete __pBitmaps[i];
        __pBitmaps[i] = LoadBitmapN(kBitmapNames[i]);
    }
}

result CVKTNCForm::CreateScrollPanel() {
    VK_LOG_ENTRY();
    result r = E_SUCCESS;
    // AddScrollPanel reports its result through r.
    __pScrollPanel = AddScrollPanel(GetScrollPanelBounds(), L"TermsPanel", r);
    return r;
}

result CVKTNCForm::CreateTableView() {
    VK_LOG_ENTRY();
    __pTableView = new (std::nothrow) GroupedTableView();
    if (__pTableView == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = __pTableView->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                                                 CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_Y,
                                                 CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_W,
                                                 CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H),
                                       false, TABLE_VIEW_SCROLL_BAR_STYLE_NONE);
    if (!IsFailed(r)) {
        __pTableView->SetName(L"TermsTable");
        __pTableView->SetItemProvider(this);
        __pTableView->AddGroupedTableViewItemEventListener(*this);
        // The grouped look is off because each row draws its own top, center, bottom or single
        // background.
        __pTableView->SetGroupedLookEnabled(false);
        // Once added, the scroll panel owns the table; if Construct or AddControl fails, the table
        // is deleted below.
        r = __pScrollPanel->AddControl(__pTableView);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pTableView;
        __pTableView = nullptr;
    }
    return r;
}

// ---- Table ---------------------------------------------------------------------

int CVKTNCForm::GetGroupCount() { return __korean ? 2 : 1; }

// Group 0 has four rows (three documents and the terms check row). Group 1 has two rows, only in
// Korea. Any other group has none.
int CVKTNCForm::GetItemCount(int groupIndex) {
    int count = 0;
    if (groupIndex == 0) {
        count = 4;
    } else if (groupIndex == 1 && __korean) {
        count = 2;
    }
    AppLog("[VKApp][VKTF] GetItemCount Index(%d) Count(%d)", groupIndex, count);
    return count;
}

int CVKTNCForm::GetDefaultGroupItemHeight() { return CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_H; }

int CVKTNCForm::GetDefaultItemHeight() { return CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H; }

TableViewGroupItem* CVKTNCForm::CreateGroupItem(int groupIndex, int /*itemWidth*/) {
    AppLog("[VKApp][VKTF] CreateGroupItem gi(%d)", groupIndex);
    // Both paths build the same group item.
    return __korean ? CreateKoreaGroupItem(groupIndex) : CreateNormalGroupItem(groupIndex);
}

TableViewGroupItem* CVKTNCForm::CreateKoreaGroupItem(int groupIndex) { return CreateNormalGroupItem(groupIndex); }

TableViewGroupItem* CVKTNCForm::CreateNormalGroupItem(int groupIndex) {
    TableViewGroupItem* pItem = new (std::nothrow) TableViewGroupItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    pItem->Construct(Dimension(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_W,
                               CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_H));
    // Disabled, so the group header cannot be tapped.
    pItem->SetEnabled(false);
    // Only group 0 carries the title label.
    if (groupIndex != 0) {
        return pItem;  // the personal-information group: an empty gap
    }
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return pItem;
    }
    if (IsFailed(pLabel->Construct(Rectangle(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_X,
                                             CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_Y,
                                             GroupTitleLabelWidth(),
                                             CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_H),
                                   CJXUtil::GetLocalLanguage(kTermsId)))) {
        delete pLabel;
        return pItem;
    }
    // The font size depends on the form width; any other width keeps the label's default font.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480) {
        pLabel->SetTextConfig(32, LABEL_TEXT_STYLE_BOLD);
    } else if (CJXSizeRepository::DEFAULT_FORM_W == 720) {
        pLabel->SetTextConfig(CJXSizeRepository::FONT_LIST_SUB_TEXT, LABEL_TEXT_STYLE_BOLD);
    }
    pLabel->SetTextColor(Color(0xFF5D83FF, true));
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    // If the label cannot be added it is deleted, and __pGroupTitleLabel becomes null.
    if (IsFailed(pItem->AddControl(pLabel))) {
        delete pLabel;
        pLabel = nullptr;
    }
    __pGroupTitleLabel = pLabel;
    return pItem;
}

TableViewItem* CVKTNCForm::CreateItem(int groupIndex, int itemIndex, int /*itemWidth*/) {
    AppLog("[VKApp][VKTF]CreateItem gi(%d) item(%d)", groupIndex, itemIndex);
    // Rows are sized from the client width less the item's x on both sides, not from itemWidth, so
    // a rebuild after rotation picks up the new width.
    const int width = GetClientAreaBounds().width - 2 * CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_X;
    if (groupIndex == 0) {
        return __korean ? CreateKoreaItem(itemIndex, width) : CreateNormalItem(itemIndex, width);
    }
    if (groupIndex == 1 && __korean) {
        return CreatePersonalItem(itemIndex, width);
    }
    // Any other group/item pair gets an empty row of list height.
    TableViewItem* pItem = new (std::nothrow) TableViewItem();
    if (pItem != nullptr) {
        pItem->Construct(Dimension(width, CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H), TABLE_VIEW_ANNEX_STYLE_NORMAL);
    }
    return pItem;
}

TableViewItem* CVKTNCForm::CreateNormalItem(int itemIndex, int width) { return CreateTermsItem(itemIndex, width); }

TableViewItem* CVKTNCForm::CreateKoreaItem(int itemIndex, int width) { return CreateTermsItem(itemIndex, width); }

// Items 0 to 2 are the documents with top, center and bottom backgrounds; item 3, and any higher
// index, is the terms check row.
TableViewItem* CVKTNCForm::CreateTermsItem(int itemIndex, int width) {
    switch (itemIndex) {
        case 0: return CreateDocumentRow(kTermsId, BITMAP_TOP_NORMAL, width, __pTermsRowLabel);
        case 1: return CreateDocumentRow(kSpecialTermsId, BITMAP_CENTER_NORMAL, width, __pSpecialTermsRowLabel);
        case 2: return CreateDocumentRow(kPrivacyId, BITMAP_BOTTOM_NORMAL, width, __pPrivacyRowLabel);
        default: return CreateCheckRow(true, width);
    }
}

// In the personal group, item 0 is the document row with the single-row background; any other item
// is its check row.
TableViewItem* CVKTNCForm::CreatePersonalItem(int itemIndex, int width) {
    if (itemIndex == 0) {
        return CreateDocumentRow(kPersonalId, BITMAP_SINGLE_NORMAL, width, __pPersonalRowLabel);
    }
    return CreateCheckRow(false, width);
}

TableViewItem* CVKTNCForm::CreateDocumentRow(const wchar_t* pTextId, int bitmapIndex, int width, Label*& pLabelField) {
    TableViewItem* pItem = new (std::nothrow) TableViewItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    pItem->Construct(Dimension(width, CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H), TABLE_VIEW_ANNEX_STYLE_NORMAL);
    // The pressed image sits three (single row: one) places after the normal one.
    const int pressedIndex = bitmapIndex == BITMAP_SINGLE_NORMAL ? BITMAP_SINGLE_PRESSED : bitmapIndex + 3;
    pItem->SetBackgroundBitmap(__pBitmaps[bitmapIndex], TABLE_VIEW_ITEM_DRAWING_STATUS_NORMAL);
    pItem->SetBackgroundBitmap(__pBitmaps[pressedIndex], TABLE_VIEW_ITEM_DRAWING_STATUS_PRESSED);
    pItem->SetBackgroundColor(Color(0x00000001, true), TABLE_VIEW_ITEM_DRAWING_STATUS_PRESSED);

    const String text = CJXUtil::GetLocalLanguage(pTextId);
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return pItem;
    }
    if (IsFailed(pLabel->Construct(
            Rectangle(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_X, CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_Y, width,
                      CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_H),
            text))) {
        delete pLabel;
        return pItem;
    }
    pLabel->SetTextConfig(CJXSizeRepository::FONT_LIST_MAIN_TEXT, LABEL_TEXT_STYLE_NORMAL);
    pLabel->SetTextColor(kRowTextColor);
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    // The label's name is its localized text, so it never matches the check-label names tested in
    // OnTouchReleased.
    pLabel->SetName(text);
    pLabel->AddTouchEventListener(*this);
    if (IsFailed(pItem->AddControl(pLabel))) {
        delete pLabel;
        return pItem;
    }
    // The field is set only when the label was added; on the failure paths above it keeps whatever
    // value it had.
    pLabelField = pLabel;
    return pItem;
}

TableViewItem* CVKTNCForm::CreateCheckRow(bool terms, int width) {
    // Check rows use the text-label height, not the list-item height of the document rows.
    const int rowHeight = CJXSizeRepository::STYLE_DEFAULT_TEXT_LABEL_H;
    TableViewItem* pItem = new (std::nothrow) TableViewItem();
    if (pItem == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    pItem->Construct(Dimension(width, rowHeight), TABLE_VIEW_ANNEX_STYLE_NORMAL);
    Panel* pPanel = new (std::nothrow) Panel();
    if (pPanel == nullptr || IsFailed(pPanel->Construct(Rectangle(0, 0, width, rowHeight), GROUP_STYLE_NONE))) {
        delete pPanel;
        return pItem;
    }
    const Bitmap* pBackground = __pBitmaps[BITMAP_CHECK_BG];
    // The box takes the size of its background image, or 0 by 0 when that image is missing. It is
    // centered vertically: a row 80 high with a box 40 high puts the box at y 20.
    const int boxWidth = pBackground != nullptr ? pBackground->GetWidth() : 0;
    const int boxHeight = pBackground != nullptr ? pBackground->GetHeight() : 0;

    Button* pButton = new (std::nothrow) Button();
    if (pButton != nullptr &&
        !IsFailed(pButton->Construct(Rectangle(0, (rowHeight - boxHeight) / 2, boxWidth, boxHeight), L""))) {
        if (pBackground != nullptr) {
            pButton->SetNormalBackgroundBitmap(*pBackground);
        }
        if (__pBitmaps[BITMAP_CHECK_BG_PRESS] != nullptr) {
            pButton->SetPressedBackgroundBitmap(*__pBitmaps[BITMAP_CHECK_BG_PRESS]);
        }
        // The box is drawn from the stored state, so a rebuilt row keeps its tick.
        const bool checked = terms ? __termsChecked : __personalChecked;
        SetCheckBox(*pButton, __pBitmaps[checked ? BITMAP_CHECKING : BITMAP_UNCHECKING]);
        pButton->SetName(terms ? kTermsCheckButton : kPersonalCheckButton);
        pButton->SetActionId(terms ? ACTION_ID_TERMS_CHECK : ACTION_ID_PERSONAL_CHECK);
        pButton->AddActionEventListener(*this);
        // Once added, the panel owns the button; on failure it is deleted and nulled, so the form
        // stores null.
        if (IsFailed(pPanel->AddControl(pButton))) {
            delete pButton;
            pButton = nullptr;
        }
    } else {
        delete pButton;
        pButton = nullptr;
    }

    Label* pLabel = new (std::nothrow) Label();
    if (pLabel != nullptr &&
        !IsFailed(pLabel->Construct(Rectangle(boxWidth, 0, width - boxWidth, rowHeight),
                                    CJXUtil::GetLocalLanguage(terms ? kAcceptTermsId : kAgreePersonalId)))) {
        pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
        pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
        pLabel->SetTextColor(kRowTextColor);
        pLabel->SetName(terms ? kTermsCheckLabel : kPersonalCheckLabel);
        pLabel->AddTouchEventListener(*this);
        if (IsFailed(pPanel->AddControl(pLabel))) {
            delete pLabel;
            pLabel = nullptr;
        }
    } else {
        delete pLabel;
        pLabel = nullptr;
    }

    // If the panel cannot be added, the row comes back without controls, and no pointers or
    // screen-reader texts are stored.
    if (IsFailed(pItem->AddControl(pPanel))) {
        delete pPanel;
        return pItem;
    }
    // The pointers are stored first because the accessibility setup reads them.
    if (terms) {
        __pTermsCheckButton = pButton;
        __pTermsCheckLabel = pLabel;
        CreateTermsAccessibility();
    } else {
        __pPersonalCheckButton = pButton;
        __pPersonalCheckLabel = pLabel;
        CreatePersonalAccessibility();
    }
    // Taps on the box, its label and the panel go to those controls and are not handled as a row
    // selection; the row handler ignores check rows in any case.
    pItem->SetIndividualSelectionEnabled(pButton, true);
    pItem->SetIndividualSelectionEnabled(pLabel, true);
    pItem->SetIndividualSelectionEnabled(pPanel, true);
    return pItem;
}

// Builds both the ticked and the unticked screen-reader texts, which UpdateCheckRow later picks
// from. The element pointers are reset first, so a row without a button leaves them null rather
// than pointing at a former row's elements.
void CVKTNCForm::CreateTermsAccessibility() {
    const String text = CJXUtil::GetLocalLanguage(kAcceptTermsId);
    __termsCheckedText = text + L" " + CJXUtil::GetLocalLanguage(TextId::IDS_QELIMAC_SCREEN_READER_CHECK);
    __termsUncheckedText = text + L" " + CJXUtil::GetLocalLanguage(TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK);
    __pTermsButtonElement = nullptr;
    __pTermsLabelElement = nullptr;
    if (__pTermsCheckButton == nullptr || __pTermsCheckButton->GetAccessibilityContainer() == nullptr) {
        return;
    }
    // The elements are labelled for the state the box was just drawn in.
    const String& current = __termsChecked ? __termsCheckedText : __termsUncheckedText;
    __pTermsButtonElement = __pTermsCheckButton->GetAccessibilityContainer()->GetElement(L"ButtonText");
    LabelElement(__pTermsButtonElement, current);
    if (__pTermsCheckLabel != nullptr && __pTermsCheckLabel->GetAccessibilityContainer() != nullptr) {
        __pTermsLabelElement = __pTermsCheckLabel->GetAccessibilityContainer()->GetElement(L"LabelText");
        LabelElement(__pTermsLabelElement, current);
    }
}

// Same steps as for the terms row, using the personal texts, controls and state.
void CVKTNCForm::CreatePersonalAccessibility() {
    const String text = CJXUtil::GetLocalLanguage(kAgreePersonalId);
    __personalCheckedText = text + L" " + CJXUtil::GetLocalLanguage(TextId::IDS_QELIMAC_SCREEN_READER_CHECK);
    __personalUncheckedText = text + L" " + CJXUtil::GetLocalLanguage(TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK);
    __pPersonalButtonElement = nullptr;
    __pPersonalLabelElement = nullptr;
    if (__pPersonalCheckButton == nullptr || __pPersonalCheckButton->GetAccessibilityContainer() == nullptr) {
        return;
    }
    const String& current = __personalChecked ? __personalCheckedText : __personalUncheckedText;
    __pPersonalButtonElement = __pPersonalCheckButton->GetAccessibilityContainer()->GetElement(L"ButtonText");
    LabelElement(__pPersonalButtonElement, current);
    if (__pPersonalCheckLabel != nullptr && __pPersonalCheckLabel->GetAccessibilityContainer() != nullptr) {
        __pPersonalLabelElement = __pPersonalCheckLabel->GetAccessibilityContainer()->GetElement(L"LabelText");
        LabelElement(__pPersonalLabelElement, current);
    }
}

// Answering false leaves the deletion of the item to the table view.
bool CVKTNCForm::DeleteGroupItem(int /*groupIndex*/, TableViewGroupItem* /*pItem*/) { return false; }

bool CVKTNCForm::DeleteItem(int /*groupIndex*/, int /*itemIndex*/, TableViewItem* /*pItem*/) { return false; }

void CVKTNCForm::UpdateGroupItem(int /*groupIndex*/, TableViewGroupItem* /*pItem*/) {}

// Only the two check rows react to a refresh: group 0 item 3 (terms) and group 1 item 1
// (personal), the same indices ToggleCheck refreshes.
void CVKTNCForm::UpdateItem(int groupIndex, int itemIndex, TableViewItem* pItem) {
    VK_LOG_ENTRY();
    if (groupIndex == 0 && itemIndex == 3) {
        UpdateCheckRow(true, pItem);
    } else if (groupIndex == 1 && itemIndex == 1) {
        UpdateCheckRow(false, pItem);
    }
}

// The table destroys and recreates its items on UpdateTableView, so every pointer into the rows is
// nulled and then filled again as the rows are created. The table, scroll panel and footer are
// kept.
void CVKTNCForm::ForgetRowControls() {
    __pGroupTitleLabel = nullptr;
    __pTermsRowLabel = nullptr;
    __pSpecialTermsRowLabel = nullptr;
    __pPersonalRowLabel = nullptr;
    __pPrivacyRowLabel = nullptr;
    __pTermsCheckButton = nullptr;
    __pPersonalCheckButton = nullptr;
    __pTermsCheckLabel = nullptr;
    __pPersonalCheckLabel = nullptr;
    __pTermsButtonElement = nullptr;
    __pTermsLabelElement = nullptr;
    __pPersonalButtonElement = nullptr;
    __pPersonalLabelElement = nullptr;
}

void CVKTNCForm::RebuildTable() {
    if (__pTableView != nullptr) {
        // Forgetting must come before UpdateTableView, because the row builders fill the fields
        // during that call.
        ForgetRowControls();
        __pTableView->UpdateTableView();
    }
}

void CVKTNCForm::UpdateCheckRow(bool terms, TableViewItem* pItem) {
    if (pItem == nullptr) {
        return;
    }
    // The controls are found by name in all descendants of the item, through the row's panel,
    // because the refreshed item may not be the one the stored pointers came from.
    Button* pButton = dynamic_cast<Button*>(pItem->GetControl(terms ? kTermsCheckButton : kPersonalCheckButton, true));
    if (pButton == nullptr) {
        return;
    }
    Label* pLabel = dynamic_cast<Label*>(pItem->GetControl(terms ? kTermsCheckLabel : kPersonalCheckLabel, true));
    if (terms) {
        __pTermsCheckButton = pButton;
        __pTermsCheckLabel = pLabel;
        // The element pointers are read again from the found controls so that they match the
        // current row.
        __pTermsButtonElement = pButton->GetAccessibilityContainer()->GetElement(L"ButtonText");
        __pTermsLabelElement =
            pLabel != nullptr ? pLabel->GetAccessibilityContainer()->GetElement(L"LabelText") : nullptr;
    } else {
        __pPersonalCheckButton = pButton;
        __pPersonalCheckLabel = pLabel;
        __pPersonalButtonElement = pButton->GetAccessibilityContainer()->GetElement(L"ButtonText");
        __pPersonalLabelElement =
            pLabel != nullptr ? pLabel->GetAccessibilityContainer()->GetElement(L"LabelText") : nullptr;
    }
    const bool checked = terms ? __termsChecked : __personalChecked;
    SetCheckBox(*pButton, __pBitmaps[checked ? BITMAP_CHECKING : BITMAP_UNCHECKING]);
    Tizen::Ui::AccessibilityElement* pButtonElement = terms ? __pTermsButtonElement : __pPersonalButtonElement;
    if (pButtonElement != nullptr) {
        const String& text = terms ? (checked ? __termsCheckedText : __termsUncheckedText)
                                   : (checked ? __personalCheckedText : __personalUncheckedText);
        // The button and its label are given the same text for the new state.
        pButtonElement->SetLabel(text);
        if (Tizen::Ui::AccessibilityElement* pLabelElement = terms ? __pTermsLabelElement : __pPersonalLabelElement) {
            pLabelElement->SetLabel(text);
        }
    }
    // Only the button is redrawn.
    pButton->Invalidate(false);
}

// The state flips first, so the row refresh and the footer rule both see the new value.
void CVKTNCForm::ToggleCheck(bool terms) {
    if (terms) {
        __termsChecked = !__termsChecked;
    } else {
        __personalChecked = !__personalChecked;
    }
    if (__pTableView != nullptr) {
        // Terms sits at (0, 3) and personal at (1, 1); the modify refresh reaches UpdateItem,
        // which redraws that row.
        __pTableView->RefreshItem(terms ? 0 : 1, terms ? 3 : 1, TABLE_VIEW_REFRESH_TYPE_ITEM_MODIFY);
    }
    ActiveAgreeCheckButton();
}

void CVKTNCForm::ActiveAgreeCheckButton() {
    if (__pFooter == nullptr) {
        return;
    }
    // Agree is enabled when terms is ticked and, in Korea only, personal is ticked too. For
    // example, Korea with terms ticked and personal unticked keeps Agree disabled.
    __pFooter->SetItemEnabled(1, __termsChecked && (!__korean || __personalChecked));
    __pFooter->Invalidate(true);
}

// ---- Taps, actions and keys -------------------------------------------------------

void CVKTNCForm::OnGroupedTableViewItemStateChanged(GroupedTableView& /*tableView*/, int groupIndex, int itemIndex,
                                                    TableViewItem* pItem, TableViewItemStatus /*status*/) {
    VK_LOG_ENTRY();
    // -1 marks a row that sends no request.
    int requestId = -1;
    if (groupIndex == 0) {
        switch (itemIndex) {
            case 0: requestId = JX_RM_TNC_GET_TAC; break;
            case 1: requestId = JX_RM_GET_SPECIAL_TERMS_LIST; break;
            case 2: requestId = JX_RM_TNC_GET_PRIVACY_POLICY; break;
            default: break;
        }
    } else if (groupIndex == 1 && itemIndex == 0) {
        requestId = JX_RM_TNC_GET_PERSONAL_INFO;
    }
    if (requestId < 0) {
        return;  // the check rows act through their box and text
    }
    // A document row holds its label alone.
    if (Label* pLabel = pItem != nullptr ? dynamic_cast<Label*>(pItem->GetControl(0)) : nullptr) {
        // The label is given back its normal row color after the press.
        pLabel->SetTextColor(kRowTextColor);
        pLabel->Invalidate(false);
    }
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    if (IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow()) {
        // These requests carry no arguments.
        pFormManager->SendUserEvent(requestId, nullptr);
    }
}

void CVKTNCForm::OnGroupedTableViewGroupItemStateChanged(GroupedTableView& /*tableView*/, int /*groupIndex*/,
                                                         TableViewGroupItem* /*pItem*/,
                                                         TableViewItemStatus /*status*/) {}

void CVKTNCForm::OnGroupedTableViewContextItemActivationStateChanged(GroupedTableView& /*tableView*/,
                                                                     int /*groupIndex*/, int /*itemIndex*/,
                                                                     TableViewContextItem* /*pContextItem*/,
                                                                     bool /*activated*/) {}

void CVKTNCForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        case ACTION_ID_TERMS_CHECK:
        case ACTION_ID_PERSONAL_CHECK:
            AppLog("[VKApp][VKTF] Check _D_CHECKBOX_CHECK_D(%d)", actionId);
            ToggleCheck(actionId == ACTION_ID_TERMS_CHECK);
            break;
        case ACTION_ID_AGREE: Agree(); break;
        // Cancel takes the same path as the back key.
        case ACTION_ID_CANCEL: OnFormBackRequested(*this); break;
        default: break;
    }
}

void CVKTNCForm::Agree() {
    VK_LOG_ENTRY();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    // With no repository the category is NONE, which counts as neither account category.
    const int category = pRepository != nullptr ? pRepository->GetServiceCategory() : SERVICE_CATEGORY_NONE;
    const bool accountCategory =
        category == SERVICE_CATEGORY_ACCOUNT_VERIFY || category == SERVICE_CATEGORY_ACCOUNT_MODIFY ||
        category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL ||
        category == SERVICE_CATEGORY_START_NOTI1;
    const bool signingIn = pAppControl != nullptr && pAppControl->GetState() == APP_CONTROL_STATE_SIGN_IN;
    // Signing in, or any of the listed account categories, sends the terms update. Every other
    // case is account creation, which sends the stored sign-up list instead.
    if (!signingIn && !accountCategory) {
        // The account is being created: the request needs the sign-up list.
        if (__pSignUpList == nullptr || __pSignUpList->GetCount() == 0) {
            AppLogException("[VKApp][VKTF] Agree without a sign-up list");
            StartInfoPopup(TextId::IDS_QELMAC_POP_PROCESSING_FAILED, JX_INFO_POPUP_MODE_DEFAULT, L"",
                           TextId::IDS_QELMAC_BUTTON_OK, false);
            return;
        }
        // The form keeps ownership of the list; it is freed in OnTerminating or the destructor.
        // This path shows no waiting popup.
        pFormManager->SendUserEvent(JX_RM_CHECK_PLUS_MOBILE, __pSignUpList);
        return;
    }
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    pFormManager->SendUserEvent(JX_RM_TNC_UPDATE, nullptr);
}

// Clears the password held in the stored sign-up list.
void CVKTNCForm::ForgetSignUpPassword() { CVKAppRepository::ClearSignUpListPassword(__pSignUpList); }

void CVKTNCForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    IVKCallerAnswer* pAppControl = CVKFlowLink::GetCallerAnswer();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    const int category = pRepository != nullptr ? pRepository->GetServiceCategory() : SERVICE_CATEGORY_NONE;
    // The two account-detail categories answer the caller with failure and stop, whatever the
    // caller state.
    if (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
        if (pAppControl != nullptr) {
            pAppControl->SendResultToAppControlManager(RESULT_CODE_FAILED, L"", true);
        }
        return;
    }
    const AppControlState state = pAppControl != nullptr ? pAppControl->GetState() : APP_CONTROL_STATE_NONE;
    using namespace Tizen::Ui::Scenes;
    if (state == APP_CONTROL_STATE_SIGN_IN) {
        // While signing in, the form goes back to the sign-in scene and this scene is destroyed.
        SceneManager::GetInstance()->GoBackward(BackwardSceneTransition(
            ID_SCENE_SIGN_IN_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE, SCENE_DESTROY_OPTION_DESTROY));
        return;
    }
    if (state == APP_CONTROL_STATE_SIGN_UP) {
        GoOneSceneBack();
        return;
    }
    // The program ends here: a caller still waiting hears that the user went back.
    if (pAppControl != nullptr && pAppControl->GetRequestId() != IVKCallerAnswer::NO_REQUEST &&
        !pAppControl->IsAnswered()) {
        pAppControl->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
        return;
    }
    if (pAppControl != nullptr) pAppControl->End();
}

void CVKTNCForm::OnTouchReleased(const Control& source, const Point& /*currentPosition*/,
                                 const TouchEventInfo& /*touchInfo*/) {
    // Only the two check labels toggle; document-row labels, which also send here, fall through.
    const String name = source.GetName();
    const bool terms = name == kTermsCheckLabel;
    if (!terms && name != kPersonalCheckLabel) {
        return;
    }
    if (CJXUtil* pUtil = CJXUtil::GetInstance()) {
        // The touch effect is played before the box is toggled.
        pUtil->PlayTouchEffect();
    }
    ToggleCheck(terms);
}

void CVKTNCForm::OnTouchPressed(const Control& /*source*/, const Point& /*currentPosition*/,
                                const TouchEventInfo& /*touchInfo*/) {}

bool CVKTNCForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    // The footer pointer is read again on each key release.
    __pFooter = GetFooter();
    switch (keyEventInfo.GetKeyCode()) {
        case KEY_SELECT: return true;
        // The back key takes the same path as the form's back request.
        case KEY_BACK: OnFormBackRequested(*this); return true;
        default: return false;
    }
}

bool CVKTNCForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKTNCForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKTNCForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKTNCForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }

// ---- Scene, orientation and language ---------------------------------------------

void CVKTNCForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                   const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                   Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    // The scene manager hands this form its own copy: it is the one owner of it.
    if (pArgs != nullptr && pArgs->GetCount() > 0) {
        delete __pSignUpList;
        __pSignUpList = pArgs;
    } else {
        delete pArgs;
    }
}

void CVKTNCForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                    const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {}

void CVKTNCForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    const Rectangle client = GetClientAreaBounds();
    // The panel and table are fitted to the new client area, and the table is then rebuilt so that
    // its rows take the new client width.
    FitScrollPanelToClientArea(__pScrollPanel);
    if (__pTableView != nullptr) {
        __pTableView->SetSize(client.width - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                              CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H);
    }
    RebuildTable();
}

result CVKTNCForm::OnDraw() {
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKTNCForm::CheckLanguageChanged() {
    // __lastLanguage is passed as the last language this form has seen.
    if (HasDisplayLanguageChanged(__lastLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKTNCForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) {
        pHeader->SetTitleText(CJXUtil::GetLocalLanguage(kTitleId));
    }
    if (Footer* pFooter = GetFooter()) {
        // The footer items are removed and built again in the new language. CreateFooter disables
        // Agree, so ActiveAgreeCheckButton must run afterwards to restore it from the check
        // states.
        pFooter->RemoveAllItems();
    }
    CreateFooter();
    // The rebuild relocalizes the rows and, through the check rows, their screen-reader texts.
    RebuildTable();
    ActiveAgreeCheckButton();
    // Running the orientation handler lays the panel and table out again and rebuilds the table
    // once more.
    OnOrientationChanged(*this, GetOrientationStatus());
    Invalidate(true);
}

result CVKTNCForm::OnTerminating() {
    VK_LOG_ENTRY();
    // The bitmaps and sign-up list are freed and nulled here, so the destructor then finds nulls.
    for (Bitmap*& pBitmap : __pBitmaps) {
        delete pBitmap;
        pBitmap = nullptr;
    }
    delete __pSignUpList;
    __pSignUpList = nullptr;
    return E_SUCCESS;
}

// The four accessibility callbacks only log their entry.
void CVKTNCForm::OnAccessibilityFocusIn(const Control& /*control*/, const AccessibilityElement& /*element*/) {
    VK_LOG_ENTRY();
}

void CVKTNCForm::OnAccessibilityFocusOut(const Control& /*control*/, const AccessibilityElement& /*element*/) {
    VK_LOG_ENTRY();
}

void CVKTNCForm::OnAccessibilityActionPerformed(const Control& /*control*/, const AccessibilityElement& /*element*/) {
    VK_LOG_ENTRY();
}

void CVKTNCForm::OnAccessibilityScreenReaderStatusChanged(const Control& /*control*/,
                                                          const AccessibilityElement& /*element*/,
                                                          AccessibilityScreenReaderStatus /*status*/) {
    VK_LOG_ENTRY();
}
