/*
 * Lets an outside test driver run a UI program by JSON requests. StartServer serves a socket at
 * SocketPath for the app through UiDriverServer. ExecuteLine parses each line, and Execute
 * dispatches it on its cmd to UiDriver methods, most of which forward to UiInput. Each answer is
 * one JSON object with ok and, on failure, error and often result. A hook registered during static
 * initialization starts the server before the app's main loop and, when Execute ends, stops it,
 * deletes frames and resets scenes. Request is the client side: one request to an app's socket,
 * one answer back.
 */
#include <Sim/UiDriver.h>

#include "ScreenRenderer.h"
#include "UiDriverServer.h"

#include <Sim/AppHooks.h>
#include <Sim/AtomicFile.h>
#include <Sim/Device.h>
#include <Sim/DeviceWatch.h>
#include <Sim/EventLoop.h>
#include <Sim/LockWait.h>
#include <Sim/UiInput.h>
#include <Sim/UnixSocket.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <vector>

// Named by the UI library's link options so that every UI program keeps this file
// (and with it the life-cycle hook below).
extern "C" {
// C linkage keeps the name unmangled so a link option can refer to it.
extern const int varnek_ui_driver_anchor;
const int varnek_ui_driver_anchor = 1;
}

namespace Sim {

using nlohmann::json;
using Tizen::Base::String;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Graphics::Dimension;

namespace {

UiDriver::BridgeHandler& Bridge() {
    // A function-local static exists on first use whichever file asks first; it stays empty until
    // SetBridgeHandler.
    static UiDriver::BridgeHandler handler;
    return handler;
}

// The UI app's life cycle calls this through the app framework's hook: before its main
// loop (the driver starts serving) and when Execute ends (the driver stops, and the
// frames the app handed to the platform with AddFrame are deleted with their forms).
void ServeFromAppLifeCycle(bool start) {
    if (start) {
        UiDriver::StartServer();
        return;
    }
    // The server stops before the frames are deleted and the scenes reset.
    UiDriver::StopServer();
    Frame::_DeleteAllFrames();
    Tizen::Ui::Scenes::SceneManager::GetInstance()->_Reset();
}
// The comma expression registers the hook during static initialization and yields true so it can
// initialize a const.
const bool kHookInstalled = (SetUiDriverHook(ServeFromAppLifeCycle), true);

String Text(const json& request, const char* key) {
    auto it = request.find(key);
    // A missing or non-string key gives an empty String; callers that need the value check
    // IsString first.
    if (it == request.end() || !it->is_string()) return String();
    return String(it->get<std::string>().c_str());
}

json Failure(const std::string& message, result r = E_SUCCESS) {
    json answer = {{"ok", false}, {"error", message}};
    // The result text is added only for a real failure: Failure("x") gives
    // {"ok":false,"error":"x"}.
    if (r != E_SUCCESS) answer["result"] = GetErrorMessage(r);
    return answer;
}

// The answer to an action: ok, or why it failed.
json Outcome(result r, const std::string& what) {
    if (r == E_SUCCESS) return json{{"ok", true}};
    std::string why;
    switch (r) {
        // Example: E_OBJ_NOT_FOUND with "tap 'OK'" gives "tap 'OK': no such control on the screen"
        // plus the result text.
        case E_OBJ_NOT_FOUND: why = what + ": no such control on the screen"; break;
        case E_INVALID_STATE: why = what + ": not possible on the screen as it is (disabled, hidden or none)"; break;
        case E_INVALID_ARG: why = what + ": invalid argument"; break;
        default: why = what + " failed"; break;
    }
    return Failure(why, r);
}

bool IsString(const json& request, const char* key) {
    auto it = request.find(key);
    return it != request.end() && it->is_string();
}

// Whether request is an act of the user (a touch, a key, text typed, the device turned, ...),
// which begins a road of the program, rather than a look at it or a test's step.
bool IsUserAct(const json& request) {
    // Commands not listed here, such as ping, screen, wait-idle, redraw, ui-state, advance-clock
    // and snapshot, are not user acts.
    static const char* const acts[] = {"tap",    "focus", "accessibility", "type",     "key",   "keypad",
                                       "rotate", "date",  "scroll",        "language", "bridge"};
    if (!IsString(request, "cmd")) return false;
    const std::string cmd = request["cmd"].get<std::string>();
    for (const char* act : acts)
        if (cmd == act) return true;
    return false;
}

}  // namespace

json UiDriver::Screen() {
    (void)kHookInstalled;
    json screen = UiInput::ScreenJson();
    Tizen::Ui::Scenes::SceneManager* pScenes = Tizen::Ui::Scenes::SceneManager::GetInstance();
    // UiInput's screen is extended with the current scene id and the scene history as UTF-8.
    screen["scene"] = pScenes->GetCurrentSceneId().ToUtf8();
    json history = json::array();
    for (const String& id : pScenes->GetSceneHistory()) history.push_back(id.ToUtf8());
    screen["history"] = history;
    return screen;
}

std::string UiDriver::DumpScreen(int indent) { return Screen().dump(indent); }

result UiDriver::Tap(const String& name) { return UiInput::Tap(name); }

result UiDriver::TapAction(int actionId) { return UiInput::TapActionId(actionId); }

result UiDriver::Focus(const String& name) { return UiInput::Focus(name); }

result UiDriver::TapAt(const String& name, int x, int y) { return UiInput::TapAt(name, Tizen::Graphics::Point(x, y)); }

result UiDriver::Accessibility(const String& name, const String& element) {
    return UiInput::AccessibilityAction(name, element);
}

result UiDriver::TapListItem(const String& name, int index, int elementId) {
    return UiInput::TapListItem(name, index, elementId);
}

result UiDriver::TapGroupedItem(const String& name, int groupIndex, int itemIndex, int elementId) {
    return UiInput::TapGroupedItem(name, groupIndex, itemIndex, elementId);
}

result UiDriver::TapFastScrollLetter(const String& name, const String& letter) {
    return UiInput::TapFastScrollLetter(name, letter);
}

result UiDriver::Type(const String& name, const String& text, bool replace) {
    return UiInput::TypeText(text, name, replace);
}

result UiDriver::Key(int keyCode, bool* pConsumed) {
    // Any other key code is refused before input is touched.
    if (keyCode != KEY_SELECT && keyCode != KEY_BACK) return E_INVALID_ARG;
    return UiInput::PressKey(keyCode, pConsumed);
}

result UiDriver::Keypad(const String& name, const std::string& action) {
    if (action == "action") return UiInput::KeypadAction(name);
    if (action == "hide") return UiInput::HideKeypad();
    if (action == "show") {
        // Showing the keypad needs an EditField: no control is E_OBJ_NOT_FOUND, another kind is
        // E_INVALID_ARG.
        Control* pControl = UiInput::FindControl(name);
        if (pControl == nullptr) return E_OBJ_NOT_FOUND;
        EditField* pField = dynamic_cast<EditField*>(pControl);
        if (pField == nullptr) return E_INVALID_ARG;
        return pField->ShowKeypad();
    }
    return E_INVALID_ARG;
}

result UiDriver::PickDate(const String& name, int year, int month, int day) {
    return UiInput::SetDate(name, year, month, day);
}

result UiDriver::CancelDate(const String& name) { return UiInput::CancelDate(name); }

result UiDriver::Scroll(const String& name, int position) { return UiInput::Scroll(name, position); }

result UiDriver::Rotate(OrientationStatus to) {
    Frame* pFrame = UiInput::GetFrame();
    if (pFrame == nullptr) return E_INVALID_STATE;
    // ORIENTATION_STATUS_NONE means toggle: from landscape to portrait, otherwise to landscape.
    if (to == ORIENTATION_STATUS_NONE)
        to = IsLandscape(pFrame->_GetDeviceOrientationStatus()) ? ORIENTATION_STATUS_PORTRAIT
                                                                : ORIENTATION_STATUS_LANDSCAPE;
    return UiInput::Rotate(to);
}

result UiDriver::SetLanguage(const std::string& language) {
    // The language must be 1 to 32 characters with no CR, LF, '=', '[' or ']'.
    if (language.empty() || language.size() > 32 || language.find_first_of("\r\n=[]") != std::string::npos)
        return E_INVALID_ARG;
    if (!Device::SetFact("language", language)) return E_SYSTEM;
    // CheckNow runs before returning, so the program has heard of the change when the caller gets
    // E_SUCCESS.
    DeviceWatch::CheckNow();  // the program hears of it before this returns
    return E_SUCCESS;
}

result UiDriver::SetUiState(int state) {
    // Only the foreground, partial background and background states are accepted, and only while a
    // UiApp instance exists.
    if (state != Tizen::App::APP_UI_STATE_FOREGROUND && state != Tizen::App::APP_UI_STATE_PARTIAL_BACKGROUND &&
        state != Tizen::App::APP_UI_STATE_BACKGROUND)
        return E_INVALID_ARG;
    if (Tizen::App::UiApp::GetInstance() == nullptr) return E_INVALID_STATE;
    SetAppUiState(static_cast<Tizen::App::AppUiState>(state));
    return E_SUCCESS;
}

result UiDriver::Redraw() {
    Form* pForm = UiInput::GetCurrentForm();
    if (pForm == nullptr) return E_INVALID_STATE;
    return pForm->Draw();
}

result UiDriver::BridgeCall(const std::string& bridgeName, const char* pJsonText, std::string* pError) {
    std::string error;
    result r = E_INVALID_STATE;
    // Without a handler the call fails with E_INVALID_STATE and the error text below; pError may
    // be null.
    if (Bridge())
        r = Bridge()(bridgeName, pJsonText, error);
    else
        error = "no web control takes bridge calls";
    if (pError != nullptr) *pError = error;
    return r;
}

void UiDriver::SetBridgeHandler(BridgeHandler handler) { Bridge() = std::move(handler); }

bool UiDriver::WaitIdle(int timeoutMs) { return EventLoop::Main().RunUntilIdle(timeoutMs); }

result UiDriver::Snapshot(const std::string& path) {
    Dimension size = Frame::_GetScreenSize();
    // The current frame's size wins over the screen size.
    if (Frame* pFrame = UiInput::GetFrame()) size = pFrame->GetSize();
    std::vector<unsigned char> png;
    if (!ScreenRenderer::RenderPng(Screen(), size.width, size.height, png)) return E_SYSTEM;
    // A viewer of the file never sees half a picture.
    return AtomicFile::Write(path, std::string(png.begin(), png.end()), 0644);
}

namespace {

// A "tap" request: a control by name, an item of a list, a letter of a list's fast-scroll index,
// an action id, or a point.
json Tapped(const json& request) {
    // Forms are tried in order: "at" first, then a name with "index" (a letter), a name with
    // "item" (and "group"), a name alone, and last "action". Example:
    // {"name":"L","item":3,"group":1} calls TapGroupedItem(L, 1, 3, -1).
    auto at = request.find("at");
    if (at != request.end()) {
        if (!at->is_array() || at->size() != 2 || !(*at)[0].is_number_integer() || !(*at)[1].is_number_integer())
            return Failure("tap: \"at\" is [x, y]");
        const std::string name = IsString(request, "name") ? request["name"].get<std::string>() : std::string();
        const int x = (*at)[0].get<int>(), y = (*at)[1].get<int>();
        return Outcome(
            UiDriver::TapAt(Text(request, "name"), x, y),
            "tap at " + std::to_string(x) + "," + std::to_string(y) + (name.empty() ? "" : " of '" + name + "'"));
    }
    if (IsString(request, "name")) {
        const std::string name = request["name"].get<std::string>();
        if (request.contains("index")) {
            if (!IsString(request, "index")) return Failure("tap: \"index\" is a letter of the list's index");
            return Outcome(UiDriver::TapFastScrollLetter(Text(request, "name"), Text(request, "index")),
                           "tap letter '" + request["index"].get<std::string>() + "' of the index of '" + name + "'");
        }
        auto item = request.find("item");
        if (item == request.end()) return Outcome(UiDriver::Tap(Text(request, "name")), "tap '" + name + "'");
        auto element = request.find("element");
        if (!item->is_number_integer() || (element != request.end() && !element->is_number_integer()))
            return Failure("tap: \"item\" and \"element\" are numbers");
        // -1 stands for no element when "element" is absent.
        const int elementId = element != request.end() ? element->get<int>() : -1;
        auto group = request.find("group");
        if (group != request.end()) {
            if (!group->is_number_integer()) return Failure("tap: \"group\" is a number");
            return Outcome(
                UiDriver::TapGroupedItem(Text(request, "name"), group->get<int>(), item->get<int>(), elementId),
                "tap item " + std::to_string(item->get<int>()) + " of group " + std::to_string(group->get<int>()) +
                    " of '" + name + "'");
        }
        return Outcome(UiDriver::TapListItem(Text(request, "name"), item->get<int>(), elementId),
                       "tap item " + std::to_string(item->get<int>()) + " of '" + name + "'");
    }
    auto action = request.find("action");
    // A non-integer "action" falls through to the failure below.
    if (action != request.end() && action->is_number_integer())
        return Outcome(UiDriver::TapAction(action->get<int>()), "tap action " + std::to_string(action->get<int>()));
    return Failure("tap needs \"name\" or \"action\"");
}

}  // namespace

json UiDriver::Execute(const json& request) {
    // Each command checks its own fields; anything unmatched falls to the unknown-command failure
    // at the end.
    if (!request.is_object()) return Failure("a request is a JSON object");
    if (!IsString(request, "cmd")) return Failure("the request has no \"cmd\"");
    const std::string cmd = request["cmd"].get<std::string>();
    if (cmd == "ping") {
        return json{{"ok", true}, {"appId", Device::CurrentAppId()}, {"pid", static_cast<int>(::getpid())}};
    }
    if (cmd == "screen") return json{{"ok", true}, {"screen", Screen()}};
    if (cmd == "tap") return Tapped(request);
    if (cmd == "focus") {
        if (!IsString(request, "name")) return Failure("focus needs \"name\"");
        return Outcome(Focus(Text(request, "name")), "focus '" + request["name"].get<std::string>() + "'");
    }
    if (cmd == "accessibility") {
        if (!IsString(request, "element")) return Failure("accessibility needs \"element\"");
        return Outcome(Accessibility(Text(request, "name"), Text(request, "element")),
                       "accessibility action on '" + request["element"].get<std::string>() + "'");
    }
    if (cmd == "type") {
        if (!IsString(request, "text")) return Failure("type needs \"text\"");
        // A "replace" that is present but not a boolean throws; ExecuteLine turns that into a
        // bad-request answer.
        const bool replace = request.value("replace", false);
        const std::string name = IsString(request, "name") ? request["name"].get<std::string>() : std::string();
        return Outcome(Type(Text(request, "name"), Text(request, "text"), replace), "type into '" + name + "'");
    }
    if (cmd == "key") {
        auto code = request.find("code");
        if (code == request.end() || !code->is_number_integer()) return Failure("key needs \"code\" (52 or 157)");
        bool consumed = false;
        const result r = Key(code->get<int>(), &consumed);
        // An unsupported code gets its own message here before Outcome; "consumed" is added only
        // on success.
        if (r == E_INVALID_ARG) return Failure("key: only 52 (select) and 157 (back)", r);
        json answer = Outcome(r, "key " + std::to_string(code->get<int>()));
        if (r == E_SUCCESS) answer["consumed"] = consumed;
        return answer;
    }
    if (cmd == "keypad") {
        if (!IsString(request, "action")) return Failure("keypad needs \"action\" (action, show or hide)");
        const std::string action = request["action"].get<std::string>();
        if (action != "action" && action != "show" && action != "hide")
            return Failure("keypad: unknown action '" + action + "' (action, show or hide)");
        return Outcome(Keypad(Text(request, "name"), action), "keypad " + action);
    }
    if (cmd == "rotate") {
        // Without "to" the orientation toggles (see Rotate).
        int to = ORIENTATION_STATUS_NONE;
        auto it = request.find("to");
        if (it != request.end()) {
            if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 4)
                return Failure("rotate: \"to\" is 1 to 4");
            to = it->get<int>();
        }
        json answer = Outcome(Rotate(static_cast<OrientationStatus>(to)), "rotate");
        // The current orientation is reported whenever a frame exists, even if rotating failed.
        if (Frame* pFrame = UiInput::GetFrame())
            answer["orientation"] = static_cast<int>(pFrame->GetOrientationStatus());
        return answer;
    }
    if (cmd == "date") {
        if (!IsString(request, "name")) return Failure("date needs \"name\"");
        const std::string name = request["name"].get<std::string>();
        // A cancel is checked before the date fields, so it needs no year, month or day.
        if (request.value("cancel", false))
            return Outcome(CancelDate(Text(request, "name")), "cancel the date of '" + name + "'");
        for (const char* key : {"year", "month", "day"})
            if (!request.contains(key) || !request[key].is_number_integer())
                return Failure("date needs \"year\", \"month\" and \"day\" (or \"cancel\":true)");
        return Outcome(PickDate(Text(request, "name"), request["year"].get<int>(), request["month"].get<int>(),
                                request["day"].get<int>()),
                       "pick a date in '" + name + "'");
    }
    if (cmd == "scroll") {
        if (!IsString(request, "name")) return Failure("scroll needs \"name\"");
        auto it = request.find("position");
        if (it == request.end() || !it->is_number_integer()) return Failure("scroll needs \"position\"");
        return Outcome(Scroll(Text(request, "name"), it->get<int>()),
                       "scroll '" + request["name"].get<std::string>() + "'");
    }
    if (cmd == "language") {
        if (!IsString(request, "language")) return Failure("language needs \"language\"");
        return Outcome(SetLanguage(request["language"].get<std::string>()), "language");
    }
    if (cmd == "bridge") {
        auto it = request.find("json");
        if (it == request.end() || !(it->is_string() || it->is_null()))
            return Failure("bridge needs \"json\" (the argument as JSON text, or null)");
        const std::string bridge = IsString(request, "bridge") ? request["bridge"].get<std::string>() : "MyJsBridge";
        // A null "json" passes a null pointer, not empty text, so the handler can tell null from
        // "".
        const std::string text = it->is_string() ? it->get<std::string>() : std::string();
        std::string error;
        const result r = BridgeCall(bridge, it->is_string() ? text.c_str() : nullptr, &error);
        if (r == E_SUCCESS) return json{{"ok", true}};
        return Failure(error.empty() ? "bridge call failed" : error, r);
    }
    if (cmd == "wait-idle") {
        int timeout = 5000;
        auto it = request.find("timeoutMs");
        if (it != request.end()) {
            // Default 5000 ms; values outside 0 to 600000 are refused.
            if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 600000)
                return Failure("wait-idle: \"timeoutMs\" is 0 to 600000");
            timeout = it->get<int>();
        }
        return json{{"ok", true}, {"idle", WaitIdle(timeout)}};
    }
    if (cmd == "ui-state") {
        auto it = request.find("state");
        if (it == request.end() || !it->is_number_integer()) return Failure("ui-state needs \"state\" (1, 2 or 4)");
        const result r = SetUiState(it->get<int>());
        if (r == E_INVALID_ARG)
            return Failure("ui-state: the state is 1 (foreground), 2 (partly hidden) or 4 (background)", r);
        return Outcome(r, "ui-state");
    }
    if (cmd == "redraw") return Outcome(Redraw(), "redraw");
    if (cmd == "advance-clock") {
        auto it = request.find("ms");
        // The amount is read as long long and must be 0 to 86400000 ms.
        if (it == request.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() > 86400000)
            return Failure("advance-clock needs \"ms\" (0 to 86400000)");
        // Refused unless the event loop runs on the manual clock.
        if (!EventLoop::IsManualClock()) return Failure("advance-clock: the program does not run on the manual clock");
        EventLoop::AdvanceClock(it->get<long long>());
        return json{{"ok", true}};
    }
    if (cmd == "snapshot") {
        if (!IsString(request, "path")) return Failure("snapshot needs \"path\"");
        const std::string path = request["path"].get<std::string>();
        // Only absolute paths are accepted.
        if (path.empty() || path[0] != '/') return Failure("snapshot: the path must be absolute");
        const result r = Snapshot(path);
        if (r != E_SUCCESS) return Failure("snapshot: cannot write " + path, r);
        Dimension size = Frame::_GetScreenSize();
        // The size is worked out as in Snapshot, so it matches the picture written.
        if (Frame* pFrame = UiInput::GetFrame()) size = pFrame->GetSize();
        return json{{"ok", true}, {"path", path}, {"width", size.width}, {"height", size.height}};
    }
    return Failure("unknown command '" + cmd + "'");
}

