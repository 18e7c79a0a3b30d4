/*
 * Builds an information popup and answers its buttons and keys. The message can appear as a text
 * label above one or two buttons, or, in the terms layout, be loaded as an address into a web view
 * above one button. The Create steps stack controls from the top: each one places its controls at
 * __layoutY and then moves __layoutY down. FinishLayout then sizes the popup to that height and
 * records the current orientation, which OnOrientationChanged later compares against as it finds
 * controls by name to widen, narrow and shift them. Button actions and released keys become
 * requests posted to the form flow, chosen by __mode.
 */
#include "CVKInformationPopup.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKBaseForm.h"
#include "CVKFlowLink.h"
#include "SceneIds.h"
#include "EJXRequestMethodType.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/TextBox.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Web/Controls/Web.h>
#include <Tizen/Web/Controls/WebSetting.h>

#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Color;
using Tizen::Graphics::Rectangle;
using Tizen::Web::Controls::Web;
using Tizen::Web::Controls::WebSetting;

namespace {

// Controls are looked up by these names in OnOrientationChanged and compared against them in
// OnKeyReleased. Renaming a control here without changing those lookups leaves it unmoved on
// rotation and unhandled on select.
const wchar_t* const kTextLabel = L"TextLabel";
const wchar_t* const kButtonStrip = L"Normal_Label";
const wchar_t* const kSingleButton = L"Normal_Button";
const wchar_t* const kYesButton = L"Button_Yes";
const wchar_t* const kNoButton = L"Button_No";

// Names passed to CJXUtil::GetBitmapN. When a load returns null, the setter is skipped and the
// control keeps its default background.
const wchar_t* const kButtonNormalBitmap = L"00_popup_button.#.png";
const wchar_t* const kButtonPressedBitmap = L"00_popup_button_press.#.png";
const wchar_t* const kButtonStripBitmap = L"00_popup_button_bg.#.png";

// Only the two landscape statuses count. ORIENTATION_STATUS_NONE and both portrait statuses are
// not landscape.
bool IsLandscapeStatus(OrientationStatus status) {
    return status == ORIENTATION_STATUS_LANDSCAPE || status == ORIENTATION_STATUS_LANDSCAPE_REVERSE;
}

// The unique_ptr owns the loaded bitmap and deletes it when the caller's if-block ends. That
// happens right after the bitmap is passed to a control setter. The result is null when there is
// no CJXUtil instance or GetBitmapN returns null.
std::unique_ptr<Bitmap> LoadBitmap(const wchar_t* pName) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    return std::unique_ptr<Bitmap>(pUtil != nullptr ? pUtil->GetBitmapN(pName, 2) : nullptr);
}

// The message's font: plain, at the size its label draws it with at both screen widths.
const int kMessageTextSize = 32;

// The height of the message laid out in width in the font its label draws it with (0 when it
// cannot be measured). Measured in a smaller font, a message that wraps where it is drawn lost
// its last line.
int MeasuredHeight(const String& text, int width) {
    int height = 0;
    if (CJXUtil* pUtil = CJXUtil::GetInstance()) {
        pUtil->GetTotalStringHeight(text, width, kMessageTextSize, false, height);
    }
    return height;
}

String CurrentSceneId() { return Tizen::Ui::Scenes::SceneManager::GetInstance()->GetCurrentSceneId(); }

// A constructed button with the popup's look, or null (logged).
Button* NewPopupButton(const Rectangle& bounds, const String& name, const String& text, int actionId,
                       IActionEventListener& listener, result& r) {
    // The nothrow new returns null on allocation failure instead of throwing. In that case r is
    // set to E_FAILURE for the caller to return.
    Button* pButton = new (std::nothrow) Button();
    if (pButton == nullptr) {
        AppLogException("[VKApp] Failed: null");
        r = E_FAILURE;
        return nullptr;
    }
    // On a failed Construct the button is deleted here and null is returned, with r already
    // holding the error. Every caller then returns r unchanged.
    r = pButton->Construct(bounds, text);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pButton;
        return nullptr;
    }
    // OnKeyReleased reads this name back from the key's source control to choose which request to
    // post.
    pButton->SetName(name);
    pButton->SetTextColor(Color(0, 0, 0, 255));
    if (std::unique_ptr<Bitmap> pNormal = LoadBitmap(kButtonNormalBitmap)) {
        pButton->SetNormalBackgroundBitmap(*pNormal);
    }
    if (std::unique_ptr<Bitmap> pPressed = LoadBitmap(kButtonPressedBitmap)) {
        pButton->SetPressedBackgroundBitmap(*pPressed);
    }
    // A negative actionId skips SetActionId. CreatePopupButton passes -1 in every mode except
    // sign-up, so only that mode's button carries a known id into OnActionPerformed.
    if (actionId >= 0) {
        pButton->SetActionId(actionId);
    }
    pButton->AddActionEventListener(listener);
    return pButton;
}

}  // namespace

