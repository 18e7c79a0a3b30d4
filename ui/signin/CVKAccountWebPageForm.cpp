/*
 * Implements the Web-control form both account web pages share, and leaves page answers,
 * load-error logging and the select key to subclasses. A subclass calls InitializeForm and sets
 * the page address with SetPageUrl; on scene activation, CreateWebForm builds the Web control once
 * and loads that address. The loading callbacks raise the busy popup when a load starts and swap
 * it for the network-error popup when a load is cancelled or fails. OnLoadingRequested and
 * HandleJavaScriptRequestN both rely on IsTrustedPage, which compares against the stored page
 * address.
 */
#include "CVKAccountWebPageForm.h"

#include "CJXUtil.h"
#include "CVKAccountWebPage.h"
#include "CVKFlowLink.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/KeyEventInfo.h>
#include <Tizen/Web/Controls/Web.h>
#include <Tizen/Web/Controls/WebSetting.h>
#include <Tizen/Web/Json/IJsonValue.h>

#include <memory>
#include <new>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Web::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Rectangle;
using Tizen::Web::Json::IJsonValue;

// The Web control is created only on scene activation, so __pWeb starts null and the methods that
// use it check for that first.
CVKAccountWebPageForm::CVKAccountWebPageForm(const char* pLogTag) : __pLogTag(pLogTag), __pWeb(nullptr) {}

CVKAccountWebPageForm::~CVKAccountWebPageForm() {
    // The Web control goes with the form's controls.
}

bool CVKAccountWebPageForm::InitializeForm(unsigned long formStyle) {
    const result r = Construct(formStyle);
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        return false;
    }
    // The form listens to its own turns and keys, so OnOrientationChanged and OnKeyReleased reach
    // it; the base form is initialised only after Construct has succeeded.
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    CVKBaseForm::OnInitializing();
    return true;
}

result CVKAccountWebPageForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKAccountWebPageForm::CreateFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    if (pFooter == nullptr) {
        return E_FAILURE;
    }
    pFooter->AddActionEventListener(*this);
    return pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
}

void CVKAccountWebPageForm::OnActionPerformed(const Control& source, int actionId) {
    VK_LOG_ENTRY();
    (void)source;
    (void)actionId;
}

result CVKAccountWebPageForm::CreateWebForm() {
    VK_LOG_ENTRY();
    // A later activation finds the control already made and keeps the page it shows, without
    // reloading.
    if (__pWeb != nullptr) {
        return E_SUCCESS;  // back at a form that still shows its page
    }
    const Rectangle client = GetClientAreaBounds();
    // The unique_ptr deletes the control if Construct or AddControl fails; once the control is
    // added, the form holds it and the pointer is released into __pWeb.
    std::unique_ptr<Web> pWeb(new (std::nothrow) Web());
    if (!pWeb) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    result r = pWeb->Construct(Rectangle(0, 0, client.width, client.height));
    if (IsFailed(r)) {
        AppLogException("Web Construct() has failed.\n ");
        return r;
    }
    pWeb->SetName(L"AccountWebPage");
    r = AddControl(pWeb.get());
    if (IsFailed(r)) {
        AppLogException("Addcontrol() has failed.\n ");
        return r;
    }
    __pWeb = pWeb.release();

    WebSetting setting;
    // A certificate that fails verification is never continued past.
    setting.SetCertificateErrorHandlingMode(WEB_CERTIFICATE_ERROR_HANDLING_MODE_CANCEL);
    setting.SetInputStyle(INPUT_STYLE_OVERLAY);
    r = __pWeb->SetSetting(setting);
    if (IsFailed(r)) {
        AppLogException("SetSetting() has failed.\n ");
        return r;
    }
    // The listeners and the bridge are attached before LoadUrl, so the first OnLoadingStarted and
    // any early bridge call reach the form.
    __pWeb->SetLoadingListener(this);
    __pWeb->SetWebKeypadEventListener(this);
    __pWeb->SetFocus();
    __pWeb->AddJavaScriptBridge(*this);

    // Without a page address nothing is loaded and the error popup shows; IsTrustedPage then
    // refuses every navigation and bridge call.
    if (__url.IsEmpty()) {
        AppLogException("%s no https page address: nothing is loaded", __pLogTag);
        ShowLoadFailure();
        return E_INVALID_STATE;
    }
    CJXUtil* pUtil = CJXUtil::GetInstance();
    // The address goes through CJXUtil::AddUriScheme when that utility exists, and is loaded as
    // stored otherwise.
    __pWeb->LoadUrl(pUtil != nullptr ? pUtil->AddUriScheme(__url, 0) : __url);
    RequestRedraw(true);
    return E_SUCCESS;
}

void CVKAccountWebPageForm::FitWebToClientArea() {
    if (__pWeb == nullptr) {
        return;
    }
    const Rectangle client = GetClientAreaBounds();
    __pWeb->SetSize(client.width, client.height);
    RequestRedraw(true);
}

void CVKAccountWebPageForm::ShowLoadFailure() {
    // The busy popup comes down first, even when the form flow is missing and no error popup can
    // be shown.
    StopWaitingPopup();
    IVKFormFlow* pFormManager = CVKFlowLink::GetFormFlow();
    if (pFormManager == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    pFormManager->StartErrorInfoPopUP(TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_COM_POP_NETWORK_ERROR,
                                      EJX_ERROR_STATUS_NONE, L"", false);
}

bool CVKAccountWebPageForm::IsTrustedPage(const String& url) const {
    return !__url.IsEmpty() && CVKAccountWebPage::IsSameHttpsOrigin(url, __url);
}

void CVKAccountWebPageForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pWeb != nullptr) {
        const Rectangle client = GetClientAreaBounds();
        __pWeb->SetSize(client.width, client.height);
    }
    Invalidate(true);
}

