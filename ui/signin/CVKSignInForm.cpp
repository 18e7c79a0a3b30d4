/*
 * Builds and runs the e-mail sign-in screen. A scroll panel holds the e-mail field, the password
 * field, the show-password row and the help link, each placed under the one before, and the footer
 * holds Cancel and Sign in. Sign in hides the keypad, checks the address and then the password
 * locally (refusals show info popups), stores both in the app repository, sets the caller's state
 * to sign-in and lets CVKCountryGate choose between a not-offered message, the terms step and a
 * country lookup behind a waiting popup. Focus is steered by three flags: __skipFocusRestore
 * swallows one focus-gained event after a request or a scene change, __emailFieldLastTouched picks
 * the field OnFocusGained restores, and __focusEmailOnDraw brings the cursor back to a refused
 * address on the next draw. OnDraw notices a change of display language and rebuilds the texts,
 * the help link and the show-password row, then lays everything out again through
 * OnOrientationChanged.
 */
#include "CVKSignInForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKCountryGate.h"
#include "CVKFlowLink.h"
#include "CVKPasswordRules.h"
#include "CVKWaitingPopup.h"
#include "CVKAppRepository.h"
#include "CVKTextInputGuard.h"
#include "CommonFormConstants.h"
#include "SceneIds.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/Controls/TextBox.h>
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

// FindField and OnTouchReleased find controls by these names, so a renamed control is no longer
// found.
const wchar_t* const NAME_EMAIL_FIELD = L"emailAddressEditField";
const wchar_t* const NAME_PASSWORD_FIELD = L"passwordEditField";
const wchar_t* const NAME_SHOW_PASSWORD_PANEL = L"PasswordView";
const wchar_t* const NAME_SHOW_PASSWORD_LABEL = L"ShowPassword";
const wchar_t* const NAME_SHOW_PASSWORD_BUTTON = L"PasswordCheckButton";
const wchar_t* const NAME_HELP_LINK = L"FindEmailPassword";

const wchar_t* const IDS_TITLE = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const IDS_OK = TextId::IDS_QELMAC_BUTTON_OK;
const wchar_t* const IDS_CONNECTING = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;
const wchar_t* const IDS_SHOW_PASSWORD = TextId::IDS_QELMAC_BODY_SHOW_PASSWORD;
const wchar_t* const IDS_HELP = TextId::IDS_QELMAC_BODY_HELP;
const wchar_t* const IDS_INVALID_EMAIL = TextId::IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS;

// The e-mail field's length limit, given to its Construct.
const int EMAIL_MAX_LENGTH = 50;

// Digits, ASCII letters, "-", ".", "@" and "_": the only characters sign-in accepts.
bool IsAllowedEmailCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-' || c == L'.' ||
           c == L'@' || c == L'_';
}

// Logs r and passes it through, so a caller can return it in one step.
result Failed(result r) {
    AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    return r;
}

// Used where an allocation or a needed object is missing; always E_FAILURE.
result FailedNull() {
    AppLogException("[VKApp] Failed: null");
    return E_FAILURE;
}

}  // namespace

// __yPos starts at the first row and grows as the e-mail field is added; __emailFieldLastTouched
// starts true so the first focus restore goes to the e-mail field; __lastKeypadAction starts as
// done so the first key release is not swallowed.
CVKSignInForm::CVKSignInForm()
    : __yPos(CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_Y),
      __skipFocusRestore(false),
      __focusEmailOnDraw(false),
      __emailFieldLastTouched(true),
      __connectionsPrepared(false),
      __lastKeypadAction(KEYPAD_ACTION_DONE),
      __language(L""),
      __linkColor(59, 115, 182, 255),
      __pFooter(nullptr),
      __pEmailField(nullptr),
      __pPasswordField(nullptr),
      __pHelpLink(nullptr),
      __pShowPasswordPanel(nullptr),
      __pScrollPanel(nullptr) {
    VK_LOG_ENTRY();
}

CVKSignInForm::~CVKSignInForm() { VK_LOG_ENTRY(); }

