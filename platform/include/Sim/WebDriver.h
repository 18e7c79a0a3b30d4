#pragma once
// The driver's view of the web control: what a page would do, without a
// script engine. All calls run on the main-loop thread; callbacks run inside
// them (bridge calls, keypad and window events), loading events on the loop.
//
// The current web control: among the live Web controls inside the input window
// (the top popup of the active frame's current form, else that form), the last
// constructed one that is visible; with no frame or form, the last constructed
// live Web control anywhere (in-process tests without a frame).
//
// Bridge call: DeliverBridgeCall("MyJsBridge", "{\"result\":\"true\"}") parses
// the text with JsonParser and calls that bridge's HandleJavaScriptRequestN with
// the value (the bridge owns it); a null text calls it with null. The page's
// address is the control's GetUrl() during the call. Results: E_SUCCESS;
// E_OBJ_NOT_FOUND no web control / no bridge of that name; E_INVALID_STATE no
// page yet or JavaScript off; E_PARSING_FAILED the text is not valid JSON (no call).
//
// The account web pages carry the answer their page would send in
// <script type="application/json" id="bridge-answer"> (and "bridge-cancel"):
// DeliverPageAnswer("MyJsBridge", "bridge-answer") sends that text.
#include <Tizen/Base/Result.h>

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Tizen { namespace Web { namespace Controls {
class Web;
}}}  // namespace Tizen::Web::Controls

namespace Sim {

class WebDriver {
public:
    static Tizen::Web::Controls::Web* GetCurrentWeb();
    // Every live Web control, in construction order.
    static std::vector<Tizen::Web::Controls::Web*> GetLiveWebs();

    static result DeliverBridgeCall(const std::string& bridgeName, const char* pJsonText);
    static result DeliverBridgeCall(Tizen::Web::Controls::Web& web, const std::string& bridgeName,
                                    const char* pJsonText);
    // The JSON inside the current page's <script ... id="scriptId">; E_OBJ_NOT_FOUND when absent.
    static result DeliverPageAnswer(const std::string& bridgeName, const std::string& scriptId = "bridge-answer");
    static bool GetPageScript(const Tizen::Web::Controls::Web& web, const std::string& scriptId, std::string& out);

    // The page's input field takes or leaves the focus: the form's keypad opens or
    // closes for the control (web keypad events). E_OBJ_NOT_FOUND: no web control;
    // E_INVALID_STATE: the control is not in a form.
    static result OpenKeypad();
    static result CloseKeypad();
    // The page opens a window for url (OnWebWindowCreateRequested; the control it
    // returns loads url) or closes its own (OnWebWindowCloseRequested).
    // E_OBJ_NOT_FOUND: no web control; E_INVALID_STATE: no UI listener or it refused.
    static result OpenWindow(const std::string& url);
    static result CloseWindow();

    // The control as JSON: {"url", "title", "loading", "loadedUrls", "history",
    // "historyIndex", "cookieCleared", "bridges", "settings": {"autoFitting",
    // "defaultTextEncoding", "fontSize", "inputStyle", "certificateErrorHandlingMode",
    // "javascript", "autoImageLoad"}, "page": {"url", "status", "mime", "title", "text"}}.
    static nlohmann::json Describe(const Tizen::Web::Controls::Web& web);
};

}  // namespace Sim
