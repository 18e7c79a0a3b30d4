/*
 * Runs the account-creation screen. OnInitializing builds the header, a Cancel and Sign-up footer,
 * the scroll panel and the rows; the rows come from CVKSignUpFieldBuilder, and validation and the
 * sign-up list come from CVKSignUpValidation and CVKSignUpRequestList, each made on *this for a
 * single call. Touch, key and keypad events move the current and previous field names, which drive
 * the e-mail check on leaving loginID and the focus restored in OnFocusGained. The two sub-titles
 * are painted on the client canvas on each draw and scroll. A language change found in OnDraw
 * re-texts and rebuilds the footer, titles and date editor.
 */
#include "CVKSignUpForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAccountInputRules.h"
#include "CVKAppRepository.h"
#include "CVKClientCanvas.h"
#include "CVKFlowLink.h"
#include "CVKSignUpFieldBuilder.h"
#include "CVKSignUpFieldTable.h"
#include "CVKSignUpRequestList.h"
#include "CVKSignUpValidation.h"
#include "SignUpFormConstants.h"
#include "CVKTextInputGuard.h"
#include "EJXRequestMethodType.h"
#include "JXInfoPopupMode.h"
#include "PrefixSqelog.h"
#include "TitleStyle.h"
#include "TextIds.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/System/SystemTime.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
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

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

using namespace SignUpFormConstants;

// newsLetterChecked starts true, and focusedFieldName starts at loginID, so the first focus goes
// to the e-mail field. __fieldNames deletes its elements. callerAppId stays empty when there is no
// repository.
CVKSignUpForm::CVKSignUpForm()
    : __keypadStatus(false),
      __emailError(false),
      newsLetterChecked(true),
      __touchMoved(false),
      hasOptionalFields(false),
      signUpEnabled(false),
      __passwordError(false),
      __emailClear(false),
      __keyHandled(false),
      layoutY(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_Y),
      birthDay(0),
      birthYear(0),
      birthMonth(0),
      __scrollPosition(0),
      checkBitmapWidth(0),
      __fieldNames(SingleObjectDeleter),
      focusedFieldName(L"loginID"),
      showPasswordLabelSize(0, 0),
      __pSubTitle(nullptr),
      __pTextElementSubTitle(nullptr),
      __pTextElementSubTitleRequired(nullptr),
      __pUserInfoSubTitle(nullptr),
      __pTextElementUserInfo(nullptr),
      __pTextElementUserInfoRequired(nullptr),
      __subTitleRect(0, 0, 0, 0),
      __userInfoSubTitleRect(0, 0, 0, 0),
      __pNewsLetterHelpButton(nullptr),
      __pBirthDateHelpButton(nullptr),
      __pNewsLetterButton(nullptr),
      __pAdditionalSubTitleLabel(nullptr),
      __pNewsLetterLabel(nullptr),
      __pEditField(nullptr),
      __pSubTitlePlaceholder(nullptr),
      __pUserInfoSubTitlePlaceholder(nullptr),
      __pBirthDatePanel(nullptr),
      __pShowPasswordPanel(nullptr),
      __pNewsLetterPanel(nullptr),
      __pScrollPanel(nullptr),
      __pBirthDateEditor(nullptr),
      __pFooter(nullptr),
      __pNewsLetterHelpElement(nullptr),
      __pNewsLetterButtonElement(nullptr),
      __pNewsLetterLabelElement(nullptr) {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository != nullptr) {
        callerAppId = pRepository->GetCallerAppId();
    }
}

CVKSignUpForm::~CVKSignUpForm() {
    VK_LOG_ENTRY();
    // The text elements belong to their enriched texts.
    if (__pSubTitle != nullptr) {
        __pSubTitle->RemoveAll(true);
    }
    if (__pUserInfoSubTitle != nullptr) {
        __pUserInfoSubTitle->RemoveAll(true);
    }
    delete __pSubTitle;
    delete __pUserInfoSubTitle;
}

// Returns false only when Form::Construct fails. The form registers itself as its own focus,
// orientation, back and propagated-key listener.
bool CVKSignUpForm::Initialize() {
    VK_LOG_ENTRY();
    result r = Form::Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER |
                               FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        LogFailure(r);
        return false;
    }
    SetName(L"JXSignUpForm");
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddFocusEventListener(*this);
    AddOrientationEventListener(*this);
    SetFormBackEventListener(this);
    SetPropagatedKeyEventListener(this);
    return true;
}

// ============================================================================
// Layout
// ============================================================================

result CVKSignUpForm::OnInitializing() {
    VK_LOG_ENTRY();
    // Each build step runs only if the previous one succeeded. A failure is logged, yet E_SUCCESS
    // is returned, so the form still appears with whatever was built. Handed-over data is filled
    // in only after a complete build.
    CVKBaseForm::OnInitializing();
    result r = GetBitmap();
    if (!IsFailed(r)) r = MakeHeader();
    if (!IsFailed(r)) r = CreateFooter();
    if (!IsFailed(r)) r = CreateScrollPanel();
    if (!IsFailed(r)) r = CreateSelectionField();
    if (IsFailed(r)) {
        LogFailure(r);
        return E_SUCCESS;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository != nullptr && pRepository->IsSignupWithJX()) {
        InputSAData();
    }
    return E_SUCCESS;
}

result CVKSignUpForm::OnTerminating() {
    VK_LOG_ENTRY();
    // Releases the bitmaps that GetBitmap loaded.
    __checkBoxBitmaps.Release();
    return E_SUCCESS;
}

