/*
 * Builds the account front page and runs its sign-out. Initialize constructs the form and
 * registers it for orientation, back and propagated key events; the framework's OnInitializing
 * then creates the card panel, the header with its sign-out button and the card's three labels,
 * which the panel owns while the form keeps raw pointers to them. Touches and the select key on
 * any card label move forward to the account detail scene, while an orientation change refits the
 * card and a changed display language rebuilds it. Sign-out takes two turns of the event loop:
 * BeginSignOut looks up the service, sets __signingOut and posts a user event, then
 * OnUserEventReceivedN hands the sign-out to the form flow. __signingOut blocks back and repeat
 * taps until ShowSignOutFailed clears it.
 */
#include "CVKAccountDetailFrontForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAddressLines.h"
#include "CVKFlowLink.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceAppId.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/App/AppControl.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/App/AppManager.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Color.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/KeyEventInfo.h>

#include <memory>
#include <new>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Graphics;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

namespace {

// The card's normal and pressed backgrounds; ShowPressedCard and ShowReleasedCard swap between
// them.
const wchar_t* const CARD_BACKGROUND = L"00_list_group_bg_ef.#.png";
const wchar_t* const CARD_BACKGROUND_PRESSED = L"00_list_group_bg.#.png";
// Packed colour for the address text, read by Color with its alpha byte; ShowReleasedCard sets it
// again after the pressed look.
const unsigned int EMAIL_TEXT_COLOR = 0xFF5D83FF;
// The user event the form posts to itself for the sign-out's hand-over.
const RequestId REQUEST_ID_SIGN_OUT = 400;

}  // namespace

// Every control pointer starts null, so the null checks in FitCard, IsCardLabel and the card-look
// methods hold before OnInitializing has run.
CVKAccountDetailFrontForm::CVKAccountDetailFrontForm()
    : __touchState(TOUCH_STATE_NONE),
      __pMainPanel(nullptr),
      __pBackgroundLabel(nullptr),
      __pTitleLabel(nullptr),
      __pEmailLabel(nullptr),
      __signingOut(false) {
    VK_LOG_ENTRY();
}

CVKAccountDetailFrontForm::~CVKAccountDetailFrontForm() { VK_LOG_ENTRY(); }

bool CVKAccountDetailFrontForm::Initialize() {
    VK_LOG_ENTRY();
    // The header style matters: MakeHeader returns E_FAILURE when GetHeader gives null.
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetFormBackEventListener(this);
    SetPropagatedKeyEventListener(this);
    return true;
}

result CVKAccountDetailFrontForm::OnInitializing() {
    VK_LOG_ENTRY();
    // Order matters, because CreateIdField adds its labels to __pMainPanel and returns at once if
    // it is null. A failure in either step ends initialization with that result.
    result r = CreateMainPanel();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    r = MakeHeader();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    CreateIdField();
    return E_SUCCESS;
}

result CVKAccountDetailFrontForm::CreateMainPanel() {
    VK_LOG_ENTRY();
    // With nothrow, new gives null instead of throwing, hence the check below.
    std::unique_ptr<Panel> pPanel(new (std::nothrow) Panel());
    if (!pPanel) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pPanel->Construct(Rectangle(CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X,
                                           CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_Y,
                                           CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_W,
                                           CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_H));
    // The panel is added only if it was constructed; on either failure __pMainPanel stays null and
    // the unique_ptr deletes the panel.
    if (!IsFailed(r)) {
        r = AddControl(pPanel.get());
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        __pMainPanel = nullptr;
        return r;
    }
    // Once AddControl has succeeded the form holds the panel, so the unique_ptr lets it go and
    // only the raw pointer is kept.
    __pMainPanel = pPanel.release();
    return E_SUCCESS;
}