std::string UiDriver::ExecuteLine(const std::string& line) {
    // Parsing without exceptions yields a discarded value for malformed text, answered below.
    json request = json::parse(line, nullptr, false);
    if (request.is_discarded()) return Failure("malformed JSON request").dump();
    json answer;
    try {
        // Each act of the user begins a road of the program: its lock waits draw on a bound of
        // their own (Sim/LockWait.h).
        if (IsUserAct(request)) LockWait::BeginRoad();
        answer = Execute(request);
    } catch (const std::exception& e) {  // e.g. a value of an unexpected type
        answer = Failure(std::string("bad request: ") + e.what());
    }
    // Texts from the program may hold invalid UTF-8: replace it rather than fail.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string UiDriver::SocketPath(const std::string& appId) { return Device::Root() + "/run/" + appId + ".uidriver"; }

bool UiDriver::StartServer() {
    const std::string root = Device::Root();
    const std::string appId = Device::CurrentAppId();
    // An app id that is empty, holds '/' or is "." or ".." is refused, so the socket always lands
    // directly in root/run.
    if (root.empty() || appId.empty() || appId.find('/') != std::string::npos || appId == "." || appId == "..")
        return false;
    ::mkdir((root + "/run").c_str(), 0700);
    return UiDriverServer::Instance().Start(SocketPath(appId), appId);
}

bool UiDriver::Request(const std::string& appId, const json& request, json& answer, std::string& error, int timeoutMs) {
    const std::string path = SocketPath(appId);
    std::string line;
    // The driver must be appId's installed program (its greeting's writer): nothing of the
    // request goes to another process at the name.
    switch (UnixSocket::Exchange(path, request.dump(), timeoutMs, line, appId)) {
        case UnixSocket::EXCHANGE_OK: break;
        case UnixSocket::EXCHANGE_NO_PEER: error = appId + " serves no UI driver on " + path; return false;
        case UnixSocket::EXCHANGE_NOT_PROGRAM:
            error = "the process at " + path + " is not " + appId + "'s installed program";
            return false;
        // Any other outcome is reported as no answer within the timeout.
        default: error = "no answer from " + appId + " within " + std::to_string(timeoutMs) + " ms"; return false;
    }
    answer = json::parse(line, nullptr, false);
    // An answer must be a JSON object; anything else is a failure with the error set.
    if (answer.is_discarded() || !answer.is_object()) {
        error = "malformed answer from " + appId;
        return false;
    }
    return true;
}

void UiDriver::StopServer() { UiDriverServer::Instance().Stop(); }

bool UiDriver::IsServing() { return UiDriverServer::Instance().IsRunning(); }

}  // namespace Sim