result CVKSignUpForm::GetBitmap() {
    VK_LOG_ENTRY();
    __checkBoxBitmaps.Load();
    // All four check-box bitmaps are needed; any missing one fails the build before any control is
    // made.
    if (__checkBoxBitmaps.GetBackground() == nullptr || __checkBoxBitmaps.GetBackgroundPressed() == nullptr ||
        __checkBoxBitmaps.GetChecked() == nullptr || __checkBoxBitmaps.GetUnchecked() == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

result CVKSignUpForm::MakeHeader() {
    VK_LOG_ENTRY();
    return CreateHeader(TITLE_STYLE_ICON, TITLE_VARNEK, true);
}

// Also runs from UpdateHeaderFooter after RemoveAllItems. Cancel is item 0 and Sign-up item 1, and
// SetItemEnabled(1, signUpEnabled) carries the Sign-up button's state over a rebuild.
result CVKSignUpForm::CreateFooter() {
    VK_LOG_ENTRY();
    __pFooter = GetFooter();
    if (__pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = __pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    FooterItem cancel;
    r = cancel.Construct(ACTION_CANCEL);
    if (!IsFailed(r)) r = cancel.SetText(Local(TextId::IDS_QELMAC_SK2_CANCEL));
    if (!IsFailed(r)) r = __pFooter->AddItem(cancel);
    FooterItem signUp;
    if (!IsFailed(r)) r = signUp.Construct(ACTION_SIGN_UP);
    if (!IsFailed(r)) r = signUp.SetText(Local(TextId::IDS_QELMAC_SK2_SIGN_UP));
    if (!IsFailed(r)) r = __pFooter->AddItem(signUp);
    if (!IsFailed(r)) r = __pFooter->SetItemEnabled(1, signUpEnabled);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    // Rebuilt on a language change: one registration only.
    __pFooter->RemoveActionEventListener(*this);
    __pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

result CVKSignUpForm::CreateScrollPanel() {
    VK_LOG_ENTRY();
    result r = E_SUCCESS;
    // Any failure comes back through r, and __pScrollPanel may then be null; every later user
    // checks it.
    __pScrollPanel = AddScrollPanel(GetScrollPanelBounds(), L"SignUpScrollPanel", r, this);
    return r;
}

// Each of these builds a temporary CVKSignUpFieldBuilder that holds only a reference to this form,
// so no builder state survives between calls.
result CVKSignUpForm::CreateSelectionField() { return CVKSignUpFieldBuilder(*this).CreateSelectionField(); }

result CVKSignUpForm::FillSubTitle(EnrichedText*& pText, TextElement*& pTitle, TextElement*& pRequired,
                                   const String& titleId, const String& elementName) {
    return CVKSignUpFieldBuilder(*this).FillSubTitle(pText, pTitle, pRequired, titleId, elementName);
}

result CVKSignUpForm::CreateSubTitle() { return CVKSignUpFieldBuilder(*this).CreateSubTitle(); }

result CVKSignUpForm::CreateUserInfoSubTitle() { return CVKSignUpFieldBuilder(*this).CreateUserInfoSubTitle(); }

// On success it sets the three birth fields; on a missing repository or a date that does not
// parse, they stay as they were.
result CVKSignUpForm::birthInput() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository == nullptr) {
        return E_FAILURE;
    }
    // Only eight digits naming a real day are taken; anything else leaves the
    // date to the user.
    int year = 0, month = 0, day = 0;
    if (!CVKAccountInputRules::ParseEightDigitDate(pRepository->GetRealNameResponseBirthDate(), year, month, day)) {
        return E_FAILURE;
    }
    birthYear = year;
    birthMonth = month;
    birthDay = day;
    return E_SUCCESS;
}

void CVKSignUpForm::InputSAData() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository == nullptr || __pScrollPanel == nullptr) {
        return;
    }
    // The checked birth date wins; the account's date is used only when it is empty.
    String birth = pRepository->GetRealNameResponseBirthDate();
    if (birth.IsEmpty()) {
        birth = pRepository->GetSignupWithJXDateOfBirthName();
    }
    int year = 0, month = 0, day = 0;
    const bool birthKnown = CVKAccountInputRules::ParseEightDigitDate(birth, year, month, day);
    if (birthKnown) {
        birthYear = year;
        birthMonth = month;
        birthDay = day;
    }

    const struct {
        const wchar_t* name;
        String checked;
        String fromAccount;
    } names[] = {
        {NAME_GIVEN_NAME, pRepository->GetRealNameResponseGivenName(), pRepository->GetSignupWithJXFirstName()},
        {NAME_FAMILY_NAME, pRepository->GetRealNameResponseFamilyName(), pRepository->GetSignupWithJXLastName()},
        {NAME_LOGIN_ID, String(), pRepository->GetSignupWithJXemailName()},
    };
    // For each name, the checked value is preferred over the account's value; the e-mail comes
    // only from the account. A filled field is disabled so the handed-over value cannot be edited.
    for (const auto& n : names) {
        EditField* pField = GetEditField(n.name);
        if (pField == nullptr) {
            continue;
        }
        const String& text = n.checked.IsEmpty() ? n.fromAccount : n.checked;
        if (text.IsEmpty()) {
            // Nothing handed over for this field: the user fills it in.
            continue;
        }
        // When SetText fails, the text is cut to the field's limit and set again; a 60-character
        // name with a limit of 50 keeps its first 50.
        if (IsFailed(pField->SetText(text))) {
            String cut;
            text.SubString(0, pField->GetTextLimitLength(), cut);
            pField->SetText(cut);
        }
        pField->SetEnabled(false);
    }

    EditDate* pDate = GetBirthDateEditor();
    if (pDate != nullptr && birthKnown) {
        DateTime date;
        // The editor is disabled only when both the DateTime value and SetDate succeed; otherwise
        // the user can still pick a date.
        if (!IsFailed(date.SetValue(birthYear, birthMonth, birthDay)) && !IsFailed(pDate->SetDate(date))) {
            pDate->SetEnabled(false);
        }
    }
    RequestRedraw(true);
}