// The four-argument form keeps buttonText for the single button. The two-argument form below
// leaves __buttonText default-constructed.
CVKInformationPopup::CVKInformationPopup(const String& message, JX_INFO_POPUP_MODE mode, const String& buttonText)
    : __layoutY(0),
      __popupHeight(0),
      __mode(mode),
      __orientation(ORIENTATION_STATUS_NONE),
      __buttonText(buttonText),
      __message(message),
      __pWebView(nullptr),
      __pTermsTextBox(nullptr) {
    VK_LOG_ENTRY();
    AppLog(" [VKApp][VKIPU] arg count is 4");
}

CVKInformationPopup::CVKInformationPopup(const String& message, JX_INFO_POPUP_MODE mode)
    : __layoutY(0),
      __popupHeight(0),
      __mode(mode),
      __orientation(ORIENTATION_STATUS_NONE),
      __message(message),
      __pWebView(nullptr),
      __pTermsTextBox(nullptr) {
    VK_LOG_ENTRY();
}

// Only logs. This destructor frees nothing itself.
CVKInformationPopup::~CVKInformationPopup() { VK_LOG_ENTRY(); }

// Sends requestId with no arguments. When there is no form flow, the request is logged and
// dropped.
void CVKInformationPopup::PostToFormManager(int requestId) {
    if (IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow()) {
        pFormManager->SendUserEvent(requestId, nullptr);
    } else {
        AppLogException("[VKApp] Failed: null");
    }
}

// ---- Layouts -----------------------------------------------------------------

result CVKInformationPopup::MakePopupDetail() {
    VK_LOG_ENTRY();
    // The label must come first: it advances __layoutY, so the buttons and strip are placed below
    // it.
    result r = CreatePopupTextBox();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    r = CreatePopupButton();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    return FinishLayout(true);
}

// Same order as MakePopupDetail, but with the two-button row instead of one button.
result CVKInformationPopup::MakeYesNoPopupDetail() {
    VK_LOG_ENTRY();
    result r = CreatePopupTextBox();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    r = CreateYNPopupButton();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    return FinishLayout(true);
}

result CVKInformationPopup::MakePopupTermsView() {
    VK_LOG_ENTRY();
    // The web view's result is not checked, because CreatePopupWebView returns E_SUCCESS even when
    // it fails. FinishLayout(false) leaves the popup's size unchanged, so the web view's height is
    // not applied to it.
    CreatePopupWebView();
    const result r = CreatePopupButton();
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return r;
    }
    return FinishLayout(false);
}

// With setSize, the width grows by one horizontal margin and the height becomes the stacked
// __layoutY. For example, a width of 600 with a margin of 20 becomes 620.
result CVKInformationPopup::FinishLayout(bool setSize) {
    if (setSize) {
        const result r = SetSize(GetWidth() + CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_MARGIN_X, __layoutY);
        if (IsFailed(r)) {
            AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
            return r;
        }
        SetPopupHeight(__layoutY);
    }
    // Registering this popup lets OnKeyReleased and the other key callbacks receive propagated
    // keys.
    SetPropagatedKeyEventListener(this);
    // If there is no current form, __orientation stays ORIENTATION_STATUS_NONE.
    // OnOrientationChanged then treats the first rotation as coming from a non-landscape,
    // non-portrait state.
    if (Form* pForm = CVKBaseForm::GetAppCurrentForm()) {
        __orientation = pForm->GetOrientationStatus();
    }
    return E_SUCCESS;
}