result CVKAccountDetailFrontForm::MakeHeader() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // Each bitmap is freed when this method returns; a null result only leaves that icon unset.
    std::unique_ptr<Bitmap> pIcon(pUtil->GetBitmapN(L"A01-16_icon_varnek.png", 2));
    std::unique_ptr<Bitmap> pRemove(pUtil->GetBitmapN(L"A01-14_title_icon_remove_web.png", 2));
    std::unique_ptr<Bitmap> pRemovePressed(pUtil->GetBitmapN(L"A01-14_title_icon_remove_press_web.png", 2));

    // Header button taps reach OnActionPerformed with the action id given to the ButtonItem.
    pHeader->AddActionEventListener(*this);
    pHeader->SetStyle(HEADER_STYLE_TITLE);
    if (pIcon) {
        pHeader->SetTitleIcon(pIcon.get());
    }
    pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BODY_VARNEK));
    ButtonItem signOut;
    signOut.Construct(BUTTON_ITEM_STYLE_ICON, ACTION_ID_SIGN_OUT);
    if (pRemove) {
        signOut.SetIcon(BUTTON_ITEM_STATUS_NORMAL, pRemove.get());
    }
    if (pRemovePressed) {
        signOut.SetIcon(BUTTON_ITEM_STATUS_PRESSED, pRemovePressed.get());
    }
    // The header's result becomes MakeHeader's result, which OnInitializing checks.
    return pHeader->SetButton(BUTTON_POSITION_LEFT, signOut);
}

result CVKAccountDetailFrontForm::CreateIdField() {
    VK_LOG_ENTRY();
    if (__pMainPanel == nullptr) {
        return E_FAILURE;
    }
    const int width = __pMainPanel->GetWidth();
    const int height = __pMainPanel->GetHeight();
    // The card is split 70/30 between title and address; e.g. a 200 px high panel gives a title of
    // 140 and an address of 60 (200 - 140.0).
    const int titleHeight = static_cast<int>(height * 0.7);
    const int emailHeight = static_cast<int>(height - height * 0.7);
    // The texts keep the card's own side margin inside it.
    const int margin = CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X;

    std::unique_ptr<Label> pBackground(new (std::nothrow) Label());
    std::unique_ptr<Label> pTitle(new (std::nothrow) Label());
    std::unique_ptr<Label> pEmail(new (std::nothrow) Label());
    // If any allocation failed, the unique_ptrs free whatever was made and no label is added.
    if (!pBackground || !pTitle || !pEmail) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    pBackground->Construct(Rectangle(0, 0, width, height), String());
    std::unique_ptr<Bitmap> pCard(CJXUtil::GetInstance()->GetBitmapN(CARD_BACKGROUND, 2));
    if (pCard) {
        pBackground->SetBackgroundBitmap(*pCard);
    }
    pBackground->SetName(L"LabelBackGrund");

    // The title sits inside the margin on each side; e.g. width 680 with a margin of 20 gives 640.
    pTitle->Construct(Rectangle(margin, 0, width - 2 * margin, titleHeight), L"Tizen");
    pTitle->SetTextConfig(45, LABEL_TEXT_STYLE_BOLD);
    pTitle->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pTitle->SetName(L"LabelTitle");

    // The address shown is the repository's sign-in try id, which FitCard reads again when it
    // reflows the text.
    pEmail->Construct(Rectangle(margin, titleHeight, width - 2 * margin, emailHeight),
                      CVKAppRepository::GetInstance()->GetSignInTryId());
    pEmail->SetTextColor(Color(EMAIL_TEXT_COLOR, true));
    pEmail->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
    pEmail->SetTextVerticalAlignment(ALIGNMENT_TOP);
    pEmail->SetName(L"LabelEmailId");

    // All three labels report touches to this form, and IsCardLabel treats any of them as the
    // card.
    pBackground->AddTouchEventListener(*this);
    pTitle->AddTouchEventListener(*this);
    pEmail->AddTouchEventListener(*this);
    // A label goes to the panel only if AddControl succeeded; one that failed is freed by its
    // unique_ptr and its pointer stays null, which the card methods check.
    if (!IsFailed(__pMainPanel->AddControl(pBackground.get()))) {
        __pBackgroundLabel = pBackground.release();
    }
    if (!IsFailed(__pMainPanel->AddControl(pTitle.get()))) {
        __pTitleLabel = pTitle.release();
    }
    if (!IsFailed(__pMainPanel->AddControl(pEmail.get()))) {
        __pEmailLabel = pEmail.release();
    }
    // Fits the card to the panel's own width, letting it grow when the address needs more lines.
    FitCard(width);
    return E_SUCCESS;
}

