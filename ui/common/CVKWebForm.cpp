/*
 * Runs the in-app browser form. OnSceneActivatedN takes the address from the scene arguments and,
 * on first activation, builds the address panel (URL field and go/stop button), then the web view
 * with its progress bar as a child, and fits them with LayOutControls. Every load the form starts
 * goes through Load, which adds a scheme and checks IsLoadableUrl before LoadUrl;
 * OnLoadingRequested applies the same check to navigations the page starts. The loading callbacks
 * drive shared state: the one address button switches between its ACTION_ID_GO and ACTION_ID_STOP
 * faces, and the progress bar is shown while loading and hidden at 0 afterwards. Keypad and
 * orientation events all end in LayOutControls, and each draw checks the display language to
 * rebuild the footer.
 */
#include "CVKWebForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/Progress.h>
#include <Tizen/Web/Controls/Web.h>
#include <Tizen/Web/Controls/WebSetting.h>

#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::Point;
using Tizen::Graphics::Rectangle;
using Tizen::Web::Controls::Web;
using Tizen::Web::Controls::WebSetting;

namespace {
// The name given to the address button; OnKeyReleased compares the source control's name with it
// to tell a select on that button from a select elsewhere.
const wchar_t* const kGoButton = L"Refresh_Button";
const int kSecureScheme = 1;  // CJXUtil::AddUriScheme: "https://"
}  // namespace

CVKWebForm::CVKWebForm()
    : __pWeb(nullptr), __pUrlField(nullptr), __pGoButton(nullptr), __pAddressPanel(nullptr), __pProgress(nullptr) {
    VK_LOG_ENTRY();
}

CVKWebForm::~CVKWebForm() { VK_LOG_ENTRY(); }

bool CVKWebForm::IsLoadableUrl(const String& url) {
    String lower = url;
    lower.ToLowerCase();
    return lower.StartsWith(L"https://", 0) || lower.StartsWith(L"http://", 0);
}

bool CVKWebForm::Initialize() {
    VK_LOG_ENTRY();
    // A failed Construct returns false before any listener is registered, so a half-made form
    // hears no events.
    const result r = Construct(FORM_STYLE_INDICATOR | FORM_STYLE_FOOTER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    SetOrientation(ORIENTATION_AUTOMATIC);
    // The form listens to its own turns, propagated keys and back event; OnOrientationChanged,
    // OnKeyReleased and OnFormBackRequested handle them.
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    SetFormBackEventListener(this);
    return true;
}

result CVKWebForm::OnInitializing() {
    VK_LOG_ENTRY();
    // Only the footer is built here; the address bar and web view wait for OnSceneActivatedN,
    // which has the address.
    CreatetFooter();
    return E_SUCCESS;
}

result CVKWebForm::CreatetFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    if (pFooter == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    pFooter->AddActionEventListener(*this);
    // Items are added back first, then forward, so back is index 0 and forward index 1;
    // OnWebPageShowRequested enables them by those indices.
    FooterItem back;
    back.Construct(ACTION_ID_BACK);
    back.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK3_BACK));
    pFooter->AddItem(back);
    FooterItem forward;
    forward.Construct(ACTION_ID_FORWARD);
    forward.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_SK2_FORWARD));
    pFooter->AddItem(forward);
    return E_SUCCESS;
}

void CVKWebForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                   const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                   Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    // The scene manager hands this form its own copy of the arguments.
    std::unique_ptr<Tizen::Base::Collection::IList> pOwned(pArgs);
    // Only a String at index 0 replaces __url; a missing argument or one of another type keeps the
    // address already held.
    if (pArgs != nullptr && pArgs->GetCount() > 0) {
        if (const String* pUrl = dynamic_cast<const String*>(pArgs->GetAt(0))) {
            __url = *pUrl;
        }
    }
    if (__pWeb != nullptr) {
        // Back at a form that is still alive: its controls are in place.
        return;
    }
    // The panel is made first, then the web view, whose construction also starts loading __url.
    CreateURLEditField();
    CreateWebForm();
    // Made from the size table: fitted to the screen as it stands, upright or turned (a form
    // opened upright hears of no turn).
    LayOutControls();
}

