/*
 * Builds the landing screen shown inside the setup wizard: a header, the product picture, the
 * services sentence and up to three buttons, then a Previous/Skip footer. OnInitializing checks
 * once whether the maker's account package is installed and builds the maker's button only in that
 * case. Buttons, footer items and the select and back keys all end in OnActionPerformed. The
 * create, maker and sign-in actions hand over to the form manager or the shared landing actions,
 * while Previous and Skip answer the caller. OnTouchReleased reacts only to the sentence's link.
 */
#include "CVKSigninSignupWizard.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKCountryGate.h"
#include "CVKFlowLink.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/KeyEventInfo.h>

#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

namespace {

// Control names that OnKeyReleased compares with the focused control's name to find which button
// the select key was pressed on; each must match the name given to that button in its Create
// method.
const wchar_t* const NAME_CREATE_BUTTON = L"Create_Button";
const wchar_t* const NAME_SIGN_IN_BUTTON = L"Sign_Button";
const wchar_t* const NAME_JX_BUTTON = L"FromJX_Button";
// Text ids passed to GetLocalLanguage or to CreateHeader and StartWaitingPopup; the lookup into
// the device language happens at those calls, not here.
const wchar_t* const IDS_TITLE = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const IDS_CONNECTING = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;

// Short alias so the many layout constants in Places and SentenceBox stay readable.
typedef CJXSizeRepository S;

// Logs the framework's message for r and hands r back unchanged, so a caller can log and return in
// one expression.
result Failed(result r) {
    AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    return r;
}

}  // namespace

CVKSigninSignupWizard::CVKSigninSignupWizard() { VK_LOG_ENTRY(); }

CVKSigninSignupWizard::~CVKSigninSignupWizard() { VK_LOG_ENTRY(); }

bool CVKSigninSignupWizard::Initialize() {
    VK_LOG_ENTRY();
    const result r = Form::Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER |
                                     FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) Failed(r);
    AddTouchEventListener(*this);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKSigninSignupWizard::OnInitializing() {
    VK_LOG_ENTRY();
    // Read once, before any control exists, so the maker's button and the layout that
    // FitButtonsToTheirTexts applies agree on whether that button is there.
    const bool installed = IsJXAccountInstalled();
    result r = MakeHeader();
    if (!IsFailed(r)) r = CreateMainImageLabel();
    if (!IsFailed(r)) r = CreateJXServiceInfoEnrichedText();
    if (!IsFailed(r)) r = CreateNewAcountButton();
    // Without the package installed this step is skipped and r keeps the success of the create
    // button, so the sign-in button is still built.
    if (!IsFailed(r) && installed) r = CreateNewAcountFromJXButton();
    if (!IsFailed(r)) r = CreateSignInButton();
    if (IsFailed(r)) return r;
    // Runs only after every button exists, because it sizes the buttons that were actually created
    // for the current orientation.
    FitButtonsToTheirTexts(IsLandscape());
    // The footer comes last and only when every earlier step succeeded; its result becomes
    // OnInitializing's result.
    return CreateFooter();
}

result CVKSigninSignupWizard::MakeHeader() {
    VK_LOG_ENTRY();
    // Same title text and icon style as the temporary e-mail screen's header; the last argument is
    // passed through to the landing base.
    return CreateHeader(TITLE_STYLE_ICON, IDS_TITLE, true);
}