bool CVKSignInForm::Initialize() {
    VK_LOG_ENTRY();
    // The footer style is needed: CreateFooter fills the form's footer and fails without one.
    const result r = Form::Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER |
                                     FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        Failed(r);
        return false;
    }
    // Automatic orientation; every turn comes back through OnOrientationChanged, which widens or
    // narrows the controls.
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddFocusEventListener(*this);
    AddTouchEventListener(*this);
    AddOrientationEventListener(*this);
    SetFormBackEventListener(this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKSignInForm::OnInitializing() {
    VK_LOG_ENTRY();
    // The base form initializes first.
    CVKBaseForm::OnInitializing();
    // Each step logs its own failure; the scene shows what was built before it.
    if (IsFailed(CreateScrollPanel())) return E_SUCCESS;
    if (IsFailed(MakeHeader())) return E_SUCCESS;
    if (IsFailed(CreateControlMethod())) return E_SUCCESS;
    // Reached only when every control was built; a footer failure is only logged by CreateFooter.
    CreateFooter();
    return E_SUCCESS;
}

result CVKSignInForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

void CVKSignInForm::OnUserEventReceivedN(RequestId requestId, IList* /*pArgs*/) {
    VK_LOG_ENTRY();
    AppLog("[VKApp][VKSIF] user event %d", requestId);
}

// ---- Building the screen ---------------------------------------------------------------------

result CVKSignInForm::CreateScrollPanel() {
    VK_LOG_ENTRY();
    result r = E_SUCCESS;
    // The panel reports its failure through r; __pScrollPanel holds whatever AddScrollPanel
    // returned.
    __pScrollPanel = AddScrollPanel(GetScrollPanelBounds(), nullptr, r);
    return r;
}

result CVKSignInForm::MakeHeader() {
    VK_LOG_ENTRY();
    // A header failure is only logged; MakeHeader always reports success, so building goes on
    // without a header.
    if (IsFailed(CreateHeader(TITLE_STYLE_ICON, IDS_TITLE, true))) {
        AppLogException("[VKApp] Failed: header");
    }
    return E_SUCCESS;
}

result CVKSignInForm::CreateControlMethod() {
    VK_LOG_ENTRY();
    // The four parts in order, each placed from the Y of the part before; the first failure skips
    // the rest.
    result r = CreateEmailAddressEditField();
    if (!IsFailed(r)) r = CreatePasswordEditField();
    if (!IsFailed(r)) r = CreateViewPassword();
    if (!IsFailed(r)) r = CreateFindEmailPwButton();
    return r;
}

result CVKSignInForm::CreateEmailAddressEditField() {
    VK_LOG_ENTRY();
    // Width: the row width less the left x and the right margin.
    const Rectangle bounds(CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X, __yPos,
                           CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X -
                               CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN,
                           CJXSizeRepository::JX_SIGNIN_EDITFIELD_H);
    EditField* pField = new (std::nothrow) EditField();
    if (pField == nullptr) return FailedNull();
    // Top group style here and bottom group style on the password field make the two fields one
    // group.
    result r = pField->Construct(bounds, EDIT_FIELD_STYLE_EMAIL, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP, true,
                                 EMAIL_MAX_LENGTH, GROUP_STYLE_TOP);
    // The next action; OnKeypadActionPerformed checks the address and then moves to the password
    // field.
    if (!IsFailed(r)) r = pField->SetKeypadAction(KEYPAD_ACTION_NEXT);
    if (!IsFailed(r)) r = pField->SetOverlayKeypadCommandButtonVisible(false);
    // Any failed set-up step deletes the field, which nothing else owns yet.
    if (IsFailed(r)) {
        delete pField;
        return Failed(r);
    }
    pField->SetName(NAME_EMAIL_FIELD);
    // A missing title is only logged; the field is still used.
    if (IsFailed(pField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS)))) {
        AppLogException("[VKApp] Failed: e-mail field title");
    }
    pField->AddActionEventListener(*this);
    pField->AddKeypadEventListener(*this);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(*this);
    pField->AddTouchEventListener(*this);

    // Re-sign-in: the signed-out account's address, which cannot be changed.
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Re-sign-in with a stored id: the field is filled and disabled, and OnSceneActivatedN and
    // OnFocusGained then send the cursor to the password field because this one is disabled.
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_RESIGN_IN &&
        !pRepository->GetSignInTryId().IsEmpty()) {
        pField->SetText(pRepository->GetSignInTryId());
        pField->SetEnabled(false);
    }
    // The panel takes the field only when AddControl succeeds; otherwise it is deleted here.
    r = __pScrollPanel->AddControl(pField);
    if (IsFailed(r)) {
        delete pField;
        return Failed(r);
    }
    __pEmailField = pField;
    // Only the e-mail field moves __yPos; every later part is placed from the Y of the control
    // above it.
    __yPos += pField->GetHeight();
    return E_SUCCESS;
}

result CVKSignInForm::CreatePasswordEditField() {
    VK_LOG_ENTRY();
    // A rebuilt field keeps what was typed.
    String kept;
    // A rebuild keeps the typed text and takes the old field off the panel before the new one is
    // made.
    if (__pPasswordField != nullptr) {
        kept = __pPasswordField->GetText();
        __pScrollPanel->RemoveControl(__pPasswordField);
        __pPasswordField = nullptr;
    }
    // Upright, as wide as the e-mail field; turned, the client width less the left x on both
    // sides, e.g. 1280 less 2 × 40 gives 1200.
    const int width = GetOrientationStatus() == ORIENTATION_STATUS_PORTRAIT
                          ? CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W -
                                CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X -
                                CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN
                          : GetClientAreaBounds().width - 2 * CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X;
    // Placed right under the e-mail field, so the e-mail field must already exist.
    const Rectangle bounds(CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X,
                           __pEmailField->GetY() + CJXSizeRepository::JX_SIGNIN_EDITFIELD_H, width,
                           CJXSizeRepository::JX_SIGNIN_EDITFIELD_H);
    EditField* pField = new (std::nothrow) EditField();
    if (pField == nullptr) return FailedNull();
    result r = pField->Construct(bounds, EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_TOP,
                                 true, CVKPasswordRules::MAX_LENGTH, GROUP_STYLE_BOTTOM);
    // Any keypad action but next signs in (OnKeypadActionPerformed).
    if (!IsFailed(r)) r = pField->SetKeypadAction(KEYPAD_ACTION_SIGN_IN);
    if (!IsFailed(r)) r = pField->SetLowerCaseModeEnabled(true);
    if (!IsFailed(r)) r = pField->SetOverlayKeypadCommandButtonVisible(false);
    if (IsFailed(r)) {
        delete pField;
        return Failed(r);
    }
    pField->SetName(NAME_PASSWORD_FIELD);
    if (IsFailed(pField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_PASSWORD)))) {
        AppLogException("[VKApp] Failed: password field title");
    }
    // Only a non-empty kept text is put back.
    if (!kept.IsEmpty()) pField->SetText(kept);
    __showPasswordRow.ApplyTo({pField});
    pField->AddActionEventListener(*this);
    pField->AddKeypadEventListener(*this);
    CVKTextInputGuard::Watch(*pField);
    pField->AddTextEventListener(*this);
    pField->AddTouchEventListener(*this);
    r = __pScrollPanel->AddControl(pField);
    if (IsFailed(r)) {
        delete pField;
        return Failed(r);
    }
    __pPasswordField = pField;
    return E_SUCCESS;
}