void CVKAccountDetailFrontForm::FitCard(int width) {
    if (__pMainPanel == nullptr) {
        return;
    }
    // Heights come from the fixed design height rather than the panel's current height, which this
    // method itself changes.
    const int height = CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_H;
    const int titleHeight = static_cast<int>(height * 0.7);
    const int emailHeight = static_cast<int>(height - height * 0.7);
    // The texts follow the card's width, inside its margins.
    const int textWidth = width - 2 * CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X;
    if (__pTitleLabel != nullptr) {
        __pTitleLabel->SetSize(textWidth, __pTitleLabel->GetHeight());
    }
    // The card is never lower than the design height; e.g. design 200 (title 140) with the address
    // grown to 90 gives bottom 230 and a card of 230, while an address of 50 keeps it at 200.
    int cardHeight = height;
    if (__pEmailLabel != nullptr) {
        // An address too long for one line goes on over more; the card grows to hold them.
        __pEmailLabel->SetSize(textWidth, emailHeight);
        CVKAddressLines::Fit(*__pEmailLabel, CVKAppRepository::GetInstance()->GetSignInTryId(), emailHeight);
        const int bottom = titleHeight + __pEmailLabel->GetHeight();
        cardHeight = bottom > height ? bottom : height;
    }
    // Panel and background take the computed height, so the background covers a grown card.
    __pMainPanel->SetSize(width, cardHeight);
    if (__pBackgroundLabel != nullptr) {
        __pBackgroundLabel->SetSize(width, cardHeight);
    }
}

result CVKAccountDetailFrontForm::CreateFooter() {
    VK_LOG_ENTRY();
    return CVKBaseForm::CreateFooter();
}

result CVKAccountDetailFrontForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKAccountDetailFrontForm::OnDraw() {
    // Each redraw checks for a display-language change and rebuilds the screen if there was one.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKAccountDetailFrontForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__language)) {
        ControlsLanguageChange();
    }
}

void CVKAccountDetailFrontForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    // The whole screen is built again in the new language.
    RemoveAllControls();
    // The controls these pointed at are gone after RemoveAllControls; OnInitializing sets the
    // pointers anew.
    __pMainPanel = nullptr;
    __pBackgroundLabel = nullptr;
    __pTitleLabel = nullptr;
    __pEmailLabel = nullptr;
    OnInitializing();
    // The rebuilt card is refitted to the current orientation's client width.
    OnOrientationChanged(*this, GetOrientationStatus());
}

void CVKAccountDetailFrontForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    // Only the sign-out button is handled; other action ids are ignored.
    if (actionId == ACTION_ID_SIGN_OUT) {
        BeginSignOut();
    }
}

void CVKAccountDetailFrontForm::BeginSignOut() {
    VK_LOG_ENTRY();
    // A second tap while a sign-out is under way does nothing.
    if (__signingOut) {
        return;
    }
    // Nothing is removed unless the service can take the sign-out over.
    std::unique_ptr<AppControl> pService(AppManager::FindAppControlN(SERVICE_APP_ID, OPERATION_ACCOUNT_SIGNOUT));
    // FindAppControlN gives null when the service or its operation cannot be found, and the reason
    // is read from GetLastResult; __signingOut is still false here, so the user may tap again.
    if (!pService) {
        AppLogException("[VKApp][VKADFF] sign-out: VarnekService cannot be launched [%s]",
                        GetErrorMessage(GetLastResult()));
        ShowSignOutFailed();
        return;
    }
    // The waiting popup is drawn before anything waits for another process (the service's
    // launch lock): the hand-over comes a turn later.
    __signingOut = true;
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
    // The event returns through OnUserEventReceivedN on a later turn of the loop, after the popup
    // has been drawn.
    SendUserEvent(REQUEST_ID_SIGN_OUT, nullptr);
}

