/*
 * The profile form builds its header and a scroll panel, hands row building to
 * CVKProfileFieldBuilder, and then handles saving, cancel and back, the newsletter toggle, focus,
 * keypads, orientation and display-language changes. The two required-field sub-titles are not
 * controls: the form owns them as EnrichedText objects and paints them on its canvas at the
 * invisible anchors' positions less the scroll position, and moves their screen-reader elements to
 * match. Save checks the birth date, collects "key:value" strings from controls found by name, and
 * sends the list to the form flow. Control names are the shared key between builder, save, focus,
 * relayout and retitling.
 */
#include "CVKProfileForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "CVKBirthDateRule.h"
#include "CVKClientCanvas.h"
#include "CVKRuleVerdictPopup.h"
#include "CVKProfileFieldBuilder.h"
#include "CVKProfileViewPlan.h"
#include "SceneIds.h"
#include "CVKTextInputGuard.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "ProfileFieldTable.h"
#include "ProfileFormConstants.h"
#include "TextIds.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/EditDate.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/KeyEventInfo.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

using namespace ProfileFormConstants;

// __serverFieldList starts with a no-op deleter, so it frees items only when told to. Rows are
// laid out from FIRST_CONTROL_Y downward. The newsletter starts checked until CreateField reads
// the record. The remembered focus name starts at givenName.
CVKProfileForm::CVKProfileForm()
    : __pScrollPanel(nullptr),
      __pHeader(nullptr),
      __pFooter(nullptr),
      __serverFieldList(NoOpDeleter),
      __controlY(FIRST_CONTROL_Y),
      __birthYear(0),
      __birthMonth(0),
      __birthDay(0),
      __scrollPosition(0),
      __isNewsletterChecked(true),
      __focusedControlName(L"givenName"),
      __pSignInSubTitleText(nullptr),
      __pUserInfoSubTitleText(nullptr),
      __pSignInTitleElement(nullptr),
      __pSignInRequiredElement(nullptr),
      __pUserInfoTitleElement(nullptr),
      __pUserInfoRequiredElement(nullptr),
      __pSignInSubTitleLabel(nullptr),
      __pUserInfoSubTitleLabel(nullptr),
      __pAdditionalSubTitleLabel(nullptr),
      __pNewsletterPanel(nullptr),
      __pReceiveButton(nullptr),
      __pNewsletterLabel(nullptr),
      __pNewsletterQuestionButton(nullptr),
      __pBirthdayQuestionButton(nullptr) {
    VK_LOG_ENTRY();
}

// Frees both painted sub-titles. It also frees the items of the server field list and of any list
// kept from the last save.
CVKProfileForm::~CVKProfileForm() {
    VK_LOG_ENTRY();
    ReleaseSubTitleText(PROFILE_SUBTITLE_SIGNIN);
    ReleaseSubTitleText(PROFILE_SUBTITLE_USERINFO);
    __serverFieldList.RemoveAll(true);
    if (__pModifyList) {
        __pModifyList->RemoveAll(true);
    }
}

// Must run before the scene shows the form. It constructs the form with its header and indicator
// and registers the form as its own orientation, focus, back and key listener.
bool CVKProfileForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    AddFocusEventListener(*this);
    SetFormBackEventListener(this);
    SetPropagatedKeyEventListener(this);
    return true;
}

// ---- View ---------------------------------------------------------------------

result CVKProfileForm::OnInitializing() {
    // The header is made first and the scroll panel second, because the panel fills the client
    // area left below the header. If either step fails the form still returns success and shows
    // without rows. Once the rows exist, the date picker is stretched to its panel.
    VK_LOG_ENTRY();
    GetBitmap();
    if (IsFailed(MakeHeader(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_PROFILE)))) {
        return E_SUCCESS;
    }
    if (IsFailed(CreateViewScrollPanel())) {
        return E_SUCCESS;
    }
    CreateField();
    FitBirthDateControl();
    return E_SUCCESS;
}

// Loads the check-box bitmaps. CreateAcceptCheckBox and language changes read their sizes.
result CVKProfileForm::GetBitmap() {
    __bitmaps.Load();
    return E_SUCCESS;
}

result CVKProfileForm::CreateViewScrollPanel() {
    VK_LOG_ENTRY();
    result r = E_SUCCESS;
    // The whole client area, as every re-layout gives it (the default panel height left an
    // empty band below the panel).
    const Rectangle client = GetClientAreaBounds();
    // The form is passed as the panel's scroll listener, so scrolling reaches
    // OnScrollPositionChanged and the sub-titles follow the rows.
    __pScrollPanel = AddScrollPanel(Rectangle(CJXSizeRepository::DEFAULT_PANEL_START_X,
                                              CJXSizeRepository::DEFAULT_PANEL_START_Y, client.width, client.height),
                                    L"ProfileScrollPanel", r, this);
    return r;
}