result CVKWebForm::CreateURLEditField() {
    VK_LOG_ENTRY();
    __pAddressPanel = new (std::nothrow) Panel();
    if (__pAddressPanel == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // Each failing step below undoes what this method has made so far and clears the matching
    // pointers, so the null checks elsewhere in the form never see a half-built address bar.
    result r = __pAddressPanel->Construct(
        Rectangle(CJXSizeRepository::JX_WEB_FORM_PANEL_X, CJXSizeRepository::JX_WEB_FORM_PANEL_Y,
                  CJXSizeRepository::JX_WEB_FORM_PANEL_W, CJXSizeRepository::JX_WEB_FORM_PANEL_H),
        GROUP_STYLE_NONE);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pAddressPanel;
        __pAddressPanel = nullptr;
        return r;
    }
    __pAddressPanel->SetName(L"AddressPanel");

    __pUrlField = new (std::nothrow) EditField();
    if (__pUrlField == nullptr) {
        AppLogException("[VKApp] Failed: null");
        delete __pAddressPanel;
        __pAddressPanel = nullptr;
        return E_FAILURE;
    }
    r = __pUrlField->Construct(
        Rectangle(CJXSizeRepository::JX_WEB_FORM_EDITFIELD_X, CJXSizeRepository::JX_WEB_FORM_EDITFIELD_Y,
                  CJXSizeRepository::JX_WEB_FORM_EDITFIELD_W, CJXSizeRepository::JX_WEB_FORM_EDITFIELD_H),
        EDIT_FIELD_STYLE_URL_SMALL, INPUT_STYLE_OVERLAY, EDIT_FIELD_TITLE_STYLE_NONE, true, URL_LIMIT,
        GROUP_STYLE_NONE);
    if (!IsFailed(r)) {
        __pUrlField->SetName(L"UrlField");
        __pUrlField->SetTextSize(CJXSizeRepository::FONT_LIST_SUB_TEXT);
        __pUrlField->SetKeypadAction(KEYPAD_ACTION_DONE);
        __pUrlField->SetKeypadActionEnabled(true);
        __pUrlField->SetOverlayKeypadCommandButtonVisible(false);
        __pUrlField->AddKeypadEventListener(*this);
        r = __pAddressPanel->AddControl(__pUrlField);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pUrlField;
        __pUrlField = nullptr;
        delete __pAddressPanel;
        __pAddressPanel = nullptr;
        return r;
    }

    __pGoButton = new (std::nothrow) Button();
    if (__pGoButton == nullptr) {
        AppLogException("[VKApp] Failed: null");
        // The field was added to the panel above, so it is not deleted on its own here; only its
        // pointer is cleared along with the panel.
        delete __pAddressPanel;
        __pAddressPanel = nullptr;
        __pUrlField = nullptr;
        return E_FAILURE;
    }
    r = __pGoButton->Construct(
        Rectangle(CJXSizeRepository::JX_WEB_FORM_BUTTON_X, CJXSizeRepository::JX_WEB_FORM_BUTTON_Y,
                  CJXSizeRepository::JX_WEB_FORM_BUTTON_W, CJXSizeRepository::JX_WEB_FORM_BUTTON_H),
        L"");
    if (!IsFailed(r)) {
        __pGoButton->SetName(kGoButton);
        __pGoButton->SetActionId(ACTION_ID_GO);
        __pGoButton->AddActionEventListener(*this);
        r = __pAddressPanel->AddControl(__pGoButton);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pGoButton;
        __pGoButton = nullptr;
        delete __pAddressPanel;
        __pAddressPanel = nullptr;
        __pUrlField = nullptr;
        return r;
    }
    // Gives the button its refresh faces and ACTION_ID_GO before the panel is added to the form.
    SetButtonGotoImage();

    r = AddControl(__pAddressPanel);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pAddressPanel;
        __pAddressPanel = nullptr;
        __pUrlField = nullptr;
        __pGoButton = nullptr;
        return r;
    }
    return E_SUCCESS;
}

