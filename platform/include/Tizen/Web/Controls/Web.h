#pragma once
// A headless web control. It fetches pages and raises the platform's loading
// events, but runs no script and draws nothing; it keeps what a test or the
// driver needs (current address, title, history, settings, the last page).
//
// Loading (all events on the main loop, never inside LoadUrl; see ILoadingListener):
//   - "https://" and "http://" addresses are fetched with the platform's HTTP
//     client: certificate and host name always verified against the device's CA
//     bundle, whatever the certificate mode of the setting (a failure cancels the
//     load); redirections are followed by the control itself, each one raising
//     OnLoadingRequested for the new address, so GetUrl() is always the address
//     of the page actually shown; cookies are kept per host until ClearCookie.
//   - "file://" addresses ("file:///path" or "file://localhost/path", percent-
//     escapes decoded) are read from the device: the path is mapped like every
//     device path (Sim::Device::MapPath) and must lie inside the device root after
//     symbolic links are resolved; any other path fails with WEB_BAD_URL, an
//     unreadable file with WEB_FILE_ACCESS_FAILED.
//   - any other address fails with WEB_BAD_URL (after OnLoadingRequested and
//     OnLoadingStarted).
// The page is recorded (GetPage): address, status, content type, text decoded
// by byte-order mark, then Content-Type charset, then the setting's default
// encoding, and the title from <title>.
//
// History: every load that was not blocked adds its address after the current
// entry (dropping the entries ahead of it); a redirection replaces the entry.
// GoBack / GoForward load the neighbouring entry (navigation type
// WEB_NAVIGATION_BACKWARD_FORWARD) and move to it unless it is blocked.
//
// Children: like a panel, the control holds child controls (a progress bar).
#include <Tizen/Base/String.h>
#include <Tizen/Graphics/Rectangle.h>
#include <Tizen/Ui/Container.h>
#include <Tizen/Web/Controls/WebSetting.h>
#include <Tizen/Web/Controls/WebTypes.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tizen { namespace Net { namespace Http {
class HttpSession;
}}}  // namespace Tizen::Net::Http

namespace Tizen { namespace Web { namespace Controls {

class ILoadingListener;
class IWebUiEventListener;
class IWebKeypadEventListener;
class IJavaScriptBridge;
class _WebLoad;

// The page a load produced (the last one that got an answer).
struct WebPage {
    std::string url;    // the address the content came from
    int status = 0;     // HTTP status; 200 for a file that was read
    std::string mime;   // "text/html"
    std::string text;   // the body, decoded to UTF-8
    std::string title;  // from <title>, entities decoded, white space collapsed
};

class Web : public Tizen::Ui::Container {
public:
    Web();
    ~Web() override;  // a running load is dropped without events

    // E_INVALID_ARG for a negative size; E_INVALID_STATE when constructed already.
    result Construct(const Tizen::Graphics::Rectangle& rect);

    // The control keeps a copy. E_INVALID_STATE before Construct.
    result SetSetting(const WebSetting& setting);
    WebSetting GetSetting() const;

    // Starts loading url (see above); the events follow on the main loop. A later
    // LoadUrl, GoBack or GoForward before this one's OnLoadingRequested replaces it.
    void LoadUrl(const Tizen::Base::String& url);
    // Loads the current address again (WEB_NAVIGATION_RELOAD).
    void Reload();
    // Ends a running load with OnLoadingCanceled (queued), or drops a load that
    // has not been requested yet. Nothing when idle.
    void StopLoading();
    bool IsLoading() const;

    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    // The address of the page being loaded or shown ("" before the first load).
    Tizen::Base::String GetUrl() const;
    Tizen::Base::String GetTitle() const;

    // Forgets every cookie of every host.
    void ClearCookie();
    bool IsCookieEnabled() const { return true; }

    // Listeners are not owned; null removes.
    void SetLoadingListener(ILoadingListener* pLoadingListener);
    void SetWebUiEventListener(IWebUiEventListener* pUiEventListener);
    void SetWebKeypadEventListener(IWebKeypadEventListener* pKeypadEventListener);

    // Not owned; reached by GetName(). E_OBJ_ALREADY_EXIST when a bridge of that
    // name is registered already.
    result AddJavaScriptBridge(const IJavaScriptBridge& jsBridge);
    result RemoveJavaScriptBridge(const IJavaScriptBridge& jsBridge);

    // ---- Stand-in inspection and driver entry points (see Sim/WebDriver.h) ----
    const char* GetTypeName() const override;
    void DescribeTo(nlohmann::json& node) const override;
    // Every address fetched, in order (blocked ones are not; redirection targets are).
    const std::vector<std::string>& GetLoadedUrls() const { return __loadedUrls; }
    const std::vector<std::string>& GetHistory() const { return __history; }
    int GetHistoryIndex() const { return __historyIndex; }
    bool IsCookieCleared() const { return __cookieCleared; }  // ClearCookie was called
    const WebPage& GetPage() const { return __page; }
    ILoadingListener* GetLoadingListener() const { return __pLoadingListener; }
    IWebUiEventListener* GetWebUiEventListener() const { return __pUiListener; }
    IWebKeypadEventListener* GetWebKeypadEventListener() const { return __pKeypadListener; }
    IJavaScriptBridge* GetJavaScriptBridge(const Tizen::Base::String& name) const;
    std::vector<std::string> GetJavaScriptBridgeNames() const;
    // A page calls a bridge (see IJavaScriptBridge); pJsonText null: no argument.
    // E_OBJ_NOT_FOUND: no bridge of that name. E_INVALID_STATE: no page yet, or
    // JavaScript is off in the setting. E_PARSING_FAILED: not valid JSON (no call).
    result _DeliverBridgeCall(const Tizen::Base::String& bridgeName, const std::string* pJsonText);
    void _NotifyKeypad(int what) override;
    // Every live Web control, in construction order.
    static const std::vector<Web*>& _GetLiveWebs();

private:
    friend class _WebLoad;
    // A queued navigation: runs OnLoadingRequested, then starts the load.
    void _Navigate(const std::string& url, WebNavigationType type, int historyTarget);
    void _Begin(const std::string& url, WebNavigationType type, int historyTarget);
    // The running load ended (the load raises the listener's ending event itself).
    void _LoadEnded(const _WebLoad& load);
    std::shared_ptr<Tizen::Net::Http::HttpSession> _SessionFor(const std::string& origin);

    WebSetting __setting;
    ILoadingListener* __pLoadingListener;
    IWebUiEventListener* __pUiListener;
    IWebKeypadEventListener* __pKeypadListener;
    std::vector<IJavaScriptBridge*> __bridges;

    std::string __url;
    std::string __title;
    WebPage __page;
    std::vector<std::string> __history;
    int __historyIndex;
    std::vector<std::string> __loadedUrls;
    bool __cookieCleared;
    std::uint64_t __navigationSerial;   // the queued navigation that may still run
    std::shared_ptr<_WebLoad> __pLoad;  // the running load
    std::map<std::string, std::shared_ptr<Tizen::Net::Http::HttpSession>> __sessions;  // per origin, with its cookies
};

}}}  // namespace Tizen::Web::Controls
