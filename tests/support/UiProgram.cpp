/*
 * Sends UI driver requests for one app id and turns the answers into gtest assertion results and
 * polling helpers. Request is the only path to the driver; when the driver call fails it returns
 * an answer shaped like a refusal ({"ok": false, "error": ...}), so the other methods only read
 * JSON fields. Act maps "ok" to success or to a failure that names the request, and most action
 * methods just build the request object for it. Screen asks for idle before it fetches the screen,
 * and WaitFor, WaitRunning and WaitEnded poll every kPollMs against a steady-clock deadline.
 */
#include "UiProgram.h"

#include "BackAsAUser.h"

#include <Sim/UiDriver.h>

#include <unistd.h>

#include <chrono>

namespace VarnekTest {

namespace {

// Sleep between polls; with a 1000 ms timeout that is about 50 polls at most, fewer because each
// request also takes time.
const int kPollMs = 20;

// Steady clock, so a change of the system time cannot move a deadline.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

UiProgram::UiProgram(std::string appId) : __appId(std::move(appId)) {}

nlohmann::json UiProgram::Request(const nlohmann::json& request) const {
    nlohmann::json answer;
    std::string error;
    // A failed driver call and a refusal by the program look the same to callers, who check "ok"
    // alone.
    if (!Sim::UiDriver::Request(__appId, request, answer, error)) return {{"ok", false}, {"error", error}};
    return answer;
}

::testing::AssertionResult UiProgram::Act(const nlohmann::json& request) const {
    const nlohmann::json answer = Request(request);
    // An answer without "ok" counts as a failure.
    if (answer.value("ok", false)) return ::testing::AssertionSuccess();
    // The message names the request, e.g. {"cmd":"tap","name":"Ok"}: failed when the answer
    // carried no error text.
    return ::testing::AssertionFailure() << request.dump() << ": " << answer.value("error", std::string("failed"));
}

::testing::AssertionResult UiProgram::Tap(const std::string& name) const {
    return Act({{"cmd", "tap"}, {"name", name}});
}

::testing::AssertionResult UiProgram::TapAction(int actionId) const {
    return Act({{"cmd", "tap"}, {"action", actionId}});
}

::testing::AssertionResult UiProgram::TapAt(const std::string& name, int x, int y) const {
    nlohmann::json request = {{"cmd", "tap"}, {"at", {x, y}}};
    // With an empty name "name" is left out, so the point is taken on the window.
    if (!name.empty()) request["name"] = name;
    return Act(request);
}

::testing::AssertionResult UiProgram::Focus(const std::string& name) const {
    return Act({{"cmd", "focus"}, {"name", name}});
}

::testing::AssertionResult UiProgram::Type(const std::string& name, const std::string& text, bool replace) const {
    return Act({{"cmd", "type"}, {"name", name}, {"text", text}, {"replace", replace}});
}

::testing::AssertionResult UiProgram::Key(int code, bool* pConsumed) const {
    const nlohmann::json request = {{"cmd", "key"}, {"code", code}};
    // Not through Act, because the same answer also carries "consumed".
    const nlohmann::json answer = Request(request);
    if (!answer.value("ok", false))
        return ::testing::AssertionFailure() << request.dump() << ": " << answer.value("error", std::string("failed"));
    // pConsumed is written only on success and stays untouched on failure; a missing "consumed"
    // reads as false.
    if (pConsumed != nullptr) *pConsumed = answer.value("consumed", false);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UiProgram::Back(bool* pConsumed) const {
    // BackAsAUser gets only a way to send requests, and each of them goes through Request, so its
    // failures have the same shape.
    return BackAsAUser([this](const nlohmann::json& request) { return Request(request); }, pConsumed);
}

::testing::AssertionResult UiProgram::Keypad(const std::string& name, const std::string& action) const {
    return Act({{"cmd", "keypad"}, {"name", name}, {"action", action}});
}

::testing::AssertionResult UiProgram::Rotate(int to) const { return Act({{"cmd", "rotate"}, {"to", to}}); }

::testing::AssertionResult UiProgram::Language(const std::string& language) const {
    return Act({{"cmd", "language"}, {"language", language}});
}

::testing::AssertionResult UiProgram::Accessibility(const std::string& name, const std::string& element) const {
    nlohmann::json request = {{"cmd", "accessibility"}, {"element", element}};
    // An empty name leaves "name" out of the request.
    if (!name.empty()) request["name"] = name;
    return Act(request);
}

::testing::AssertionResult UiProgram::Redraw() const { return Act({{"cmd", "redraw"}}); }

::testing::AssertionResult UiProgram::AdvanceClock(int ms) const { return Act({{"cmd", "advance-clock"}, {"ms", ms}}); }

::testing::AssertionResult UiProgram::Snapshot(const std::string& path) const {
    return Act({{"cmd", "snapshot"}, {"path", path}});
}

// A failed request reads as not idle.
bool UiProgram::WaitIdle() const { return Request({{"cmd", "wait-idle"}}).value("idle", false); }

nlohmann::json UiProgram::Screen() const {
    // The result is ignored: the screen is fetched even when the program did not report idle.
    WaitIdle();
    const nlohmann::json answer = Request({{"cmd", "screen"}});
    return answer.value("ok", false) ? answer["screen"] : nlohmann::json();
}

std::string UiProgram::Scene() const {
    const nlohmann::json screen = Screen();
    // A null or non-object screen gives "", so WaitScene with a non-empty name cannot match a
    // silent program.
    return screen.is_object() ? screen.value("scene", std::string()) : std::string();
}

bool UiProgram::WaitFor(const std::function<bool(const nlohmann::json&)>& pred, int timeoutMs,
                        nlohmann::json* pLast) const {
    // The deadline is checked only after a poll, so a timeoutMs of 0 still looks at the screen
    // once.
    const long long deadline = NowMs() + timeoutMs;
    for (;;) {
        const nlohmann::json screen = Screen();
        // Every screen goes to pLast, null ones included, so after a time-out it holds the last
        // one, possibly null.
        if (pLast != nullptr) *pLast = screen;
        // pred is called only with an object.
        if (screen.is_object() && pred(screen)) return true;
        if (NowMs() >= deadline) return false;
        ::usleep(kPollMs * 1000);
    }
}

bool UiProgram::WaitScene(const std::string& scene, int timeoutMs) const {
    // A screen without "scene" compares as "".
    return WaitFor([&scene](const nlohmann::json& s) { return s.value("scene", std::string()) == scene; }, timeoutMs);
}

// Any answer with "ok" true counts as running.
bool UiProgram::IsRunning() const { return Request({{"cmd", "ping"}}).value("ok", false); }

bool UiProgram::WaitRunning(int timeoutMs) const {
    const long long deadline = NowMs() + timeoutMs;
    // A program already serving returns true at once, without sleeping.
    while (!IsRunning()) {
        if (NowMs() >= deadline) return false;
        ::usleep(kPollMs * 1000);
    }
    return true;
}

bool UiProgram::WaitEnded(int timeoutMs) const {
    const long long deadline = NowMs() + timeoutMs;
    // Ends when ping fails, which also happens when the socket cannot be reached at all.
    while (IsRunning()) {
        if (NowMs() >= deadline) return false;
        ::usleep(kPollMs * 1000);
    }
    return true;
}

// 0 when the ping fails or its answer has no "pid".
int UiProgram::Pid() const { return Request({{"cmd", "ping"}}).value("pid", 0); }

}  // namespace VarnekTest