result CVKWebForm::CreateWebForm() {
    VK_LOG_ENTRY();
    WebSetting setting;
    setting.SetInputStyle(INPUT_STYLE_OVERLAY);
    // A certificate that fails verification cancels the load; it is never accepted.
    setting.SetCertificateErrorHandlingMode(Tizen::Web::Controls::WEB_CERTIFICATE_ERROR_HANDLING_MODE_CANCEL);

    __pWeb = new (std::nothrow) Web();
    if (__pWeb == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = __pWeb->Construct(
        Rectangle(CJXSizeRepository::JX_WEB_FORM_WEBVIEW_X, CJXSizeRepository::JX_WEB_FORM_WEBVIEW_Y,
                  CJXSizeRepository::JX_WEB_FORM_WEBVIEW_W, CJXSizeRepository::JX_WEB_FORM_WEBVIEW_H));
    if (!IsFailed(r)) {
        __pWeb->SetName(L"WebView");
        __pWeb->SetSetting(setting);
        __pWeb->SetLoadingListener(this);
        __pWeb->SetWebKeypadEventListener(this);
        __pWeb->SetWebUiEventListener(this);
        r = AddControl(__pWeb);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pWeb;
        __pWeb = nullptr;
        return r;
    }

    __pProgress = new (std::nothrow) Progress();
    if (__pProgress == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // Range 0 to 100; OnEstimatedProgress reads the maximum back from the bar rather than assuming
    // 100.
    r = __pProgress->Construct(
        Rectangle(CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_X, CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_Y,
                  CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_W, CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_H),
        0, 100);
    if (!IsFailed(r)) {
        __pProgress->SetName(L"Progress");
        // The bar is a child of the web view, so its bounds are inside the page area and it is
        // drawn over the page.
        r = __pWeb->AddControl(__pProgress);
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pProgress;
        __pProgress = nullptr;
        return r;
    }

    // The first load is the scene's address; later loads through LoadPage read the address from
    // the field.
    Load(__url);
    RequestRedraw(true);
    return E_SUCCESS;
}

void CVKWebForm::LoadPage() {
    VK_LOG_ENTRY();
    if (__pWeb == nullptr || __pUrlField == nullptr) {
        return;
    }
    // What the user typed becomes __url.
    __url = __pUrlField->GetText();
    if (__pProgress != nullptr) {
        // The bar shows at once, before OnLoadingStarted; an address that Load refuses hides it
        // again through ShowLoadError.
        __pProgress->SetShowState(true);
    }
    Load(__url);
    RequestRedraw(true);
}

void CVKWebForm::Load(const String& address) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    const String url = pUtil != nullptr ? pUtil->AddUriScheme(address, kSecureScheme) : address;
    if (!IsLoadableUrl(url)) {
        // Another scheme, or a host and port read as one ("localhost:8080/x"): nothing would
        // load, so the user is told as for any page that cannot be loaded.
        AppLogException("[VKApp][VKWF] Only http and https addresses are loaded");
        ShowLoadError();
        return;
    }
    __pWeb->LoadUrl(url);
}

void CVKWebForm::ShowLoadError() {
    ResetProgress();
    SetButtonGotoImage();
    // The popup needs the form flow; without it only the bar and the button are reset.
    if (IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow()) {
        pFormManager->StartErrorInfoPopUP(TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_COM_POP_NETWORK_ERROR,
                                          EJX_ERROR_STATUS_NONE, L"", false);
    }
}

void CVKWebForm::HideKeyPad() {
    if (__pUrlField != nullptr) {
        __pUrlField->HideKeypad();
    }
}

void CVKWebForm::SetButtonFaces(const wchar_t* pNormal, const wchar_t* pPressed, int actionId) {
    if (__pGoButton == nullptr) {
        return;
    }
    // A face whose bitmap fails to load keeps its previous look; the action id and redraw still
    // happen, so the button's role always follows the call.
    if (std::unique_ptr<Bitmap> pBitmap{LoadBitmapN(pNormal)}) {
        __pGoButton->SetNormalBackgroundBitmap(*pBitmap);
    }
    if (std::unique_ptr<Bitmap> pBitmap{LoadBitmapN(pPressed)}) {
        __pGoButton->SetPressedBackgroundBitmap(*pBitmap);
    }
    __pGoButton->SetActionId(actionId);
    __pGoButton->Invalidate(false);
}

void CVKWebForm::SetButtonCancelImage() {
    // While a page loads, the same button stops it.
    SetButtonFaces(L"A01-14_title_icon_cancel.png", L"A01-14_title_icon_cancel_press.png", ACTION_ID_STOP);
}

void CVKWebForm::SetButtonGotoImage() {
    SetButtonFaces(L"A01-14_icon_refresh.png", L"A01-14_icon_refresh_press.png", ACTION_ID_GO);
}

void CVKWebForm::ResetProgress() {
    if (__pProgress != nullptr) {
        __pProgress->SetShowState(false);
        __pProgress->SetValue(0);
    }
}

void CVKWebForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    switch (actionId) {
        // The footer's Back moves in page history only; when there is no earlier page it just
        // hides the keypad. Leaving the form goes through the back key or the form back event.
        case ACTION_ID_BACK:
            HideKeyPad();
            if (__pWeb != nullptr && __pWeb->CanGoBack()) {
                __pWeb->GoBack();
                if (__pProgress != nullptr) {
                    __pProgress->SetShowState(true);
                }
            }
            break;
        case ACTION_ID_FORWARD:
            HideKeyPad();
            if (__pWeb != nullptr && __pWeb->CanGoForward()) {
                __pWeb->GoForward();
                if (__pProgress != nullptr) {
                    __pProgress->SetShowState(true);
                }
            }
            break;
        case ACTION_ID_GO:
            HideKeyPad();
            LoadPage();
            break;
        case ACTION_ID_STOP:
            // Stop does not hide the keypad or change the button face here.
            if (__pWeb != nullptr) {
                __pWeb->StopLoading();
            }
            ResetProgress();
            break;
        default: break;
    }
}

