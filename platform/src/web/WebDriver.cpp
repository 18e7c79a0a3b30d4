/*
 * Lets a driver outside the UI act on the web controls of the simulated platform. GetCurrentWeb
 * picks the control to act on from the live list and from the active frame's current form or its
 * top popup. Most other calls start from it and return E_OBJ_NOT_FOUND when there is none. Bridge
 * calls and page answers hand JSON text to the control's bridge delivery. Keypad and window calls
 * go through the owning form or the control's UI listener, and Describe snapshots a control's
 * state as JSON.
 */
#include <Sim/WebDriver.h>

#include "_WebPageText.h"

#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Web/Controls/IWebUiEventListener.h>
#include <Tizen/Web/Controls/Web.h>

#include <nlohmann/json.hpp>

namespace Sim {

using Tizen::Base::String;
using Tizen::Ui::Control;
using Tizen::Ui::Controls::Form;
using Tizen::Ui::Controls::Frame;
using Tizen::Web::Controls::Web;

namespace {

// Walks up from the control itself through its parents and returns the nearest Form, or null when
// no ancestor is one.
Form* FormOf(Control& control) {
    for (Control* p = &control; p != nullptr; p = p->GetParent()) {
        if (auto* pForm = dynamic_cast<Form*>(p)) return pForm;
    }
    return nullptr;
}

}  // namespace

std::vector<Web*> WebDriver::GetLiveWebs() { return Web::_GetLiveWebs(); }

Web* WebDriver::GetCurrentWeb() {
    const std::vector<Web*>& webs = Web::_GetLiveWebs();
    Frame* pFrame = Frame::_GetActiveFrame();
    Form* pForm = pFrame != nullptr ? pFrame->GetCurrentForm() : nullptr;
    // With no active frame or no current form, the last entry of the live list is used, or null
    // when the list is empty.
    if (pForm == nullptr) return webs.empty() ? nullptr : webs.back();
    Control* pWindow = pForm->GetTopPopup();
    if (pWindow == nullptr) pWindow = pForm;
    // Searches from the end of the list so later entries win. A candidate must be constructed,
    // visible, and inside the top popup when one is open, else inside the form.
    for (auto it = webs.rbegin(); it != webs.rend(); ++it) {
        if ((*it)->IsConstructed() && pWindow->Contains(**it) && (*it)->IsVisible()) return *it;
    }
    return nullptr;
}

result WebDriver::DeliverBridgeCall(Web& web, const std::string& bridgeName, const char* pJsonText) {
    // A null text is passed on as a null pointer, not as an empty string; otherwise the local copy
    // lives until the call returns.
    if (pJsonText == nullptr) return web._DeliverBridgeCall(String(bridgeName.c_str()), nullptr);
    const std::string text(pJsonText);
    return web._DeliverBridgeCall(String(bridgeName.c_str()), &text);
}

result WebDriver::DeliverBridgeCall(const std::string& bridgeName, const char* pJsonText) {
    Web* pWeb = GetCurrentWeb();
    if (pWeb == nullptr) return E_OBJ_NOT_FOUND;
    return DeliverBridgeCall(*pWeb, bridgeName, pJsonText);
}

bool WebDriver::GetPageScript(const Web& web, const std::string& scriptId, std::string& out) {
    return Tizen::Web::Controls::_WebPageText::Script(web.GetPage().text, scriptId, out);
}

result WebDriver::DeliverPageAnswer(const std::string& bridgeName, const std::string& scriptId) {
    Web* pWeb = GetCurrentWeb();
    if (pWeb == nullptr) return E_OBJ_NOT_FOUND;
    std::string text;
    // Also fails with E_OBJ_NOT_FOUND when the current page text holds no script with that id; the
    // script's body then goes to the bridge as its JSON text.
    if (!GetPageScript(*pWeb, scriptId, text)) return E_OBJ_NOT_FOUND;
    return DeliverBridgeCall(*pWeb, bridgeName, text.c_str());
}

result WebDriver::OpenKeypad() {
    Web* pWeb = GetCurrentWeb();
    if (pWeb == nullptr) return E_OBJ_NOT_FOUND;
    Form* pForm = FormOf(*pWeb);
    // The keypad opens only for a control whose window is the form itself, so a control inside a
    // popup gets E_INVALID_STATE.
    if (pForm == nullptr || pWeb->GetWindow() != pForm) return E_INVALID_STATE;
    pForm->_OpenKeypad(*pWeb);
    return E_SUCCESS;
}

result WebDriver::CloseKeypad() {
    Web* pWeb = GetCurrentWeb();
    if (pWeb == nullptr) return E_OBJ_NOT_FOUND;
    Form* pForm = FormOf(*pWeb);
    // Only the control that owns the form's keypad may close it.
    if (pForm == nullptr || pForm->GetKeypadOwner() != pWeb) return E_INVALID_STATE;
    pForm->_CloseKeypad(*pWeb, true);
    return E_SUCCESS;
}

result WebDriver::OpenWindow(const std::string& url) {
    Web* pWeb = GetCurrentWeb();
    if (pWeb == nullptr) return E_OBJ_NOT_FOUND;
    Tizen::Web::Controls::IWebUiEventListener* pListener = pWeb->GetWebUiEventListener();
    if (pListener == nullptr) return E_INVALID_STATE;
    // The UI listener supplies the new control; a null answer means it declined, and the address
    // is not loaded.
    Web* pTarget = pListener->OnWebWindowCreateRequested();
    if (pTarget == nullptr) return E_INVALID_STATE;
    pTarget->LoadUrl(String(url.c_str()));
    return E_SUCCESS;
}

result WebDriver::CloseWindow() {
    Web* pWeb = GetCurrentWeb();
    if (pWeb == nullptr) return E_OBJ_NOT_FOUND;
    Tizen::Web::Controls::IWebUiEventListener* pListener = pWeb->GetWebUiEventListener();
    if (pListener == nullptr) return E_INVALID_STATE;
    // Only asks the listener; this call leaves the control itself in place.
    pListener->OnWebWindowCloseRequested(*pWeb);
    return E_SUCCESS;
}

nlohmann::json WebDriver::Describe(const Web& web) {
    // Settings are read into a local copy, and enum settings are written as their integer values.
    const Tizen::Web::Controls::WebSetting s = web.GetSetting();
    const Tizen::Web::Controls::WebPage& page = web.GetPage();
    nlohmann::json j;
    j["url"] = web.GetUrl().ToUtf8();
    j["title"] = web.GetTitle().ToUtf8();
    j["loading"] = web.IsLoading();
    j["loadedUrls"] = web.GetLoadedUrls();
    j["history"] = web.GetHistory();
    j["historyIndex"] = web.GetHistoryIndex();
    j["cookieCleared"] = web.IsCookieCleared();
    j["bridges"] = web.GetJavaScriptBridgeNames();
    j["settings"] = {
        {"autoFitting", s.IsAutoFittingEnabled()},
        {"defaultTextEncoding", s.GetDefaultTextEncoding().ToUtf8()},
        {"fontSize", s.GetFontSize()},
        {"inputStyle", static_cast<int>(s.GetInputStyle())},
        {"certificateErrorHandlingMode", static_cast<int>(s.GetCertificateErrorHandlingMode())},
        {"javascript", s.IsJavascriptEnabled()},
        {"autoImageLoad", s.IsAutoImageLoadEnabled()},
    };
    j["page"] = {
        {"url", page.url}, {"status", page.status}, {"mime", page.mime}, {"title", page.title}, {"text", page.text}};
    return j;
}

}  // namespace Sim
