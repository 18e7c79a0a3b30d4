#include "CVKSignUpForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAccountInputRules.h"
#include "CVKAppRepository.h"
#include "CVKFlowLink.h"
#include "CVKSignUpFieldTable.h"
#include "CVKTextInputGuard.h"
#include "EJXRequestMethodType.h"
#include "JXInfoPopupMode.h"
#include "PrefixSqelog.h"
#include "TitleStyle.h"
#include "TextIds.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Canvas.h>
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

namespace {

const char* const TAG = "[VKApp][VKSUF]";

// The device model of one carrier's edition, whose users mostly sign up with
// that carrier's mail domain: its e-mail field starts with the domain.
const wchar_t* const CARRIER_MODEL = L"VK-C100K";
const wchar_t* const CARRIER_DOMAIN = L"@carrier-mail.example";

const wchar_t* const TITLE_VARNEK = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const BUTTON_OK = TextId::IDS_QELMAC_BUTTON_OK;
const wchar_t* const CHECK_TEXT = TextId::IDS_QELIMAC_SCREEN_READER_CHECK;
const wchar_t* const UNCHECK_TEXT = TextId::IDS_QELIMAC_SCREEN_READER_UNCHECK;
const wchar_t* const SHOW_PASSWORD_TEXT = TextId::IDS_QELMAC_BODY_SHOW_PASSWORD;
const wchar_t* const NEWS_LETTER_TEXT = TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER;
const wchar_t* const REQUIRED_FIELDS_TEXT = TextId::IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB;

const wchar_t* const NAME_LOGIN_ID = L"loginID";
const wchar_t* const NAME_PASSWORD = L"password";
const wchar_t* const NAME_CONFIRM_PASSWORD = L"confirmPassword";
const wchar_t* const NAME_GIVEN_NAME = L"givenName";
const wchar_t* const NAME_FAMILY_NAME = L"familyName";
const wchar_t* const NAME_BIRTH_DATE = L"birthDate";
const wchar_t* const NAME_BIRTH_DATE_PANEL = L"birthdatePanel";
const wchar_t* const NAME_NEWS_LETTER = L"emailReceiveYNFlag";
const wchar_t* const NAME_NEWS_LETTER_LABEL = L"emailReceiveYNFlagLabel";
const wchar_t* const NAME_NEWS_LETTER_BUTTON = L"CheckButton_NewLetter";
const wchar_t* const NAME_NEWS_LETTER_HELP = L"Button_Question";
const wchar_t* const NAME_BIRTH_DATE_HELP = L"Button_Birthdate_Question";
const wchar_t* const NAME_SHOW_PASSWORD_PANEL = L"ViewPassword";
const wchar_t* const NAME_SHOW_PASSWORD_BUTTON = L"Checkbutton_PasswordView";
const wchar_t* const NAME_SHOW_PASSWORD_LABEL = L"PasswordView";
const wchar_t* const NAME_PASSWORD_COMMENT = L"PwComment";
const wchar_t* const NAME_SUB_TITLE = L"LabelVarnekSubtitle1";
const wchar_t* const NAME_USER_INFO_SUB_TITLE = L"LabelVarnekSubtitle2";
const wchar_t* const NAME_ADDITIONAL_SUB_TITLE = L"LabelAdditionalSubTitle";
const wchar_t* const ELEMENT_UP_TITLE = L"TextElementUpTitle";
const wchar_t* const ELEMENT_USER_INFO_TITLE = L"TextElementUserInfoTitle";

const unsigned int COLOR_TEXT = 0xFFFAFAFA;
const unsigned int COLOR_REQUIRED = 0xFF5D83FF;
const int SUB_TITLE_FONT_SIZE = 32;

// Children of the scroll panel that never take the keypad's focus, and that
// the completeness check and the re-sizing pass over.
const wchar_t* const SKIPPED_NAMES[] = {
    L"ViewPassword",          L"emailReceiveYNFlag",   L"PwComment",
    L"LabelVarnekSubtitle1",  L"LabelVarnekSubtitle2", L"LabelAdditionalSubTitle",
    L"LabelUserInfoSubTitle", L"countryCode",          L"LabelCountryCodeSub",
    L"birthdatePanel",
};

// The input fields whose name the focus restore accepts.
const wchar_t* const INPUT_FIELD_NAMES[] = {
    L"loginID",    L"password",     L"confirmPassword", L"givenName",
    L"familyName", L"localityText", L"postalCodeText",  L"receiveSMSPhoneNumberText",
    L"streetText", L"extendedText", L"regionText",
};

// Children that AllFieldHideKeypad passes over.
const wchar_t* const NO_KEYPAD_NAMES[] = {
    L"countryCode",
    L"LabelVarnekSubtitle1",
    L"LabelVarnekSubtitle2",
    L"LabelAdditionalSubTitle",
    L"LabelUserInfoSubTitle",
    L"birthDate",
    L"prefixName",
    L"emailReceiveYNFlag",
    L"genderTypeCode",
    L"relationshepStatusCode",
    L"ViewPassword",
    L"LabelFrom",
    L"LabelCountryCodeSub",
    L"PwComment",
    L"birthdatePanel",
};

template <std::size_t N>
bool IsOneOf(const String& name, const wchar_t* const (&names)[N]) {
    for (const wchar_t* pName : names) {
        if (name.Equals(String(pName), true)) {
            return true;
        }
    }
    return false;
}

String Local(const wchar_t* pId) { return CJXUtil::GetLocalLanguage(String(pId)); }

void LogFailure(result r) { AppLogException("[VKApp] Failed: %s", GetErrorMessage(r)); }

// Width of a check box's label: the room beside the box, or the text's own
// width plus a margin when the text is narrower.
int CheckLabelWidth(int room, const String& text) {
    Dimension extent;
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil != nullptr) {
        pUtil->GetHelpTextExtent(extent, text, CJXSizeRepository::FONT_HELP_TEXT);
    }
    if (extent.width < room) {
        return extent.width + CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN;
    }
    return room;
}

}  // namespace

