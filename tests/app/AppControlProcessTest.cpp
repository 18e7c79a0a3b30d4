// Launches between real processes: varnek-testapp as provider, this test as caller.
#include "AppProcessFixture.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>

#include <Tizen/Base/Collection/HashMap.h>

#include <fstream>
#include <unistd.h>
#include <memory>

namespace AppTest { namespace {

using namespace Tizen::App;
using Strings = std::vector<std::string>;

// Each extra pair must come back unchanged in the reply map: a value with Korean text, a check
// mark, quotes and a newline, and a key wrapped in typographic quote characters, so encoding or
// escaping on either side of the process boundary would show here.
TEST_F(AppProcessTest, LaunchStartsTheServiceRunsItsLifeCycleAndReturnsTheAnswer) {
    const std::map<std::string, std::string> extra = {{"action", "answer"},
                                                      {"value", "한국어 ✓ \"quoted\"\n"},
                                                      {"\u201DrequestData\u201D", "varnekstore://MainPage"}};
    ASSERT_EQ(E_SUCCESS, Start(kProvider, extra, &recorder, OPERATION_VIEW));
    // Start returns once the request is handed over, and the reply is delivered later by the event
    // loop, so the recorder must still be empty at this point.
    EXPECT_TRUE(recorder.responses.empty()) << "the answer arrives on the loop, never inside Start";
    ASSERT_TRUE(WaitResponses(1));

    const Response& r = recorder.responses[0];
    EXPECT_EQ(kProvider, r.appId);
    EXPECT_EQ(OPERATION_VIEW_UTF8, r.operation);
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, r.code);
    ASSERT_TRUE(r.hasMap);
    for (const auto& kv : extra) EXPECT_EQ(kv.second, r.map.at(kv.first)) << kv.first;
    // The reply also carries a "client" entry the caller never sent, filled with the caller's app
    // id.
    EXPECT_EQ(kCaller, r.map.at("client")) << "the caller's app id as the platform established it";

    // Service order: initializing, initialized, then the request; a second answer fails.
    ASSERT_TRUE(WaitEvent(kProvider, "answered="));
    EXPECT_EQ((Strings{"OnAppInitializing", "OnAppInitialized", "OnAppControlRequestReceived", "answered=E_SUCCESS"}),
              Texts(Events(kProvider)));
    // Only the last event is searched because the second answer attempt is logged on the same line
    // as its result.
    EXPECT_NE(std::string::npos, Events(kProvider).back().text.find("second=E_OBJ_NOT_FOUND"));
}

// Unlike the service in the test above, a UI provider receives and answers the request before
// OnAppInitialized, and its answer_exit action then runs both termination callbacks.
TEST_F(AppProcessTest, UiAppGetsTheRequestBeforeOnAppInitializedAndEndsInOrder) {
    ASSERT_EQ(E_SUCCESS, Start(kUiProvider, {{"action", "answer_exit"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    ASSERT_TRUE(WaitEvent(kUiProvider, "OnAppTerminating"));
    EXPECT_EQ((Strings{"OnAppInitializing", "OnAppControlRequestReceived", "answered=E_SUCCESS", "OnAppInitialized",
                       "OnAppWillTerminate", "OnAppTerminating"}),
              Texts(Events(kUiProvider)));
    // The process itself must be gone within 5000 ms, not just its callbacks logged.
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([] { return !Sim::IsAppRunning(kUiProvider); }, 5000));
}

// The "fail" action produces APP_CTRL_RESULT_FAILED for the caller, while the provider logs
// answered=E_SUCCESS, because delivering a failure answer still succeeds.
TEST_F(AppProcessTest, RequestToARunningAppReachesTheSameProcessWithoutANewLifeCycle) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "fail"}, {"n", "2"}}, &recorder));
    ASSERT_TRUE(WaitResponses(2));

    EXPECT_EQ(APP_CTRL_RESULT_FAILED, recorder.responses[1].code);
    EXPECT_EQ("2", recorder.responses[1].map.at("n"));
    // The same pid in both replies shows that the second request reached the already running
    // process.
    EXPECT_EQ(recorder.responses[0].map.at("pid"), recorder.responses[1].map.at("pid"));
    ASSERT_TRUE(WaitEvent(kProvider, "answered=", 2));
    const std::vector<Event> events = Events(kProvider);
    EXPECT_EQ((Strings{"OnAppInitializing", "OnAppInitialized", "OnAppControlRequestReceived", "answered=E_SUCCESS",
                       "OnAppControlRequestReceived", "answered=E_SUCCESS"}),
              Texts(events));
    // The text before " op=" identifies the request, so two requests to one provider must differ
    // in that prefix.
    EXPECT_NE(events[2].text.substr(0, events[2].text.find(" op=")),
              events[4].text.substr(0, events[4].text.find(" op=")))
        << "request ids are unique per provider";
}