result CVKSignUpForm::ResizeSubTitle(ResizeSubtitleStatus status) {
    VK_LOG_ENTRY();
    // RESIZE_SUBTITLE_SIGN_IN_INFORMATION picks the sign-in title, and any other status picks the
    // user-information title. A title not yet built is no error.
    EnrichedText* pText = status == RESIZE_SUBTITLE_SIGN_IN_INFORMATION ? __pSubTitle : __pUserInfoSubTitle;
    if (pText == nullptr) {
        return E_SUCCESS;
    }
    // As wide as the canvas it is painted on (CVKClientCanvas).
    const int width = GetClientAreaBounds().width - 2 * CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    result r = pText->SetSize(width, CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H);
    if (IsFailed(r)) {
        LogFailure(r);
    }
    return r;
}

// Handles three names; any other name and a null container are ignored with success. The element
// found is kept in a member so CheckNewsLetter can relabel it later, and its label joins the
// news-letter text with its checked or unchecked word.
result CVKSignUpForm::CreateAccessibility(const String& name, AccessibilityContainer* pContainer) {
    VK_LOG_ENTRY();
    if (pContainer == nullptr) {
        return E_SUCCESS;
    }
    String elementName;
    String label;
    AccessibilityElement** ppMember = nullptr;
    if (name.Equals(L"emailCheckButton", true) || name.Equals(L"emailCheckLabel", true)) {
        const bool button = name.Equals(L"emailCheckButton", true);
        elementName = button ? L"ButtonText" : L"LabelText";
        label = Local(NEWS_LETTER_TEXT) + L" " + Local(newsLetterChecked ? CHECK_TEXT : UNCHECK_TEXT);
        ppMember = button ? &__pNewsLetterButtonElement : &__pNewsLetterLabelElement;
    } else if (name.Equals(L"emailQuestionButton", true)) {
        elementName = L"ButtonText";
        label = Local(TextId::IDS_QELMAC_BODY_HELP);
        ppMember = &__pNewsLetterHelpElement;
    } else {
        return E_SUCCESS;
    }
    AccessibilityElement* pElement = pContainer->GetElement(elementName);
    // When the element is missing, the member keeps its earlier pointer.
    if (pElement == nullptr) {
        return E_SUCCESS;
    }
    *ppMember = pElement;
    pElement->SetTrait(L" ");
    pElement->SetLabel(label);
    return E_SUCCESS;
}

void CVKSignUpForm::AllFieldHideKeypad() {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return;
    }
    // Skips unnamed controls, NO_KEYPAD_NAMES and anything that is not an EditField.
    for (int i = 0; i < __pScrollPanel->GetControlCount(); ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        if (pControl == nullptr) {
            continue;
        }
        const String name = pControl->GetName();
        if (name.IsEmpty() || IsOneOf(name, NO_KEYPAD_NAMES)) {
            continue;
        }
        EditField* pField = dynamic_cast<EditField*>(pControl);
        if (pField != nullptr) {
            pField->HideKeypad();
        }
    }
}

EditField* CVKSignUpForm::GetEditField(const String& name) const {
    if (__pScrollPanel == nullptr) {
        return nullptr;
    }
    // The lookup is not recursive, so it finds only direct children of the scroll panel; controls
    // inside row panels, such as the date editor, need GetBirthDateEditor.
    return dynamic_cast<EditField*>(__pScrollPanel->GetControl(name, false));
}

void CVKSignUpForm::FitBirthDateEditor() {
    // Matches the editor's width to its panel and keeps its height; runs after an orientation
    // change and after the editor is replaced.
    if (__pBirthDatePanel != nullptr && __pBirthDateEditor != nullptr) {
        __pBirthDateEditor->SetSize(__pBirthDatePanel->GetWidth(), __pBirthDateEditor->GetHeight());
    }
}

EditDate* CVKSignUpForm::GetBirthDateEditor() const {
    if (__pScrollPanel == nullptr) {
        return nullptr;
    }
    Container* pPanel = dynamic_cast<Container*>(__pScrollPanel->GetControl(NAME_BIRTH_DATE_PANEL, false));
    if (pPanel == nullptr) {
        return nullptr;
    }
    return dynamic_cast<EditDate*>(pPanel->GetControl(NAME_BIRTH_DATE, false));
}

// An unnamed control counts as skipped.
bool CVKSignUpForm::IsSkippedByKeypad(const String& name) { return name.IsEmpty() || IsOneOf(name, SKIPPED_NAMES); }

bool CVKSignUpForm::IsInputFieldName(const String& name) { return IsOneOf(name, INPUT_FIELD_NAMES); }

// ============================================================================
// Account input rules
// ============================================================================

result CVKSignUpForm::CheckUseAvailableEmail() { return CVKSignUpValidation(*this).CheckUseAvailableEmail(); }

result CVKSignUpForm::CheckMatchPassword() { return CVKSignUpValidation(*this).CheckMatchPassword(); }

result CVKSignUpForm::CheckCountPassword() { return CVKSignUpValidation(*this).CheckCountPassword(); }

result CVKSignUpForm::CheckValidPassword() { return CVKSignUpValidation(*this).CheckValidPassword(); }

result CVKSignUpForm::CheckBirthDayInvalid() { return CVKSignUpValidation(*this).CheckBirthDayInvalid(); }

// ============================================================================
// Completeness check and the sign-up list
// ============================================================================

void CVKSignUpForm::CheckFillField(const Control& source) { CVKSignUpRequestList(*this).CheckFillField(source); }

IList* CVKSignUpForm::MakeSignupParmList() { return CVKSignUpRequestList(*this).MakeSignupParmList(); }

// ============================================================================
// Events
// ============================================================================

