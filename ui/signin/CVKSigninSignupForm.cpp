/*
 * Runs the screen that offers to create an account or sign in. It shows a header with a help
 * button, a picture, a sentence whose link opens the services list, and buttons to create an
 * account and to sign in; a third button, to sign up with a JX account, appears only when that app
 * is installed. Layout rectangles come from CJXSizeRepository through Places and SentenceBox, and
 * helpers such as MakeButton build the controls. Header actions, button actions and the select key
 * all arrive at OnActionPerformed, which starts account creation, sign-in, the JX sign-up or the
 * help scene. CreateAccount uses the country gate to decide whether to ask for the network's
 * country, demand the identity check or fetch the sign-up fields, and scene activation reports a
 * failed identity check.
 */
#include "CVKSigninSignupForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKCountryGate.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/Header.h>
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

// These names are given to the buttons and compared in OnKeyReleased to pick an action, so both
// places must use the same constants.
const wchar_t* const NAME_CREATE_BUTTON = L"Create_Button";
const wchar_t* const NAME_SIGN_IN_BUTTON = L"Sign_Button";
const wchar_t* const IDS_TITLE = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const IDS_CONNECTING = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;
const wchar_t* const IDS_VERIFY_IDENTITY = TextId::IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES;

// Logs the error text and returns r unchanged, so a caller can write return Failed(r).
result Failed(result r) {
    AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    return r;
}

}  // namespace

CVKSigninSignupForm::CVKSigninSignupForm() { VK_LOG_ENTRY(); }

CVKSigninSignupForm::~CVKSigninSignupForm() { VK_LOG_ENTRY(); }

bool CVKSigninSignupForm::Initialize() {
    VK_LOG_ENTRY();
    // The header is part of the form style; it must exist before MakeHeader calls GetHeader.
    const result r =
        Form::Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) Failed(r);
    SetOrientation(ORIENTATION_AUTOMATIC);
    // The form registers itself for orientation, back, touch and propagated key events, so it
    // receives its own events through these listener methods.
    AddOrientationEventListener(*this);
    SetFormBackEventListener(this);
    AddTouchEventListener(*this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKSigninSignupForm::OnInitializing() {
    VK_LOG_ENTRY();
    // This is read before any control is built, and it alone decides whether the third button is
    // made.
    const bool installed = IsJXAccountInstalled();
    // A failing step leaves the controls built so far on the screen.
    if (IsFailed(MakeHeader())) return E_SUCCESS;
    if (IsFailed(CreateMainImageLabel())) return E_SUCCESS;
    if (IsFailed(CreateJXServiceInfoEnrichedText())) return E_SUCCESS;
    if (IsFailed(CreateNewAcountButton())) return E_SUCCESS;
    if (IsFailed(CreateSignInButton())) return E_SUCCESS;
    // The optional button's own result is not checked, and the fit below runs either way.
    if (installed) CreateNewAcountFromJXButton();
    // Button sizes are adjusted for the current orientation once all the buttons exist.
    FitButtonsToTheirTexts(IsLandscape());
    return E_SUCCESS;
}

result CVKSigninSignupForm::MakeHeader() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    pHeader->AddActionEventListener(*this);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // The unique_ptrs free the bitmaps when MakeHeader returns; a missing bitmap just leaves that
    // icon unset.
    std::unique_ptr<Bitmap> pHelp(pUtil->GetBitmapN(L"A01-14_title_icon_help_web.png", BITMAP_PIXEL_FORMAT_ARGB8888));
    std::unique_ptr<Bitmap> pHelpPressed(
        pUtil->GetBitmapN(L"A01-14_title_icon_help_press_web.png", BITMAP_PIXEL_FORMAT_ARGB8888));
    std::unique_ptr<Bitmap> pIcon(pUtil->GetBitmapN(L"A01-16_icon_varnek.png", BITMAP_PIXEL_FORMAT_ARGB8888));
    ButtonItem help;
    help.Construct(BUTTON_ITEM_STYLE_ICON, ACTION_ID_HELP);
    if (pHelp) help.SetIcon(BUTTON_ITEM_STATUS_NORMAL, pHelp.get());
    if (pHelpPressed) help.SetIcon(BUTTON_ITEM_STATUS_PRESSED, pHelpPressed.get());
    // SetStyle's result is kept and checked only after the title, icon and help button are set, so
    // a failed style still leaves them applied.
    const result r = pHeader->SetStyle(HEADER_STYLE_TITLE);
    pHeader->SetTitleText(CJXUtil::GetLocalLanguage(IDS_TITLE));
    if (pIcon) pHeader->SetTitleIcon(pIcon.get());
    pHeader->SetButton(BUTTON_POSITION_LEFT, help);
    if (IsFailed(r)) return Failed(r);
    return E_SUCCESS;
}