// Cancel goes on the left and Save on the right, and both arrive at OnActionPerformed by action
// id. It is called again on language change and scene activation to set a new title.
result CVKProfileForm::MakeHeader(const String& title) {
    VK_LOG_ENTRY();
    __pHeader = GetHeader();
    if (__pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    __pHeader->AddActionEventListener(*this);
    __pHeader->SetStyle(HEADER_STYLE_TITLE);
    __pHeader->SetTitleText(title);
    ButtonItem cancel;
    cancel.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_ID_CANCEL);
    cancel.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_CANCEL));
    ButtonItem save;
    save.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_ID_SAVE);
    save.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SAVE));
    __pHeader->SetButton(BUTTON_POSITION_LEFT, cancel);
    return __pHeader->SetButton(BUTTON_POSITION_RIGHT, save);
}

result CVKProfileForm::MakeFooter() {
    CVKBaseForm::OnInitializing();
    return CVKBaseForm::CreateFooter();
}

// A form without a footer skips this and still reports success. The footer's Save arrives through
// the form's action listener.
result CVKProfileForm::MakeEditProfileFooter() {
    __pFooter = GetFooter();
    if (__pFooter == nullptr) {
        return E_SUCCESS;
    }
    __pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    FooterItem save;
    save.Construct(ACTION_ID_FOOTER_SAVE);
    save.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SAVE));
    __pFooter->AddItem(save);
    __pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

// The builder is a temporary that holds a reference to this form only for the duration of the
// call.
result CVKProfileForm::CreateField() { return CVKProfileFieldBuilder(*this).CreateField(); }

// When this returns true, the name fields and the birth-date picker are disabled.
bool CVKProfileForm::IsKoreanAccount() const {
    return CVKAppRepository::GetInstance()->GetUserCountryCode() == String(L"KOR");
}

// On success the caller owns the returned picker and must add it to a container. Null means
// failure, already logged. The date listener makes every change run CheckBirthDayInvalid.
EditDate* CVKProfileForm::CreateBirthDateControl(const String& title) {
    std::unique_ptr<EditDate> pDate(new (std::nothrow) EditDate());
    if (!pDate) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    const result r = pDate->Construct(Point(0, 0), title);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return nullptr;
    }
    pDate->SetName(BIRTH_DATE_NAME);
    pDate->AddDateChangeEventListener(*this);
    pDate->SetEnabled(!IsKoreanAccount());
    return pDate.release();
}

// Takes a reference to the chosen pointer, so the same code clears either sub-title. The element
// pointers are cleared too, because RemoveAll(true) has deleted the elements they pointed to.
void CVKProfileForm::ReleaseSubTitleText(ResizeProfileSubtitleStatus which) {
    EnrichedText*& pText = which == PROFILE_SUBTITLE_SIGNIN ? __pSignInSubTitleText : __pUserInfoSubTitleText;
    if (pText != nullptr) {
        pText->RemoveAll(true);  // the two elements go with it
        delete pText;
        pText = nullptr;
    }
    if (which == PROFILE_SUBTITLE_SIGNIN) {
        __pSignInTitleElement = nullptr;
        __pSignInRequiredElement = nullptr;
    } else {
        __pUserInfoTitleElement = nullptr;
        __pUserInfoRequiredElement = nullptr;
    }
}