void CVKWebForm::OnFormBackRequested(Form& /*source*/) {
    VK_LOG_ENTRY();
    if (__pWeb != nullptr) {
        // Cookies gathered while browsing are dropped before the scene is left, so the next
        // opening starts without them.
        __pWeb->ClearCookie();
    }
    GoOneSceneBack();
}

void CVKWebForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    // Base handling first, then the controls are fitted to the turned client area.
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    LayOutControls();
}

void CVKWebForm::LayOutControls() {
    const Rectangle client = GetClientAreaBounds();
    if (__pWeb != nullptr) {
        // The page fills the client area below its own top: down to the footer, or to the
        // keypad while that is open (the client area ends there then).
        const int height = client.height - __pWeb->GetY();
        // The height is clamped at 0: with a client height of 700 and a page top of 110 the page
        // is 590 high; if the keypad cuts the client area to 100, the difference is negative and
        // the page gets 0.
        __pWeb->SetSize(client.width, height > 0 ? height : 0);
    }
    if (__pProgress != nullptr) {
        // The width leaves the bar's x offset as a margin on both sides: with a client width of
        // 720 and an offset of 10 the bar is 700 wide.
        __pProgress->SetSize(client.width - 2 * CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_X,
                             CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_H);
    }
    if (__pAddressPanel != nullptr) {
        __pAddressPanel->SetSize(client.width - 2 * CJXSizeRepository::JX_WEB_FORM_PANEL_X,
                                 CJXSizeRepository::JX_WEB_FORM_PANEL_H);
    }
    if (__pUrlField != nullptr) {
        __pUrlField->SetSize(client.width - 5 * CJXSizeRepository::JX_WEB_FORM_EDITFIELD_X,
                             CJXSizeRepository::JX_WEB_FORM_EDITFIELD_H);
    }
    if (__pGoButton != nullptr) {
        __pGoButton->SetBounds(client.width - CJXSizeRepository::JX_WEB_FORM_WEBVIEW_Y,
                               CJXSizeRepository::JX_WEB_FORM_BUTTON_Y, CJXSizeRepository::JX_WEB_FORM_BUTTON_W,
                               CJXSizeRepository::JX_WEB_FORM_BUTTON_H);
    }
    // One redraw of the form and its children after all the sizes have changed.
    Invalidate(true);
}

