#pragma once
// The UI driver: acts on the running program's screen as a user would and shows
// what is on it. In-process tests call it directly; a running program serves the
// same commands on a Unix socket (UiDriverServer) for the device tool.
//
// Every call runs on the main loop's thread. Actions run the program's callbacks
// inside the call; work they queue (user events, redraws) runs when the loop turns
// (WaitIdle).
//
// Socket protocol (Execute): one JSON object per request, one JSON object per answer. The
// program writes one line first, as it accepts the connection: {"driver":"APPID"}, by which it
// proves who it is (its writer, the kernel's word, must be APPID's installed program before a
// client writes a byte). It takes requests only from the device's UI driver clients (the
// device tool); another process is answered {"ok":false,"error":"..."} and the connection closed.
//   {"cmd":"screen"}                               -> {"ok":true,"screen":{...}}
//   {"cmd":"tap","name":"N"} | {"cmd":"tap","action":ID}
//   {"cmd":"tap","name":"LIST","item":I[,"element":E]}
//   {"cmd":"tap","name":"LIST","group":G,"item":I}  (grouped list or table; item -1: the group header)
//   {"cmd":"tap","name":"LIST","index":"L"}         (the letter L of the list's fast-scroll index, at
//                                                   its point on the strip along the list's right edge)
//   {"cmd":"tap"[,"name":"N"],"at":[X,Y]}           (a point of the control / of the window: the
//                                                   top-most control there; a list's row there
//                                                   is selected)
//   {"cmd":"accessibility"[,"name":"N"],"element":"E"}
//   {"cmd":"focus","name":"N"}                     (as key navigation would; then keys go there)
//   {"cmd":"type","name":"N","text":"T"[,"replace":true]}
//   {"cmd":"key","code":52|157}                    -> {"ok":true,"consumed":bool}
//   {"cmd":"keypad","name":"N","action":"action"|"show"|"hide"}
//   {"cmd":"rotate"[,"to":1..4]}                   -> {"ok":true,"orientation":N}
//   {"cmd":"date","name":"N","year":Y,"month":M,"day":D} | {"cmd":"date","name":"N","cancel":true}
//   {"cmd":"scroll","name":"N","position":P}       (a scroll panel, list or table)
//   {"cmd":"language","language":"eng_GB"}
//   {"cmd":"bridge","json":"<JSON text>"|null[,"bridge":"MyJsBridge"]}
//   {"cmd":"wait-idle"[,"timeoutMs":N]}            -> {"ok":true,"idle":bool}
//   {"cmd":"snapshot","path":"/abs/file.png"}      -> {"ok":true,"path":...,"width":W,"height":H}
//   {"cmd":"ui-state","state":1|2|4}
//   {"cmd":"redraw"}
//   {"cmd":"advance-clock","ms":N}                 (programs on the manual loop clock only)
//   {"cmd":"ping"}                                 -> {"ok":true,"appId":...,"pid":N}
// A failure answers {"ok":false,"error":"<what went wrong>"[,"result":"E_..."]}; the
// program keeps running.
#include <Tizen/Base/String.h>
#include <Tizen/Ui/UiTypes.h>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace Sim {

class UiDriver {
public:
    // The screen as JSON: "scene" (current scene id), "history" (scene ids, oldest
    // first), "frame", "form", "popups", "inputWindow", "focused", "keypadOpen".
    static nlohmann::json Screen();
    static std::string DumpScreen(int indent = 2);