// Rebuilds one sub-title from scratch, both at creation and on language change. On failure it
// returns false and leaves the pointer null, and painting then skips that sub-title.
bool CVKProfileForm::BuildSubTitleText(ResizeProfileSubtitleStatus which) {
    ReleaseSubTitleText(which);
    const bool signIn = which == PROFILE_SUBTITLE_SIGNIN;
    std::unique_ptr<EnrichedText> pText(new (std::nothrow) EnrichedText());
    std::unique_ptr<TextElement> pTitle(new (std::nothrow) TextElement());
    std::unique_ptr<TextElement> pRequired(new (std::nothrow) TextElement());
    if (!pText || !pTitle || !pRequired) {
        AppLogException("[VKApp] Failed: null");
        return false;
    }
    // Uses a temporary size. ResizeSubTitle sets the real width and height at the end.
    result r =
        pText->Construct(Dimension(CJXSizeRepository::DEFAULT_TEMP_WIDTH, CJXSizeRepository::DEFAULT_TEMP_HEIGHT));
    if (!IsFailed(r)) r = pText->SetVerticalAlignment(TEXT_ALIGNMENT_MIDDLE);
    if (!IsFailed(r)) r = pText->SetHorizontalAlignment(TEXT_ALIGNMENT_LEFT);
    // Wrapped at a word: where one line is too narrow for the title and the required-fields
    // note, the band is two lines high (JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H).
    if (!IsFailed(r)) r = pText->SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
    if (!IsFailed(r)) r = pText->SetTextAbbreviationEnabled(true);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    // The same plain font at both screen widths.
    Font font;
    font.Construct(FONT_STYLE_PLAIN, SUBTITLE_FONT_SIZE);
    // The trailing space separates the title from the bracketed note.
    pTitle->Construct(CJXUtil::GetLocalLanguage(signIn ? TextId::IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB
                                                       : TextId::IDS_QELMAC_HEADER_USER_INFORMATION_ABB) +
                      L" ");
    pTitle->SetTextColor(Color(TITLE_TEXT_COLOR, true));
    pTitle->SetFont(font);
    // The bracketed note wraps as one word: where the line is too narrow, it goes whole under
    // the title (as on the sign-up screen).
    String note = String(L"(") + CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB) + L")";
    note.Replace(L' ', NO_BREAK_SPACE);
    pRequired->Construct(note);
    pRequired->SetTextColor(Color(REQUIRED_TEXT_COLOR, true));
    pRequired->SetFont(font);
    pText->Add(*pTitle);
    pText->Add(*pRequired);
    pText->Refresh();
    // The text holds both elements. The stored element pointers are only references and are
    // cleared together with the text.
    if (signIn) {
        __pSignInTitleElement = pTitle.release();
        __pSignInRequiredElement = pRequired.release();
        __pSignInSubTitleText = pText.release();
    } else {
        __pUserInfoTitleElement = pTitle.release();
        __pUserInfoRequiredElement = pRequired.release();
        __pUserInfoSubTitleText = pText.release();
    }
    ResizeSubTitle(which);
    return true;
}

result CVKProfileForm::ResizeSubTitle(ResizeProfileSubtitleStatus status) {
    EnrichedText* pText = status == PROFILE_SUBTITLE_SIGNIN ? __pSignInSubTitleText : __pUserInfoSubTitleText;
    if (pText == nullptr) {
        return E_SUCCESS;
    }
    // Width is the form width less both side margins, so it is recomputed whenever the form's
    // width changes, as on rotation.
    pText->SetSize(GetWidth() - 2 * CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X,
                   CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H);
    return E_SUCCESS;
}

// Reads a YYYYMMDD value; each part is parsed on its own, and a part that fails stays 0. For
// example, "19850712" gives 1985, 7 and 12. "1985" gives only the year, because SubString(4, 2)
// fails, so month and day stay 0 and the picker later keeps its own date.
void CVKProfileForm::ChangeBirthDateFormat(const String& value) {
    __birthYear = 0;
    __birthMonth = 0;
    __birthDay = 0;
    if (value.IsEmpty()) {
        return;
    }
    String part;
    int number = 0;
    if (value.SubString(0, 4, part) == E_SUCCESS && Integer::Parse(part, number) == E_SUCCESS) {
        __birthYear = number;
    }
    if (value.SubString(4, 2, part) == E_SUCCESS && Integer::Parse(part, number) == E_SUCCESS) {
        __birthMonth = number;
    }
    if (value.SubString(6, 2, part) == E_SUCCESS && Integer::Parse(part, number) == E_SUCCESS) {
        __birthDay = number;
    }
}

// x is the check box's width. The label starts a margin past it and is centred vertically in the
// newsletter row. Its widest size leaves room for the box and the question button. Shorter text
// narrows the label to the text plus a margin: for example, a widest size of 300 with text 120
// wide gives 120 plus the margin.
void CVKProfileForm::GetNewsLetterLabelRect(int x, Rectangle& rect) const {
    rect.x = x + CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN;
    rect.y = (CJXSizeRepository::JX_PROFILE_DEFAULT_NEWSLETTER_H - CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H) / 2;
    rect.width =
        CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_W - x - CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W;
    rect.height = CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H;
    Dimension extent;
    CJXUtil::GetInstance()->GetHelpTextExtent(extent,
                                              CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER));
    if (extent.width < rect.width) {
        rect.width = extent.width + CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN;
    }
}

// ---- Save, checks and events ----------------------------------------------------

void CVKProfileForm::FitBirthDateControl() {
    // The picker is built at Point(0,0) with its own size, so after layout or relayout it is
    // stretched to its panel's width.
    EditDate* pDate = FindBirthDateControl();
    Container* pPanel = pDate != nullptr ? pDate->GetParent() : nullptr;
    if (pPanel != nullptr) {
        pDate->SetSize(pPanel->GetWidth(), pDate->GetHeight());
    }
}

// Finds the row panel by name in the scroll panel, then the picker by name inside it. It returns
// null when the profile has no birth-date row.
EditDate* CVKProfileForm::FindBirthDateControl() const {
    if (__pScrollPanel == nullptr) {
        return nullptr;
    }
    Container* pPanel = dynamic_cast<Container*>(__pScrollPanel->GetControl(BIRTH_DATE_PANEL_NAME));
    return pPanel != nullptr ? dynamic_cast<EditDate*>(pPanel->GetControl(BIRTH_DATE_NAME)) : nullptr;
}