result CVKInformationPopup::CreatePopupTextBox() {
    VK_LOG_ENTRY();
    const int width = GetWidth();
    AppLog("[VKApp][VKIPU] CreatePopupTextBox W %d, H %d", width, GetHeight());
    const int marginX = CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_MARGIN_X;
    const int marginY = CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_MARGIN_Y;
    // The text is measured at the label's inner width and then given half again as much room. For
    // example, a measured 300 becomes 450.
    int height = MeasuredHeight(__message, width - 2 * marginX);
    height = height + height / 2;
    // On a 480-wide form the height is capped at 600: a measured 500 gives 750, which becomes 600.
    // On other widths any height above 600 becomes 500, while a height of 600 or less is kept.
    if (CJXSizeRepository::DEFAULT_FORM_W == 480) {
        if (height > 600) {
            height = 600;
        }
    } else if (height > 600) {
        height = 500;
    }
    AppLog("[VKApp][VKIPU] String total height is %d", height);

    Label* pLabel = new (std::nothrow) Label();
    if (pLabel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The label is inset by marginX on both sides and sits marginY below the current __layoutY.
    result r = pLabel->Construct(Rectangle(marginX, __layoutY + marginY, width - 2 * marginX, height), __message);
    if (!IsFailed(r)) {
        pLabel->SetName(kTextLabel);
        pLabel->SetTextConfig(kMessageTextSize, LABEL_TEXT_STYLE_NORMAL);
        pLabel->SetTextHorizontalAlignment(ALIGNMENT_LEFT);
        pLabel->SetTextVerticalAlignment(ALIGNMENT_MIDDLE);
        pLabel->SetMargin(0, 0);
        r = AddControl(pLabel);
    }
    // This check covers both a failed Construct and a failed AddControl. In either case the label
    // is deleted here and is not added to the popup.
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pLabel;
        return r;
    }
    // Advances past the label plus the margin above and below it. The button code relies on this
    // value to place its row.
    __layoutY += pLabel->GetHeight() + 2 * marginY;
    return E_SUCCESS;
}

result CVKInformationPopup::CreateButtonStrip() {
    Label* pStrip = new (std::nothrow) Label();
    if (pStrip == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The strip spans the full width at the current __layoutY but does not advance __layoutY. The
    // buttons are placed over it.
    result r =
        pStrip->Construct(Rectangle(0, __layoutY, GetWidth(), CJXSizeRepository::INFORMATIONPOPUP_POPUP_BUTTON_H), L"");
    if (!IsFailed(r)) {
        pStrip->SetName(kButtonStrip);
        if (std::unique_ptr<Bitmap> pBitmap = LoadBitmap(kButtonStripBitmap)) {
            pStrip->SetBackgroundBitmap(*pBitmap);
        }
        r = AddControl(pStrip);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pStrip;
    }
    return r;
}

result CVKInformationPopup::CreatePopupButton() {
    VK_LOG_ENTRY();
    const int width = GetWidth();
    // The single button is 60 percent of the width and centred. A width of 500 gives a button 300
    // wide at x 100.
    const int buttonWidth = static_cast<int>(width * 0.6);
    const Rectangle bounds(width / 2 - buttonWidth / 2, __layoutY + CJXSizeRepository::INFORMATIONPOPUP_BUTTON_MARGIN_Y,
                           buttonWidth, CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_BUTTON_H);
    result r = CreateButtonStrip();
    if (IsFailed(r)) {
        return r;
    }
    AppLog("[VKApp][VKIPU] button x[%d] y[%d] w[%d] h[%d]", bounds.x, bounds.y, bounds.width, bounds.height);
    // Only sign-up mode gives the button an id. OnActionPerformed in that mode ignores any other
    // id.
    const int actionId = __mode == JX_INFO_POPUP_MODE_SIGN_UP_WITH_JX_DATA ? ACTION_ID_SIGN_UP_WITH_JX_DATA : -1;
    Button* pButton = NewPopupButton(bounds, kSingleButton, __buttonText, actionId, *this, r);
    if (pButton == nullptr) {
        return r;
    }
    r = AddControl(pButton);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pButton;
        return r;
    }
    // Advances by the button height plus its top and bottom margins. The strip's own height does
    // not enter this sum.
    __layoutY +=
        CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_BUTTON_H + 2 * CJXSizeRepository::INFORMATIONPOPUP_BUTTON_MARGIN_Y;
    return E_SUCCESS;
}