CVKSignUpForm::CVKSignUpForm()
    : __keypadStatus(false),
      __emailError(false),
      newsLetterChecked(true),
      __touchMoved(false),
      hasOptionalFields(false),
      signUpEnabled(false),
      passwordShown(false),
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
      checkedBitmap(nullptr),
      checkBgPressedBitmap(nullptr),
      uncheckedBitmap(nullptr),
      checkBgBitmap(nullptr),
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
      __pShowPasswordButton(nullptr),
      __pNewsLetterButton(nullptr),
      __pAdditionalSubTitleLabel(nullptr),
      __pNewsLetterLabel(nullptr),
      __pEditField(nullptr),
      __pShowPasswordLabel(nullptr),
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
      __pNewsLetterLabelElement(nullptr),
      __pShowPasswordButtonElement(nullptr),
      __pShowPasswordLabelElement(nullptr) {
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
    delete checkedBitmap;
    delete checkBgPressedBitmap;
    delete uncheckedBitmap;
    delete checkBgBitmap;
    checkedBitmap = checkBgPressedBitmap = uncheckedBitmap = checkBgBitmap = nullptr;
    return E_SUCCESS;
}

result CVKSignUpForm::GetBitmap() {
    VK_LOG_ENTRY();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    checkBgBitmap = pUtil->GetBitmapN(L"00_check_bg.png", 2);
    checkBgPressedBitmap = pUtil->GetBitmapN(L"00_check_bg_press.png", 2);
    checkedBitmap = pUtil->GetBitmapN(L"00_check_checking.png", 2);
    uncheckedBitmap = pUtil->GetBitmapN(L"00_check_unchecking.png", 2);
    if (checkBgBitmap == nullptr || checkBgPressedBitmap == nullptr || checkedBitmap == nullptr ||
        uncheckedBitmap == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    return E_SUCCESS;
}

result CVKSignUpForm::MakeHeader() {
    VK_LOG_ENTRY();
    return CreateHeader(TITLE_STYLE_ICON, TITLE_VARNEK, true);
}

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
    Rectangle bounds = GetClientAreaBounds();
    std::unique_ptr<ScrollPanel> pPanel(new (std::nothrow) ScrollPanel());
    if (pPanel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(bounds.x, 0, bounds.width, bounds.height - 1));
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pPanel->SetName(L"SignUpScrollPanel");
    pPanel->AddScrollEventListener(*this);
    r = AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pScrollPanel = pPanel.release();
    return E_SUCCESS;
}

result CVKSignUpForm::CreateSelectionField() {
    VK_LOG_ENTRY();
    int count = 0;
    result r = CVKSignUpFieldTable::Refresh(__fieldNames, count);
    if (IsFailed(r)) {
        return r;
    }
    r = CreateSubTitle();
    if (IsFailed(r)) {
        return r;
    }
    const CVKSignUpFieldTable::Layout layout = CVKSignUpFieldTable::MakeLayout();
    hasOptionalFields = layout.hasOptionalFields;
    for (const CVKSignUpFieldTable::Row& row : layout.rows) {
        const SignUpField& field = SIGN_UP_FIELDS[row.index];
        r = AddEditField(row.groupStyle, field.key, field.labelId);
        if (IsFailed(r)) {
            return r;
        }
        if (row.index == SIGN_UP_FIELD_PASSWORD) {
            r = CreatePasswordField(GROUP_STYLE_BOTTOM, NAME_CONFIRM_PASSWORD,
                                    TextId::IDS_QELMAC_BODY_CONFIRM_PASSWORD);
            if (!IsFailed(r)) r = CreateViewPasswordCheckBox();
            if (!IsFailed(r)) r = CreateUserInfoSubTitle();
            if (IsFailed(r)) {
                return r;
            }
        } else if (row.index == SIGN_UP_FIELD_BIRTH_DATE) {
            CreateAskBirthdateButton();
            if (hasOptionalFields) {
                r = CreateAdditionalSubTitle();
                if (IsFailed(r)) {
                    return r;
                }
            }
        }
    }
    if (layout.newsLetterShown) {
        return CreateAcceptCheckBox();
    }
    return E_SUCCESS;
}

