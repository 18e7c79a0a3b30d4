/*
 * Simulates a web view control. Each navigation is posted to the main event loop and then starts a
 * _WebLoad, which reports back through _LoadEnded. The control also keeps a back and forward
 * history, HTTP sessions per origin, JavaScript bridges, and loading, UI and keypad listeners. A
 * serial number discards queued navigations made stale by a newer one or by StopLoading, and the
 * life token is checked after listener calls, since a listener may delete the control. Every
 * instance stays in a static registry from construction to destruction.
 */
#include <Tizen/Web/Controls/Web.h>

#include "_WebPageText.h"

#include "_WebLoad.h"

#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/UiDriver.h>
#include <Sim/WebDriver.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Web/Controls/IJavaScriptBridge.h>
#include <Tizen/Web/Controls/ILoadingListener.h>
#include <Tizen/Web/Controls/IWebKeypadEventListener.h>
#include <Tizen/Web/Json/JsonParser.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Tizen { namespace Web { namespace Controls {

using Tizen::Base::String;
using Tizen::Graphics::Rectangle;
using namespace Tizen::Net::Http;

namespace {
// Registry of live controls in construction order; the destructor removes each entry, so a
// destroyed control is never left listed.
std::vector<Web*>& LiveWebs() {
    static std::vector<Web*> webs;
    return webs;
}
}  // namespace

Web::Web()
    : __pLoadingListener(nullptr),
      __pUiListener(nullptr),
      __pKeypadListener(nullptr),
      __historyIndex(-1),
      __cookieCleared(false),
      __navigationSerial(0) {
    LiveWebs().push_back(this);
}

Web::~Web() {
    if (__pLoad) __pLoad->Drop();
    __pLoad.reset();
    __sessions.clear();
    auto& webs = LiveWebs();
    webs.erase(std::remove(webs.begin(), webs.end(), this), webs.end());
}

const std::vector<Web*>& Web::_GetLiveWebs() { return LiveWebs(); }

namespace {

// The UI driver's "bridge" command reaches the current page's bridge through
// the web driver; installed once, when the program makes its first Web control.
void InstallDriverBridge() {
    // The static flag makes the calls from later Web constructions no-ops, so a single handler
    // stays installed for the whole program.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Sim::UiDriver::SetBridgeHandler([](const std::string& bridgeName, const char* pJsonText, std::string& error) {
        const result r = Sim::WebDriver::DeliverBridgeCall(bridgeName, pJsonText);
        // On a failed delivery the error text is filled in from the result's message, and the code
        // is still returned.
        if (r != E_SUCCESS) error = std::string("bridge call not delivered: ") + GetErrorMessage(r);
        return r;
    });
}

}  // namespace

result Web::Construct(const Rectangle& rect) {
    // A second Construct fails. Zero width or height is accepted; only negative sizes are refused.
    if (IsConstructed()) return E_INVALID_STATE;
    if (rect.width < 0 || rect.height < 0) return E_INVALID_ARG;
    // A fault injected under this call name is returned as is, and the control stays
    // unconstructed.
    const result r = Sim::TakeInjectedFailure("Web::Construct");
    if (r != E_SUCCESS) return r;
    _SetConstructed(rect);
    InstallDriverBridge();
    return E_SUCCESS;
}

result Web::SetSetting(const WebSetting& setting) {
    if (!IsConstructed()) return E_INVALID_STATE;
    const result r = Sim::TakeInjectedFailure("Web::SetSetting");
    if (r != E_SUCCESS) return r;
    __setting = setting;
    return E_SUCCESS;
}

WebSetting Web::GetSetting() const { return __setting; }

void Web::_Navigate(const std::string& url, WebNavigationType type, int historyTarget) {
    if (!IsConstructed()) return;
    // Each call bumps the serial. A queued task runs only if nothing has bumped it since, so
    // LoadUrl(a) followed by LoadUrl(b) before the loop runs loads only b.
    const std::uint64_t serial = ++__navigationSerial;
    std::weak_ptr<char> alive = GetLifeToken();
    Sim::EventLoop::Main().Post([this, alive, serial, url, type, historyTarget] {
        // The task captures this as a raw pointer, so the expired token guards against the control
        // having been deleted before the loop runs.
        if (alive.expired() || serial != __navigationSerial) return;
        _Begin(url, type, historyTarget);
    });
}