// ---- Loading listener ----------------------------------------------------------

bool CVKWebForm::OnHttpAuthenticationRequestedN(
    const String& /*host*/, const String& /*realm*/,
    const Tizen::Web::Controls::AuthenticationChallenge& /*authentication*/) {
    VK_LOG_ENTRY();
    return false;
}

void CVKWebForm::OnHttpAuthenticationCanceled() { VK_LOG_ENTRY(); }

void CVKWebForm::OnLoadingStarted() {
    // Loading switches the button to stop, so a press now cancels this load.
    SetButtonCancelImage();
    AppLog("[VKApp][VKWF] OnLoadingStarted");
    if (__pProgress != nullptr) {
        __pProgress->SetShowState(true);
    }
}

void CVKWebForm::OnLoadingCanceled() {
    VK_LOG_ENTRY();
    SetButtonGotoImage();
    ResetProgress();
}

void CVKWebForm::OnLoadingErrorOccurred(Tizen::Web::Controls::LoadingErrorType /*error*/, const String& /*reason*/) {
    VK_LOG_ENTRY();
    // Unlike ShowLoadError, a page that fails to load shows no popup; only the bar and the button
    // are reset.
    ResetProgress();
    SetButtonGotoImage();
}

void CVKWebForm::OnLoadingCompleted() {
    SetButtonGotoImage();
    AppLog("[VKApp][VKWF] OnLoadingCompleted");
    ResetProgress();
}

void CVKWebForm::OnEstimatedProgress(int progress) {
    if (__pProgress == nullptr) {
        return;
    }
    const int maximum = __pProgress->GetMaxValue();
    // Shows one step ahead of the reported value, capped at the bar's maximum: with a maximum of
    // 100, 40 shows as 41, while 100 and anything above show as 100.
    const int value = progress < maximum ? progress + 1 : maximum;
    __pProgress->SetValue(value);
    AppLog("[VKApp][VKWF] SetValue progress = %d MAX %d MIN %d", value, maximum, __pProgress->GetMinValue());
    __pProgress->Invalidate(false);
}

void CVKWebForm::OnPageTitleReceived(const String& /*title*/) { VK_LOG_ENTRY(); }

bool CVKWebForm::OnLoadingRequested(const String& url, Tizen::Web::Controls::WebNavigationType /*type*/) {
    VK_LOG_ENTRY();
    if (!IsLoadableUrl(url)) {
        AppLogException("[VKApp][VKWF] Only http and https addresses are loaded");
        // Returning true tells the web view this navigation is handled here, so a non-http(s)
        // address from a link or script never loads.
        return true;
    }
    // The field was built with URL_LIMIT as its length limit, so a longer address is not mirrored;
    // the load itself still goes ahead.
    if (url.GetLength() >= URL_LIMIT) {
        AppLog("[VKApp][VKWF] The length of the UR exceeds the limit of the length of text in this EditField.");
    } else if (__pUrlField != nullptr) {
        const result r = __pUrlField->SetText(url);
        if (IsFailed(r)) {
            AppLogException("Fail to update URL in the EditField.");
        } else {
            RequestRedraw(true);
        }
    }
    // False lets the web view load the address.
    return false;
}

Tizen::Web::Controls::WebDataHandlingDecision CVKWebForm::OnWebDataReceived(
    const String& /*mime*/, const Tizen::Net::Http::HttpHeader& /*httpHeader*/) {
    VK_LOG_ENTRY();
    return Tizen::Web::Controls::WEB_DECISION_CONTINUE;
}