// Returns a list of "key:value" strings that the caller owns together with its items. It returns
// null, with every item already freed by the guard, when a name is empty (after a popup) or an
// allocation fails.
IList* CVKProfileForm::MakeModifyUserInfoParmList() {
    VK_LOG_ENTRY();
    std::unique_ptr<ArrayList> pList(new (std::nothrow) ArrayList(NoOpDeleter));
    if (!pList || IsFailed(pList->Construct())) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // Items are freed with the list whenever building stops half-way.
    struct ItemsGuard {
        ArrayList* pList;
        ~ItemsGuard() {
            if (pList != nullptr) pList->RemoveAll(true);
        }
    } guard{pList.get()};

    // The item stays owned by its unique_ptr until the list accepts it.
    auto add = [&pList](const String& key, const String& value) -> bool {
        std::unique_ptr<String> pItem(new (std::nothrow) String(key + L":" + value));
        if (!pItem) {
            AppLogException("[VKApp] Failed: null");
            return false;
        }
        const result r = pList->Add(pItem.get());
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return false;
        }
        pItem.release();
        return true;
    };

    // The newsletter entry is skipped here and added once, after the loop, from the check state.
    for (const ProfileField& field : kProfileFieldTable) {
        if (field.fieldKey == String(L"emailReceiveYNFlag")) {
            continue;
        }
        // Fields are found by the table's keys. An entry the plan did not build finds no control
        // and is left out.
        EditField* pField = dynamic_cast<EditField*>(__pScrollPanel->GetControl(field.fieldKey));
        if (pField != nullptr) {
            const bool name = field.fieldKey == String(L"givenName") || field.fieldKey == String(L"familyName");
            // An empty given or family name stops the save with a popup, even when the field is
            // disabled.
            if (name && pField->GetTextLength() < 1) {
                StartInfoPopup(TextId::IDS_QELIMAC_POP_NOT_ENOUGH_DATA, JX_INFO_POPUP_MODE_DEFAULT,
                               TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_BUTTON_OK, false);
                return nullptr;
            }
            if (!add(field.fieldKey, pField->GetText())) {
                return nullptr;
            }
        } else if (field.fieldKey == String(BIRTH_DATE_NAME)) {
            // The date is built year, month, day through TwoDigits, the same order
            // ChangeBirthDateFormat reads.
            EditDate* pDate = FindBirthDateControl();
            if (pDate != nullptr) {
                String date;
                date.Append(pDate->GetYear());
                date.Append(TwoDigits(pDate->GetMonth()));
                date.Append(TwoDigits(pDate->GetDay()));
                add(field.fieldKey, date);
            }
        }
    }
    // The flag is sent, as "Y" or "N", only when the check-box row was built.
    if (__pReceiveButton != nullptr) {
        AppLog("[VKApp][VKPF] emReceiveYNFlag");
        if (!add(L"emailReceiveYNFlag", __isNewsletterChecked ? L"Y" : L"N")) {
            return nullptr;
        }
    }
    // Address and contact keys are copied unchanged from the stored record. Empty values are left
    // out.
    const std::string& record = CVKAppRepository::GetInstance()->GetUserRecord();
    for (const String& key : kProfileAddressContactKeys) {
        const String value = CJXUtil::GetValueofXmlElementOfReply(record, key);
        if (!value.IsEmpty() && !add(key, value)) {
            return nullptr;
        }
    }
    // Disarms the guard, so the caller receives the items intact.
    guard.pList = nullptr;
    return pList.release();
}

// With no picker there is nothing to check. Otherwise the date is checked against the rule for the
// user's alpha-3 country code, and the popup's result is returned so that Save stops on failure.
result CVKProfileForm::CheckBirthDayInvalid() {
    VK_LOG_ENTRY();
    EditDate* pDate = FindBirthDateControl();
    if (pDate == nullptr) {
        return E_SUCCESS;  // no birth date on this profile: nothing to check
    }
    const String mcc = CJXUtil::GetInstance()->CountryullNameToAlpha3CountryCode(
        CVKAppRepository::GetInstance()->GetUserCountryCode());
    // Ages count by the user's own calendar day, as on the sign-up screen.
    return CVKRuleVerdictPopup::Show(*this, CVKBirthDateRule::CheckToday(pDate->GetDate(), mcc));
}

// Hides the keypad only for edit fields whose names are in KEYPAD_FIELD_NAMES.
void CVKProfileForm::AllFieldHideKeypad() {
    if (__pScrollPanel == nullptr) {
        return;
    }
    for (int i = 0; i < __pScrollPanel->GetControlCount(); ++i) {
        Control* pChild = __pScrollPanel->GetControl(i);
        EditField* pField = dynamic_cast<EditField*>(pChild);
        if (pField != nullptr && IsOneOf(pField->GetName(), KEYPAD_FIELD_NAMES)) {
            pField->HideKeypad();
        }
    }
}