void CVKSignUpForm::OnActionPerformed(const Control& source, int actionId) {
    VK_LOG_ENTRY();
    FocusCheck(source);
    switch (actionId) {
        case ACTION_SHOW_PASSWORD: ShowPasswordCheck(); break;
        case ACTION_NEWS_LETTER: CheckNewsLetter(); break;
        case ACTION_NEWS_LETTER_HELP:
            StartInfoPopup(
                TextId::
                    IDS_QELMAC_BODY_THIS_SERVICE_OFFERS_VARNEK_SERVICES_AND_MARKETING_INFORMATION_INCLUDING_ANNOUNCEMENTS_ABOUT_NEW_PRODUCTS_AND_SERVICES_MSG,
                JX_INFO_POPUP_MODE_DEFAULT, NEWS_LETTER_TEXT, BUTTON_OK, false);
            break;
        case ACTION_SIGN_UP: CreateAccount(); break;
        case ACTION_BIRTH_DATE_HELP: ShowBirthDateHelp(); break;
        case ACTION_CANCEL: OnFormBackRequested(*this); break;
        case 6: {
            Footer* pFooter = GetFooter();
            if (pFooter == nullptr) {
                AppLog("%s pFooter is null", TAG);
                break;
            }
            pFooter->SetBackButton();
            SetFormBackEventListener(this);
            pFooter->RemoveButtonAt(BUTTON_POSITION_RIGHT);
            pFooter->RequestRedraw(true);
            break;
        }
        default: break;
    }
}

void CVKSignUpForm::ShowBirthDateHelp() {
    StartInfoPopup(
        TextId::
            IDS_QELMAC_BODY_YOUR_DATE_OF_BIRTH_IS_USED_TO_VERIFY_YOUR_IDENTITY_IF_YOU_HAVE_FORGOTTEN_YOUR_EMAIL_ADDRESS_NOTI_MSG,
        JX_INFO_POPUP_MODE_DEFAULT, TextId::IDS_QELMAC_BODY_DATE_OF_BIRTH, BUTTON_OK, false);
}

void CVKSignUpForm::CreateAccount() {
    VK_LOG_ENTRY();
    // __keypadStatus makes the next OnFocusGained return without refocusing a field or opening a
    // keypad.
    __emailError = false;
    __keypadStatus = true;
    AllFieldHideKeypad();

    // The checks run in order (e-mail, password match, password length, password rules, birth
    // date), and the first failure stops sign-up.
    result r = CheckUseAvailableEmail();
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    result (CVKSignUpForm::*const passwordRules[])() = {
        &CVKSignUpForm::CheckMatchPassword, &CVKSignUpForm::CheckCountPassword, &CVKSignUpForm::CheckValidPassword};
    for (auto rule : passwordRules) {
        r = (this->*rule)();
        if (IsFailed(r)) {
            // Only E_FAILURE marks a password error, which makes OnFocusGained move focus to the
            // password field.
            if (r == E_FAILURE) {
                __passwordError = true;
            }
            LogFailure(r);
            return;
        }
    }
    r = CheckBirthDayInvalid();
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }

    IList* pList = MakeSignupParmList();
    if (pList == nullptr) {
        AppLog("%s list is null", TAG);
        return;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pRepository == nullptr || pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        // Without a repository or flow, the list is deleted here along with its elements.
        pList->SetDeleter(SingleObjectDeleter);
        delete pList;
        return;
    }
    pRepository->SetTnCSendRequestStatus(true);
    pRepository->SetSignUpTryId(__acceptedEmail);
    pRepository->SetSignUpTryPw(__acceptedPassword);
    pRepository->SetSignUpList(pList);  // the store owns it from here
    // After the list and the tried e-mail and password are stored, the flow takes over through the
    // duplicate e-mail check event.
    pFormManager->SendUserEvent(JX_RM_CHECK_EM_DUPLICATION, nullptr);
}