result CVKSignInForm::CreateViewPassword() {
    VK_LOG_ENTRY();
    result r = CreateViewPasswordPanel();
    if (!IsFailed(r)) r = CreateViewPasswordText();
    if (!IsFailed(r)) r = CreateViewPasswordButton();
    return r;
}

result CVKSignInForm::CreateViewPasswordPanel() {
    VK_LOG_ENTRY();
    // The row from its margin to the screen's right edge.
    const Rectangle bounds(CJXSizeRepository::JX_SIGNIN_PASSWORD_PANEL_Y,
                           __pPasswordField->GetY() + CJXSizeRepository::JX_SIGNIN_EDITFIELD_H,
                           CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_PASSWORD_PANEL_Y,
                           CJXSizeRepository::JX_SIGNIN_CHECKBUTTON_H);
    Panel* pPanel = new (std::nothrow) Panel();
    if (pPanel == nullptr) return FailedNull();
    result r = pPanel->Construct(bounds, GROUP_STYLE_NONE);
    // The name and the touch listener are set only on a built panel; a failure at either step
    // deletes it.
    if (!IsFailed(r)) {
        pPanel->SetName(NAME_SHOW_PASSWORD_PANEL);
        pPanel->AddTouchEventListener(*this);
        r = __pScrollPanel->AddControl(pPanel);
    }
    if (IsFailed(r)) {
        delete pPanel;
        return Failed(r);
    }
    __pShowPasswordPanel = pPanel;
    return E_SUCCESS;
}

result CVKSignInForm::CreateViewPasswordText() {
    VK_LOG_ENTRY();
    // The label gets the text's width plus a margin when that is narrower than the room left, e.g.
    // room 400 and text 250 give 250 plus the margin.
    const String text = CJXUtil::GetLocalLanguage(IDS_SHOW_PASSWORD);
    Dimension extent;
    CJXUtil::GetInstance()->GetHelpTextExtent(extent, text, CJXSizeRepository::FONT_HELP_TEXT);
    const int x = CJXSizeRepository::JX_SIGNIN_DEFAULT_MARGIN + CJXSizeRepository::JX_SIGNIN_BUTTON_CHECK_MARGIN;
    int width = CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_W - CJXSizeRepository::JX_SIGNIN_BUTTON_CHECK_MARGIN - x;
    if (extent.width < width) width = CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN + extent.width;
    const Rectangle bounds(
        x, CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_MARGIN_Y - CJXSizeRepository::JX_SIGNIN_PASSWORD_MARGIN_Y, width,
        CJXSizeRepository::JX_SIGNIN_PASSWORD_MARGIN_H + CJXSizeRepository::JX_SIGNIN_PASSWORD_TEXT_H);
    // The label is named so that OnTouchReleased toggles the password when it is touched.
    return __showPasswordRow.AddLabel(*__pShowPasswordPanel, bounds, text, NAME_SHOW_PASSWORD_LABEL, 0xFFFAFAFA, *this,
                                      true);
}

result CVKSignInForm::CreateViewPasswordButton() {
    VK_LOG_ENTRY();
    // All four check-box bitmaps must load, or the row gets no button and the step fails.
    __checkBoxBitmaps.Load();
    const Bitmap* pBackground = __checkBoxBitmaps.GetBackground();
    if (pBackground == nullptr || __checkBoxBitmaps.GetBackgroundPressed() == nullptr ||
        __checkBoxBitmaps.GetChecked() == nullptr || __checkBoxBitmaps.GetUnchecked() == nullptr) {
        return FailedNull();
    }
    // A button that exists already means a repeat call: only a redraw. UpdateView forgets the
    // button first, so a rebuild does make a new one.
    if (__showPasswordRow.GetButton() != nullptr) {
        RequestRedraw(true);
        return E_SUCCESS;
    }
    // The button is centered in the panel's height: a panel of 80 and a bitmap of 40 give y 20.
    const Rectangle bounds(CJXSizeRepository::JX_SIGNIN_BUTTON_CHECK_MARGIN,
                           (__pShowPasswordPanel->GetHeight() - pBackground->GetHeight()) / 2, pBackground->GetWidth(),
                           pBackground->GetHeight());
    // The tick on both of the box's states.
    const result r = __showPasswordRow.AddButton(
        *__pShowPasswordPanel, bounds, NAME_SHOW_PASSWORD_BUTTON, ACTION_ID_SHOW_PASSWORD, *this,
        [this](Button& button, bool shown) {
            __checkBoxBitmaps.SetBackgrounds(button);
            __checkBoxBitmaps.SetMark(button, shown, true, false);
        },
        true);
    if (IsFailed(r)) return r;
    // The form listens to the panel's accessibility container.
    __pShowPasswordPanel->GetAccessibilityContainer()->AddAccessibilityListener(*this);
    return E_SUCCESS;
}