void Web::_Begin(const std::string& url, WebNavigationType type, int historyTarget) {
    std::weak_ptr<char> alive = GetLifeToken();
    bool blocked = false;
    // The listener sees the request first, and returning true vetoes it before any history or load
    // state changes.
    if (__pLoadingListener != nullptr) blocked = __pLoadingListener->OnLoadingRequested(String(url.c_str()), type);
    if (alive.expired() || blocked) return;

    // A load still running ends first.
    if (std::shared_ptr<_WebLoad> old = __pLoad) {
        old->Drop();
        __pLoad.reset();
        // The old load is dropped before the listener hears of the cancel, and the token is
        // checked after the call because the listener may delete this control.
        if (__pLoadingListener != nullptr) __pLoadingListener->OnLoadingCanceled();
        if (alive.expired()) return;
    }
    // A target inside the history (reload, back, forward) rewrites that slot and leaves later
    // entries. Otherwise entries after the index are cut and the URL is appended: with [a,b,c] at
    // index 0, LoadUrl(d) gives [a,d] at index 1, and from index -1 the first load gives [a] at 0.
    if (historyTarget >= 0 && historyTarget < static_cast<int>(__history.size())) {
        __historyIndex = historyTarget;
        __history[historyTarget] = url;
    } else {
        __history.resize(static_cast<std::size_t>(__historyIndex + 1));
        __history.push_back(url);
        __historyIndex = static_cast<int>(__history.size()) - 1;
    }
    __url = url;
    __title.clear();
    // Every URL a load begins for is recorded here, reloads and history moves included.
    __loadedUrls.push_back(url);

    std::shared_ptr<_WebLoad> load = std::make_shared<_WebLoad>(*this, url);
    __pLoad = load;
    if (__pLoadingListener != nullptr) __pLoadingListener->OnLoadingStarted();
    // If the listener deleted the control, or __pLoad no longer holds this load, the load is not
    // started.
    if (alive.expired() || __pLoad != load) return;
    load->Start();
}

void Web::_LoadEnded(const _WebLoad& load) {
    // Only the current load clears __pLoad, so an end reported by a replaced load is ignored.
    if (__pLoad.get() == &load) __pLoad.reset();
}

void Web::LoadUrl(const String& url) { _Navigate(url.ToUtf8(), WEB_NAVIGATION_OTHER, -1); }

void Web::Reload() {
    // With an empty history there is nothing to reload; otherwise the current entry is loaded
    // again in place.
    if (__historyIndex < 0) return;
    _Navigate(__history[__historyIndex], WEB_NAVIGATION_RELOAD, __historyIndex);
}

void Web::StopLoading() {
    ++__navigationSerial;  // drops a navigation not requested yet
    // __pLoad is not reset here, so IsLoading stays true until _LoadEnded or a later navigation
    // clears it.
    if (std::shared_ptr<_WebLoad> load = __pLoad) load->Stop();
}

bool Web::IsLoading() const { return __pLoad != nullptr; }

// Index 0 is the oldest entry, so going back needs an index above zero.
bool Web::CanGoBack() const { return __historyIndex > 0; }
bool Web::CanGoForward() const {
    return __historyIndex >= 0 && __historyIndex + 1 < static_cast<int>(__history.size());
}

void Web::GoBack() {
    if (!CanGoBack()) return;
    // Passing the target index makes _Begin move within the history instead of cutting the forward
    // entries.
    _Navigate(__history[__historyIndex - 1], WEB_NAVIGATION_BACKWARD_FORWARD, __historyIndex - 1);
}

void Web::GoForward() {
    if (!CanGoForward()) return;
    _Navigate(__history[__historyIndex + 1], WEB_NAVIGATION_BACKWARD_FORWARD, __historyIndex + 1);
}

String Web::GetUrl() const { return String(__url.c_str()); }
String Web::GetTitle() const { return String(__title.c_str()); }

void Web::ClearCookie() {
    __cookieCleared = true;
    __sessions.clear();  // a running load keeps its own session until it ends
}

// Sessions are cached per origin string. A session that fails to construct is not cached and the
// call returns null, so a later call tries again.
std::shared_ptr<HttpSession> Web::_SessionFor(const std::string& origin) {
    auto it = __sessions.find(origin);
    if (it != __sessions.end()) return it->second;
    auto session = std::make_shared<HttpSession>();
    if (session->Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(origin.c_str()), nullptr,
                           NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) != E_SUCCESS) {
        return nullptr;
    }
    __sessions[origin] = session;
    return session;
}

