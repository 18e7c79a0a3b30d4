#pragma once
// The UI program in this process, on a fresh device with the package's resources
// and the local account servers behind its staging hosts: VarnekApp's start-up
// (singletons, layout constants for the device's screen width, form manager,
// listeners), the frame and the scene table with the real form factory. Tests
// open a scene and drive it through the UI driver's in-process API; every user
// event posted to the form manager is recorded as it is sent.
#include "AccountServersTest.h"

#include <Sim/UiDriver.h>
#include <Tizen/Base/String.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VarnekApp.h"

namespace UiCommonTest {

// A user event the form manager was sent: its id and its String items.
struct PostedEvent {
    int requestId;
    bool hasList;
    std::vector<std::string> items;
};

class ScreenFixture : public VarnekTest::AccountServersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program on a screen of that width, with the SIM's country code mcc
    // ("234": United Kingdom; "450": Korea) and the display language. Call first.
    void StartProgram(int width, const std::string& mcc = "234", const std::string& language = "eng_GB");
    // Goes forward to scene with String arguments; the scene manager's result.
    result Open(const std::wstring& scene, const std::vector<std::wstring>& args = {});
    // Runs the loop until nothing is queued, then the screen.
    nlohmann::json Screen();
    // Runs the loop (network included) until cond holds; false after timeoutMs.
    bool RunUntil(const std::function<bool()>& cond, int timeoutMs = 10000);
    std::string CurrentScene() const;
    // The ids of the events posted so far, and forgetting them.
    std::vector<int> PostedIds() const;
    void ClearPosted() { posted.clear(); }
    // The display language changes while the program is in the foreground, and the
    // current form is drawn (as when its screen shows again).
    void ChangeLanguage(const std::string& language);
    // Turns the device to status (1 portrait, 2 landscape).
    void Turn(int status);
    // The servers' sign-up field list, as the running program fetched it before a screen that
    // asks those fields opens: a reply of its own (Call after StartProgram).
    void WriteSignUpFields();

    int width = 720;
    std::vector<PostedEvent> posted;
    std::unique_ptr<VarnekApp> app;
};

// A node of a dump by its control name (form and popups), or null.
const nlohmann::json* Find(const nlohmann::json& screen, const std::string& name);
// Depth-first list of every node of a type.
std::vector<const nlohmann::json*> FindAll(const nlohmann::json& node, const std::string& type);
// The node's rectangle [x, y, w, h] as a vector.
std::vector<int> Bounds(const nlohmann::json* pNode);
std::string Utf8(const Tizen::Base::String& text);
// The text of a string id in a language ("eng_GB", "kor_KR"), read from res/strings.
std::string Text(const std::string& id, const std::string& language = "eng_GB");

}  // namespace UiCommonTest