// Gathers every portrait and landscape rectangle into one ControlPlaces value; each caller takes
// only the member it needs, such as picture or create.
CVKLandingForm::ControlPlaces CVKSigninSignupForm::Places() const {
    typedef CJXSizeRepository S;
    ControlPlaces p;
    p.picture = Rectangle(S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_X, S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_Y,
                          S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_W, S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_H);
    p.pictureTurned =
        Rectangle(S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_X, S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_Y,
                  S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_W, S::JX_SIGNINUPFORM_MAIN_IMAGE_LABEL_LANDSCAPE_H);
    p.create = Rectangle(S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_X, S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_Y,
                         S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_W, S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_H);
    p.createTurned =
        Rectangle(S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_X, S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y,
                  S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_W, S::JX_SIGNINUPFORM_NEW_ACCOUNT_BUTTON_LANDSCAPE_H);
    p.createTurnedAlone = Rectangle(S::JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_X,
                                    S::JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_Y,
                                    S::JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_W,
                                    S::JX_SIGNINUPFORM_FROM_JX_NEW_ACCOUNT_BUTTON_LANDSCAPE_H);
    p.maker =
        Rectangle(S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_X, S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_Y,
                  S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_W, S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_H);
    p.makerTurned = Rectangle(S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_X,
                              S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_Y,
                              S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_W,
                              S::JX_SIGNINUPFORM_NEW_ACCOUNT_FROM_JX_BUTTON_LANDSCAPE_H);
    p.signIn = Rectangle(S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_X, S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_Y,
                         S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_W, S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_H);
    // This shares signIn's X, width and height and takes only its Y from a separate constant.
    p.signInUnderMaker =
        Rectangle(S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_X, S::JX_SIGNINUPFORM_ACCOUNT_FROM_JX_SIGN_IN_BUTTON_Y,
                  S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_W, S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_H);
    p.signInTurned =
        Rectangle(S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_X, S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_Y,
                  S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_W, S::JX_SIGNINUPFORM_SIGN_IN_BUTTON_LANDSCAPE_H);
    p.signInTurnedAlone = Rectangle(
        S::JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_X, S::JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_Y,
        S::JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_W, S::JX_SIGNINUPFORM_FROM_JX_SIGN_IN_BUTTON_LANDSCAPE_H);
    return p;
}

result CVKSigninSignupForm::CreateMainImageLabel() {
    VK_LOG_ENTRY();
    return MakeMainImageLabel(Places().picture);
}

result CVKSigninSignupForm::CreateJXServiceInfoEnrichedText() {
    VK_LOG_ENTRY();
    return __sentence.Build(*this, SentenceBox(), this);
}

result CVKSigninSignupForm::CreateNewAcountButton() {
    VK_LOG_ENTRY();
    return MakeButton(Places().create, TextId::IDS_QELMAC_BUTTON_CREATE_ACCOUNT, NAME_CREATE_BUTTON,
                      ACTION_ID_CREATE_ACCOUNT, __pNewAccountButton);
}

result CVKSigninSignupForm::CreateSignInButton() {
    VK_LOG_ENTRY();
    // SignInPlace chooses among the sign-in rectangles, while the other buttons take a fixed
    // member of Places.
    return MakeButton(SignInPlace(Places()), TextId::IDS_QELMAC_SK2_SIGN_IN, NAME_SIGN_IN_BUTTON, ACTION_ID_SIGN_IN,
                      __pSignInButton);
}

result CVKSigninSignupForm::CreateNewAcountFromJXButton() {
    VK_LOG_ENTRY();
    // No name is given, so OnKeyReleased cannot match this button by name.
    return MakeButton(Places().maker, TextId::IDS_QELMAC_BODY_SIGN_UP_WITH_A_DRAVIK_ACCOUNT, nullptr,
                      ACTION_ID_SIGN_UP_WITH_JX, __pNewAccountFromJXButton);
}

// ---- Actions ---------------------------------------------------------------------------------

void CVKSigninSignupForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        // Each action id runs one handler; unknown ids are ignored.
        case ACTION_ID_CREATE_ACCOUNT: CreateAccount(); break;
        case ACTION_ID_SIGN_UP_WITH_JX: SignUpWithJXAccount(); break;
        case ACTION_ID_SIGN_IN: GoToSignIn(); break;
        // Help goes straight to its scene with no arguments.
        case ACTION_ID_HELP: CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_HELP_FORM, nullptr); break;
        default: break;
    }
}