result CVKInformationPopup::CreateYNPopupButton() {
    VK_LOG_ENTRY();
    const int margin = CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_BUTTON_MARGIN_X;
    // Three margins share the width with the two buttons: margin, No, margin, Yes, margin. With a
    // width of 500 and a margin of 20, each button is 220 wide, No at x 20 and Yes at x 260.
    const int buttonWidth = (GetWidth() - 3 * margin) / 2;
    const int buttonHeight = CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_BUTTON_H;
    const int y = __layoutY + CJXSizeRepository::INFORMATIONPOPUP_BUTTON_MARGIN_Y;
    result r = CreateButtonStrip();
    if (IsFailed(r)) {
        return r;
    }
    // Agree/cancel mode labels the buttons Agree and Cancel. Every other mode uses Yes and No.
    const bool agreeCancel = __mode == JX_INFO_POPUP_MODE_AGREE_CANCEL;
    const String yesText =
        CJXUtil::GetLocalLanguage(agreeCancel ? TextId::IDS_QELMAC_BUTTON_AGREE : TextId::IDS_QELMAC_SK_YES_ABB);
    const String noText =
        CJXUtil::GetLocalLanguage(agreeCancel ? TextId::IDS_QELMAC_SK2_CANCEL : TextId::IDS_QELMAC_SK_NO_ABB);

    Button* pYes = NewPopupButton(Rectangle(buttonWidth + 2 * margin, y, buttonWidth, buttonHeight), kYesButton,
                                  yesText, ACTION_ID_YES, *this, r);
    if (pYes == nullptr) {
        return r;
    }
    r = AddControl(pYes);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pYes;
        return r;
    }
    Button* pNo =
        NewPopupButton(Rectangle(margin, y, buttonWidth, buttonHeight), kNoButton, noText, ACTION_ID_NO, *this, r);
    if (pNo == nullptr) {
        return r;
    }
    r = AddControl(pNo);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete pNo;
        return r;
    }
    __layoutY += pNo->GetHeight() + 2 * CJXSizeRepository::INFORMATIONPOPUP_BUTTON_MARGIN_Y;
    return E_SUCCESS;
}

result CVKInformationPopup::CreatePopupWebView() {
    VK_LOG_ENTRY();
    WebSetting setting;
    setting.SetAutoFittingEnabled(false);
    AppLog("[VKApp][VKIPU] CreatePopupWebView W %d, H %d", GetWidth(), GetHeight());
    const Rectangle bounds(0, __layoutY, GetWidth(), CJXSizeRepository::INFORMATIONPOPUP_WEBVIEW_H);
    AppLog("[VKApp][VKIPU] CreatePopupWebView y[%d] w[%d] h[%d]", bounds.y, bounds.width, bounds.height);
    __pWebView = new (std::nothrow) Web();
    if (__pWebView == nullptr) {
        AppLogException("[VKApp] Failed: null");
        // Failures here are logged but reported as E_SUCCESS, so the terms layout continues
        // without a web view and __pWebView stays null.
        return E_SUCCESS;
    }
    result r = __pWebView->Construct(bounds);
    if (!IsFailed(r)) {
        r = AddControl(__pWebView);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pWebView;
        __pWebView = nullptr;
        return E_SUCCESS;
    }
    // The loading callbacks below only log, apart from their fixed return values.
    __pWebView->SetLoadingListener(this);
    __pWebView->SetFocus();
    __pWebView->SetSetting(setting);
    // In the terms layout __message holds the address to load, not text to display.
    __pWebView->LoadUrl(__message);
    RequestRedraw(true);
    __layoutY += __pWebView->GetHeight();
    return E_SUCCESS;
}

void CVKInformationPopup::SetPopupHeight(int height) { __popupHeight = height; }

int CVKInformationPopup::GetPopupHeight() const { return __popupHeight; }