// Reached by the back event, the Cancel item and the back key. On the JX path it clears every
// handed-over value and the flag, so a later visit starts empty. The form then leaves its scene
// with the destroy option.
void CVKSignUpForm::OnFormBackRequested(Form& source) {
    VK_LOG_ENTRY();
    (void)source;
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // The sign-up is left: the kept list no longer needs the password for a retry.
    if (pRepository != nullptr) pRepository->ClearSignUpListPassword();
    if (pRepository != nullptr && pRepository->IsSignupWithJX()) {
        pRepository->SetSignupWithJXemailName(L"");
        pRepository->SetSignupWithJXDateOfBirthName(L"");
        pRepository->SetSignupWithJXFirstName(L"");
        pRepository->SetSignupWithJXLastName(L"");
        pRepository->SetSignupWithJX(false);
        pRepository->SetRealNameResponseFamilyName(L"");
        pRepository->SetRealNameResponseGivenName(L"");
        pRepository->SetRealNameResponseBirthDate(L"");
    }
    SceneManager* pSceneManager = SceneManager::GetInstance();
    if (pSceneManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    result r = pSceneManager->GoBackward(
        BackwardSceneTransition(SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT, SCENE_DESTROY_OPTION_DESTROY));
    if (IsFailed(r)) {
        LogFailure(r);
    }
}

void CVKSignUpForm::FocusCheck(const Control& control) {
    const String name = control.GetName();
    // Check-box, help and label controls do not count as fields, so they leave the current and
    // previous names unchanged.
    if (name.IsEmpty() || name.Equals(NAME_SHOW_PASSWORD_BUTTON, true) || name.Equals(NAME_NEWS_LETTER_BUTTON, true) ||
        name.Equals(NAME_NEWS_LETTER_HELP, true) || name.Equals(NAME_BIRTH_DATE_HELP, true) ||
        name.Equals(NAME_SHOW_PASSWORD_LABEL, true) || name.Equals(NAME_NEWS_LETTER_LABEL, true)) {
        return;
    }
    // Example: focusing loginID and then password gives previous loginID and current password;
    // tapping the news-letter button afterwards changes neither.
    if (!__currentFieldName.IsEmpty()) {
        __previousFieldName = __currentFieldName;
    }
    __currentFieldName = name;
}

// Used after the show-password toggle to give focus back to the field the user was in.
void CVKSignUpForm::SetFoucusField() {
    VK_LOG_ENTRY();
    if (__currentFieldName.IsEmpty() || __pScrollPanel == nullptr) {
        return;
    }
    Control* pControl = __pScrollPanel->GetControl(__currentFieldName, false);
    if (pControl != nullptr) {
        pControl->SetFocus();
    }
}

void CVKSignUpForm::EmailLeaveCheck(bool byTouch) {
    // The e-mail check runs only when the user has moved from loginID to another field.
    if (__previousFieldName.Equals(NAME_LOGIN_ID, true) && !__currentFieldName.Equals(NAME_LOGIN_ID, true) &&
        IsFailed(CheckUseAvailableEmail())) {
        // OnDraw refocuses loginID while __emailError is set. By touch, the focus to restore is
        // loginID; by key, it is the field just reached.
        __emailError = true;
        AllFieldHideKeypad();
        focusedFieldName = byTouch ? String(NAME_LOGIN_ID) : __currentFieldName;
        return;
    }
    focusedFieldName = __currentFieldName;
}

void CVKSignUpForm::OnTouchReleased(const Control& source, const Point& currentPosition,
                                    const TouchEventInfo& touchInfo) {
    VK_LOG_ENTRY();
    (void)currentPosition;
    (void)touchInfo;
    // A drag since the press is ignored, so scrolling never moves focus or starts a row's action.
    __emailError = false;
    if (__touchMoved) {
        return;
    }
    FocusCheck(source);
    CheckFillField(source);
    const String name = source.GetName();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (name.Equals(NAME_PASSWORD_COMMENT, true)) {
        if (pUtil != nullptr) pUtil->PlayTouchEffect();
        ShowBirthDateHelp();
    } else if (name.Equals(NAME_SHOW_PASSWORD_LABEL, true)) {
        if (pUtil != nullptr) pUtil->PlayTouchEffect();
        ShowPasswordCheck();
    } else if (name.Equals(NAME_NEWS_LETTER_LABEL, true)) {
        if (pUtil != nullptr) pUtil->PlayTouchEffect();
        CheckNewsLetter();
    } else {
        EmailLeaveCheck(true);
    }
}

void CVKSignUpForm::OnTouchPressed(const Control&, const Point&, const TouchEventInfo&) {
    VK_LOG_ENTRY();
    // Starts each touch as a tap; OnTouchMoved turns it into a drag.
    __touchMoved = false;
}

void CVKSignUpForm::OnTouchMoved(const Control&, const Point&, const TouchEventInfo&) {
    VK_LOG_ENTRY();
    __touchMoved = true;
}

void CVKSignUpForm::OnTouchCanceled(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnTouchDoublePressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnTouchFocusIn(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnTouchFocusOut(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnTouchLongPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnTextValueChanged(const Control& source) {
    VK_LOG_ENTRY();
    // Completeness is checked again after every edit.
    CheckFillField(source);
}

void CVKSignUpForm::OnTextValueChangeCanceled(const Control&) { VK_LOG_ENTRY(); }

result CVKSignUpForm::KeyFocusCheck(const Control& control) {
    __emailError = false;
    // __keyHandled tells OnKeyReleased that this key has already been handled, so the check does
    // not run twice for one key.
    __keyHandled = true;
    FocusCheck(control);
    const String name = control.GetName();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (name.Equals(NAME_PASSWORD_COMMENT, true)) {
        if (pUtil != nullptr) pUtil->PlayTouchEffect();
        StartInfoPopup(
            TextId::
                IDS_JX_POP_YOUR_DATE_OF_BIRTH_IS_USED_TO_VERIFY_YOUR_IDENTITY_IF_YOU_FORGET_YOUR_EMAIL_ADDRESS_OR_PASSWORD,
            JX_INFO_POPUP_MODE_DEFAULT, TextId::IDS_JX_BODY_DATE_OF_BIRTH, BUTTON_OK, false);
    } else if (name.Equals(NAME_SHOW_PASSWORD_LABEL, true)) {
        if (pUtil != nullptr) pUtil->PlayTouchEffect();
        ShowPasswordCheck();
    } else if (name.Equals(NAME_NEWS_LETTER_LABEL, true)) {
        if (pUtil != nullptr) pUtil->PlayTouchEffect();
        CheckNewsLetter();
    } else {
        EmailLeaveCheck(false);
    }
    return E_SUCCESS;
}

void CVKSignUpForm::OnKeypadActionPerformed(Control& source, KeypadAction keypadAction) {
    VK_LOG_ENTRY();
    // The keypad's Done key acts as the Sign-up item.
    if (keypadAction == KEYPAD_ACTION_DONE) {
        AppLog("__keypadStatus [%d]", __keypadStatus ? 1 : 0);
        OnActionPerformed(source, ACTION_SIGN_UP);
        return;
    }
    if (keypadAction != KEYPAD_ACTION_NEXT || __pScrollPanel == nullptr) {
        return;
    }
    const String sourceName = source.GetName();
    const int count = __pScrollPanel->GetControlCount();
    // The source's index among the scroll panel's controls, found by name; it stays 0 when no name
    // matches.
    int start = 0;
    for (int i = 0; i < count; ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        if (pControl != nullptr && pControl->GetName().Equals(sourceName, true)) {
            start = i;
            break;
        }
    }
    CheckFillField(source);
    // Every control walked through passes KeyFocusCheck, so the current and previous names follow
    // the walk. The source itself still has focus and is passed over, so the first enabled,
    // unfocused and unskipped control after it gets focus.
    for (int i = start; i < count; ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        if (pControl == nullptr || IsSkippedByKeypad(pControl->GetName())) {
            continue;
        }
        KeyFocusCheck(*pControl);
        if (pControl->HasFocus() || !pControl->IsEnabled()) {
            continue;
        }
        pControl->SetFocus();
        EditField* pField = dynamic_cast<EditField*>(pControl);
        if (pField != nullptr) {
            // The field named by missingFieldName gets a Done key, and the others get Next.
            pField->SetKeypadAction(pField->GetName().Equals(missingFieldName, true) ? KEYPAD_ACTION_DONE
                                                                                     : KEYPAD_ACTION_NEXT);
            pField->ShowKeypad();
        }
        break;
    }
}

void CVKSignUpForm::OnKeypadOpened(Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnKeypadWillOpen(Control& source) {
    VK_LOG_ENTRY();
    // The e-mail field is cleared once, as its keypad opens, while __emailClear is set.
    if (__emailClear && source.GetName().Equals(NAME_LOGIN_ID, true)) {
        __emailClear = false;
        EditField* pField = dynamic_cast<EditField*>(&source);
        if (pField != nullptr) {
            pField->Clear();
        }
    }
}

void CVKSignUpForm::OnFocusGained(const Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    if (__pScrollPanel == nullptr) {
        return;
    }
    // Set by sign-up and scene deactivation, the flag skips one refocus and is then cleared.
    if (__keypadStatus) {
        __keypadStatus = false;
        return;
    }
    // A password error takes priority and sends focus to the password field; otherwise focus goes
    // back to the last field the events recorded.
    if (IsInputFieldName(focusedFieldName)) {
        if (__passwordError) {
            __passwordError = false;
            focusedFieldName = NAME_PASSWORD;
        }
        SetFocusEditField(focusedFieldName);
    }
}

void CVKSignUpForm::SetFocusEditField(const String& name) {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return;
    }
    Control* pControl = __pScrollPanel->GetControl(name, false);
    if (pControl == nullptr) {
        return;
    }
    // Completeness is checked before the focus moves and the keypad opens.
    CheckFillField(*pControl);
    pControl->SetFocus();
    EditField* pField = dynamic_cast<EditField*>(pControl);
    if (pField != nullptr) {
        pField->ShowKeypad();
    }
}

void CVKSignUpForm::OnFocusLost(const Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnDateChanged(const Control& source, int year, int month, int day) {
    VK_LOG_ENTRY();
    (void)source;
    // The date itself stays out of the log: it goes into the sign-up list.
    AppLog("[VKApp] birth date picked");
    // When the birth-date rule fails, the earlier __birthDate and text stay as they were.
    result r = CheckBirthDayInvalid();
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    String yearText;
    String monthText;
    String dayText;
    // Month and day get a leading zero below 10, so 1990, 3, 7 gives "19900307".
    r = yearText.Format(5, L"%d", year);
    if (!IsFailed(r)) r = monthText.Format(3, month < 10 ? L"0%d" : L"%d", month);
    if (!IsFailed(r)) r = dayText.Format(3, day < 10 ? L"0%d" : L"%d", day);
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    DateTime date;
    r = date.SetValue(year, month, day, 0, 0, 0);
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    __birthDate = date;
    __birthDateText = yearText + monthText + dayText;
}

void CVKSignUpForm::OnDateChangeCanceled(const Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnSceneActivatedN(const SceneId&, const SceneId&, IList* pArgs) {
    VK_LOG_ENTRY();
    // Scene arguments are the listener's; this scene takes none.
    if (pArgs != nullptr) {
        // Deletes the arguments and their elements.
        pArgs->RemoveAll(true);
        delete pArgs;
    }
}

void CVKSignUpForm::OnSceneDeactivated(const SceneId&, const SceneId&) {
    VK_LOG_ENTRY();
    // Makes the first OnFocusGained after coming back skip its refocus.
    __keypadStatus = true;
}

void CVKSignUpForm::OnOtherControlSelected(const Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnOverlayControlClosed(const Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnOverlayControlCreated(const Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnOverlayControlOpened(const Control&) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnScrollEndReached(Control&, ScrollEndEvent) { VK_LOG_ENTRY(); }

void CVKSignUpForm::OnScrollStopped(Control&) { VK_LOG_ENTRY(); }

bool CVKSignUpForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    // When the keypad's Next walk already ran KeyFocusCheck for this key, the flag is used up;
    // otherwise the check runs now.
    if (__keyHandled) {
        __keyHandled = false;
    } else {
        KeyFocusCheck(source);
    }
    const int key = keyEventInfo.GetKeyCode();
    // Select on a help button opens its popup. Select is always consumed, and so is Back, which
    // leaves the form.
    if (key == KEY_SELECT) {
        const String name = source.GetName();
        if (name.Equals(NAME_BIRTH_DATE_HELP, true)) {
            OnActionPerformed(source, ACTION_BIRTH_DATE_HELP);
        } else if (name.Equals(NAME_NEWS_LETTER_HELP, true)) {
            OnActionPerformed(source, ACTION_NEWS_LETTER_HELP);
        }
        return true;
    }
    if (key == KEY_BACK) {
        OnFormBackRequested(*this);
        return true;
    }
    return false;
}

bool CVKSignUpForm::OnKeyPressed(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    // Returning false lets the framework carry on with the key.
    return false;
}

bool CVKSignUpForm::OnPreviewKeyPressed(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKSignUpForm::OnPreviewKeyReleased(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKSignUpForm::TranslateKeyEventInfo(Control&, KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}

void CVKSignUpForm::UpdateCheckBoxAccessibility(AccessibilityElement* pButton, AccessibilityElement* pLabel,
                                                const String& textId, bool checked) {
    // Both elements get the same label, such as the news-letter text followed by its checked word;
    // a null element is skipped.
    const String label = CJXUtil::GetLocalLanguage(textId) + L" " + Local(checked ? CHECK_TEXT : UNCHECK_TEXT);
    if (pButton != nullptr) {
        pButton->SetLabel(label);
    }
    if (pLabel != nullptr) {
        pLabel->SetLabel(label);
    }
}

void CVKSignUpForm::ShowPasswordCheck() {
    VK_LOG_ENTRY();
    // Either password field may be null.
    __showPasswordRow.Toggle({GetEditField(NAME_PASSWORD), GetEditField(NAME_CONFIRM_PASSWORD)});
    Invalidate(true);
    SetFoucusField();
}

void CVKSignUpForm::CheckNewsLetter() {
    VK_LOG_ENTRY();
    // The flag, the button's mark and both screen-reader labels change together.
    newsLetterChecked = !newsLetterChecked;
    if (__pNewsLetterButton != nullptr) {
        __checkBoxBitmaps.SetMark(*__pNewsLetterButton, newsLetterChecked, true, false);
    }
    UpdateCheckBoxAccessibility(__pNewsLetterButtonElement, __pNewsLetterLabelElement, NEWS_LETTER_TEXT,
                                newsLetterChecked);
    RequestRedraw(true);
}

// ============================================================================
// View updates
// ============================================================================

result CVKSignUpForm::OnDraw() {
    VK_LOG_ENTRY();
    // The language is checked before painting, so the new texts are the ones drawn.
    CheckLanguageChanged();
    if (__emailError && __pScrollPanel != nullptr) {
        Control* pEmail = __pScrollPanel->GetControl(NAME_LOGIN_ID, false);
        if (pEmail != nullptr) {
            pEmail->SetFocus();
        }
        __currentFieldName = NAME_LOGIN_ID;
    }
    PaintSubTitles(true);
    return E_SUCCESS;
}

void CVKSignUpForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__savedLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKSignUpForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    // Texts and sizes are updated first; the orientation pass then lays the controls out again
    // with the new widths.
    UpdateHeaderFooter();
    UpdateView();
    OnOrientationChanged(*this, GetOrientationStatus());
    Invalidate(true);
}

void CVKSignUpForm::UpdateHeaderFooter() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader != nullptr) {
        pHeader->SetTitleText(Local(TITLE_VARNEK));
    }
    Footer* pFooter = GetFooter();
    if (pFooter != nullptr) {
        // The footer is rebuilt, not re-texted, through CreateFooter.
        pFooter->RemoveAllItems();
        CreateFooter();
    }
}

void CVKSignUpForm::UpdateView() {
    VK_LOG_ENTRY();
    if (__pScrollPanel == nullptr) {
        return;
    }
    // The two drawn titles and their screen-reader elements, re-texted.
    if (__pSubTitle != nullptr) {
        FillSubTitle(__pSubTitle, __pTextElementSubTitle, __pTextElementSubTitleRequired,
                     TextId::IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB, ELEMENT_UP_TITLE);
        ResizeSubTitle(RESIZE_SUBTITLE_SIGN_IN_INFORMATION);
    }
    if (__pUserInfoSubTitle != nullptr) {
        FillSubTitle(__pUserInfoSubTitle, __pTextElementUserInfo, __pTextElementUserInfoRequired,
                     TextId::IDS_QELMAC_HEADER_USER_INFORMATION_ABB, ELEMENT_USER_INFO_TITLE);
        ResizeSubTitle(RESIZE_SUBTITLE_USER_INFORMATION);
    }

    // The date editor keeps its title: a new one takes over the date and state.
    if (__pBirthDatePanel != nullptr && __pBirthDateEditor != nullptr) {
        const DateTime date = __pBirthDateEditor->GetDate();
        const bool enabled = __pBirthDateEditor->GetEnableState();
        std::unique_ptr<EditDate> pDate(new (std::nothrow) EditDate());
        if (pDate != nullptr) {
            pDate->Construct(Point(0, 0), CJXUtil::GetLocalLanguage(SIGN_UP_FIELDS[SIGN_UP_FIELD_BIRTH_DATE].labelId));
            pDate->SetDate(date);
            pDate->SetEnabled(enabled);
            pDate->AddDateChangeEventListener(*this);
            pDate->SetName(NAME_BIRTH_DATE);
            // __pBirthDateEditor is cleared before AddControl, so a failed add leaves it null
            // instead of pointing at the removed editor, and the unique_ptr then deletes the new
            // one.
            __pBirthDatePanel->RemoveControl(__pBirthDateEditor);
            __pBirthDateEditor = nullptr;
            if (!IsFailed(__pBirthDatePanel->AddControl(pDate.get()))) {
                __pBirthDateEditor = pDate.release();
                FitBirthDateEditor();
            }
        }
    }

    if (Label* pLabel = __showPasswordRow.GetLabel()) {
        const String text = Local(SHOW_PASSWORD_TEXT);
        // The label fits the scroll panel's width less the check bitmap and the list margin.
        showPasswordLabelSize.width = CheckLabelWidth(
            __pScrollPanel->GetWidth() - checkBitmapWidth - CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W, text);
        pLabel->SetText(text);
        pLabel->SetSize(showPasswordLabelSize.width, pLabel->GetHeight());
        __showPasswordRow.UpdateAccessibility(false);
    }

    for (int i = 0; i < __pScrollPanel->GetControlCount(); ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        EditField* pField = dynamic_cast<EditField*>(pControl);
        if (pField == nullptr) {
            continue;
        }
        const String name = pField->GetName();
        if (name.Equals(NAME_CONFIRM_PASSWORD, true)) {
            pField->SetTitleText(Local(TextId::IDS_QELMAC_BODY_CONFIRM_PASSWORD));
            continue;
        }
        // Titles follow the control names: confirm password has its own text since it is not in
        // the table, and a name not in the table keeps its title.
        const int index = CVKSignUpFieldTable::IndexOf(name);
        if (index >= 0) {
            pField->SetTitleText(CJXUtil::GetLocalLanguage(SIGN_UP_FIELDS[index].labelId));
        }
    }

    if (__pNewsLetterLabel != nullptr) {
        const String text = Local(NEWS_LETTER_TEXT);
        // The news-letter label also leaves room for the help button.
        const int width = CheckLabelWidth(__pScrollPanel->GetWidth() - checkBitmapWidth -
                                              CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W -
                                              CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                                          text);
        __pNewsLetterLabel->SetText(text);
        __pNewsLetterLabel->SetSize(width, CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H);
        // The screen-reader elements are looked up again and relabelled in the new language.
        CreateAccessibility(L"emailCheckButton", __pNewsLetterButton->GetAccessibilityContainer());
        CreateAccessibility(L"emailCheckLabel", __pNewsLetterLabel->GetAccessibilityContainer());
        CreateAccessibility(L"emailQuestionButton", __pNewsLetterHelpButton->GetAccessibilityContainer());
    }
}

// Title rectangles are in form coordinates below the header and are drawn shifted up by the scroll
// position, so they move with the panel. Example: a header bottom of 100, a title y of 20 and a
// scroll of 50 give a rectangle at 120, drawing at 70 and an element at -30.
void CVKSignUpForm::PaintSubTitles(bool show) {
    Header* pHeader = GetHeader();
    int headerBottom = 0;
    if (pHeader != nullptr) {
        const Rectangle header = pHeader->GetBounds();
        headerBottom = header.y + header.height;
    }
    CVKClientCanvas canvas(*this);
    if (!canvas.IsValid()) {
        return;
    }
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    const int width = canvas.GetClientArea().width - 2 * x;
    const int height = CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
    __subTitleRect = Rectangle(x, headerBottom + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y, width, height);
    // The user-information title goes where the layout left room for it.
    const int userInfoY = __pUserInfoSubTitlePlaceholder != nullptr ? __pUserInfoSubTitlePlaceholder->GetY() : 0;
    __userInfoSubTitleRect = Rectangle(x, headerBottom + userInfoY, width, height);
    // The canvas is cleared first, so a title scrolled away leaves nothing behind.
    canvas.Clear();

    AccessibilityContainer* pContainer =
        __pScrollPanel != nullptr ? __pScrollPanel->GetAccessibilityContainer() : nullptr;
    const struct {
        EnrichedText* pText;
        const Rectangle& rect;
        const wchar_t* element;
    } titles[] = {
        {__pSubTitle, __subTitleRect, ELEMENT_UP_TITLE},
        {__pUserInfoSubTitle, __userInfoSubTitleRect, ELEMENT_USER_INFO_TITLE},
    };
    for (const auto& t : titles) {
        // A null or empty title is neither drawn nor given bounds.
        if (t.pText == nullptr || t.pText->GetTextLength() == 0) {
            continue;
        }
        if (pContainer != nullptr) {
            AccessibilityElement* pElement = pContainer->GetElement(t.element);
            if (pElement != nullptr) {
                pElement->SetBounds(
                    Rectangle(t.rect.x, t.rect.y - __scrollPosition - headerBottom, t.rect.width, t.rect.height));
            }
        }
        canvas.DrawText(Point(t.rect.x, t.rect.y - __scrollPosition), *t.pText);
    }
    // With show false, the drawing stays on the canvas until it is shown.
    if (show) {
        canvas.Show();
    }
}

void CVKSignUpForm::OnScrollPositionChanged(Control& source, int scrollPosition) {
    VK_LOG_ENTRY();
    (void)source;
    // The position is saved before repainting, since PaintSubTitles offsets by it.
    __scrollPosition = scrollPosition;
    PaintSubTitles(true);
    AppLog("%s OnTouchMoved - [%d]", TAG, scrollPosition);
}

void CVKSignUpForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pScrollPanel == nullptr) {
        return;
    }
    FitScrollPanelToClientArea(__pScrollPanel);
    const Rectangle client = GetClientAreaBounds();
    ResizeSubTitle(RESIZE_SUBTITLE_SIGN_IN_INFORMATION);
    ResizeSubTitle(RESIZE_SUBTITLE_USER_INFORMATION);

    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    // Widths follow the new client width: the birth-date panel, the two check-box rows and the
    // other unskipped controls (the edit fields) each have their own margins.
    for (int i = 0; i < __pScrollPanel->GetControlCount(); ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        if (pControl == nullptr) {
            continue;
        }
        const String name = pControl->GetName();
        if (name.Equals(NAME_BIRTH_DATE_PANEL, true)) {
            pControl->SetSize(client.width - x - CJXSizeRepository::JX_SIGNUPFORM_DEFAULT_MARGIN_26,
                              CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H);
        } else if (name.Equals(NAME_SHOW_PASSWORD_PANEL, true) || name.Equals(NAME_NEWS_LETTER, true)) {
            pControl->SetSize(client.width - 2 * x, CJXSizeRepository::JX_SIGNUPFORM_CHECKBOX_H);
        } else if (!IsSkippedByKeypad(name)) {
            pControl->SetSize(client.width - 3 * x + 6, CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H);
        }
    }
    FitBirthDateEditor();
    Button* const buttons[] = {__pNewsLetterHelpButton, __pBirthDateHelpButton};
    // Both help buttons get the same bounds, each within its own row panel.
    for (Button* pButton : buttons) {
        if (pButton != nullptr) {
            pButton->SetBounds(client.width - 9 * CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y,
                               CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y,
                               CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                               CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H);
        }
    }
    __pScrollPanel->Invalidate(true);
}

void CVKSignUpForm::OnKeypadBoundsChanged(Control& /*source*/) {
    VK_LOG_ENTRY();
    // The scroll panel is refitted each time the keypad changes the client area; closing the
    // keypad takes the same path.
    FitScrollPanelToClientArea(__pScrollPanel);
}

void CVKSignUpForm::OnKeypadClosed(Control& source) {
    VK_LOG_ENTRY();
    OnKeypadBoundsChanged(source);
}