result CVKSignUpForm::FillSubTitle(EnrichedText*& pText, TextElement*& pTitle, TextElement*& pRequired,
                                   const String& titleId, const String& elementName) {
    VK_LOG_ENTRY();
    if (pText == nullptr) {
        std::unique_ptr<EnrichedText> pNew(new (std::nothrow) EnrichedText());
        if (pNew == nullptr) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        result r =
            pNew->Construct(Dimension(CJXSizeRepository::DEFAULT_TEMP_WIDTH, CJXSizeRepository::DEFAULT_TEMP_HEIGHT));
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        pNew->SetVerticalAlignment(TEXT_ALIGNMENT_MIDDLE);
        pNew->SetHorizontalAlignment(TEXT_ALIGNMENT_LEFT);
        pNew->SetTextWrapStyle(TEXT_WRAP_WORD_WRAP);
        pNew->SetTextAbbreviationEnabled(true);
        pText = pNew.release();
    } else {
        // Re-texting: the old elements go with their texts.
        pText->RemoveAll(true);
    }
    pTitle = nullptr;
    pRequired = nullptr;

    const String title = CJXUtil::GetLocalLanguage(titleId);
    const String required = Local(REQUIRED_FIELDS_TEXT);
    std::unique_ptr<TextElement> pTitleElement(new (std::nothrow) TextElement());
    std::unique_ptr<TextElement> pRequiredElement(new (std::nothrow) TextElement());
    if (pTitleElement == nullptr || pRequiredElement == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pTitleElement->Construct(title + L" ");
    if (!IsFailed(r)) r = pRequiredElement->Construct(String(L"(") + required + L")");
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    if (CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720) {
        Font font;
        if (!IsFailed(font.Construct(FONT_STYLE_PLAIN, SUB_TITLE_FONT_SIZE))) {
            pTitleElement->SetFont(font);
            pRequiredElement->SetFont(font);
        }
    }
    pTitleElement->SetTextColor(Color(COLOR_TEXT, true));
    pRequiredElement->SetTextColor(Color(COLOR_REQUIRED, true));
    r = pText->Add(*pTitleElement);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pTitle = pTitleElement.release();
    r = pText->Add(*pRequiredElement);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pRequired = pRequiredElement.release();

    AccessibilityElement* pElement = GetOrAddTitleElement(elementName);
    if (pElement != nullptr) {
        pElement->SetLabel(title + L"       " + required);
    }
    return E_SUCCESS;
}

AccessibilityElement* CVKSignUpForm::GetOrAddTitleElement(const String& name) {
    if (__pScrollPanel == nullptr) {
        return nullptr;
    }
    AccessibilityContainer* pContainer = __pScrollPanel->GetAccessibilityContainer();
    if (pContainer == nullptr) {
        return nullptr;
    }
    // Made once; later calls relabel the same element.
    AccessibilityElement* pElement = pContainer->GetElement(name);
    if (pElement != nullptr) {
        return pElement;
    }
    std::unique_ptr<AccessibilityElement> pNew(new (std::nothrow) AccessibilityElement());
    if (pNew == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    result r = pNew->Construct(Rectangle(CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_X,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_UPPER_Y,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_W,
                                         CJXSizeRepository::JX_EMAIL_VERIFICATION_CANVAS_DEFAULT_H),
                               name);
    if (!IsFailed(r)) r = pContainer->AddElement(*pNew);
    if (IsFailed(r)) {
        LogFailure(r);
        return nullptr;
    }
    return pNew.release();
}

result CVKSignUpForm::CreateSubTitle() {
    VK_LOG_ENTRY();
    result r = FillSubTitle(__pSubTitle, __pTextElementSubTitle, __pTextElementSubTitleRequired,
                            TextId::IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB, ELEMENT_UP_TITLE);
    if (IsFailed(r)) {
        return r;
    }
    ResizeSubTitle(RESIZE_SUBTITLE_SIGN_IN_INFORMATION);
    if (__pSubTitlePlaceholder == nullptr) {
        std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
        if (pLabel == nullptr) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        r = pLabel->Construct(Rectangle(0, CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y, 1, 1), L"");
        if (!IsFailed(r)) r = pLabel->SetName(NAME_SUB_TITLE);
        if (!IsFailed(r)) r = __pScrollPanel->AddControl(pLabel.get());
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        __pSubTitlePlaceholder = pLabel.release();
        layoutY += CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
    }
    return E_SUCCESS;
}

result CVKSignUpForm::CreateUserInfoSubTitle() {
    VK_LOG_ENTRY();
    result r = FillSubTitle(__pUserInfoSubTitle, __pTextElementUserInfo, __pTextElementUserInfoRequired,
                            TextId::IDS_QELMAC_HEADER_USER_INFORMATION_ABB, ELEMENT_USER_INFO_TITLE);
    if (IsFailed(r)) {
        return r;
    }
    ResizeSubTitle(RESIZE_SUBTITLE_USER_INFORMATION);
    if (__pUserInfoSubTitlePlaceholder == nullptr) {
        std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
        if (pLabel == nullptr) {
            AppLogException("[VKApp] Failed: null");
            return E_FAILURE;
        }
        // The drawn title sits where this placeholder is.
        r = pLabel->Construct(Rectangle(0, layoutY + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y, 1, 1), L"");
        if (!IsFailed(r)) r = pLabel->SetName(NAME_USER_INFO_SUB_TITLE);
        if (!IsFailed(r)) r = __pScrollPanel->AddControl(pLabel.get());
        if (IsFailed(r)) {
            LogFailure(r);
            return r;
        }
        __pUserInfoSubTitlePlaceholder = pLabel.release();
        layoutY += CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
        __userInfoSubTitleRect = Rectangle(
            CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, CJXSizeRepository::JX_SIGNUPFORM_USER_INFO_SUB_TITLE_Y,
            CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - 2 * CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X,
            CJXSizeRepository::JX_SIGNUPFORM_USER_INFO_SUB_TITLE_H);
    }
    return E_SUCCESS;
}

result CVKSignUpForm::AddEditField(GroupStyle groupStyle, const String& key, const String& labelId) {
    VK_LOG_ENTRY();
    if (key.Equals(NAME_PASSWORD, true) || key.Equals(NAME_CONFIRM_PASSWORD, true)) {
        return CreatePasswordField(groupStyle, key, labelId);
    }
    if (key.Equals(NAME_BIRTH_DATE, true)) {
        return CreateBirthDateField(labelId);
    }

    EditFieldStyle style = EDIT_FIELD_STYLE_NORMAL;
    int width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X -
                CJXSizeRepository::JX_SIGNUPFORM_DEFAULT_MARGIN_26;
    int limit = 50;
    bool clear = true;
    if (key.Equals(NAME_LOGIN_ID, true)) {
        style = EDIT_FIELD_STYLE_EMAIL;
        width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W;
    } else if (key.Equals(L"receiveSMSPhoneNumberText", true)) {
        style = EDIT_FIELD_STYLE_PHONE_NUMBER;
        width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W;
        clear = false;
    } else if (key.Equals(L"postalCodeText", true)) {
        style = EDIT_FIELD_STYLE_PHONE_NUMBER;
        width = CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W;
        limit = 20;
        clear = false;
    }

    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (pField == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pField->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, layoutY, width,
                                           CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H),
                                 style, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, clear, limit, groupStyle);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->AddTouchEventListener(*this);
    pField->SetTitleText(CJXUtil::GetLocalLanguage(labelId));
    pField->SetOverlayKeypadCommandButtonVisible(false);
    r = pField->SetKeypadAction(KEYPAD_ACTION_NEXT);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->SetLowerCaseModeEnabled(true);
    pField->AddActionEventListener(*this);
    pField->AddKeypadEventListener(*this);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(*this);
    pField->SetName(key);

    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (key.Equals(NAME_LOGIN_ID, true)) {
        if (pRepository != nullptr && pRepository->GetModel().Equals(String(CARRIER_MODEL), true)) {
            pField->SetText(CARRIER_DOMAIN);
        }
    } else if (key.Equals(NAME_GIVEN_NAME, true) || key.Equals(NAME_FAMILY_NAME, true)) {
        pField->SetLowerCaseModeEnabled(false);
        String checked;
        if (pRepository != nullptr) {
            checked = key.Equals(NAME_GIVEN_NAME, true) ? pRepository->GetRealNameResponseGivenName()
                                                        : pRepository->GetRealNameResponseFamilyName();
        }
        if (!checked.IsEmpty()) {
            if (IsFailed(pField->SetText(checked))) {
                // Longer than the field takes: cut to the field's limit.
                String cut;
                checked.SubString(0, limit, cut);
                pField->SetText(cut);
            }
            pField->SetEnabled(false);
        }
    }

    r = __pScrollPanel->AddControl(pField.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pEditField = pField.release();
    layoutY += CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H;
    return E_SUCCESS;
}

result CVKSignUpForm::CreatePasswordField(GroupStyle groupStyle, const String& key, const String& labelId) {
    VK_LOG_ENTRY();
    std::unique_ptr<EditField> pField(new (std::nothrow) EditField());
    if (pField == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pField->Construct(
        Rectangle(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, layoutY,
                  CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W, CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H),
        EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, true,
        CVKAccountInputRules::PASSWORD_MAX_LENGTH, groupStyle);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->SetOverlayKeypadCommandButtonVisible(false);
    r = pField->SetKeypadAction(KEYPAD_ACTION_NEXT);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pField->SetName(key);
    pField->SetTitleText(CJXUtil::GetLocalLanguage(labelId));
    pField->SetLowerCaseModeEnabled(true);
    pField->SetPasswordVisible(passwordShown);
    pField->AddTouchEventListener(*this);
    pField->AddActionEventListener(*this);
    pField->AddKeypadEventListener(*this);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(*this);
    r = __pScrollPanel->AddControl(pField.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pEditField = pField.release();
    layoutY += CJXSizeRepository::JX_SIGNUPFORM_EDITFIELD_H;
    return E_SUCCESS;
}

result CVKSignUpForm::CreateBirthDateField(const String& labelId) {
    VK_LOG_ENTRY();
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    std::unique_ptr<EditDate> pDate(new (std::nothrow) EditDate());
    if (pPanel == nullptr || pDate == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(
        Rectangle(CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X, layoutY,
                  CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W, CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H),
        GROUP_STYLE_BOTTOM);
    if (!IsFailed(r)) r = pPanel->SetName(NAME_BIRTH_DATE_PANEL);
    if (!IsFailed(r)) r = __pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pBirthDatePanel = pPanel.release();

    pDate->Construct(Point(0, 0), CJXUtil::GetLocalLanguage(labelId));
    pDate->SetName(NAME_BIRTH_DATE);
    pDate->AddDateChangeEventListener(*this);
    if (!IsFailed(birthInput())) {
        DateTime date;
        if (!IsFailed(date.SetValue(birthYear, birthMonth, birthDay)) && !IsFailed(pDate->SetDate(date))) {
            pDate->SetEnabled(false);
        }
    }
    r = __pBirthDatePanel->AddControl(pDate.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pBirthDateEditor = pDate.release();
    layoutY += CJXSizeRepository::JX_PROFILE_DEFAULT_EDIT_FIELD_H;
    return E_SUCCESS;
}

// The check button at the left of a check-box row, centred in the row's height; pAdded is
// set once the row holds it.
result CVKSignUpForm::AddCheckButton(Panel& row, std::unique_ptr<Button> pButton, int boxHeight, const wchar_t* name,
                                     int actionId, bool checked, Button*& pAdded) {
    const int bitmapWidth = checkBgBitmap->GetWidth();
    const int bitmapHeight = checkBgBitmap->GetHeight();
    checkBitmapWidth = bitmapWidth;
    result r = pButton->Construct(Rectangle(0, (boxHeight - bitmapHeight) / 2, bitmapWidth, bitmapHeight), L"");
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pButton->SetName(name);
    pButton->SetNormalBackgroundBitmap(*checkBgBitmap);
    pButton->SetPressedBackgroundBitmap(*checkBgPressedBitmap);
    const Bitmap* pMark = checked ? checkedBitmap : uncheckedBitmap;
    pButton->SetNormalBitmap(Point(0, 0), *pMark);
    pButton->SetPressedBitmap(Point(0, 0), *pMark);
    pButton->SetActionId(actionId);
    pButton->AddActionEventListener(*this);
    r = row.AddControl(pButton.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pAdded = pButton.release();
    return E_SUCCESS;
}

result CVKSignUpForm::CreateViewPasswordCheckBox() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    const int boxHeight = CJXSizeRepository::JX_SIGNUPFORM_CHECKBOX_H;
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (pPanel == nullptr || pButton == nullptr || pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(x, layoutY, CJXSizeRepository::JX_SIGNUPFORM_LABEL_MARGIN_W, boxHeight),
                                 GROUP_STYLE_NONE);
    if (!IsFailed(r)) r = pPanel->SetName(NAME_SHOW_PASSWORD_PANEL);
    if (!IsFailed(r)) r = __pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pShowPasswordPanel = pPanel.release();

    r = AddCheckButton(*__pShowPasswordPanel, std::move(pButton), boxHeight, NAME_SHOW_PASSWORD_BUTTON,
                       ACTION_SHOW_PASSWORD, passwordShown, __pShowPasswordButton);
    if (IsFailed(r)) return r;

    const String text = Local(SHOW_PASSWORD_TEXT);
    const int textHeight = CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H;
    showPasswordLabelSize.width = CheckLabelWidth(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_W - checkBitmapWidth -
                                                      CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W,
                                                  text);
    showPasswordLabelSize.height = textHeight;
    r = pLabel->Construct(Rectangle(CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN + checkBitmapWidth,
                                    (boxHeight - textHeight) / 2, showPasswordLabelSize.width, textHeight),
                          text);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pLabel->SetName(NAME_SHOW_PASSWORD_LABEL);
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(COLOR_TEXT, true));
    pLabel->SetMargin(0, 0);
    pLabel->AddTouchEventListener(*this);
    r = __pShowPasswordPanel->AddControl(pLabel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pShowPasswordLabel = pLabel.release();

    CreateAccessibility(L"PasswordViewButton", __pShowPasswordButton->GetAccessibilityContainer());
    CreateAccessibility(L"PasswordViewLabel", __pShowPasswordLabel->GetAccessibilityContainer());
    layoutY += boxHeight;
    return E_SUCCESS;
}

result CVKSignUpForm::CreateAskBirthdateButton() {
    VK_LOG_ENTRY();
    if (__pBirthDatePanel == nullptr) {
        return E_FAILURE;
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        return E_FAILURE;
    }
    std::unique_ptr<Bitmap> pCircle(pUtil->GetBitmapN(L"00_circle_button.png", 2));
    std::unique_ptr<Bitmap> pCirclePressed(pUtil->GetBitmapN(L"00_circle_button_press.png", 2));
    std::unique_ptr<Bitmap> pIcon(pUtil->GetBitmapN(L"A01-14_icon_advice.png", 2));
    std::unique_ptr<Bitmap> pIconPressed(pUtil->GetBitmapN(L"A01-14_icon_advice_press.png", 2));
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    if (pButton == nullptr || pCircle == nullptr || pCirclePressed == nullptr || pIcon == nullptr ||
        pIconPressed == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const int w = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W;
    const int h = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H;
    result r = pButton->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_X,
                                            (__pBirthDatePanel->GetHeight() - pCircle->GetHeight()) / 2, w, h),
                                  L"");
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pButton->SetName(NAME_BIRTH_DATE_HELP);
    pButton->SetActionId(ACTION_BIRTH_DATE_HELP);
    pButton->SetNormalBackgroundBitmap(*pCircle);
    pButton->SetPressedBackgroundBitmap(*pCirclePressed);
    pButton->SetNormalBitmap(Point((w - pIcon->GetWidth()) / 2, (h - pIcon->GetHeight()) / 2), *pIcon);
    pButton->SetPressedBitmap(Point((w - pIconPressed->GetWidth()) / 2, (h - pIconPressed->GetHeight()) / 2),
                              *pIconPressed);
    pButton->AddActionEventListener(*this);
    r = __pBirthDatePanel->AddControl(pButton.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pBirthDateHelpButton = pButton.release();
    return E_SUCCESS;
}

result CVKSignUpForm::CreateAdditionalSubTitle() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pLabel->Construct(Rectangle(x, layoutY + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y,
                                           CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - 2 * x,
                                           CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H),
                                 Local(TextId::IDS_QELMAC_BODY_ADDITIONAL_INFORMATION));
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pLabel->SetName(NAME_ADDITIONAL_SUB_TITLE);
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(COLOR_TEXT, true));
    pLabel->SetMargin(0, 0);
    if (CJXSizeRepository::DEFAULT_FORM_W == 480 || CJXSizeRepository::DEFAULT_FORM_W == 720) {
        pLabel->SetTextConfig(SUB_TITLE_FONT_SIZE, LABEL_TEXT_STYLE_NORMAL);
        pLabel->SetTextColor(Color(COLOR_REQUIRED, true));
    }
    r = __pScrollPanel->AddControl(pLabel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pAdditionalSubTitleLabel = pLabel.release();
    layoutY += CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
    return E_SUCCESS;
}

result CVKSignUpForm::CreateAcceptCheckBox() {
    VK_LOG_ENTRY();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    const int boxHeight = CJXSizeRepository::JX_SIGNUPFORM_CHECKBOX_H;
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    std::unique_ptr<Button> pButton(new (std::nothrow) Button());
    std::unique_ptr<Label> pLabel(new (std::nothrow) Label());
    std::unique_ptr<Button> pHelp(new (std::nothrow) Button());
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pPanel == nullptr || pButton == nullptr || pLabel == nullptr || pHelp == nullptr || pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(x, layoutY,
                                           CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_W - x -
                                               CJXSizeRepository::JX_SIGNUPFORM_DEFAULT_MARGIN_26,
                                           boxHeight),
                                 GROUP_STYLE_NONE);
    if (!IsFailed(r)) r = pPanel->SetName(NAME_NEWS_LETTER);
    if (!IsFailed(r)) r = __pScrollPanel->AddControl(pPanel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pNewsLetterPanel = pPanel.release();

    r = AddCheckButton(*__pNewsLetterPanel, std::move(pButton), boxHeight, NAME_NEWS_LETTER_BUTTON, ACTION_NEWS_LETTER,
                       newsLetterChecked, __pNewsLetterButton);
    if (IsFailed(r)) return r;

    const String text = Local(NEWS_LETTER_TEXT);
    const int textHeight = CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H;
    const int width = CheckLabelWidth(CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_W - checkBitmapWidth -
                                          CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W -
                                          CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                                      text);
    r = pLabel->Construct(Rectangle(CJXSizeRepository::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN + checkBitmapWidth,
                                    (boxHeight - textHeight) / 2, width, textHeight),
                          text);
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pLabel->SetName(NAME_NEWS_LETTER_LABEL);
    pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
    pLabel->SetTextColor(Color(COLOR_TEXT, true));
    pLabel->SetMargin(0, 0);
    pLabel->AddTouchEventListener(*this);
    r = __pNewsLetterPanel->AddControl(pLabel.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pNewsLetterLabel = pLabel.release();

    std::unique_ptr<Bitmap> pCircle(pUtil->GetBitmapN(L"00_circle_button.png", 2));
    std::unique_ptr<Bitmap> pCirclePressed(pUtil->GetBitmapN(L"00_circle_button_press.png", 2));
    std::unique_ptr<Bitmap> pIcon(pUtil->GetBitmapN(L"A01-14_icon_advice.png", 2));
    std::unique_ptr<Bitmap> pIconPressed(pUtil->GetBitmapN(L"A01-14_icon_advice_press.png", 2));
    if (pCircle == nullptr || pCirclePressed == nullptr || pIcon == nullptr || pIconPressed == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const int w = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W;
    const int h = CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H;
    r = pHelp->Construct(Rectangle(CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_X,
                                   CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_Y, w, h),
                         L"");
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    pHelp->SetName(NAME_NEWS_LETTER_HELP);
    pHelp->SetActionId(ACTION_NEWS_LETTER_HELP);
    pHelp->SetNormalBackgroundBitmap(*pCircle);
    pHelp->SetPressedBackgroundBitmap(*pCirclePressed);
    pHelp->SetNormalBitmap(Point((w - pIcon->GetWidth()) / 2, (h - pIcon->GetHeight()) / 2), *pIcon);
    pHelp->SetPressedBitmap(Point((w - pIconPressed->GetWidth()) / 2, (h - pIconPressed->GetHeight()) / 2),
                            *pIconPressed);
    pHelp->AddActionEventListener(*this);
    r = __pNewsLetterPanel->AddControl(pHelp.get());
    if (IsFailed(r)) {
        LogFailure(r);
        return r;
    }
    __pNewsLetterHelpButton = pHelp.release();

    CreateAccessibility(L"emailCheckButton", __pNewsLetterButton->GetAccessibilityContainer());
    CreateAccessibility(L"emailCheckLabel", __pNewsLetterLabel->GetAccessibilityContainer());
    CreateAccessibility(L"emailQuestionButton", __pNewsLetterHelpButton->GetAccessibilityContainer());
    return E_SUCCESS;
}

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
        if (!IsFailed(date.SetValue(birthYear, birthMonth, birthDay)) && !IsFailed(pDate->SetDate(date))) {
            pDate->SetEnabled(false);
        }
    }
    RequestRedraw(true);
}

result CVKSignUpForm::ResizeSubTitle(ResizeSubtitleStatus status) {
    VK_LOG_ENTRY();
    EnrichedText* pText = status == RESIZE_SUBTITLE_SIGN_IN_INFORMATION ? __pSubTitle : __pUserInfoSubTitle;
    if (pText == nullptr) {
        return E_SUCCESS;
    }
    std::unique_ptr<Canvas> pCanvas(GetCanvasN());
    if (pCanvas == nullptr) {
        return E_FAILURE;
    }
    const int width = pCanvas->GetBounds().width - 2 * CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    result r = pText->SetSize(width, CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H);
    if (IsFailed(r)) {
        LogFailure(r);
    }
    return r;
}

result CVKSignUpForm::CreateAccessibility(const String& name, AccessibilityContainer* pContainer) {
    VK_LOG_ENTRY();
    if (pContainer == nullptr) {
        return E_SUCCESS;
    }
    String elementName;
    String label;
    AccessibilityElement** ppMember = nullptr;
    if (name.Equals(L"PasswordViewButton", true) || name.Equals(L"PasswordViewLabel", true)) {
        const bool button = name.Equals(L"PasswordViewButton", true);
        elementName = button ? L"ButtonText" : L"LabelText";
        label = Local(SHOW_PASSWORD_TEXT) + L" " + Local(passwordShown ? CHECK_TEXT : UNCHECK_TEXT);
        ppMember = button ? &__pShowPasswordButtonElement : &__pShowPasswordLabelElement;
    } else if (name.Equals(L"emailCheckButton", true) || name.Equals(L"emailCheckLabel", true)) {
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
    return dynamic_cast<EditField*>(__pScrollPanel->GetControl(name, false));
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

bool CVKSignUpForm::IsSkippedByKeypad(const String& name) { return name.IsEmpty() || IsOneOf(name, SKIPPED_NAMES); }

bool CVKSignUpForm::IsInputFieldName(const String& name) { return IsOneOf(name, INPUT_FIELD_NAMES); }

// ============================================================================
// Account input rules
// ============================================================================

result CVKSignUpForm::ShowVerdict(const InputRuleVerdict& verdict) {
    if (verdict.Passed()) {
        return E_SUCCESS;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    switch (verdict.popup) {
        case InputRuleVerdict::POPUP_NONE: break;
        case InputRuleVerdict::POPUP_PLAIN:
            StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, BUTTON_OK, false);
            break;
        case InputRuleVerdict::POPUP_TEXT_VALUE:
            if (pRepository != nullptr) {
                pRepository->SetInfoPopupMessage(verdict.messageId, verdict.maxLength, verdict.textValue.c_str(), 0, 0,
                                                 0, 0);
            }
            StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, BUTTON_OK, true);
            break;
        case InputRuleVerdict::POPUP_INT_ARGS:
            if (pRepository != nullptr) {
                pRepository->SetInfoPopupMessage(verdict.messageId, verdict.maxLength, 0, verdict.argCount,
                                                 verdict.arg1, verdict.arg2, 0);
            }
            StartInfoPopup(verdict.messageId, JX_INFO_POPUP_MODE_DEFAULT, verdict.titleId, BUTTON_OK, true);
            break;
    }
    return verdict.r;
}

result CVKSignUpForm::CheckUseAvailableEmail() {
    VK_LOG_ENTRY();
    EditField* pField = GetEditField(NAME_LOGIN_ID);
    if (pField == nullptr) {
        return E_FAILURE;
    }
    pField->HideKeypad();
    const String address = pField->GetText();
    const InputRuleVerdict verdict = CVKAccountInputRules::CheckEmail(address);
    if (verdict.refusedDomain) {
        __emailError = true;
        __emailClear = true;
    }
    if (verdict.Passed()) {
        __acceptedEmail = address;
    }
    return ShowVerdict(verdict);
}

result CVKSignUpForm::CheckMatchPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = GetEditField(NAME_PASSWORD);
    EditField* pConfirm = GetEditField(NAME_CONFIRM_PASSWORD);
    if (pPassword == nullptr || pConfirm == nullptr) {
        return E_FAILURE;
    }
    return ShowVerdict(CVKAccountInputRules::CheckPasswordMatch(pPassword->GetText(), pConfirm->GetText()));
}

result CVKSignUpForm::CheckCountPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = GetEditField(NAME_PASSWORD);
    if (pPassword == nullptr) {
        return E_FAILURE;
    }
    pPassword->HideKeypad();
    const String password = pPassword->GetText();
    const InputRuleVerdict verdict = CVKAccountInputRules::CheckPasswordLength(password);
    if (verdict.Passed()) {
        __acceptedPassword = password;
    }
    return ShowVerdict(verdict);
}

result CVKSignUpForm::CheckValidPassword() {
    VK_LOG_ENTRY();
    EditField* pPassword = GetEditField(NAME_PASSWORD);
    if (pPassword == nullptr) {
        return E_FAILURE;
    }
    pPassword->HideKeypad();
    EditField* pEmail = GetEditField(NAME_LOGIN_ID);
    const String email = pEmail != nullptr ? pEmail->GetText() : String();
    return ShowVerdict(CVKAccountInputRules::CheckPasswordComposition(pPassword->GetText(), email));
}

result CVKSignUpForm::CheckBirthDayInvalid() {
    VK_LOG_ENTRY();
    EditDate* pDate = GetBirthDateEditor();
    if (pDate == nullptr) {
        // The server asked for no birth date: nothing to check.
        return E_SUCCESS;
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const String mcc = pUtil->GetCountryCodeToMcc(pUtil->GetMccToISO3166_1());
    DateTime now;
    result r = Tizen::System::SystemTime::GetCurrentTime(Tizen::System::WALL_TIME, now);
    if (IsFailed(r)) {
        LogFailure(r);
        return E_FAILURE;
    }
    return ShowVerdict(CVKAccountInputRules::CheckBirthDate(pDate->GetDate(), mcc, now));
}

// ============================================================================
// Completeness check and the sign-up list
// ============================================================================

void CVKSignUpForm::CheckFillField(const Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    if (__pScrollPanel == nullptr) {
        return;
    }
    signUpEnabled = true;
    for (int i = 0; i < __pScrollPanel->GetControlCount(); ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        if (pControl == nullptr) {
            continue;
        }
        const String name = pControl->GetName();
        if (IsSkippedByKeypad(name)) {
            continue;
        }
        EditField* pField = dynamic_cast<EditField*>(pControl);
        if (pField == nullptr) {
            continue;
        }
        // Every shown mandatory field, and the confirmation whatever the list says.
        const bool required = name.Equals(NAME_CONFIRM_PASSWORD, true) || CVKSignUpFieldTable::IsMandatory(name);
        if (required && pField->GetTextLength() == 0) {
            missingFieldName = name;
            signUpEnabled = false;
        }
    }
    if (__pFooter != nullptr) {
        __pFooter->SetItemEnabled(1, signUpEnabled);
    }
    RequestRedraw(true);
}

IList* CVKSignUpForm::MakeSignupParmList() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository == nullptr || __pScrollPanel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    // Until it is handed over, the list deletes its texts with itself.
    std::unique_ptr<ArrayList> pList(new (std::nothrow) ArrayList(SingleObjectDeleter));
    if (pList == nullptr || IsFailed(pList->Construct())) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }
    const auto add = [&pList](const String& text) {
        String* pItem = new (std::nothrow) String(text);
        if (pItem == nullptr) {
            return false;
        }
        if (IsFailed(pList->Add(pItem))) {
            delete pItem;
            return false;
        }
        return true;
    };

    const String mcc = pRepository->GetMcc();
    bool ok = add(String(L"mobileCountryCode:") + mcc) && add(L"tncAccepted:Y");
    if (ok && mcc.Equals(L"450", true)) {
        ok = add(L"privacyAccepted:Y");
    }
    ok = ok && add(L"tncTypeCode:2") && add(L"checkEmailValidation:Y") &&
         add(String(L"nameCheckResultKey:") + pRepository->GetNameCheckResultKey()) &&
         add(String(L"appId:") + callerAppId);
    if (!ok) {
        AppLogException("[VKApp] Failed: null");
        return nullptr;
    }

    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        const String& key = SIGN_UP_FIELDS[i].key;
        const String value = CVKSignUpFieldTable::GetJoinValue(key);
        if (!CVKSignUpFieldTable::IsShownValue(value)) {
            continue;
        }
        if (i == SIGN_UP_FIELD_NEWS_LETTER) {
            ok = add(key + L":" + (newsLetterChecked ? L"Y" : L"N"));
        } else if (i == SIGN_UP_FIELD_BIRTH_DATE) {
            EditDate* pDate = GetBirthDateEditor();
            if (pDate == nullptr) {
                AppLogException("%s no birth-date field", TAG);
                return nullptr;
            }
            String text;
            text.Format(5, L"%d", pDate->GetYear());
            String month;
            month.Format(3, pDate->GetMonth() < 10 ? L"0%d" : L"%d", pDate->GetMonth());
            String day;
            day.Format(3, pDate->GetDay() < 10 ? L"0%d" : L"%d", pDate->GetDay());
            text.Append(month);
            text.Append(day);
            __birthDateText = text;
            ok = add(key + L":" + text);
        } else {
            EditField* pField = GetEditField(key);
            if (pField == nullptr) {
                AppLogException("%s no field for a shown row", TAG);
                return nullptr;
            }
            const String text = pField->GetText();
            // A mandatory row must be filled; an optional one may stay empty.
            if (text.IsEmpty() && value.Equals(L"1", true)) {
                StartInfoPopup(TextId::IDS_QELMAC_BODY_ALL_THE_REQUIRED_FIELDS_MUST_BE_FILLED_IN,
                               JX_INFO_POPUP_MODE_DEFAULT, TITLE_VARNEK, BUTTON_OK, false);
                return nullptr;
            }
            ok = add((i == SIGN_UP_FIELD_LOGIN_ID ? String(L"loginId") : key) + L":" + text);
        }
        if (!ok) {
            AppLogException("[VKApp] Failed: null");
            return nullptr;
        }
    }
    // Handed over: whoever keeps the list deletes the texts explicitly.
    pList->SetDeleter(NoOpDeleter);
    return pList.release();
}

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
    __emailError = false;
    __keypadStatus = true;
    AllFieldHideKeypad();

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
        pList->SetDeleter(SingleObjectDeleter);
        delete pList;
        return;
    }
    pRepository->SetTnCSendRequestStatus(true);
    pRepository->SetSignUpTryId(__acceptedEmail);
    pRepository->SetSignUpTryPw(__acceptedPassword);
    pRepository->SetSignUpList(pList);  // the store owns it from here
    pFormManager->SendUserEvent(JX_RM_CHECK_EM_DUPLICATION, nullptr);
}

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
    if (name.IsEmpty() || name.Equals(NAME_SHOW_PASSWORD_BUTTON, true) || name.Equals(NAME_NEWS_LETTER_BUTTON, true) ||
        name.Equals(NAME_NEWS_LETTER_HELP, true) || name.Equals(NAME_BIRTH_DATE_HELP, true) ||
        name.Equals(NAME_SHOW_PASSWORD_LABEL, true) || name.Equals(NAME_NEWS_LETTER_LABEL, true)) {
        return;
    }
    if (!__currentFieldName.IsEmpty()) {
        __previousFieldName = __currentFieldName;
    }
    __currentFieldName = name;
}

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
    if (__previousFieldName.Equals(NAME_LOGIN_ID, true) && !__currentFieldName.Equals(NAME_LOGIN_ID, true) &&
        IsFailed(CheckUseAvailableEmail())) {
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
    CheckFillField(source);
}