result CVKSignInForm::CreateFindEmailPwButton() {
    VK_LOG_ENTRY();
    const String text = CJXUtil::GetLocalLanguage(IDS_HELP);
    Dimension extent;
    Font font;
    // When the font cannot be built the extent stays zero and the link gets the one-line height.
    if (!IsFailed(font.Construct(FONT_STYLE_PLAIN, CJXSizeRepository::FONT_LIST_SUB_TEXT))) {
        font.GetTextExtent(text, text.GetLength(), extent);
    }
    // Two lines when the text does not fit the link's width.
    const int height = CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_W < extent.width
                           ? CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_H
                           : CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_H / 2 + 5;
    // Placed right under the show-password panel.
    const Rectangle bounds(CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_X,
                           __pShowPasswordPanel->GetY() + CJXSizeRepository::JX_SIGNIN_CHECKBUTTON_H,
                           CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_W, height);
    TextBox* pLink = new (std::nothrow) TextBox();
    if (pLink == nullptr) return FailedNull();
    result r = pLink->Construct(bounds, TEXT_BOX_BORDER_NONE);
    if (!IsFailed(r)) {
        pLink->SetName(NAME_HELP_LINK);
        pLink->SetText(text);
        pLink->SetTextStyle(TEXT_BOX_TEXT_STYLE_UNDERLINE);
        pLink->SetTextAlignment(ALIGNMENT_CENTER);
        pLink->SetTextSize(CJXSizeRepository::FONT_LIST_SUB_TEXT);
        // Transparent in both states, with the same link color in both, so the link looks the same
        // when highlighted.
        pLink->SetColor(TEXT_BOX_STATUS_NORMAL, Color(0, 0, 0, 0));
        pLink->SetColor(TEXT_BOX_STATUS_HIGHLIGHTED, Color(0, 0, 0, 0));
        pLink->SetTextColor(TEXT_BOX_TEXT_COLOR_NORMAL, __linkColor);
        pLink->SetTextColor(TEXT_BOX_TEXT_COLOR_HIGHLIGHTED, __linkColor);
        // Its touch comes to OnTouchReleased, which opens help by the link's name.
        pLink->AddTouchEventListener(*this);
        r = __pScrollPanel->AddControl(pLink);
    }
    if (IsFailed(r)) {
        delete pLink;
        return Failed(r);
    }
    __pHelpLink = pLink;

    // The element uses the link's x and width with the fixed help Y and full two-line height, not
    // the link's computed bounds.
    AccessibilityElement* pElement = new (std::nothrow) AccessibilityElement();
    if (pElement != nullptr) {
        const Rectangle area(CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_X,
                             CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_Y,
                             CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_W,
                             CJXSizeRepository::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_H);
        AccessibilityContainer* pContainer = GetAccessibilityContainer();
        // A rebuild replaces the element of the link built before.
        if (AccessibilityElement* pOld = pContainer->GetElement(L"Varnek Image")) pContainer->RemoveElement(*pOld);
        // A failed Construct or AddElement deletes the element; the link stays and the method
        // still reports success.
        if (IsFailed(pElement->Construct(area, L"Varnek Image"))) {
            delete pElement;
        } else {
            pElement->SetLabel(text + L"  " +
                               CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_SCREEN_READER_HYPER_LINK));
            pElement->SetTrait(L"");
            pElement->SetHint(L"");
            if (IsFailed(pContainer->AddElement(*pElement))) delete pElement;
        }
    }
    return E_SUCCESS;
}

result CVKSignInForm::CreateFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    if (pFooter == nullptr) return FailedNull();
    // Kept so UpdateHeaderFooter can empty and refill the footer.
    __pFooter = pFooter;
    FooterItem cancel;
    cancel.Construct(ACTION_ID_CANCEL);
    cancel.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_CANCEL));
    FooterItem signIn;
    signIn.Construct(ACTION_ID_SIGN_IN);
    signIn.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_SIGN_IN));
    // Cancel first, then Sign in.
    pFooter->AddItem(cancel);
    pFooter->AddItem(signIn);
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    // Both items come to OnActionPerformed with their action ids.
    pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

// ---- Actions ---------------------------------------------------------------------------------

void CVKSignInForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    // Every action drops a pending refocus of the e-mail field.
    __focusEmailOnDraw = false;
    switch (actionId) {
        case ACTION_ID_CANCEL:
        // Cancel and back take the back key's way out.
        case ACTION_ID_BACK: OnFormBackRequested(*this); break;
        case ACTION_ID_SHOW_PASSWORD: ToggleShowPassword(); break;
        case ACTION_ID_SIGN_IN:
        case ACTION_ID_KEYPAD_SIGN_IN:
        // The footer's Sign in, the keypad's sign-in action and the other sign-in id all run the
        // same sign-in.
        case ACTION_ID_SIGN_IN_OTHER: SignIn(); break;
        case ACTION_ID_HIDE_KEYPAD:
            // Each field is found by name, so one that was never built is skipped.
            if (EditField* pEmail = FindField(NAME_EMAIL_FIELD)) pEmail->HideKeypad();
            if (EditField* pPassword = FindField(NAME_PASSWORD_FIELD)) pPassword->HideKeypad();
            break;
        default: break;
    }
}

EditField* CVKSignInForm::FindField(const wchar_t* pName) const {
    if (__pScrollPanel == nullptr) return nullptr;
    // Null for a missing name and for a control that is not an EditField.
    return dynamic_cast<EditField*>(__pScrollPanel->GetControl(pName));
}