void Web::SetLoadingListener(ILoadingListener* pLoadingListener) { __pLoadingListener = pLoadingListener; }
void Web::SetWebUiEventListener(IWebUiEventListener* pUiEventListener) { __pUiListener = pUiEventListener; }
void Web::SetWebKeypadEventListener(IWebKeypadEventListener* pKeypadEventListener) {
    __pKeypadListener = pKeypadEventListener;
}

result Web::AddJavaScriptBridge(const IJavaScriptBridge& jsBridge) {
    // The bridge is kept as a non-owning pointer and must outlive its registration.
    auto* p = const_cast<IJavaScriptBridge*>(&jsBridge);
    const String name = p->GetName();
    for (IJavaScriptBridge* b : __bridges) {
        // Both the same object twice and a different bridge under a taken name are refused,
        // because lookups and deliveries go by name.
        if (b == p || b->GetName() == name) return E_OBJ_ALREADY_EXIST;
    }
    __bridges.push_back(p);
    return E_SUCCESS;
}

result Web::RemoveJavaScriptBridge(const IJavaScriptBridge& jsBridge) {
    // Removal matches by address, so a different bridge object with the same name is not found.
    auto it = std::find(__bridges.begin(), __bridges.end(), &jsBridge);
    if (it == __bridges.end()) return E_OBJ_NOT_FOUND;
    __bridges.erase(it);
    return E_SUCCESS;
}

IJavaScriptBridge* Web::GetJavaScriptBridge(const String& name) const {
    for (IJavaScriptBridge* b : __bridges) {
        if (b->GetName() == name) return b;
    }
    return nullptr;
}

std::vector<std::string> Web::GetJavaScriptBridgeNames() const {
    std::vector<std::string> names;
    for (IJavaScriptBridge* b : __bridges) names.push_back(b->GetName().ToUtf8());
    return names;
}

result Web::_DeliverBridgeCall(const String& bridgeName, const std::string* pJsonText) {
    IJavaScriptBridge* pBridge = GetJavaScriptBridge(bridgeName);
    if (pBridge == nullptr) return E_OBJ_NOT_FOUND;
    // Calls are refused before any page has loaded or while the setting disables JavaScript.
    if (__url.empty() || !__setting.IsJavascriptEnabled()) return E_INVALID_STATE;
    // With no text, the bridge receives a null value; empty text, by contrast, is a parse failure.
    Tizen::Web::Json::IJsonValue* pValue = nullptr;
    if (pJsonText != nullptr) {
        // The parser stops at a zero byte: text holding one is not the page's whole value.
        if (pJsonText->empty() || pJsonText->find('\0') != std::string::npos) return E_PARSING_FAILED;
        Tizen::Base::ByteBuffer buffer;
        if (buffer.Construct(static_cast<int>(pJsonText->size()) + 1) != E_SUCCESS) return E_OUT_OF_MEMORY;
        buffer.SetArray(reinterpret_cast<const byte*>(pJsonText->data()), 0, static_cast<int>(pJsonText->size()));
        pValue = Tizen::Web::Json::JsonParser::ParseN(buffer);
        if (pValue == nullptr) return E_PARSING_FAILED;
    }
    // Delivery is synchronous, so E_SUCCESS means the bridge's handler has already run.
    pBridge->HandleJavaScriptRequestN(pValue);
    return E_SUCCESS;
}

void Web::_NotifyKeypad(int what) {
    IWebKeypadEventListener* pListener = __pKeypadListener;
    if (pListener == nullptr) return;
    // Codes 0 to 3 mean will open, opened, closed and bounds changed. Any other value is ignored
    // here, whereas NotifyKeypadListeners treats it as bounds changed.
    switch (what) {
        case 0: pListener->OnWebKeypadWillOpen(*this); break;
        case 1: pListener->OnWebKeypadOpened(*this); break;
        case 2: pListener->OnWebKeypadClosed(*this); break;
        case 3: pListener->OnWebKeypadBoundsChanged(*this); break;
        default: break;
    }
}

const char* Web::GetTypeName() const { return "Web"; }

void Web::DescribeTo(nlohmann::json& node) const {
    Container::DescribeTo(node);
    node["url"] = __url;
    node["title"] = __title;
    node["loading"] = IsLoading();
    // The text of the page shown (for snapshots and people reading a dump).
    node["pageText"] = _WebPageText::VisibleText(__page.text, __page.mime, 4000);
}

}}}  // namespace Tizen::Web::Controls