// Does nothing while __pTermsTextBox is null. If SetText fails, the box is removed from the popup,
// the pointer is cleared, and the error is returned.
result CVKInformationPopup::SetTermsText() {
    VK_LOG_ENTRY();
    if (__pTermsTextBox == nullptr) {
        return E_SUCCESS;
    }
    const result r = __pTermsTextBox->SetText(__message);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        RemoveControl(__pTermsTextBox);
        __pTermsTextBox = nullptr;
    }
    return r;
}

// ---- Orientation ---------------------------------------------------------------

void CVKInformationPopup::OnOrientationChanged(const Control& /*source*/, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    const int margin = CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN;
    // The change is +margin when moving into landscape from a non-landscape state. It is -margin
    // when moving to a non-landscape status from any state other than portrait, which includes
    // NONE. Portrait to portrait and landscape to landscape both give 0.
    int change = 0;
    if (IsLandscapeStatus(orientationStatus) && !IsLandscapeStatus(__orientation)) {
        change = margin;
    } else if (!IsLandscapeStatus(orientationStatus) && __orientation != ORIENTATION_STATUS_PORTRAIT &&
               __orientation != ORIENTATION_STATUS_PORTRAIT_REVERSE) {
        change = -margin;
    }
    // Each of the two buttons takes half of the change. With a margin of 40, No widens by 20, and
    // Yes moves right by 20 and widens by 20, so Yes's right edge moves 40, matching the popup's
    // change.
    const int half = change < 0 ? -(margin / 2) : (change > 0 ? margin / 2 : 0);

    int heightChange = 0;
    // The label is re-measured at its new width without the extra half used at creation. Its
    // height difference, heightChange, moves every control below it and the popup itself.
    if (Control* pText = GetControl(kTextLabel)) {
        const int width = pText->GetWidth() + change;
        const int height = MeasuredHeight(__message, width - 2 * CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_MARGIN_X);
        heightChange = height - pText->GetHeight();
        pText->SetSize(width, height);
    }
    SetSize(GetWidth() + change, GetHeight() + heightChange);
    // The single button and the strip keep their x position and take the whole change in width.
    // The button therefore widens from its left edge instead of staying centred.
    for (const wchar_t* pName : {kSingleButton, kButtonStrip}) {
        if (Control* pControl = GetControl(pName)) {
            pControl->SetBounds(pControl->GetX(), pControl->GetY() + heightChange, pControl->GetWidth() + change,
                                pControl->GetHeight());
        }
    }
    if (Control* pYes = GetControl(kYesButton)) {
        pYes->SetBounds(pYes->GetX() + half, pYes->GetY() + heightChange, pYes->GetWidth() + half, pYes->GetHeight());
    }
    if (Control* pNo = GetControl(kNoButton)) {
        pNo->SetBounds(pNo->GetX(), pNo->GetY() + heightChange, pNo->GetWidth() + half, pNo->GetHeight());
    }
    // Recorded so the next rotation is measured against this status.
    __orientation = orientationStatus;
}

// ---- Buttons and keys ------------------------------------------------------------

void CVKInformationPopup::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    // In these three modes the No action stops the yes/no popup, and any other id removes all
    // popups. On the sign-in scene the repository is first told that the popup was closed.
    switch (__mode) {
        case JX_INFO_POPUP_MODE_DEFAULT:
        case JX_INFO_POPUP_MODE_AGREE_CANCEL:
        case JX_INFO_POPUP_MODE_BACK_CLOSES:
            if (CurrentSceneId() == ID_SCENE_SIGN_IN_FORM) {
                if (CVKAppRepository* pRepository = CVKAppRepository::GetInstance()) {
                    pRepository->SetInfoPopupClosedOnSignIn(true);
                }
            }
            PostToFormManager(actionId == ACTION_ID_NO ? JX_RM_STOP_YES_NO_POPUP : JX_RM_REMOVE_ALL_POPUP);
            break;
        // Signs out through the form flow whatever the action id is.
        case JX_INFO_POPUP_MODE_SIGN_OUT:
            if (IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow()) {
                pFormManager->SignOutToServiceApp();
            }
            break;
        case JX_INFO_POPUP_MODE_SIGN_UP_WITH_JX_DATA:
            if (actionId == ACTION_ID_SIGN_UP_WITH_JX_DATA) {
                PostToFormManager(JX_RM_SIGN_UP_WITH_JX_DATA);
            }
            break;
        case JX_INFO_POPUP_MODE_FORWARD_TO_SIGN_FORM: PostToFormManager(JX_RM_FORWARD_TO_SIGN_FORM); break;
        // On the sign-in/up scenes the popups are removed. Anywhere else the scene goes one step
        // back.
        case JX_INFO_POPUP_MODE_JX_INVALIDATION: {
            const String scene = CurrentSceneId();
            if (scene == ID_SCENE_SIGN_INUP_FORM || scene == ID_SCENE_SIGN_INUP_WIZARD_FORM) {
                PostToFormManager(JX_RM_REMOVE_ALL_POPUP);
            } else {
                Tizen::Ui::Scenes::SceneManager::GetInstance()->GoBackward(
                    Tizen::Ui::Scenes::BackwardSceneTransition());
            }
            break;
        }
        default: break;
    }
}