// Runs in order: check the birth date, hide keypads, build the list, show the waiting popup, then
// hand the list over. Failing at any of the first three steps returns quietly, since the check and
// the list builder show their own popups.
void CVKProfileForm::Save() {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return;
    }
    const result checked = CheckBirthDayInvalid();
    if (IsFailed(checked)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(checked));
        return;
    }
    AllFieldHideKeypad();
    std::unique_ptr<IList> pList(MakeModifyUserInfoParmList());
    if (!pList) {
        AppLog("[VKApp][VKPF] list is null");
        return;
    }
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    // The form manager reads the list when the event arrives; the form keeps it until
    // the next Save or the end of the form.
    if (__pModifyList) {
        __pModifyList->RemoveAll(true);
    }
    __pModifyList = std::move(pList);
    // The raw pointer stays valid because the form keeps the list in __pModifyList.
    CVKFlowLink::GetFormFlow()->SendUserEvent(JX_RM_MODIFY_USER_INFO, __pModifyList.get());
}

// Header buttons, the change-password button, both question buttons and the check box all arrive
// here by action id. The check box passes false, so no touch effect is played, unlike touching the
// label.
void CVKProfileForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        case ACTION_ID_SAVE: Save(); break;
        case ACTION_ID_CANCEL: OnFormBackRequested(*this); break;
        case ACTION_ID_CHANGE_PASSWORD:
            CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_CHANGE_PASSWORD_FORM, nullptr);
            break;
        case ACTION_ID_NEWSLETTER_QUESTION:
            StartInfoPopup(
                TextId::
                    IDS_QELMAC_BODY_THIS_SERVICE_OFFERS_VARNEK_SERVICES_AND_MARKETING_INFORMATION_INCLUDING_ANNOUNCEMENTS_ABOUT_NEW_PRODUCTS_AND_SERVICES_MSG,
                JX_INFO_POPUP_MODE_DEFAULT, TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER, TextId::IDS_QELMAC_BUTTON_OK,
                false);
            break;
        case ACTION_ID_NEWSLETTER: ToggleNewsletter(false); break;
        case ACTION_ID_BIRTHDAY_QUESTION:
            StartInfoPopup(
                TextId::
                    IDS_QELMAC_BODY_YOUR_DATE_OF_BIRTH_IS_USED_TO_VERIFY_YOUR_IDENTITY_IF_YOU_HAVE_FORGOTTEN_YOUR_EMAIL_ADDRESS_NOTI_MSG,
                JX_INFO_POPUP_MODE_DEFAULT, TextId::IDS_QELMAC_BODY_DATE_OF_BIRTH, TextId::IDS_QELMAC_BUTTON_OK, false);
            break;
        default: break;
    }
}

// In the two account-detail categories it returns to the detail scene and destroys this one.
// Otherwise it reports RESULT_CODE_BACK to the app that launched this one.
void CVKProfileForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    AllFieldHideKeypad();
    const int category = CVKAppRepository::GetInstance()->GetServiceCategory();
    if (category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT || category == SERVICE_CATEGORY_ACCOUNT_DETAIL) {
        SceneManager* pSceneManager = SceneManager::GetInstance();
        if (pSceneManager != nullptr) {
            pSceneManager->GoBackward(BackwardSceneTransition(
                ID_SCENE_ACCOUNT_DETAIL_FORM, SCENE_TRANSITION_ANIMATION_TYPE_NONE, SCENE_DESTROY_OPTION_DESTROY));
        }
        return;
    }
    // Whoever started the program learns that the user left the profile.
    CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_BACK, String(), true);
}

// In add-information or modify mode the title is switched, and the header is made if it is
// missing. Focusing the form then lets OnFocusGained put the cursor back in the remembered field.
void CVKProfileForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/, const SceneId& /*currentSceneId*/,
                                       IList* /*pArgs*/) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository->IsAddUserInformation() || pRepository->GetServiceCategory() == SERVICE_CATEGORY_ACCOUNT_MODIFY) {
        const String title = CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_PROFILE_MODIFY_TITLE);
        if (__pHeader == nullptr) {
            MakeHeader(title);
        } else {
            __pHeader->SetTitleText(title);
        }
    }
    SetFocus();
}

void CVKProfileForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

