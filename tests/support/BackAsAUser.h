#pragma once
// The device's back key pressed as a user who means to leave the screen (or answer its caller)
// presses it. With a keypad open on the form the first back only closes the keypad, as on a
// phone; the user sees it close and presses back again, which is the form's back. Decided from
// the screen the program's UI driver reports (the keypad open on the form that takes input),
// never by timing. Tests of what back itself does press the key one press at a time instead.
#include <Sim/UiDriver.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace VarnekTest {

// request sends one UI driver request to the program and gives its answer. pConsumed: whether
// the form's back was consumed.
inline ::testing::AssertionResult BackAsAUser(const std::function<nlohmann::json(const nlohmann::json&)>& request,
                                              bool* pConsumed = nullptr) {
    const auto screen = [&request]() {
        request({{"cmd", "wait-idle"}});
        const nlohmann::json answer = request({{"cmd", "screen"}});
        return answer.value("ok", false) ? answer["screen"] : nlohmann::json();
    };
    const auto back = [&request](bool* pKeyConsumed) -> ::testing::AssertionResult {
        const nlohmann::json answer = request({{"cmd", "key"}, {"code", 157}});
        if (!answer.value("ok", false))
            return ::testing::AssertionFailure() << "back: " << answer.value("error", std::string("failed"));
        if (pKeyConsumed != nullptr) *pKeyConsumed = answer.value("consumed", false);
        return ::testing::AssertionSuccess();
    };
    const nlohmann::json before = screen();
    if (before.is_object() && before.value("keypadOpen", false) && before.value("inputWindow", "") == "Form") {
        const ::testing::AssertionResult closed = back(nullptr);
        if (!closed) return closed;
        const nlohmann::json after = screen();
        if (!after.is_object() || after.value("keypadOpen", true) ||
            after.value("scene", std::string()) != before.value("scene", std::string()))
            return ::testing::AssertionFailure()
                   << "back with the keypad open on " << before.value("scene", std::string())
                   << " did not only close the keypad; then: "
                   << (after.is_object() ? after.value("scene", std::string()) : std::string("no screen"));
    }
    return back(pConsumed);
}

// The same on the running program appId, straight through its UI driver socket.
inline ::testing::AssertionResult BackAsAUser(const std::string& appId, bool* pConsumed = nullptr) {
    return BackAsAUser(
        [&appId](const nlohmann::json& request) {
            nlohmann::json answer;
            std::string error;
            if (!Sim::UiDriver::Request(appId, request, answer, error, 20000))
                return nlohmann::json{{"ok", false}, {"error", error}};
            return answer;
        },
        pConsumed);
}

}  // namespace VarnekTest