void CVKAccountWebPageForm::OnTextValueChanged(const Control& source) {
    (void)source;
    // The form takes the focus back from the control that reported the text.
    SetFocus();
}

void CVKAccountWebPageForm::OnTextValueChangeCanceled(const Control& source) {
    (void)source;
    SetFocus();
}

bool CVKAccountWebPageForm::OnHttpAuthenticationRequestedN(const String& host, const String& realm,
                                                           const AuthenticationChallenge& authentication) {
    (void)host;
    (void)realm;
    (void)authentication;
    return false;
}

void CVKAccountWebPageForm::OnHttpAuthenticationCanceled() { VK_LOG_ENTRY(); }

void CVKAccountWebPageForm::OnLoadingStarted() {
    VK_LOG_ENTRY();
    // This popup stays up until OnLoadingCompleted or ShowLoadFailure stops it.
    StartWaitingPopup(TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2);
}

void CVKAccountWebPageForm::OnLoadingCanceled() {
    VK_LOG_ENTRY();
    AppLogException("%s the page load was cancelled", __pLogTag);
    ShowLoadFailure();
}

void CVKAccountWebPageForm::OnLoadingErrorOccurred(LoadingErrorType error, const String& reason) {
    VK_LOG_ENTRY();
    (void)reason;
    // The subclass logs the error kind; the reason text is not used.
    LogLoadingError(error);
    ShowLoadFailure();
}

void CVKAccountWebPageForm::OnLoadingCompleted() {
    VK_LOG_ENTRY();
    StopWaitingPopup();
}

void CVKAccountWebPageForm::OnEstimatedProgress(int progress) { (void)progress; }

void CVKAccountWebPageForm::OnPageTitleReceived(const String& title) { (void)title; }

bool CVKAccountWebPageForm::OnLoadingRequested(const String& url, WebNavigationType type) {
    VK_LOG_ENTRY();
    (void)type;
    // A long address is only logged; a shorter one also brings a redraw. In both cases the trust
    // check below decides.
    if (url.GetLength() >= CVKAccountWebPage::LONG_URL_LENGTH) {
        AppLog("%s The length of the exceeds the limit of the length of text in this EditField.", __pLogTag);
    } else {
        RequestRedraw(true);
    }
    if (!IsTrustedPage(url)) {
        AppLogException("%s a page outside the account web host is not opened", __pLogTag);
        // Returning true keeps the Web control from loading the address, and returning false lets
        // it load.
        return true;
    }
    return false;
}

WebDataHandlingDecision CVKAccountWebPageForm::OnWebDataReceived(const String& mime,
                                                                 const Tizen::Net::Http::HttpHeader& httpHeader) {
    (void)mime;
    (void)httpHeader;
    return WEB_DECISION_CONTINUE;
}

void CVKAccountWebPageForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                                              const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                              Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    (void)previousSceneId;
    (void)currentSceneId;
    // The handler owns the argument list and deletes it on return; the form uses nothing in it.
    std::unique_ptr<Tizen::Base::Collection::IList> pOwned(pArgs);
    // The result is not checked, because CreateWebForm logs its own failures and shows the error
    // popup for a missing address.
    CreateWebForm();
}

void CVKAccountWebPageForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                                               const Tizen::Ui::Scenes::SceneId& nextSceneId) {
    VK_LOG_ENTRY();
    (void)currentSceneId;
    (void)nextSceneId;
}

void CVKAccountWebPageForm::OnWebKeypadWillOpen(Web& source) {
    VK_LOG_ENTRY();
    (void)source;
}

void CVKAccountWebPageForm::OnWebKeypadOpened(Web& source) {
    VK_LOG_ENTRY();
    (void)source;
}

void CVKAccountWebPageForm::OnWebKeypadClosed(Web& source) {
    VK_LOG_ENTRY();
    (void)source;
}

bool CVKAccountWebPageForm::OnKeyPressed(Control&, const KeyEventInfo&) { return false; }

bool CVKAccountWebPageForm::OnKeyReleased(Control& source, const KeyEventInfo& keyEventInfo) {
    (void)source;
    switch (keyEventInfo.GetKeyCode()) {
        // The back key runs the form's back action with the form as source and is always consumed;
        // the select key is consumed only when the subclass says so.
        case KEY_BACK: OnFormBackRequested(*this); return true;
        case KEY_SELECT: return SwallowsSelectKey();
        default: return false;
    }
}

bool CVKAccountWebPageForm::OnPreviewKeyPressed(Control&, const KeyEventInfo&) { return false; }

bool CVKAccountWebPageForm::OnPreviewKeyReleased(Control&, const KeyEventInfo&) { return false; }

bool CVKAccountWebPageForm::TranslateKeyEventInfo(Control&, KeyEventInfo&) { return false; }

String CVKAccountWebPageForm::GetName() { return String(CVKAccountWebPage::BRIDGE_NAME); }

void CVKAccountWebPageForm::HandleJavaScriptRequestN(IJsonValue* pArg) {
    VK_LOG_ENTRY();
    // The unique_ptr deletes the value when this method returns, so OnPageAnswer must not keep
    // pArg beyond its call.
    std::unique_ptr<IJsonValue> pValue(pArg);
    // The check uses the address the Web control shows now. Before the control exists that address
    // is empty, and the call is dropped.
    const String page = __pWeb != nullptr ? __pWeb->GetUrl() : String();
    if (!IsTrustedPage(page)) {
        AppLogException("%s a bridge call from a page outside the account web host is dropped", __pLogTag);
        return;
    }
    OnPageAnswer(pValue.get());
}