void CVKSignInForm::SignIn() {
    VK_LOG_ENTRY();
    EditField* pEmail = FindField(NAME_EMAIL_FIELD);
    EditField* pPassword = FindField(NAME_PASSWORD_FIELD);
    // The keypad goes. (Hiding it raises no focus event here, so the flag that swallows the
    // next focus event is set only once a request goes out, below: a refused input keeps the
    // cursor coming back when its message closes.)
    for (EditField* pField : {pEmail, pPassword}) {
        if (pField != nullptr && pField->HasFocus()) pField->HideKeypad();
    }
    // The address is checked before the password; the first refusal shows its popup and stops,
    // storing nothing.
    if (IsFailed(CheckUseAvailableEmail())) return;
    if (IsFailed(CheckCountPassword())) return;

    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // The password stays in memory only, for the sign-in request.
    pRepository->SetSignInTryId(pEmail->GetText());
    pRepository->SetSignInTryPw(pPassword->GetText());
    CVKFlowLink::GetCallerAnswer()->SetState(APP_CONTROL_STATE_SIGN_IN);
    if (pRepository->IsEmailVerifyFailBySignin()) pRepository->SetEmailverfyFailBySignin(false);
    pRepository->SetSelectedCountryCode(L"");

    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    // The gate's verdict decides the next step.
    const CVKCountryGate::Verdict gate = CVKCountryGate::Check();
    // Set before every branch, so the focus event that follows the popup or the next scene does
    // not move the cursor.
    __skipFocusRestore = true;
    if (gate == CVKCountryGate::SIM_COUNTRY_NOT_OFFERED) {
        // Only the message: no event and no waiting popup.
        CVKCountryGate::ShowNotOffered();
        return;
    }
    if (gate == CVKCountryGate::SIM_COUNTRY_OFFERED) {
        // A served SIM country goes straight to the terms step, without a waiting popup.
        pFormManager->SendUserEvent(JX_RM_TNC, nullptr);
        return;
    }
    // No SIM, or a code the table does not know: the country comes from the network address.
    StartWaitingPopup(IDS_CONNECTING);
    // Only an unknown network zone asks for the country zone; every other verdict left here goes
    // to the terms step.
    pFormManager->SendUserEvent(gate == CVKCountryGate::NETWORK_ZONE_UNKNOWN ? JX_RM_GET_MY_COUNTRYZONE : JX_RM_TNC,
                                nullptr);
}

bool CVKSignInForm::CanSendSignIn() const {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // Without the repository or the util nothing is prepared.
    if (pRepository == nullptr || pUtil == nullptr) return false;
    // As SignIn decides: a SIM with a known country code sends only where the service is
    // offered; without one the country comes from the network first.
    return CVKCountryGate::Check() != CVKCountryGate::SIM_COUNTRY_NOT_OFFERED;
}

result CVKSignInForm::CheckUseAvailableEmail() {
    VK_LOG_ENTRY();
    EditField* pField = FindField(NAME_EMAIL_FIELD);
    // Without the field the check fails without a popup.
    if (pField == nullptr) return E_FAILURE;
    // Hides the keypad first, so a refusal's popup is not covered by it.
    pField->HideKeypad();
    const String email = pField->GetText();
    const int length = email.GetLength();
    if (length == 0) {
        // An empty address gets its own message.
        StartInfoPopup(TextId::IDS_QELMAC_BODY_ENTER_EMAIL_ADDRESS, JX_INFO_POPUP_MODE_DEFAULT, IDS_TITLE, IDS_OK,
                       false);
        return E_FAILURE;
    }
    int dot = -1;
    int at = -1;
    const bool hasDot = !IsFailed(email.IndexOf(L'.', 0, dot));
    const bool hasAt = !IsFailed(email.IndexOf(L'@', 0, at));
    if (length <= 5 || !hasDot || dot == 0 || !hasAt || at == 0) {
        StartInfoPopup(IDS_INVALID_EMAIL, JX_INFO_POPUP_MODE_FORWARD_TO_SIGN_FORM, IDS_TITLE, IDS_OK, false);
        return E_FAILURE;
    }
    String localPart;
    // The local part is the text before the first "@".
    email.SubString(0, at, localPart);
    for (const String& reserved : RESERVED_USER_NAMES) {
        // Compared without case with each reserved name; the first match goes into the message and
        // ends the check.
        if (localPart.Equals(reserved, false)) {
            const wchar_t* pId = TextId::IDS_QELMAC_POP_AN_ENTERED_WORD_SUCH_AS_PS_CANNOT_BE_USED_IN_YOUR_EMAIL_ADDRESS;
            CVKAppRepository::GetInstance()->SetInfoPopupMessage(pId, 255, reserved.ToUtf8().c_str(), 0, 0, 0, 0);
            StartInfoPopup(pId, JX_INFO_POPUP_MODE_FORWARD_TO_SIGN_FORM, IDS_TITLE, IDS_OK, true);
            return E_FAILURE;
        }
    }
    // The character test runs over the whole address, after the reserved-name test; the first
    // character outside the allowed set shows the message and ends the check.
    for (int i = 0; i < length; ++i) {
        if (!IsAllowedEmailCharacter(email[i])) {
            const wchar_t* pId =
                TextId::IDS_QELMAC_POP_USING_SPECIAL_CHARACTERS_OTHER_THAN_PS_IS_NOT_ALLOWED_IN_YOUR_EMAIL_ADDRESS;
            CVKAppRepository::GetInstance()->SetInfoPopupMessage(pId, 255, ".-_", 0, 0, 0, 0);
            StartInfoPopup(pId, JX_INFO_POPUP_MODE_FORWARD_TO_SIGN_FORM, IDS_TITLE, IDS_OK, true);
            return E_FAILURE;
        }
    }
    pField->Clear();
    pField->SetText(email);
    return E_SUCCESS;
}