void CVKSigninSignupForm::CreateAccount() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    BeginNewAccountSignUp();

    // This is computed before the gate check. It is true only for "kr" when the service category
    // is not the setup wizard, so the wizard never gets the identity message from this branch.
    const bool korea = CJXUtil::GetInstance()->GetMccToISO3166_1() == L"kr" &&
                       pRepository->GetServiceCategory() != SERVICE_CATEGORY_SETUP_WIZARD;
    const CVKCountryGate::Verdict gate = CVKCountryGate::Check();
    // A SIM country that is not offered ends the flow with its message, and no request is sent.
    if (gate == CVKCountryGate::SIM_COUNTRY_NOT_OFFERED) {
        CVKCountryGate::ShowNotOffered();
        return;
    }
    // Without a SIM (or with a code the table does not know) the network's country decides,
    // behind the busy popup; Korea then asks for the identity check, as with a Korean SIM.
    if (!CVKCountryGate::IsSimVerdict(gate)) StartWaitingPopup(IDS_CONNECTING);
    // A network country that could not be decided asks the flow for the country zone through a
    // user event, leaving the busy popup shown while it waits.
    if (gate == CVKCountryGate::NETWORK_ZONE_UNKNOWN) {
        pFormManager->SendUserEvent(JX_RM_GET_MY_COUNTRYZONE, nullptr);
    } else if (korea) {
        // No request is sent in this branch; the message is shown with
        // EJX_ERROR_STATUS_GO_NAME_VALIDATION passed to the flow.
        pFormManager->StartErrorInfoPopUP(IDS_TITLE, IDS_VERIFY_IDENTITY, EJX_ERROR_STATUS_GO_NAME_VALIDATION, L"",
                                          false);
    } else {
        // Every other case shows the busy popup and requests the sign-up fields; a non-SIM verdict
        // that reaches here has already started the popup once above.
        StartWaitingPopup(IDS_CONNECTING);
        pFormManager->SendUserEvent(JX_RM_GET_SIGN_UP_FIELD, nullptr);
    }
}

void CVKSigninSignupForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    // Back from this screen sends RESULT_CODE_BACK with an empty text to the caller through the
    // caller answer.
    CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
}

// ---- Scene, touch, screen reader and keys ----------------------------------------------------

void CVKSigninSignupForm::OnSceneActivatedN(const SceneId& previousSceneId, const SceneId& /*currentSceneId*/,
                                            IList* pArgs) {
    VK_LOG_ENTRY();
    // Takes ownership of the argument list so that it is deleted on every return.
    std::unique_ptr<IList> args(pArgs);
    // Back from the identity check without passing it: the user is told, and closing the message
    // (its button or the back key) leaves the user here, free to try again, sign in or go back.
    if (!CVKAppRepository::GetInstance()->GetRealNameVerify() && previousSceneId == ID_SCENE_NAME_VALIDATION_WEB_FORM) {
        CVKFlowLink::GetFormFlow()->StartErrorInfoPopUP(
            IDS_TITLE, TextId::IDS_QELMAC_BODY_FAILED_TO_VERIFY_YOUR_IDENTITY_YOU_CANNOT_USE_VARNEK_SERVICES_MSG,
            EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, L"", false);
    }
}

void CVKSigninSignupForm::OnTouchReleased(const Control& /*source*/, const Point& currentPosition,
                                          const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Only a release that lands on the sentence's link opens the services list, whatever point the
    // press started from.
    if (__sentence.IsLinkAt(currentPosition)) OpenServicesList(false, true);
}

void CVKSigninSignupForm::OnAccessibilityActionPerformed(const Control& /*control*/,
                                                         const AccessibilityElement& element) {
    VK_LOG_ENTRY();
    // Screen-reader users reach the same list by activating the sentence's element, which is
    // matched by its accessibility name.
    if (element.GetName().Equals(CVKServiceInfoSentence::ACCESSIBILITY_NAME, true)) OpenServicesList(true, false);
}

bool CVKSigninSignupForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    const int code = keyEventInfo.GetKeyCode();
    // KEY_SELECT is consumed for any source, but only the two named buttons turn it into an
    // action.
    if (code == KEY_SELECT) {
        const String name = source.GetName();
        if (name == NAME_CREATE_BUTTON)
            OnActionPerformed(source, ACTION_ID_CREATE_ACCOUNT);
        else if (name == NAME_SIGN_IN_BUTTON)
            OnActionPerformed(source, ACTION_ID_SIGN_IN);
        return true;
    }
    if (code == KEY_BACK) {
        // The back key follows the same path as the form's back request.
        OnFormBackRequested(*this);
        return true;
    }
    // Other keys return false so that they propagate.
    return false;
}

// ---- The sentence's box ---------------------------------------------------------------------------------

Rectangle CVKSigninSignupForm::SentenceBox() const {
    typedef CJXSizeRepository S;
    // The portrait box is given whole and the landscape one only by X, Y and width;
    // SentenceBoxOnForm derives the box from them.
    return SentenceBoxOnForm(Rectangle(S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_X, S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_Y,
                                       S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_W, S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_H),
                             S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_LANDSCAPE_X, S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_LANDSCAPE_Y,
                             S::JX_SIGNINUPFORM_DRAVIK_SERVICE_INFO_LANDSCAPE_W);
}

// ---- Listener operations that only log -------------------------------------------------------

void CVKSigninSignupForm::OnAccessibilityFocusIn(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }
// Focus changes and screen-reader status changes only log entry; the form responds only to
// performed accessibility actions.
void CVKSigninSignupForm::OnAccessibilityFocusOut(const Control&, const AccessibilityElement&) { VK_LOG_ENTRY(); }
void CVKSigninSignupForm::OnAccessibilityScreenReaderStatusChanged(const Control&, const AccessibilityElement&,
                                                                   AccessibilityScreenReaderStatus) {
    VK_LOG_ENTRY();
}
