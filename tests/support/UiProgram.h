#pragma once
// Drives a running UI program through its UI driver socket (run/<app id>.uidriver), as the
// device tool does: taps, typing, keys, keypad, rotation, language, screen dumps and
// snapshots. The protocol is Sim/UiDriver.h's. Every action waits for the answer, so the
// program has run the action's callbacks when it returns; WaitFor polls the screen until a
// condition holds (e.g. a server's reply has moved the program on).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace VarnekTest {

class UiProgram {
public:
    explicit UiProgram(std::string appId);

    // One request; the program's answer, or {"ok": false, "error": ...} when it gave none.
    nlohmann::json Request(const nlohmann::json& request) const;

    ::testing::AssertionResult Tap(const std::string& name) const;
    ::testing::AssertionResult TapAction(int actionId) const;
    // A point of the named control, or of the window itself for an empty name.
    ::testing::AssertionResult TapAt(const std::string& name, int x, int y) const;
    // Moves the focus to the named control (keys then start there).
    ::testing::AssertionResult Focus(const std::string& name) const;
    ::testing::AssertionResult Type(const std::string& name, const std::string& text, bool replace = false) const;
    ::testing::AssertionResult Key(int code, bool* pConsumed = nullptr) const;
    // Back as a user leaving the screen presses it: a keypad open on the form first closes
    // (one back), then the form's back (BackAsAUser.h). pConsumed: whether the form's back was.
    ::testing::AssertionResult Back(bool* pConsumed = nullptr) const;
    ::testing::AssertionResult Keypad(const std::string& name, const std::string& action) const;
    ::testing::AssertionResult Rotate(int to) const;
    // The device's display language (e.g. "kor_KR"); the program hears the setting event.
    ::testing::AssertionResult Language(const std::string& language) const;
    ::testing::AssertionResult Accessibility(const std::string& name, const std::string& element) const;
    ::testing::AssertionResult Redraw() const;
    // A program on the manual loop clock: the clock moves on by ms (its timers that fall
    // due fire).
    ::testing::AssertionResult AdvanceClock(int ms) const;
    ::testing::AssertionResult Snapshot(const std::string& path) const;
    bool WaitIdle() const;

    // The screen once the program is idle; null when the program does not answer.
    nlohmann::json Screen() const;
    std::string Scene() const;
    // Polls the screen until pred holds (true) or timeoutMs passed (false); the last screen
    // seen goes to pLast.
    bool WaitFor(const std::function<bool(const nlohmann::json&)>& pred, int timeoutMs = 20000,
                 nlohmann::json* pLast = nullptr) const;
    bool WaitScene(const std::string& scene, int timeoutMs = 20000) const;
    // Whether the program serves its driver now; waits for that / for its end.
    bool IsRunning() const;
    bool WaitRunning(int timeoutMs = 20000) const;
    bool WaitEnded(int timeoutMs = 20000) const;
    // The program's process id (0 when it does not answer).
    int Pid() const;

    const std::string& AppId() const { return __appId; }

private:
    ::testing::AssertionResult Act(const nlohmann::json& request) const;

    std::string __appId;
};

}  // namespace VarnekTest