void CVKSignUpForm::OnTextValueChangeCanceled(const Control&) { VK_LOG_ENTRY(); }

result CVKSignUpForm::KeyFocusCheck(const Control& control) {
    __emailError = false;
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
    int start = 0;
    for (int i = 0; i < count; ++i) {
        Control* pControl = __pScrollPanel->GetControl(i);
        if (pControl != nullptr && pControl->GetName().Equals(sourceName, true)) {
            start = i;
            break;
        }
    }
    CheckFillField(source);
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
    if (__keypadStatus) {
        __keypadStatus = false;
        return;
    }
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
    result r = CheckBirthDayInvalid();
    if (IsFailed(r)) {
        LogFailure(r);
        return;
    }
    String yearText;
    String monthText;
    String dayText;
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
        pArgs->RemoveAll(true);
        delete pArgs;
    }
}

void CVKSignUpForm::OnSceneDeactivated(const SceneId&, const SceneId&) {
    VK_LOG_ENTRY();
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
    if (__keyHandled) {
        __keyHandled = false;
    } else {
        KeyFocusCheck(source);
    }
    const int key = keyEventInfo.GetKeyCode();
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
    passwordShown = !passwordShown;
    EditField* pPassword = GetEditField(NAME_PASSWORD);
    EditField* pConfirm = GetEditField(NAME_CONFIRM_PASSWORD);
    if (pPassword != nullptr) pPassword->SetPasswordVisible(passwordShown);
    if (pConfirm != nullptr) pConfirm->SetPasswordVisible(passwordShown);
    if (__pShowPasswordButton != nullptr) {
        const Bitmap* pMark = passwordShown ? checkedBitmap : uncheckedBitmap;
        __pShowPasswordButton->SetNormalBitmap(Point(0, 0), *pMark);
        __pShowPasswordButton->SetPressedBitmap(Point(0, 0), *pMark);
    }
    UpdateCheckBoxAccessibility(__pShowPasswordButtonElement, __pShowPasswordLabelElement, SHOW_PASSWORD_TEXT,
                                passwordShown);
    Invalidate(true);
    SetFoucusField();
}