void CVKAccountDetailFrontForm::OnUserEventReceivedN(RequestId requestId, IList* pArgs) {
    // Only the sign-out request is taken here; any other id goes on to the base form with its
    // arguments.
    if (requestId == REQUEST_ID_SIGN_OUT) {
        SignOut();
        return;
    }
    CVKBaseForm::OnUserEventReceivedN(requestId, pArgs);
}

void CVKAccountDetailFrontForm::SignOut() {
    VK_LOG_ENTRY();
    // Nothing of the sign-in is removed here: VarnekService puts the session on its mark before it
    // removes the platform account and the registry file, so that a program ended on the way
    // leaves the user signed in, or the session ended at the servers too, never half of it.
    const result launched = CVKFlowLink::GetFormFlow()->SignOutToServiceApp();
    if (!IsFailed(launched)) {
        return;  // handed over: the flow waits for the service's answer, tells the caller and ends the program
    }
    // A failed launch clears __signingOut, removes the popup and shows the error.
    ShowSignOutFailed();
}

void CVKAccountDetailFrontForm::ShowSignOutFailed() {
    // Clearing the flag first lets back and a new tap work again.
    __signingOut = false;
    StopWaitingPopup();
    StartInfoPopup(TextId::IDS_QELMAC_POP_PROCESSING_FAILED, JX_INFO_POPUP_MODE_DEFAULT, TextId::IDS_QELMAC_BODY_VARNEK,
                   TextId::IDS_QELMAC_BUTTON_OK, false);
}

void CVKAccountDetailFrontForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    if (__signingOut) {
        // The caller hears what becomes of the sign-out, not that the user went back.
        AppLog("[VKApp][VKADFF] back waits for the sign-out");
        return;
    }
    CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_BACK, String(), true);
}

void CVKAccountDetailFrontForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // The base handling runs first; the card then takes the client width less a margin on each
    // side, e.g. a client width of 720 with a margin of 20 gives a card 680 wide.
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pMainPanel != nullptr) {
        const Rectangle client = GetClientAreaBounds();
        FitCard(client.width - 2 * CJXSizeRepository::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X);
    }
    Invalidate(true);
}

bool CVKAccountDetailFrontForm::IsCardLabel(const Control& control) const {
    // Compares addresses, so only the three card labels match; null pointers are skipped, so a
    // label that was never added never matches.
    return (__pBackgroundLabel != nullptr && &control == __pBackgroundLabel) ||
           (__pTitleLabel != nullptr && &control == __pTitleLabel) ||
           (__pEmailLabel != nullptr && &control == __pEmailLabel);
}

void CVKAccountDetailFrontForm::ShowPressedCard() {
    // All three labels are needed; if any is missing the look is left unchanged.
    if (__pBackgroundLabel == nullptr || __pTitleLabel == nullptr || __pEmailLabel == nullptr) {
        return;
    }
    std::unique_ptr<Bitmap> pPressed(CJXUtil::GetInstance()->GetBitmapN(CARD_BACKGROUND_PRESSED, 2));
    if (pPressed) {
        __pBackgroundLabel->SetBackgroundBitmap(*pPressed);
    }
    // The title is yellow in both looks; only the background and the address colour change.
    __pTitleLabel->SetTextColor(Color::GetColor(COLOR_ID_YELLOW));
    __pEmailLabel->SetTextColor(Color::GetColor(COLOR_ID_YELLOW));
    Invalidate(true);
}