// The platform reports a client id only when the claimed id belongs to this process: an id
// installed with another executable, or one not installed at all, is reported as an empty client.
TEST_F(AppProcessTest, ACallerThatClaimsAnotherAppsIdIsNotBelieved) {
    struct Case {
        const char* claimed;
        const char* seen;
    };
    // Installed with another executable; not installed at all; honest.
    for (const Case& c : {Case{"q7rm21vx9k.VarnekService", ""}, Case{"nobody.Installed", ""}, Case{kCaller, kCaller}}) {
        Sim::Device::SetCurrentAppId(c.claimed);
        // The recorder accumulates across loop iterations, so each case waits for one more
        // response than before it started.
        const std::size_t before = recorder.responses.size();
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"client", c.claimed}}, &recorder));
        ASSERT_TRUE(WaitResponses(before + 1));
        EXPECT_EQ(c.seen, recorder.responses.back().map.at("client")) << c.claimed;
    }
}

TEST_F(AppProcessTest, ExtraDataHoldingNulIsRefusedBeforeAnythingStarts) {
    std::unique_ptr<AppControl> control(
        AppManager::FindAppControlN(Tizen::Base::String(kProvider), Tizen::Base::String(OPERATION_MAIN)));
    ASSERT_NE(nullptr, control);
    Tizen::Base::String secret(L"s3cret");
    // Appending L'\0' and then more text puts the NUL inside the string rather than at its end.
    secret.Append(L'\0');
    secret.Append(L"tail");
    for (bool inKey : {false, true}) {
        std::unique_ptr<Tizen::Base::Collection::IMap> map(ToMapN({{"action", "answer"}}));
        static_cast<Tizen::Base::Collection::HashMap*>(map.get())->Add(
            new Tizen::Base::String(inKey ? secret : Tizen::Base::String(L"client_secret")),
            new Tizen::Base::String(inKey ? Tizen::Base::String(L"v") : secret));
        // The refusal comes from Start itself, synchronously, for a NUL in either the key or the
        // value.
        EXPECT_EQ(E_INVALID_ARG, control->Start(nullptr, nullptr, map.get(), &recorder)) << inKey;
    }
    // No provider process was launched and no response was delivered for either attempt.
    EXPECT_FALSE(Sim::IsAppRunning(kProvider));
    EXPECT_TRUE(recorder.responses.empty());
}