void CVKSignUpForm::CheckNewsLetter() {
    VK_LOG_ENTRY();
    newsLetterChecked = !newsLetterChecked;
    if (__pNewsLetterButton != nullptr) {
        const Bitmap* pMark = newsLetterChecked ? checkedBitmap : uncheckedBitmap;
        __pNewsLetterButton->SetNormalBitmap(Point(0, 0), *pMark);
        __pNewsLetterButton->SetPressedBitmap(Point(0, 0), *pMark);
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
            __pBirthDatePanel->RemoveControl(__pBirthDateEditor);
            __pBirthDateEditor = nullptr;
            if (!IsFailed(__pBirthDatePanel->AddControl(pDate.get()))) {
                __pBirthDateEditor = pDate.release();
            }
        }
    }

    if (__pShowPasswordLabel != nullptr) {
        const String text = Local(SHOW_PASSWORD_TEXT);
        showPasswordLabelSize.width = CheckLabelWidth(
            __pScrollPanel->GetWidth() - checkBitmapWidth - CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W, text);
        __pShowPasswordLabel->SetText(text);
        __pShowPasswordLabel->SetSize(showPasswordLabelSize.width, __pShowPasswordLabel->GetHeight());
        CreateAccessibility(L"PasswordViewButton", __pShowPasswordButton->GetAccessibilityContainer());
        CreateAccessibility(L"PasswordViewLabel", __pShowPasswordLabel->GetAccessibilityContainer());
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
        const int index = CVKSignUpFieldTable::IndexOf(name);
        if (index >= 0) {
            pField->SetTitleText(CJXUtil::GetLocalLanguage(SIGN_UP_FIELDS[index].labelId));
        }
    }

    if (__pNewsLetterLabel != nullptr) {
        const String text = Local(NEWS_LETTER_TEXT);
        const int width = CheckLabelWidth(__pScrollPanel->GetWidth() - checkBitmapWidth -
                                              CJXSizeRepository::STYLE_DEFAULT_LIST_ITEM_MARGIN_W -
                                              CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                                          text);
        __pNewsLetterLabel->SetText(text);
        __pNewsLetterLabel->SetSize(width, CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H);
        CreateAccessibility(L"emailCheckButton", __pNewsLetterButton->GetAccessibilityContainer());
        CreateAccessibility(L"emailCheckLabel", __pNewsLetterLabel->GetAccessibilityContainer());
        CreateAccessibility(L"emailQuestionButton", __pNewsLetterHelpButton->GetAccessibilityContainer());
    }
}