// Flips the state, redraws the mark and updates both screen-reader labels. When fromTouch is true,
// as from a label touch, the touch effect plays first.
void CVKProfileForm::ToggleNewsletter(bool fromTouch) {
    VK_LOG_ENTRY();
    if (fromTouch) {
        CJXUtil::GetInstance()->PlayTouchEffect();
    }
    __isNewsletterChecked = !__isNewsletterChecked;
    if (__pReceiveButton != nullptr) {
        __bitmaps.SetMark(*__pReceiveButton, __isNewsletterChecked, true, false);
    }
    const String label = NewsletterAccessibilityLabel(__isNewsletterChecked, TextId::IDS_QELIMAC_SCREEN_READER_CHECK,
                                                      TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK);
    SetElement(__pReceiveButton, L"ButtonText", label, false);
    SetElement(__pNewsletterLabel, L"LabelText", label, false);
    Invalidate(true);
}

// A touch on the label toggles the box. A touch on any other control makes its name the one
// OnFocusGained refocuses.
void CVKProfileForm::OnTouchReleased(const Control& source, const Point& /*currentPosition*/,
                                     const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    const String name = source.GetName();
    if (name == String(NEWSLETTER_LABEL_NAME)) {
        ToggleNewsletter(true);
        return;
    }
    __focusedControlName = name;
}

// A disabled field, such as a Korean account's name, is neither focused nor given a keypad.
void CVKProfileForm::SetFocusEditField(const String& name) {
    EditField* pField = dynamic_cast<EditField*>(__pScrollPanel->GetControl(name));
    if (pField != nullptr && pField->IsEnabled()) {
        pField->SetFocus();
        pField->ShowKeypad();
    }
}

void CVKProfileForm::OnFocusGained(const Control& /*source*/) {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return;
    }
    // Refocuses only names listed in REFOCUS_FIELD_NAMES.
    if (IsOneOf(__focusedControlName, REFOCUS_FIELD_NAMES)) {
        SetFocusEditField(__focusedControlName);
    }
}

void CVKProfileForm::OnFocusLost(const Control& /*source*/) {}

void CVKProfileForm::OnKeypadActionPerformed(Control& /*source*/, KeypadAction /*keypadAction*/) {}

void CVKProfileForm::OnKeypadBoundsChanged(Control& /*source*/) {
    VK_LOG_ENTRY();
    // Refits the scroll panel to the client area the keypad leaves. Closing the keypad takes the
    // same path.
    FitScrollPanelToClientArea(__pScrollPanel);
}

void CVKProfileForm::OnKeypadClosed(Control& source) { OnKeypadBoundsChanged(source); }

void CVKProfileForm::OnKeypadOpened(Control& /*source*/) {}

void CVKProfileForm::OnKeypadWillOpen(Control& /*source*/) {}

void CVKProfileForm::OnDateChanged(const Control& /*source*/, int /*year*/, int /*month*/, int /*day*/) {
    VK_LOG_ENTRY();
    // Every pick is checked at once. A failure is only logged here, and Save checks again.
    const result r = CheckBirthDayInvalid();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
}

void CVKProfileForm::OnDateChangeCanceled(const Control& /*source*/) {}

bool CVKProfileForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

// KEY_SELECT on the three named buttons goes through the same action ids as a press. Select is
// consumed for every control. Back acts like Cancel.
bool CVKProfileForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        case KEY_SELECT: {
            const String name = source.GetName();
            if (name == String(CHANGE_PASSWORD_BUTTON_NAME)) {
                OnActionPerformed(source, ACTION_ID_CHANGE_PASSWORD);
            } else if (name == String(BIRTHDAY_QUESTION_NAME)) {
                OnActionPerformed(source, ACTION_ID_BIRTHDAY_QUESTION);
            } else if (name == String(NEWSLETTER_QUESTION_NAME)) {
                OnActionPerformed(source, ACTION_ID_NEWSLETTER_QUESTION);
            }
            return true;
        }
        case KEY_BACK: OnFormBackRequested(*this); return true;
        default: return false;
    }
}

bool CVKProfileForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKProfileForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKProfileForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }

void CVKProfileForm::OnTextValueChangeCanceled(const Control& /*source*/) {}

void CVKProfileForm::OnTextValueChanged(const Control& /*source*/) {}

// ---- Relayout, language change and drawing ----------------------------------------

void CVKProfileForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    // Refits the panel and the sub-titles, then resizes each child by its name; positions are left
    // unchanged, except for the question buttons. With illustrative values w = 720, x = 16 and l =
    // 0, a row becomes 688 wide. Both question buttons are placed at w − 9·q, the birthday one 8
    // lower, as when it was built.
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pScrollPanel == nullptr) {
        return;
    }
    const Rectangle client = GetClientAreaBounds();
    const int w = client.width;
    FitScrollPanelToClientArea(__pScrollPanel);
    ResizeSubTitle(PROFILE_SUBTITLE_SIGNIN);
    ResizeSubTitle(PROFILE_SUBTITLE_USERINFO);

    const int l = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_LANDSCAPE_X;
    const int x = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X;
    const int rowHeight = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H;
    const int q = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y;
    const int count = __pScrollPanel->GetControlCount();
    for (int i = 0; i < count; ++i) {
        Control* pChild = __pScrollPanel->GetControl(i);
        if (pChild == nullptr) {
            continue;
        }
        const String name = pChild->GetName();
        if (name == String(BIRTH_DATE_PANEL_NAME)) {
            pChild->SetSize(l + w - 2 * x, rowHeight);
            if (__pBirthdayQuestionButton != nullptr) {
                __pBirthdayQuestionButton->SetPosition(w - 9 * q, q + 8);
            }
        } else if (name == String(NEWSLETTER_PANEL_NAME)) {
            pChild->SetSize(l + w - 2 * x, rowHeight);
            if (__pNewsletterQuestionButton != nullptr) {
                __pNewsletterQuestionButton->SetPosition(w - 9 * q, q);
            }
        } else if (name == String(SIGN_IN_ANCHOR_NAME) || name == String(USER_INFO_ANCHOR_NAME) ||
                   name == String(ADDITIONAL_SUBTITLE_NAME)) {
            pChild->SetSize(
                l + w - 2 * CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X,
                CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_H - CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN_Y);
        } else {
            pChild->SetSize(l + w - 2 * x, rowHeight);
        }
    }
    // Runs after the panels have their new widths, so the picker stretches to the new width.
    FitBirthDateControl();
    __pScrollPanel->Invalidate(true);
}

void CVKProfileForm::CheckLanguageChanged() {
    // Called on every draw. The controls are retitled only when the display language differs from
    // __language.
    if (HasDisplayLanguageChanged(__language)) {
        ControlsLanguageChange();
    }
}

void CVKProfileForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Rebuilds the header's buttons in the new language, then sets the mode's title.
    MakeHeader(String());
    if (__pHeader != nullptr) {
        const bool modify =
            pRepository->IsAddUserInformation() || pRepository->GetServiceCategory() == SERVICE_CATEGORY_ACCOUNT_MODIFY;
        __pHeader->SetTitleText(CJXUtil::GetLocalLanguage(modify ? TextId::IDS_QELMAC_PROFILE_MODIFY_TITLE
                                                                 : TextId::IDS_QELMAC_BODY_PROFILE));
    }
    if (__pNewsletterLabel != nullptr) {
        Rectangle rect;
        // The label is measured again, because the translated text may be wider or narrower.
        GetNewsLetterLabelRect(__bitmaps.GetBackgroundWidth(), rect);
        __pNewsletterLabel->SetBounds(rect);
        __pNewsletterLabel->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER));
    }
    if (__pScrollPanel != nullptr) {
        for (int i = 0; i < __pScrollPanel->GetControlCount(); ++i) {
            Control* pChild = __pScrollPanel->GetControl(i);
            if (pChild == nullptr) {
                continue;
            }
            const String name = pChild->GetName();
            if (IsOneOf(name, RETITLED_FIELD_NAMES)) {
                EditField* pField = dynamic_cast<EditField*>(pChild);
                // Each field takes the label of its matching table entry.
                for (const ProfileField& field : kProfileFieldTable) {
                    if (pField != nullptr && field.fieldKey == name) {
                        pField->SetTitleText(CJXUtil::GetLocalLanguage(field.labelId));
                    }
                }
            } else if (name == String(CHANGE_PASSWORD_BUTTON_NAME)) {
                Button* pButton = dynamic_cast<Button*>(pChild);
                if (pButton != nullptr) {
                    pButton->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_CHANGE_PASSWORD));
                }
            } else if (name == String(BIRTH_DATE_PANEL_NAME)) {
                // The picker's title is fixed once built: a new picker takes the old one's date.
                Panel* pPanel = dynamic_cast<Panel*>(pChild);
                EditDate* pOld = FindBirthDateControl();
                if (pPanel != nullptr && pOld != nullptr) {
                    const DateTime date = pOld->GetDate();
                    pPanel->RemoveControl(pOld);
                    std::unique_ptr<EditDate> pNew(
                        CreateBirthDateControl(CJXUtil::GetLocalLanguage(kProfileFieldTable[UINFO_BIRTHDATE].labelId)));
                    if (pNew) {
                        pNew->SetDate(date);
                        if (!IsFailed(pPanel->AddControl(pNew.get()))) {
                            pNew.release();
                        }
                    }
                }
            } else if (name == String(ADDITIONAL_SUBTITLE_NAME)) {
                Label* pLabel = dynamic_cast<Label*>(pChild);
                if (pLabel != nullptr) {
                    pLabel->SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_ADDITIONAL_INFORMATION));
                }
            }
        }
    }
    // Only sub-titles that already exist are rebuilt. A failed rebuild stops here, before
    // relayout.
    if (__pSignInSubTitleText != nullptr && !BuildSubTitleText(PROFILE_SUBTITLE_SIGNIN)) {
        return;
    }
    if (__pUserInfoSubTitleText != nullptr && !BuildSubTitleText(PROFILE_SUBTITLE_USERINFO)) {
        return;
    }
    // Reuses the orientation relayout to size the new picker and the sub-titles for the current
    // width.
    OnOrientationChanged(*this, GetOrientationStatus());
    SetAccessibilityElement();
    Invalidate(true);
}