// ---- Web view window and keypad events ---------------------------------------------

void CVKWebForm::OnWebPageShowRequested(Web& /*source*/) {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    if (__pWeb == nullptr || pFooter == nullptr) {
        return;
    }
    // Back and forward are enabled only while the page history allows them, which keeps the footer
    // in step with OnActionPerformed's checks.
    pFooter->SetItemEnabled(0, __pWeb->CanGoBack());
    pFooter->SetItemEnabled(1, __pWeb->CanGoForward());
    pFooter->Invalidate(true);
}

Web* CVKWebForm::OnWebWindowCreateRequested() {
    VK_LOG_ENTRY();
    return __pWeb;
}

void CVKWebForm::OnWebWindowCloseRequested(Web& /*source*/) { VK_LOG_ENTRY(); }

void CVKWebForm::OnWebPageBlockSelected(Web& /*source*/, Point& /*startPoint*/, Point& /*endPoint*/) { VK_LOG_ENTRY(); }

void CVKWebForm::OnWebKeypadWillOpen(Web& /*source*/) { VK_LOG_ENTRY(); }

void CVKWebForm::OnWebKeypadOpened(Web& /*source*/) { VK_LOG_ENTRY(); }

void CVKWebForm::OnWebKeypadClosed(Web& /*source*/) {
    VK_LOG_ENTRY();
    // The page gets back the height the web keypad took.
    LayOutControls();
}

void CVKWebForm::OnWebKeypadBoundsChanged(Web& /*source*/) {
    VK_LOG_ENTRY();
    LayOutControls();
}

void CVKWebForm::OnKeypadActionPerformed(Control& /*source*/, KeypadAction keypadAction) {
    VK_LOG_ENTRY();
    // Only the Done action loads; other keypad actions are ignored.
    if (keypadAction != KEYPAD_ACTION_DONE || __pUrlField == nullptr) {
        return;
    }
    __pUrlField->SetFocus();
    __pUrlField->HideKeypad();
    LoadPage();
}

void CVKWebForm::OnKeypadBoundsChanged(Control& /*source*/) {
    VK_LOG_ENTRY();
    LayOutControls();
}

// A closed keypad lays out the controls the same way as a change of its bounds.
void CVKWebForm::OnKeypadClosed(Control& source) { OnKeypadBoundsChanged(source); }

void CVKWebForm::OnKeypadOpened(Control& /*source*/) { VK_LOG_ENTRY(); }

void CVKWebForm::OnKeypadWillOpen(Control& /*source*/) { VK_LOG_ENTRY(); }

// ---- Keys, scene and language ------------------------------------------------------

bool CVKWebForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    switch (keyEventInfo.GetKeyCode()) {
        case KEY_SELECT:
            // Select on the go button performs go, loading the field's address; select on any
            // other control acts as the footer Back, moving back in page history.
            OnActionPerformed(source, source.GetName() == kGoButton ? ACTION_ID_GO : ACTION_ID_BACK);
            return true;
        // The back key takes the same path as the form back event, so cookies are cleared here
        // too.
        case KEY_BACK: OnFormBackRequested(*this); return true;
        // Other keys are not consumed and pass on.
        default: return false;
    }
}

bool CVKWebForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWebForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWebForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWebForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }

void CVKWebForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                    const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

result CVKWebForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKWebForm::OnDraw() {
    // Each draw checks the display language, so a change made while the form exists is picked up
    // at the next redraw.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKWebForm::CheckLanguageChanged() {
    if (HasDisplayLanguageChanged(__uiLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKWebForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    if (Footer* pFooter = GetFooter()) {
        // Old items go first; otherwise the rebuilt back and forward would be appended after them,
        // and indices 0 and 1 would still point at the old items.
        pFooter->RemoveAllItems();
    }
    // CreatetFooter looks the texts up again through the local language lookup, so they come out
    // in the new language.
    CreatetFooter();
}