// Fills every rectangle the landing base may use, upright and turned, from this wizard's size
// table. Which of the sign-in rectangles a button gets is chosen by SignInPlace and the base, not
// here.
CVKLandingForm::ControlPlaces CVKSigninSignupWizard::Places() const {
    ControlPlaces p;
    p.picture = Rectangle(S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_X, S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_Y,
                          S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_W, S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_H);
    p.pictureTurned =
        Rectangle(S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_X, S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_Y,
                  S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_W, S::JX_SIGNINUPWIZARD_MAIN_IMAGE_LABEL_LANDSCAPE_H);
    p.create = Rectangle(S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_X, S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_Y,
                         S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_W, S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_H);
    p.createTurned = Rectangle(
        S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_X, S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y,
        S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_W, S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_BUTTON_LANDSCAPE_H);
    // The turned rectangle used for the create button when it stands without the maker's button.
    p.createTurnedAlone = Rectangle(S::JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_X,
                                    S::JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y,
                                    S::JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_W,
                                    S::JX_SIGNINUPWIZARD_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_H);
    // The 480 set gives the wizard no upright rectangle for the maker's account button; it then
    // takes the landing screen's.
    if (S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_W > 0 && S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_H > 0)
        p.maker = Rectangle(
            S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_X, S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_Y,
            S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_W, S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_H);
    else
        p.maker =
            Rectangle(S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_X, S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_Y,
                      S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_W, S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_H);
    p.makerTurned = Rectangle(S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_X,
                              S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_Y,
                              S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_W,
                              S::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_H);
    p.signIn = Rectangle(S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_X, S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_Y,
                         S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_W, S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_H);
    // Same x, width and height as the plain sign-in rectangle; only y differs, which moves the
    // button below the maker's button when that one is shown.
    p.signInUnderMaker =
        Rectangle(S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_X, S::JX_SIGNINUPWIZARD_ACCOUNT_FROM_JX_SIGN_IN_BUTTON_Y,
                  S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_W, S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_H);
    p.signInTurned =
        Rectangle(S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_X, S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_Y,
                  S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_W, S::JX_SIGNINUPWIZARD_SIGN_IN_BUTTON_LANDSCAPE_H);
    // The turned sign-in rectangle taken when the maker's button is absent.
    p.signInTurnedAlone = Rectangle(S::JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_X,
                                    S::JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_Y,
                                    S::JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_W,
                                    S::JX_SIGNINUPWIZARD_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_H);
    return p;
}

result CVKSigninSignupWizard::CreateMainImageLabel() {
    VK_LOG_ENTRY();
    // Places() is rebuilt on every call; it is cheap and only reads constants.
    return MakeMainImageLabel(Places().picture);
}

result CVKSigninSignupWizard::CreateJXServiceInfoEnrichedText() {
    VK_LOG_ENTRY();
    // The element is there for the screen reader, but this screen does not act on it.
    return __sentence.Build(*this, SentenceBox(), nullptr);
}

result CVKSigninSignupWizard::CreateNewAcountButton() {
    VK_LOG_ENTRY();
    // The new button pointer is stored in __pNewAccountButton through the last argument, and its
    // action id routes presses to CreateAccount.
    return MakeButton(Places().create, TextId::IDS_QELMAC_BUTTON_CREATE_ACCOUNT, NAME_CREATE_BUTTON,
                      ACTION_ID_CREATE_ACCOUNT, __pNewAccountButton);
}

result CVKSigninSignupWizard::CreateNewAcountFromJXButton() {
    VK_LOG_ENTRY();
    return MakeButton(Places().maker, TextId::IDS_QELMAC_BODY_SIGN_UP_WITH_A_DRAVIK_ACCOUNT, NAME_JX_BUTTON,
                      ACTION_ID_SIGN_UP_WITH_JX, __pNewAccountFromJXButton);
}

result CVKSigninSignupWizard::CreateSignInButton() {
    VK_LOG_ENTRY();
    // SignInPlace picks among the sign-in rectangles in Places(), so the button lands under the
    // maker's button or in its usual place depending on what was built.
    return MakeButton(SignInPlace(Places()), TextId::IDS_QELMAC_SK2_SIGN_IN, NAME_SIGN_IN_BUTTON, ACTION_ID_SIGN_IN,
                      __pSignInButton);
}

result CVKSigninSignupWizard::CreateFooter() {
    VK_LOG_ENTRY();
    // Registered before the null check so the back request is still handled when the form has no
    // footer.
    SetFormBackEventListener(this);
    Footer* pFooter = GetFooter();
    // A missing footer is not an error here; the screen simply has no Previous or Skip items.
    if (pFooter == nullptr) return E_SUCCESS;
    pFooter->RemoveAllItems();  // a language rebuild makes the two items anew
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    FooterItem previous;
    previous.Construct(ACTION_ID_PREVIOUS);
    previous.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_PREVIOUS));
    FooterItem skip;
    skip.Construct(ACTION_ID_SKIP);
    skip.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SKIP));
    pFooter->AddItem(previous);
    pFooter->AddItem(skip);
    // Footer presses come back with ACTION_ID_PREVIOUS or ACTION_ID_SKIP and are answered in
    // OnActionPerformed.
    pFooter->AddActionEventListener(*this);
    return E_SUCCESS;
}