    // Taps the control of the input window with that name (E_OBJ_NOT_FOUND when none,
    // E_INVALID_STATE when disabled or hidden).
    static result Tap(const Tizen::Base::String& name);
    // Touches the named control at a point relative to its top-left, or, with an empty
    // name, the point of the input window as a finger would: the top-most control under it
    // gets the touch (E_INVALID_ARG outside the control or window).
    static result TapAt(const Tizen::Base::String& name, int x, int y);
    // The screen reader's action on an element of the named control's accessibility
    // container (empty name: the input window's).
    static result Accessibility(const Tizen::Base::String& name, const Tizen::Base::String& element);
    // Fires the header item, footer item or button with that action id.
    static result TapAction(int actionId);
    // Moves the focus to the named control, as key navigation would.
    static result Focus(const Tizen::Base::String& name);
    // Touches item index (element elementId, -1 for none) of the named list view.
    static result TapListItem(const Tizen::Base::String& name, int index, int elementId = -1);
    // Touches item itemIndex of group groupIndex (-1: the group's header) of the named
    // GroupedListView or GroupedTableView.
    static result TapGroupedItem(const Tizen::Base::String& name, int groupIndex, int itemIndex, int elementId = -1);
    // Touches the letter of the fast-scroll index the named list view or grouped list view
    // shows along its right edge, at the letter's point there (E_OBJ_NOT_FOUND when the list
    // shows no such letter).
    static result TapFastScrollLetter(const Tizen::Base::String& name, const Tizen::Base::String& letter);
    // Types into the named field (empty name: the focused one).
    static result Type(const Tizen::Base::String& name, const Tizen::Base::String& text, bool replace = false);
    // Hardware key 52 (select) or 157 (back); pConsumed tells whether a listener took it.
    static result Key(int keyCode, bool* pConsumed = nullptr);
    // "action": the keypad's action key; "show": opens the field's keypad; "hide":
    // the user closes the keypad. E_INVALID_ARG for another action.
    static result Keypad(const Tizen::Base::String& name, const std::string& action);
    // The user picks a date in the named EditDate (OnDateChanged), or cancels its picker.
    static result PickDate(const Tizen::Base::String& name, int year, int month, int day);
    static result CancelDate(const Tizen::Base::String& name);
    // The user drags the named ScrollPanel (its listeners hear it), list or table to position.
    static result Scroll(const Tizen::Base::String& name, int position);
    // Turns the device: to the given status, or (NONE) between portrait and landscape. The
    // screen turns with it when its current form does (Frame::_Rotate).
    static result Rotate(Tizen::Ui::OrientationStatus to = Tizen::Ui::ORIENTATION_STATUS_NONE);
    // Sets the device's display language (e.g. "kor_KR") and delivers the setting
    // event to the program's listeners before returning.
    static result SetLanguage(const std::string& language);
    // Delivers a JavaScript-bridge call from the page of the current Web control to
    // its bridge bridgeName: pJsonText is the argument as JSON text, or null for a null
    // argument. The web area installs the handler that does it (E_INVALID_STATE
    // without one); pError receives a description of a failure.
    static result BridgeCall(const std::string& bridgeName, const char* pJsonText, std::string* pError = nullptr);
    using BridgeHandler =
        std::function<result(const std::string& bridgeName, const char* pJsonText, std::string& error)>;
    static void SetBridgeHandler(BridgeHandler handler);
    // Runs the main loop until nothing is queued or due (false on the time limit).
    static bool WaitIdle(int timeoutMs = 5000);
    // The app goes to the foreground (1), partly hidden (2) or background (4):
    // GetAppUiState reports it, and OnForeground (1) or OnBackground (4) runs.
    // E_INVALID_ARG for another value, E_INVALID_STATE when no UI app runs.
    static result SetUiState(int state);
    // Draws the current form now, as the platform does when the screen is shown again
    // (its OnDraw runs). E_INVALID_STATE without a current form.
    static result Redraw();
    // Renders the current screen to a PNG file (see ScreenRenderer).
    static result Snapshot(const std::string& path);

    // Runs one protocol request and returns its answer (never throws).
    static nlohmann::json Execute(const nlohmann::json& request);
    // Parses one request line and answers it (malformed JSON answers an error).
    static std::string ExecuteLine(const std::string& line);

    // The socket of a running app's driver: <device root>/run/<appId>.uidriver.
    static std::string SocketPath(const std::string& appId);
    // Serves the driver on SocketPath(current app id) from the main loop. False when
    // there is no device root or app id, or the socket cannot be made. The driver takes
    // commands only from the device's UI driver clients (Sim::Device::UiDriverClients: the
    // device tool), each request written by the process that connected; a process that takes
    // the socket's name loses it again (platform/README.md, "Trust model").
    static bool StartServer();
    static void StopServer();
    static bool IsServing();

    // The other side: sends one request to the driver of appId running on the current
    // device and reads its answer (waiting at most timeoutMs). False, with a message in
    // error, when the program serves no driver, when the process at the driver's socket is not
    // appId's installed program (nothing is sent to it: UnixSocket::Exchange) or when it gives
    // no well-formed answer in time.
    static bool Request(const std::string& appId, const nlohmann::json& request, nlohmann::json& answer,
                        std::string& error, int timeoutMs = 60000);
};

}  // namespace Sim