void CVKSignUpForm::PaintSubTitles(bool show) {
    Header* pHeader = GetHeader();
    int headerBottom = 0;
    if (pHeader != nullptr) {
        const Rectangle header = pHeader->GetBounds();
        headerBottom = header.y + header.height;
    }
    std::unique_ptr<Canvas> pCanvas(GetCanvasN());
    if (pCanvas == nullptr) {
        return;
    }
    const Rectangle canvas = pCanvas->GetBounds();
    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    const int width = canvas.width - 2 * x;
    const int height = CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_H;
    __subTitleRect = Rectangle(x, headerBottom + CJXSizeRepository::JX_SIGNUPFORM_LABEL_TITLE_Y, width, height);
    // The user-information title goes where the layout left room for it.
    const int userInfoY = __pUserInfoSubTitlePlaceholder != nullptr ? __pUserInfoSubTitlePlaceholder->GetY() : 0;
    __userInfoSubTitleRect = Rectangle(x, headerBottom + userInfoY, width, height);
    pCanvas->Clear();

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
        pCanvas->DrawText(Point(t.rect.x, t.rect.y - __scrollPosition), *t.pText);
    }
    if (show) {
        pCanvas->Show();
    }
}

void CVKSignUpForm::OnScrollPositionChanged(Control& source, int scrollPosition) {
    VK_LOG_ENTRY();
    (void)source;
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
    const Rectangle client = GetClientAreaBounds();
    __pScrollPanel->SetSize(client.width, client.height);
    ResizeSubTitle(RESIZE_SUBTITLE_SIGN_IN_INFORMATION);
    ResizeSubTitle(RESIZE_SUBTITLE_USER_INFORMATION);

    const int x = CJXSizeRepository::JX_SIGNUPFORM_LABEL_DEFAULT_X;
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
    Button* const buttons[] = {__pNewsLetterHelpButton, __pBirthDateHelpButton};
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

void CVKSignUpForm::OnKeypadBoundsChanged(Control& source) {
    VK_LOG_ENTRY();
    (void)source;
    if (__pScrollPanel == nullptr) {
        return;
    }
    const Rectangle client = GetClientAreaBounds();
    __pScrollPanel->SetSize(client.width, client.height);
    __pScrollPanel->Invalidate(true);
}

void CVKSignUpForm::OnKeypadClosed(Control& source) {
    VK_LOG_ENTRY();
    OnKeypadBoundsChanged(source);
}