// ---- Actions ---------------------------------------------------------------------------------

void CVKSigninSignupWizard::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        case ACTION_ID_CREATE_ACCOUNT: CreateAccount(); break;
        case ACTION_ID_SIGN_UP_WITH_JX: SignUpWithJXAccount(); break;
        case ACTION_ID_SIGN_IN: GoToSignIn(); break;
        case ACTION_ID_PREVIOUS:
            // Answers the setup wizard with the Previous result; the back key reaches this same
            // case through OnKeyReleased.
            CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_PREVIOUS, L"", true);
            break;
        case ACTION_ID_SKIP:
            CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_SKIP, L"", true);
            break;
        // Any other id, including one from an unknown control, is ignored.
        default: break;
    }
}

void CVKSigninSignupWizard::CreateAccount() {
    VK_LOG_ENTRY();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    // The flow flags for a new account are set before the popup and the gate check, so they are
    // already in place for whichever path follows.
    BeginNewAccountSignUp();
    StartWaitingPopup(IDS_CONNECTING);
    // The SIM and country check decides the next step. If the SIM's country is not offered, the
    // not-offered message is shown and no event is sent.
    const CVKCountryGate::Verdict gate = CVKCountryGate::Check();
    if (gate == CVKCountryGate::SIM_COUNTRY_NOT_OFFERED) {
        CVKCountryGate::ShowNotOffered();
        return;
    }
    // With an unknown network zone the form manager first fetches the country zone; otherwise it
    // goes straight to fetching the sign-up fields.
    pFormManager->SendUserEvent(
        gate == CVKCountryGate::NETWORK_ZONE_UNKNOWN ? JX_RM_GET_MY_COUNTRYZONE : JX_RM_GET_SIGN_UP_FIELD, nullptr);
}

// ---- Touch and keys --------------------------------------------------------------------------

void CVKSigninSignupWizard::OnTouchReleased(const Control& /*source*/, const Point& currentPosition,
                                            const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Only a release whose point lies on the sentence's link opens the list; releases anywhere
    // else on the form are ignored.
    if (__sentence.IsLinkAt(currentPosition)) OpenServicesList(true, true);
}

bool CVKSigninSignupWizard::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    const int code = keyEventInfo.GetKeyCode();
    // The select key is always consumed, even when the focused control is none of the three
    // buttons; in that case nothing happens.
    if (code == KEY_SELECT) {
        const String name = source.GetName();
        if (name == NAME_CREATE_BUTTON)
            OnActionPerformed(source, ACTION_ID_CREATE_ACCOUNT);
        else if (name == NAME_SIGN_IN_BUTTON)
            OnActionPerformed(source, ACTION_ID_SIGN_IN);
        else if (name == NAME_JX_BUTTON)
            OnActionPerformed(source, ACTION_ID_SIGN_UP_WITH_JX);
        return true;
    }
    // The back key behaves like the footer's Previous and is consumed.
    if (code == KEY_BACK) {
        OnActionPerformed(source, ACTION_ID_PREVIOUS);
        return true;
    }
    // Other keys are left to the framework.
    return false;
}

// ---- The sentence's box ---------------------------------------------------------------------------------

Rectangle CVKSigninSignupWizard::SentenceBox() const {
    // Gives the portrait rectangle and only the landscape x, y and width; SentenceBoxOnForm turns
    // these into the box for the current orientation.
    return SentenceBoxOnForm(Rectangle(S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_X, S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_Y,
                                       S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_W, S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_H),
                             S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_LANDSCAPE_X, S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_LANDSCAPE_Y,
                             S::JX_SIGNINUPWIZARD_DRAVIK_SERVICE_INFO_LANDSCAPE_W);
}

// ---- Listener operations that only log -------------------------------------------------------

void CVKSigninSignupWizard::OnLinkClicked(const Control&, const String&, Tizen::Base::Utility::LinkType,
                                          const String&) {
    // Links in the sentence are handled through OnTouchReleased instead, so this only logs.
    VK_LOG_ENTRY();
}
void CVKSigninSignupWizard::OnSceneActivatedN(const SceneId&, const SceneId&, IList* pArgs) {
    VK_LOG_ENTRY();
    // The argument list arrives owned by this callee and is never read, so it is freed straight
    // away; deleting a null pointer does nothing.
    delete pArgs;
}