void CVKAccountDetailFrontForm::ShowReleasedCard() {
    if (__pBackgroundLabel == nullptr || __pTitleLabel == nullptr || __pEmailLabel == nullptr) {
        return;
    }
    std::unique_ptr<Bitmap> pNormal(CJXUtil::GetInstance()->GetBitmapN(CARD_BACKGROUND, 2));
    if (pNormal) {
        __pBackgroundLabel->SetBackgroundBitmap(*pNormal);
    }
    __pTitleLabel->SetTextColor(Color::GetColor(COLOR_ID_YELLOW));
    __pEmailLabel->SetTextColor(Color(EMAIL_TEXT_COLOR, true));
    Invalidate(true);
}

void CVKAccountDetailFrontForm::OnTouchPressed(const Control& source, const Point& /*currentPosition*/,
                                               const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    if (IsCardLabel(source)) {
        ShowPressedCard();
    }
    // Any press, even one off the card, sets PRESSED; the release checks the source again.
    __touchState = TOUCH_STATE_PRESSED;
}

void CVKAccountDetailFrontForm::OnTouchFocusIn(const Control& /*source*/, const Point& /*currentPosition*/,
                                               const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Focus-in shows the pressed look without checking which control reported it.
    ShowPressedCard();
    __touchState = TOUCH_STATE_FOCUS_IN;
}

void CVKAccountDetailFrontForm::OnTouchFocusOut(const Control& /*source*/, const Point& /*currentPosition*/,
                                                const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // Leaving the card restores the normal look and sets FOCUS_OUT, so the release that follows
    // opens nothing.
    ShowReleasedCard();
    __touchState = TOUCH_STATE_FOCUS_OUT;
}

void CVKAccountDetailFrontForm::OnTouchReleased(const Control& source, const Point& /*currentPosition*/,
                                                const TouchEventInfo& /*touchInfo*/) {
    VK_LOG_ENTRY();
    // The touch sound plays on every release, including ones off the card.
    CJXUtil::GetInstance()->PlayTouchEffect();
    // A scene opens only when the touch ends in PRESSED or FOCUS_IN on a card label; e.g. press,
    // slide out (FOCUS_OUT), release opens nothing.
    if ((__touchState == TOUCH_STATE_PRESSED || __touchState == TOUCH_STATE_FOCUS_IN) && IsCardLabel(source)) {
        ShowReleasedCard();
        // The state becomes DONE only if the scene change succeeded; on failure it stays PRESSED
        // or FOCUS_IN.
        if (!IsFailed(CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_ACCOUNT_DETAIL_FORM, nullptr))) {
            __touchState = TOUCH_STATE_DONE;
        }
        return;
    }
    __touchState = TOUCH_STATE_DONE;
}

void CVKAccountDetailFrontForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/, const SceneId& /*currentSceneId*/,
                                                  IList* /*pArgs*/) {
    VK_LOG_ENTRY();
}

void CVKAccountDetailFrontForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

// Key presses are not consumed; this form acts on release.
bool CVKAccountDetailFrontForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKAccountDetailFrontForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        // Select on the card opens the detail scene as a tap does; select anywhere else is still
        // consumed.
        case KEY_SELECT:
            if (IsCardLabel(source)) {
                CVKFlowLink::GetFormFlow()->GoForwardScene(ID_SCENE_ACCOUNT_DETAIL_FORM, nullptr);
            }
            return true;
        // The back key takes the same path as the form's back, including the wait during a
        // sign-out.
        case KEY_BACK: OnFormBackRequested(*this); return true;
        // Returning false lets every other key travel on.
        default: return false;
    }
}

// The preview handlers and the translation pass every key on unchanged.
bool CVKAccountDetailFrontForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKAccountDetailFrontForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    return false;
}

bool CVKAccountDetailFrontForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) {
    return false;
}