// Refreshes both screen-reader labels with the current check state.
void CVKProfileForm::SetAccessibilityElement() {
    const String label = NewsletterAccessibilityLabel(__isNewsletterChecked, TextId::IDS_JX_SCREEN_READER_CHECK,
                                                      TextId::IDS_JX_SCREEN_READER_UNCHECK);
    SetElement(__pReceiveButton, L"ButtonText", label, true);
    SetElement(__pNewsletterLabel, L"LabelText", label, true);
}

result CVKProfileForm::OnDraw() {
    // The language check comes first, so the paint uses the new texts.
    CheckLanguageChanged();
    // The platform shows what a form paints while it is drawn.
    PaintSubTitles(true);
    return E_SUCCESS;
}

void CVKProfileForm::OnScrollPositionChanged(Control& /*source*/, int scrollPosition) {
    // Stored so that PaintSubTitles can move the sub-titles up with the rows.
    __scrollPosition = scrollPosition;
    PaintSubTitles(true);
    AppLog("[VKApp][VKPF] OnTouchMoved - [%d]", scrollPosition);
}

// Each sub-title's rectangle is the header's y plus its anchor's y plus the header's height, and
// it is drawn at that value less the scroll position. For example, a header at y 0 and 100 high,
// an anchor at 300 and a scroll of 120 give 400, drawn at 280; the element gets 280 − 0 − 100 =
// 180.
void CVKProfileForm::PaintSubTitles(bool show) {
    Header* pHeader = GetHeader();
    const Rectangle headerBounds = pHeader != nullptr ? pHeader->GetBounds() : Rectangle();
    // The sub-titles scroll with the rows; one scrolled above the client area goes under the
    // header.
    CVKClientCanvas canvas(*this);
    if (!canvas.IsValid()) {
        return;
    }
    const int x = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_X;
    const int width = canvas.GetClientArea().width - 2 * x;
    const int height = CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_MARGIN_H;
    if (__pSignInSubTitleLabel != nullptr) {
        __signInSubTitleRect =
            Rectangle(x, headerBounds.y + __pSignInSubTitleLabel->GetY() + headerBounds.height, width, height);
    }
    if (__pUserInfoSubTitleLabel != nullptr) {
        __userInfoSubTitleRect =
            Rectangle(x, headerBounds.y + __pUserInfoSubTitleLabel->GetY() + headerBounds.height, width, height);
    }
    // Clears the canvas first, so the previous positions do not linger.
    canvas.Clear();
    struct Painted {
        EnrichedText* pText;
        const Rectangle& area;
        const wchar_t* elementName;
    };
    // A sub-title whose anchor was never built is treated as absent and skipped.
    const Painted painted[] = {
        {__pSignInSubTitleLabel != nullptr ? __pSignInSubTitleText : nullptr, __signInSubTitleRect,
         SIGN_IN_ELEMENT_NAME},
        {__pUserInfoSubTitleLabel != nullptr ? __pUserInfoSubTitleText : nullptr, __userInfoSubTitleRect,
         USER_INFO_ELEMENT_NAME},
    };
    AccessibilityContainer* pContainer =
        __pScrollPanel != nullptr ? __pScrollPanel->GetAccessibilityContainer() : nullptr;
    for (const Painted& item : painted) {
        if (item.pText == nullptr || item.pText->GetTextLength() == 0) {
            continue;
        }
        const int y = item.area.y - __scrollPosition;
        AccessibilityElement* pElement = pContainer != nullptr ? pContainer->GetElement(item.elementName) : nullptr;
        if (pElement != nullptr) {
            pElement->SetBounds(
                Rectangle(item.area.x, y - headerBounds.y - headerBounds.height, item.area.width, item.area.height));
        }
        canvas.DrawText(Point(item.area.x, y), *item.pText);
    }
    if (show) {
        canvas.Show();
    }
}

void CVKProfileForm::OnScrollEndReached(Control& /*source*/, ScrollEndEvent /*type*/) {}

void CVKProfileForm::OnScrollStopped(Control& /*source*/) {}

// Frees the bitmaps. The server field items are deleted by swapping in a single-object deleter for
// one RemoveAll, then the no-op deleter is restored so later removals do not free them again.
result CVKProfileForm::OnTerminating() {
    VK_LOG_ENTRY();
    __bitmaps.Release();
    __serverFieldList.SetDeleter(SingleObjectDeleter);
    __serverFieldList.RemoveAll();
    __serverFieldList.SetDeleter(NoOpDeleter);
    return E_SUCCESS;
}