result CVKSignInForm::CheckCountPassword() {
    VK_LOG_ENTRY();
    EditField* pField = FindField(NAME_PASSWORD_FIELD);
    // Without the field the check fails without a popup.
    if (pField == nullptr) return E_FAILURE;
    pField->HideKeypad();
    const int length = pField->GetTextLength();
    if (length == 0) {
        // An empty password makes the password field the one the focus restore goes to after the
        // popup.
        __emailFieldLastTouched = false;
        StartInfoPopup(TextId::IDS_QELMAC_POP_ENTER_PASSWORD, JX_INFO_POPUP_MODE_DEFAULT, IDS_TITLE, IDS_OK, false);
        return E_FAILURE;
    }
    // Any length verdict other than OK gives the incorrect-password message.
    if (CVKPasswordRules::CheckLength(pField->GetText()) != CVKPasswordRules::PASSWORD_COMPOSITION_OK) {
        StartInfoPopup(TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD, JX_INFO_POPUP_MODE_DEFAULT, IDS_TITLE, IDS_OK, false);
        return E_FAILURE;
    }
    return E_SUCCESS;
}

void CVKSignInForm::ToggleShowPassword() {
    VK_LOG_ENTRY();
    __showPasswordRow.Toggle({__pPasswordField});
    // The cursor stays on the e-mail field when it had it, otherwise goes to the password field;
    // there the keypad is hidden and shown again.
    EditField* pFocused = (__pEmailField != nullptr && __pEmailField->HasFocus()) ? __pEmailField : __pPasswordField;
    if (pFocused != nullptr) {
        pFocused->SetFocus();
        pFocused->HideKeypad();
        pFocused->ShowKeypad();
    }
    RequestRedraw(true);
}

void CVKSignInForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    // Every back route (key, footer Cancel, action) ends in GoBack.
    GoBack();
}

void CVKSignInForm::GoBack() {
    IVKCallerAnswer* pControl = CVKFlowLink::GetCallerAnswer();
    const int category = CVKAppRepository::GetInstance()->GetServiceCategory();
    // These four categories end with the back result to the caller instead of a scene change.
    if (category == SERVICE_CATEGORY_CLIENT_APP || category == SERVICE_CATEGORY_ACCOUNT_VERIFY ||
        category == SERVICE_CATEGORY_ACCOUNT_MODIFY || category == SERVICE_CATEGORY_START_RESIGN_IN) {
        pControl->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
        return;
    }
    SceneManager* pScenes = SceneManager::GetInstance();
    // In sign-up, back to whichever landing scene is alive, the form before the wizard; with
    // neither alive nothing happens.
    if (pControl->GetState() == APP_CONTROL_STATE_SIGN_UP) {
        const wchar_t* pTarget = nullptr;
        if (pScenes->IsSceneAlive(ID_SCENE_SIGN_INUP_FORM))
            pTarget = ID_SCENE_SIGN_INUP_FORM;
        else if (pScenes->IsSceneAlive(ID_SCENE_SIGN_INUP_WIZARD_FORM))
            pTarget = ID_SCENE_SIGN_INUP_WIZARD_FORM;
        if (pTarget != nullptr) {
            pScenes->GoBackward(BackwardSceneTransition(pTarget, SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT,
                                                        SCENE_DESTROY_OPTION_DESTROY));
        }
        return;
    }
    // Otherwise one scene back; when that fails the caller gets the back result.
    const result r = pScenes->GoBackward(
        BackwardSceneTransition(SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT, SCENE_DESTROY_OPTION_DESTROY));
    if (IsFailed(r)) {
        Failed(r);
        pControl->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
    }
}

// ---- Scene, focus, keypad, touch and keys ----------------------------------------------------

void CVKSignInForm::OnSceneActivatedN(const SceneId& previousSceneId, const SceneId& /*currentSceneId*/, IList* pArgs) {
    VK_LOG_ENTRY();
    // Takes the argument list so it is deleted on every return.
    std::unique_ptr<IList> args(pArgs);
    // Each activation lets focus restores and the sign-in preparation run again.
    __skipFocusRestore = false;
    __connectionsPrepared = false;
    // The cursor goes where the focus restore puts it: the password field when the address is
    // fixed (sign in again; a disabled field takes no focus, and the form, which has it already,
    // raises no focus event that would restore it), else the e-mail field.
    EditField* pFirst = (__pEmailField != nullptr && !__pEmailField->IsEnabled()) ? __pPasswordField : __pEmailField;
    if (pFirst != nullptr) {
        pFirst->SetFocus();
        pFirst->ShowKeypad();
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    String notificationCase = pRepository->GetNotificationCase();
    // Re-sign-in after an expired session shows its popup; coming back from the identity check
    // without passing it shows the error popup that leads back to it; otherwise the form takes
    // focus.
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_RESIGN_IN &&
        notificationCase.Contains(L"resign_in")) {
        StartInfoPopup(
            TextId::
                IDS_QELMAC_POP_YOUR_VARNEK_HAS_BEEN_SIGNED_OUT_AUTOMATICALLY_AS_THE_SESSION_HAS_EXPIRED_TO_CONTINUE_USING_VARNEK_SERVICES_SIGN_IN_AGAIN,
            JX_INFO_POPUP_MODE_DEFAULT, IDS_TITLE, IDS_OK, false);
    } else if (!pRepository->GetRealNameVerify() && previousSceneId == ID_SCENE_NAME_VALIDATION_WEB_FORM) {
        CVKFlowLink::GetFormFlow()->StartErrorInfoPopUP(
            IDS_TITLE, TextId::IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES,
            EJX_ERROR_STATUS_GO_NAME_VALIDATION, L"", false);
    } else {
        SetFocus();
    }
    // A string first argument fills the e-mail field, after the focus step; any other first
    // argument is ignored.
    if (args && args->GetCount() > 0 && __pEmailField != nullptr) {
        if (const String* pEmail = dynamic_cast<const String*>(args->GetAt(0))) __pEmailField->SetText(*pEmail);
    }
}

void CVKSignInForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
    // Leaving the scene swallows the next focus-gained event.
    __skipFocusRestore = true;
}

void CVKSignInForm::OnFocusGained(const Control& /*source*/) {
    VK_LOG_ENTRY();
    // Before the fields exist focus is left alone.
    if (__pScrollPanel == nullptr || __pEmailField == nullptr) return;
    if (__skipFocusRestore) {
        // One-shot: the flag is cleared as it swallows the event.
        __skipFocusRestore = false;
        return;
    }
    // While a popup is up, focus is left alone unless the repository reports the info popup closed
    // on sign-in.
    if (GetPopupStatus() && !CVKAppRepository::GetInstance()->IsInfoPopupClosedOnSignIn()) return;
    EditField* pTarget = nullptr;
    // A disabled address field always sends the cursor to the password field; otherwise the last
    // touched field wins.
    if (!__pEmailField->IsEnabled())
        pTarget = __pPasswordField;  // re-sign-in: the address is fixed
    else if (__emailFieldLastTouched)
        pTarget = __pEmailField;
    else
        pTarget = __pPasswordField;
    if (pTarget != nullptr) {
        pTarget->SetFocus();
        pTarget->ShowKeypad();
    }
}

void CVKSignInForm::OnFocusLost(const Control& /*source*/) { VK_LOG_ENTRY(); }

void CVKSignInForm::OnTouchReleased(const Control& source, const Point& /*currentPosition*/,
                                    const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Any touch drops a pending refocus of the e-mail field.
    __focusEmailOnDraw = false;
    const String name = source.GetName();
    if (name == NAME_HELP_LINK) {
        // The help link plays the touch feedback and opens the help scene.
        CJXUtil::GetInstance()->PlayTouchEffect();
        CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_HELP_FORM, nullptr);
    } else if (name == NAME_SHOW_PASSWORD_LABEL) {
        // Touching the label toggles the password like the check box.
        CJXUtil::GetInstance()->PlayTouchEffect();
        ToggleShowPassword();
    } else if (name == NAME_EMAIL_FIELD) {
        __emailFieldLastTouched = true;
    } else if (name == NAME_PASSWORD_FIELD) {
        // The address is checked as soon as the user moves on to the password.
        const result r = CheckUseAvailableEmail();
        // The password becomes the restore target either way; a refused address is refocused on
        // the next OnDraw.
        __emailFieldLastTouched = false;
        if (IsFailed(r)) __focusEmailOnDraw = true;
    } else {
        // Touching any other control makes the password field the restore target.
        __emailFieldLastTouched = false;
    }
}

void CVKSignInForm::OnKeypadActionPerformed(Control& source, KeypadAction keypadAction) {
    VK_LOG_ENTRY();
    __focusEmailOnDraw = false;
    // Remembered so OnKeyReleased can swallow the release after next.
    __lastKeypadAction = keypadAction;
    if (keypadAction == KEYPAD_ACTION_NEXT) {
        // Next acts only from the e-mail field: a passing address moves the cursor to the password
        // field, a refused one is refocused on the next draw.
        if (__pEmailField != nullptr && __pEmailField->HasFocus()) {
            const result r = CheckUseAvailableEmail();
            __emailFieldLastTouched = false;
            if (!IsFailed(r)) {
                if (__pPasswordField != nullptr) __pPasswordField->SetFocus();
            } else {
                __focusEmailOnDraw = true;
            }
        }
        return;
    }
    // Every other keypad action signs in.
    OnActionPerformed(source, ACTION_ID_KEYPAD_SIGN_IN);
}

void CVKSignInForm::OnKeypadBoundsChanged(Control& /*source*/) {
    VK_LOG_ENTRY();
    // The scroll panel is refit whenever the keypad's bounds change and when it closes.
    FitScrollPanelToClientArea(__pScrollPanel);
}

void CVKSignInForm::OnKeypadClosed(Control& source) {
    VK_LOG_ENTRY();
    // Closing the keypad refits the scroll panel the same way.
    OnKeypadBoundsChanged(source);
}

void CVKSignInForm::OnKeypadOpened(Control& /*source*/) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnKeypadWillOpen(Control& /*source*/) { VK_LOG_ENTRY(); }

