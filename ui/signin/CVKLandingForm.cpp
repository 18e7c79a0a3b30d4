/*
 * Base of the landing screens. It builds the picture label and the buttons and holds the actions
 * both screens share: sign-up with the maker's account, sign-in, the services list and the reset
 * before a new account. It places the controls for the orientation, sizes the buttons to fit their
 * texts and draws the sentence on the form. When the display language changes, it rebuilds every
 * control through OnInitializing and then lays them out again. The button pointers are the only
 * record of the controls, so every layout method checks each one for null first.
 */
#include "CVKLandingForm.h"

#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKButtonTextFit.h"
#include "CVKCountryGate.h"
#include "CVKFlowLink.h"
#include "PrefixSqelog.h"
#include "SceneIds.h"
#include "TextIds.h"

#include <Tizen/App/Package/PackageManager.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/KeyEventInfo.h>

#include <algorithm>
#include <memory>
#include <new>

using namespace Tizen::Base;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

// The package identifier that IsJXAccountInstalled asks the package manager about.
const wchar_t* const CVKLandingForm::JX_ACCOUNT_PACKAGE_ID = L"w9fp36zd0h";

namespace {

const unsigned int BUTTON_TEXT_COLOR = 0xFFFAFAFA;

}  // namespace

CVKLandingForm::CVKLandingForm()
    : __pMainImageLabel(nullptr),
      __pSignInButton(nullptr),
      __pNewAccountButton(nullptr),
      __pNewAccountFromJXButton(nullptr) {}

CVKLandingForm::~CVKLandingForm() {}

result CVKLandingForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKLandingForm::MakeMainImageLabel(const Rectangle& bounds) {
    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The picture is optional: a bitmap that cannot be loaded leaves the label without a
    // background, and the label is still added.
    result r = pLabel->Construct(bounds, L"");
    if (!IsFailed(r)) {
        std::unique_ptr<Bitmap> pPicture(
            CJXUtil::GetInstance()->GetBitmapN(L"A01-14_Account_main_icon.png", BITMAP_PIXEL_FORMAT_ARGB8888));
        if (pPicture) pLabel->SetBackgroundBitmap(*pPicture);
        r = AddControl(pLabel);
    }
    // A failed Construct or AddControl deletes the label here and leaves __pMainImageLabel as it
    // was.
    if (IsFailed(r)) {
        delete pLabel;
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    __pMainImageLabel = pLabel;
    return E_SUCCESS;
}

result CVKLandingForm::MakeButton(const Rectangle& bounds, const wchar_t* pTextId, const wchar_t* pName, int actionId,
                                  Button*& pOut) {
    // pOut stays null on every failure and is set only once the button has been added to the form.
    pOut = nullptr;
    Button* pButton = new (std::nothrow) Button();
    if (pButton == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pButton->Construct(bounds, CJXUtil::GetLocalLanguage(pTextId));
    if (!IsFailed(r)) {
        pButton->SetTextColor(Color(BUTTON_TEXT_COLOR, true));
        if (pName != nullptr) pButton->SetName(pName);
        pButton->SetActionId(actionId);
        pButton->AddActionEventListener(*this);
        r = AddControl(pButton);
    }
    if (IsFailed(r)) {
        delete pButton;
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    pOut = pButton;
    return E_SUCCESS;
}

// ---- The actions both landing screens take alike ------------------------------------------

bool CVKLandingForm::IsJXAccountInstalled() {
    Tizen::App::Package::PackageManager* pPackages = Tizen::App::Package::PackageManager::GetInstance();
    // False when the package manager cannot be reached.
    return pPackages != nullptr && pPackages->IsPackageInstalled(JX_ACCOUNT_PACKAGE_ID);
}

void CVKLandingForm::SignUpWithJXAccount() {
    VK_LOG_ENTRY();
    const CVKCountryGate::Verdict gate = CVKCountryGate::Check();
    // A SIM country that is not offered shows the notice and changes no state.
    if (gate == CVKCountryGate::SIM_COUNTRY_NOT_OFFERED) {
        CVKCountryGate::ShowNotOffered();
        return;
    }
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    CVKFlowLink::GetCallerAnswer()->SetState(APP_CONTROL_STATE_SIGN_UP);
    CVKAppRepository::GetInstance()->SetSignupWithJX(true);
    // Without a SIM (or with a code the table does not know) the network's country decides,
    // behind the busy popup.
    if (!CVKCountryGate::IsSimVerdict(gate)) StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    // An unknown network zone makes the form manager look up the country zone first; any other
    // verdict goes straight to the agree-or-cancel popup for signing in with the maker's account.
    if (gate == CVKCountryGate::NETWORK_ZONE_UNKNOWN) {
        pFormManager->SendUserEvent(JX_RM_GET_MY_COUNTRYZONE, nullptr);
    } else {
        pFormManager->StartAgreeCancelPopUP(TextId::IDS_QELMAC_BODY_YOU_CAN_SIGN_IN_WITH_YOUR_DRAVIK_ACCOUNT_MSG,
                                            TextId::IDS_QELMAC_BODY_VARNEK, EJX_ERROR_STATUS_JX_USER_INFO);
    }
}

void CVKLandingForm::GoToSignIn() {
    VK_LOG_ENTRY();
    // The scene is opened first and the maker-account flag is cleared after it.
    CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_SIGN_IN_FORM, nullptr);
    CVKAppRepository::GetInstance()->SetSignupWithJX(false);
}

void CVKLandingForm::OpenServicesList(bool withLanguage, bool touchEffect) {
    VK_LOG_ENTRY();
    // The touch effect plays only on a tap; key-driven calls pass false.
    if (touchEffect) CJXUtil::GetInstance()->PlayTouchEffect();
    CVKFlowLink::GetFormFlow()->GoForwardWebScene(ID_SCENE_WEB_FORM,
                                                  CVKServiceInfoSentence::ServicesListAddress(withLanguage));
}

// ---- Places for the orientation ------------------------------------------------------------

Rectangle CVKLandingForm::SignInPlace(const ControlPlaces& places) {
    // Upright, the sign-in button moves below the maker button when that package is installed.
    return IsJXAccountInstalled() ? places.signInUnderMaker : places.signIn;
}

void CVKLandingForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // The base handler runs first. Create and sign-in each have three places: upright, turned
    // beside the maker button, and turned alone. The maker button's place does not depend on the
    // install check.
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    const ControlPlaces places = Places();
    const bool turned = IsLandscape();
    const bool installed = IsJXAccountInstalled();
    if (__pMainImageLabel != nullptr) __pMainImageLabel->SetBounds(turned ? places.pictureTurned : places.picture);
    if (__pNewAccountButton != nullptr) {
        __pNewAccountButton->SetBounds(!turned     ? places.create
                                       : installed ? places.createTurned
                                                   : places.createTurnedAlone);
    }
    if (__pNewAccountFromJXButton != nullptr)
        __pNewAccountFromJXButton->SetBounds(turned ? places.makerTurned : places.maker);
    if (__pSignInButton != nullptr) {
        __pSignInButton->SetBounds(!turned     ? SignInPlace(places)
                                   : installed ? places.signInTurned
                                               : places.signInTurnedAlone);
    }
    // Fitting runs after the places are set, because it starts from the new heights and positions.
    // OnDraw is then called directly so the sentence follows the new layout.
    FitButtonsToTheirTexts(turned);
    Invalidate(true);
    OnDraw();
}

void CVKLandingForm::FitButtonsToTheirTexts(bool turned) {
    // A text too wide for its button goes on to a second line, and the button grows to the
    // height it needs. Upright the buttons stand one under the other: those below a grown one
    // move down by as much. Turned they stand in one row, which grows as a whole to the height
    // its highest text needs, so that the buttons stay alike.
    Button* pSignIn = __pSignInButton;
    Button* pMaker = __pNewAccountFromJXButton;
    // When the maker button is shown and sign-in stands above it, the two are swapped, so the
    // second and third entries below list the upper button first.
    if (pSignIn != nullptr && pMaker != nullptr && pMaker->GetShowState() && pSignIn->GetY() < pMaker->GetY()) {
        std::swap(pSignIn, pMaker);
    }
    Button* const buttons[] = {__pNewAccountButton, pMaker, pSignIn};
    if (turned) {
        // Turned, the tallest needed height is taken over the shown buttons, and only shorter ones
        // grow, so none shrinks in this branch.
        int height = 0;
        for (Button* pButton : buttons) {
            if (pButton == nullptr || !pButton->GetShowState()) continue;
            const int needed = CVKButtonTextFit::NeededHeight(*pButton, pButton->GetHeight());
            if (needed > height) height = needed;
        }
        for (Button* pButton : buttons) {
            if (pButton == nullptr || !pButton->GetShowState() || pButton->GetHeight() >= height) continue;
            pButton->SetSize(pButton->GetWidth(), height);
        }
        return;
    }
    // moved adds up each button's change in height. Example: three buttons of height 100 where the
    // first needs 150: it becomes 150 and the two below move down by 50. If the second also needs
    // 130, the third moves down by 80.
    int moved = 0;
    for (Button* pButton : buttons) {
        if (pButton == nullptr || !pButton->GetShowState()) continue;
        const int height = pButton->GetHeight();
        const int needed = CVKButtonTextFit::NeededHeight(*pButton, height);
        // A button is set only when it moved or changed height; a difference below zero would move
        // the ones below it up.
        if (moved != 0 || needed != height) {
            pButton->SetBounds(pButton->GetX(), pButton->GetY() + moved, pButton->GetWidth(), needed);
        }
        moved += needed - height;
    }
}

// ---- Drawing and language --------------------------------------------------------------------

result CVKLandingForm::OnDraw() {
    VK_LOG_ENTRY();
    // The language check runs before drawing, because it may rebuild every control.
    CheckLanguageChanged();
    __sentence.Draw(*this, SentenceBox());
    return E_SUCCESS;
}

void CVKLandingForm::CheckLanguageChanged() {
    if (!HasDisplayLanguageChanged(__language)) return;
    // Everything again in the new language, laid out for the current orientation.
    RemoveAllControls();
    __pMainImageLabel = nullptr;
    __pSignInButton = nullptr;
    __pNewAccountButton = nullptr;
    __pNewAccountFromJXButton = nullptr;
    OnInitializing();
    OnOrientationChanged(*this, GetOrientationStatus());
}

// ---- Listener operations that only log -------------------------------------------------------

void CVKLandingForm::OnSceneDeactivated(const SceneId&, const SceneId&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchLongPressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchMoved(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchDoublePressed(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchFocusIn(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchFocusOut(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
void CVKLandingForm::OnTouchCanceled(const Control&, const Point&, const TouchEventInfo&) { VK_LOG_ENTRY(); }
// Returning false leaves the key event unconsumed, so it reaches other handlers.
bool CVKLandingForm::OnKeyPressed(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
bool CVKLandingForm::OnPreviewKeyPressed(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
bool CVKLandingForm::OnPreviewKeyReleased(Control&, const KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}
bool CVKLandingForm::TranslateKeyEventInfo(Control&, KeyEventInfo&) {
    VK_LOG_ENTRY();
    return false;
}

Rectangle CVKLandingForm::SentenceBoxOnForm(const Rectangle& upright, int turnedX, int turnedY, int turnedW) const {
    Rectangle box = upright;
    if (IsLandscape()) {
        box.x = turnedX;
        box.y = turnedY;
        box.width = turnedW;
    }
    // The layout numbers are those of the client area; the form's canvas and its touches
    // start at the form's top-left.
    const Rectangle client = GetClientAreaBounds();
    box.x += client.x;
    box.y += client.y;
    return box;
}

// Resets the sign-up state for a new account without changing scene: no maker account, the
// verification-failure flag cleared only when set, and an empty selected country.
void CVKLandingForm::BeginNewAccountSignUp() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CVKFlowLink::GetCallerAnswer()->SetState(APP_CONTROL_STATE_SIGN_UP);
    pRepository->SetSignupWithJX(false);
    if (pRepository->IsEmailVerifyFailBySignup()) pRepository->SetEmailverfyFailBySignup(false);
    pRepository->SetSelectedCountryCode(L"");
}
