#pragma once
// A fresh device on which this test process is installed as the caller app
// "varnek.test.Caller" and varnek-testapp as the providers (package "vtest"):
//   varnek.test.Provider, varnek.test.Other  service apps (main, view)
//   varnek.test.UiProvider                    a UI app (main)
//   q7rm21vx9k.VarnekService                  installed with another executable
//   varnek.test.NoHooks                       varnek-testapp-nohooks: the test app as a build
//                                             without test hooks makes it (main, view)
// Providers started during a case are killed (by their logged pids) when it ends.
#include "TestDevice.h"

#include <Tizen/App.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace AppTest {

constexpr const char* kCaller = "varnek.test.Caller";
constexpr const char* kProvider = "varnek.test.Provider";
constexpr const char* kOther = "varnek.test.Other";
constexpr const char* kUiProvider = "varnek.test.UiProvider";
constexpr const char* kNoHooks = "varnek.test.NoHooks";

// The test app, the providers' installed program.
const std::string& TestApp();
// Whether process pid runs the file at path (the file itself).
bool ProcessRuns(int pid, const std::string& path);
// The environment a launch of appId on the device at root gives (Sim::LaunchEnvironment), with
// entry ("NAME=value", when not empty) in place of NAME's entry or added.
std::vector<std::string> LaunchEnvironmentWith(const std::string& root, const std::string& appId,
                                               const std::string& entry = std::string());

struct Response {
    std::string appId, operation;
    Tizen::App::AppCtrlResult code;
    bool hasMap;
    std::map<std::string, std::string> map;
};

class ResponseRecorder : public Tizen::App::IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const Tizen::App::AppId& appId, const Tizen::Base::String& operationId,
                                              Tizen::App::AppCtrlResult appControlResult,
                                              const Tizen::Base::Collection::IMap* pExtraData) override;
    std::vector<Response> responses;
};

struct Event {
    int pid;
    std::string text;
};

class AppProcessTest : public ::testing::Test {
public:
    static std::map<std::string, std::string> ToStd(const Tizen::Base::Collection::IMap* pMap);
    static Tizen::Base::Collection::IMap* ToMapN(const std::map<std::string, std::string>& values);

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts operation of appId with extra as the caller app; the result code of Start.
    result Start(const std::string& appId, const std::map<std::string, std::string>& extra,
                 Tizen::App::IAppControlResponseListener* pListener,
                 const wchar_t* operation = Tizen::App::OPERATION_MAIN);
    // Runs this process's loop until n responses arrived (or 20 s passed).
    bool WaitResponses(std::size_t n);
    // The events varnek-testapp logged as appId, in order.
    std::vector<Event> Events(const std::string& appId) const;
    // Runs the loop until count events of appId contain text (or 20 s passed). An answer
    // can reach this process before its sender has logged it, so checks wait for the log.
    bool WaitEvent(const std::string& appId, const std::string& text, std::size_t count = 1);
    static std::vector<std::string> Texts(const std::vector<Event>& events);

    VarnekTest::TestDevice device;
    ResponseRecorder recorder;
};

}  // namespace AppTest