bool CVKSignInForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    // The release that follows the keypad's "next" is swallowed once.
    if (__lastKeypadAction == KEYPAD_ACTION_NEXT) {
        __lastKeypadAction = KEYPAD_ACTION_DONE;
        return true;
    }
    const int code = keyEventInfo.GetKeyCode();
    // Select is always consumed; only on the help link does it open help.
    if (code == KEY_SELECT) {
        if (source.GetName() == NAME_HELP_LINK) CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_HELP_FORM, nullptr);
        return true;
    }
    if (code == KEY_BACK) {
        // The hardware back key takes the back-key way out and is consumed.
        OnFormBackRequested(*this);
        return true;
    }
    // Other keys go on to normal handling.
    return false;
}

// This and the three handlers below only log and return false, so the key goes on.
bool CVKSignInForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKSignInForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKSignInForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKSignInForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

// ---- Orientation, drawing and language -------------------------------------------------------

void CVKSignInForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // The base form's turn first, then this screen's layout.
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pScrollPanel == nullptr) return;
    FitScrollPanelToClientArea(__pScrollPanel);
    const Rectangle client = GetClientAreaBounds();
    // E.g. a client width of 1280 with a left x of 40 gives 1200.
    const int width = client.width - 2 * CJXSizeRepository::JX_SIGNIN_DEFAULT_LABEL_X;
    for (Control* pControl : {static_cast<Control*>(__pEmailField), static_cast<Control*>(__pPasswordField),
                              static_cast<Control*>(__pHelpLink)}) {
        // All three get the edit-field height, which also replaces the help link's height from
        // CreateFindEmailPwButton.
        if (pControl != nullptr) pControl->SetSize(width, CJXSizeRepository::JX_SIGNIN_EDITFIELD_H);
    }
    // Redraws the panel and the controls in it.
    __pScrollPanel->Invalidate(true);
}

result CVKSignInForm::OnDraw() {
    VK_LOG_ENTRY();
    // The language is checked on every draw.
    CheckLanguageChanged();
    // The flag is not cleared here; it holds until the next action, touch or keypad action clears
    // it.
    if (__focusEmailOnDraw && __pEmailField != nullptr) __pEmailField->SetFocus();
    return E_SUCCESS;
}

void CVKSignInForm::CheckLanguageChanged() {
    // Nothing is rebuilt unless HasDisplayLanguageChanged reports a change.
    if (!HasDisplayLanguageChanged(__language)) return;
    UpdateHeaderFooter();
    UpdateView();
}

void CVKSignInForm::UpdateHeaderFooter() {
    VK_LOG_ENTRY();
    if (Header* pHeader = GetHeader()) pHeader->SetTitleText(CJXUtil::GetLocalLanguage(IDS_TITLE));
    if (__pFooter != nullptr) {
        // Emptied first, so CreateFooter does not add a second Cancel and Sign in.
        __pFooter->RemoveAllItems();
        CreateFooter();
    }
}

void CVKSignInForm::UpdateView() {
    VK_LOG_ENTRY();
    if (__pEmailField != nullptr)
        __pEmailField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS));
    if (__pPasswordField != nullptr)
        __pPasswordField->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_PASSWORD));
    if (__pHelpLink != nullptr && __pScrollPanel != nullptr) {
        // The help link is rebuilt so the new text is measured again for one or two lines.
        __pScrollPanel->RemoveControl(__pHelpLink);
        __pHelpLink = nullptr;
        CreateFindEmailPwButton();
    }
    if (__pShowPasswordPanel != nullptr) {
        __pShowPasswordPanel->RemoveAllControls();
        // Forgetting the label and button after emptying the panel keeps CreateViewPasswordButton
        // from taking its early return.
        __showPasswordRow.ForgetLabel();
        __showPasswordRow.ForgetButton();
        CreateViewPasswordText();
        CreateViewPasswordButton();
    }
    // The rebuild ends by laying out for the current orientation.
    OnOrientationChanged(*this, GetOrientationStatus());
}

// ---- Listener operations that only log -------------------------------------------------------

void CVKSignInForm::OnAccessibilityFocusIn(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }
// This and the other accessibility handlers only log.
void CVKSignInForm::OnAccessibilityFocusOut(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnAccessibilityActionPerformed(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnAccessibilityScreenReaderStatusChanged(const Control&, const AccessibilityElement&,
                                                             AccessibilityScreenReaderStatus) {
    VK_LOG_ENTRY();
}
// Only logs.
void CVKSignInForm::OnTextValueChangeCanceled(const Control&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTextValueChanged(const Control&) {
    VK_LOG_ENTRY();
    // The user has started typing: what the sign-in will need (its connections to the servers,
    // the port of its broadcast, the busy popup's animation frames) is made ready now, so Sign
    // in does not wait for it. Not where Sign in sends nothing: a SIM of a country where the
    // service is not offered only gets that message (asked again at each keystroke until then,
    // as the SIM may change).
    if (__connectionsPrepared || !CanSendSignIn()) return;
    // Set before preparing, so preparation runs once per scene activation; OnSceneActivatedN
    // clears it.
    __connectionsPrepared = true;
    if (IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow()) pFormManager->PrepareSignIn();
    CVKWaitingPopup::PrepareFrames();
}
// This and the touch handlers below only log; touches are acted on in OnTouchReleased.
void CVKSignInForm::OnTouchCanceled(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTouchDoublePressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTouchFocusIn(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTouchFocusOut(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTouchLongPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTouchMoved(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKSignInForm::OnTouchPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