bool CVKInformationPopup::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        // Select is consumed whatever the source's name. Only the named buttons post a request:
        // the single and Yes buttons remove all popups, and the No button stops the yes/no popup.
        case KEY_SELECT: {
            const String name = source.GetName();
            if (name == kSingleButton || name == kYesButton) {
                PostToFormManager(JX_RM_REMOVE_ALL_POPUP);
            } else if (name == kNoButton) {
                PostToFormManager(JX_RM_STOP_YES_NO_POPUP);
            }
            return true;
        }
        // Back closes the popups in back-closes mode, stops the yes/no popup in agree/cancel mode,
        // and removes all popups otherwise. Every other key returns false and is not consumed
        // here.
        case KEY_BACK:
            if (__mode == JX_INFO_POPUP_MODE_BACK_CLOSES) {
                PostToFormManager(JX_RM_CLOSE_POPUPS);
            } else {
                PostToFormManager(__mode == JX_INFO_POPUP_MODE_AGREE_CANCEL ? JX_RM_STOP_YES_NO_POPUP
                                                                            : JX_RM_REMOVE_ALL_POPUP);
            }
            return true;
        default: return false;
    }
}

// These key callbacks return false, so the key is not consumed here.
bool CVKInformationPopup::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKInformationPopup::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKInformationPopup::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

bool CVKInformationPopup::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) {
    VK_LOG_ENTRY();
    return false;
}

// ---- Loading listener of the terms view: log only -----------------------------------

bool CVKInformationPopup::OnHttpAuthenticationRequestedN(
    const String& /*host*/, const String& /*realm*/,
    const Tizen::Web::Controls::AuthenticationChallenge& /*authentication*/) {
    VK_LOG_ENTRY();
    return false;
}

void CVKInformationPopup::OnHttpAuthenticationCanceled() { VK_LOG_ENTRY(); }

void CVKInformationPopup::OnLoadingStarted() { VK_LOG_ENTRY(); }

void CVKInformationPopup::OnLoadingCanceled() { VK_LOG_ENTRY(); }

void CVKInformationPopup::OnLoadingErrorOccurred(Tizen::Web::Controls::LoadingErrorType /*error*/,
                                                 const String& /*reason*/) {
    VK_LOG_ENTRY();
}

void CVKInformationPopup::OnLoadingCompleted() { VK_LOG_ENTRY(); }

void CVKInformationPopup::OnEstimatedProgress(int /*progress*/) { VK_LOG_ENTRY(); }

void CVKInformationPopup::OnPageTitleReceived(const String& /*title*/) { VK_LOG_ENTRY(); }

// Returns false for every requested address, including links followed inside the terms page.
bool CVKInformationPopup::OnLoadingRequested(const String& /*url*/, Tizen::Web::Controls::WebNavigationType /*type*/) {
    VK_LOG_ENTRY();
    return false;
}

Tizen::Web::Controls::WebDataHandlingDecision CVKInformationPopup::OnWebDataReceived(
    const String& /*mime*/, const Tizen::Net::Http::HttpHeader& /*httpHeader*/) {
    VK_LOG_ENTRY();
    // Received data is always let through to the web view.
    return Tizen::Web::Controls::WEB_DECISION_CONTINUE;
}