TEST_F(AppProcessTest, AProviderThatEndsWithoutAnsweringReportsTerminated) {
    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "exit"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(APP_CTRL_RESULT_TERMINATED, recorder.responses[0].code);
    // A provider that ends without answering yields a TERMINATED result with no extra-data map.
    EXPECT_FALSE(recorder.responses[0].hasMap);
    EXPECT_EQ(kProvider, recorder.responses[0].appId);

    // A failing OnAppInitializing: OnAppTerminating still runs, the caller hears TERMINATED.
    std::ofstream(device.Path("opt/apps/vtest/data/") + kOther + ".initfail") << "";
    ASSERT_EQ(E_SUCCESS, Start(kOther, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(2));
    EXPECT_EQ(APP_CTRL_RESULT_TERMINATED, recorder.responses[1].code);
    EXPECT_EQ((Strings{"OnAppInitializing", "OnAppTerminating"}), Texts(Events(kOther)));
}

// A program that started another learns of its end, answered or not, and reaps it then: the
// ended app does not stay behind as a zombie until this program happens to launch again.
TEST_F(AppProcessTest, AStartedAppThatEndsIsReapedWithoutAnotherLaunch) {
    struct Case {
        const char* appId;
        const char* action;
        AppCtrlResult heard;
    };
    // Both an unanswered end (TERMINATED) and an answered one (SUCCEEDED) must lead to the child
    // being reaped.
    for (const Case& c : {Case{kProvider, "exit", APP_CTRL_RESULT_TERMINATED},
                          Case{kUiProvider, "answer_exit", APP_CTRL_RESULT_SUCCEEDED}}) {
        const std::size_t before = recorder.responses.size();
        ASSERT_EQ(E_SUCCESS, Start(c.appId, {{"action", c.action}}, &recorder));
        ASSERT_TRUE(WaitResponses(before + 1));
        EXPECT_EQ(c.heard, recorder.responses.back().code) << c.action;
        const std::vector<Event> events = Events(c.appId);
        ASSERT_FALSE(events.empty());
        // The first event's pid is the started provider's process.
        const std::string proc = "/proc/" + std::to_string(events.front().pid);
        // A zombie keeps its /proc entry until its parent (this process) reaps it. Another
        // process's end: look again every few milliseconds.
        bool gone = false;
        // This checks at most 2000 times, every 10 ms, and runs the loop between checks so this
        // process can reap the child while it waits.
        for (int waited = 0; !gone && waited < 20000; waited += 10) {
            gone = ::access(proc.c_str(), F_OK) != 0;
            if (!gone) Sim::EventLoop::Main().RunFor(10);
        }
        EXPECT_TRUE(gone) << c.action << ": " << proc << " is still there";
    }
}

TEST_F(AppProcessTest, AResultForACallerThatHasGoneIsDroppedAndTheProviderCarriesOn) {
    // Provider starts Other with itself as listener and ends at once; Other answers later.
    ASSERT_EQ(
        E_SUCCESS,
        Start(kProvider, {{"action", "forward"}, {"target", kOther}, {"forward_action", "answer_later"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    // The provider ends right after forwarding, so this caller hears TERMINATED, not Other's later
    // answer.
    EXPECT_EQ(APP_CTRL_RESULT_TERMINATED, recorder.responses[0].code);
    ASSERT_TRUE(WaitEvent(kOther, "answered_later="));
    const std::vector<Event> other = Events(kOther);
    // Index 2 is Other's request event, after its two initialization events.
    EXPECT_NE(std::string::npos, other[2].text.find(std::string("client=") + kProvider))
        << "a provider acting as caller is identified too: " << other[2].text;
    EXPECT_EQ("answered_later=E_SUCCESS", other.back().text);

    ASSERT_EQ(E_SUCCESS, Start(kOther, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(2));
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, recorder.responses[1].code);
    // The pid matches Other's first event, so Other kept running after its answer to the ended
    // provider was dropped.
    EXPECT_EQ(std::to_string(other[0].pid), recorder.responses[1].map.at("pid"));
}

TEST_F(AppProcessTest, LaunchWithoutCallerCarriesTheDataAndNoClientId) {
    ASSERT_EQ(E_SUCCESS, Sim::LaunchApp(kProvider, OPERATION_MAIN_UTF8,
                                        {{DATA_KEY_NOTIFICATION_UTF8, "NOTICASE2;noticase:noti_tnc"}}));
    ASSERT_TRUE(WaitEvent(kProvider, "OnAppControlRequestReceived"));
    // With no caller, the request event shows an empty client value before the action.
    EXPECT_NE(std::string::npos, Events(kProvider)[2].text.find(" client= action="));
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::LaunchApp("not.Installed", OPERATION_MAIN_UTF8, {}));
    // An installed app is not launched for an operation it does not declare, just as an
    // uninstalled app is not.
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::LaunchApp(kProvider, OPERATION_ACCOUNT_ADD_UTF8, {}));
}

TEST_F(AppProcessTest, FindAppControlNeedsTheAppAndItsOperation) {
    struct Case {
        const char* appId;
        const wchar_t* operation;
        bool found;
    };
    // An empty operation finds any installed app, while an undeclared operation or an unknown app
    // finds nothing.
    for (const Case& c : {Case{kProvider, OPERATION_VIEW, true}, Case{kProvider, L"", true},
                          Case{kProvider, OPERATION_ACCOUNT_ADD, false}, Case{"not.Installed", L"", false}}) {
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(c.appId, c.operation));
        EXPECT_EQ(c.found, control != nullptr) << c.appId;
        // FindAppControlN sets the last result in every case, found or not.
        EXPECT_EQ(c.found ? E_SUCCESS : E_OBJ_NOT_FOUND, GetLastResult()) << c.appId;
    }
    // Installed, but its executable is missing: Start fails at once and nothing is heard.
    std::ofstream(device.Path("packages.ini"), std::ios::app)
        << "[broken.App]\npackage_id=b\nexecutable=/nonexistent/x\n";
    // The lookup succeeds because it uses only the installed table, not the executable.
    std::unique_ptr<AppControl> broken(AppManager::FindAppControlN(L"broken.App", L""));
    ASSERT_NE(nullptr, broken);
    EXPECT_EQ(E_SYSTEM, broken->Start(nullptr, nullptr, nullptr, &recorder));
    // The loop runs up to 200 ms to make sure no late response is delivered.
    Sim::EventLoop::Main().RunUntilIdle(200);
    EXPECT_TRUE(recorder.responses.empty());
}

TEST_F(AppProcessTest, PackagesAnswerFromTheInstalledTable) {
    Package::PackageManager* packages = Package::PackageManager::GetInstance();
    EXPECT_TRUE(packages->IsPackageInstalled(L"vtest"));
    EXPECT_FALSE(packages->IsPackageInstalled(L"m2xk58tc7r"));
    EXPECT_EQ(Tizen::Base::String(L"vtest"), Package::PackageManager::GetPackageIdByAppId(kProvider));
    // An unknown app id gives an empty package id and sets E_OBJ_NOT_FOUND.
    EXPECT_TRUE(Package::PackageManager::GetPackageIdByAppId(L"not.Installed").IsEmpty());
    EXPECT_EQ(E_OBJ_NOT_FOUND, GetLastResult());

    std::unique_ptr<Package::PackageInfo> info(packages->GetPackageInfoN(L"vtest"));
    ASSERT_NE(nullptr, info);
    // The version and installation time returned here are read from the installed table.
    EXPECT_EQ(Tizen::Base::String(L"2.1.0"), info->GetVersion());
    const Tizen::Base::DateTime installed = info->GetInstallationTime();
    EXPECT_EQ(2026, installed.GetYear());
    EXPECT_EQ(9, installed.GetHour());
    // A package that is not installed yields null, with E_OBJ_NOT_FOUND as the last result.
    EXPECT_EQ(nullptr, packages->GetPackageInfoN(L"absent"));
    EXPECT_EQ(E_OBJ_NOT_FOUND, GetLastResult());
}

}}  // namespace AppTest
