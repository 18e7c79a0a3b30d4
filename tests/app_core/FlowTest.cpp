// The form manager's other roads: the sign-out handed over to VarnekService (the
// real program signs out at the server), a Wi-Fi connection while a request runs,
// the user-information pair joined in either order, the e-mail-verified
// notification that the real program opens, and refused special-terms names.
#include "FormManagerTest.h"
#include "HeldReply.h"

#include "CJXUtil.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormManager.h"
#include "CVKNotificationLaunchData.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/HttpActivity.h>
#include <Sim/Launcher.h>
#include <Sim/Log.h>
#include <Sim/UiDriver.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Io/Registry.h>

#include "DeviceTool.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <regex>

namespace VarnekTest { namespace {

using nlohmann::json;
using Map = std::map<std::string, std::string>;
using Tizen::Base::String;

class FlowTest : public FormManagerTest {
protected:
    void SetUp() override {
        FormManagerTest::SetUp();
        Sim::StartLogCapture();
    }
    void TearDown() override {
        Sim::ClearInjectedFailures();
        Sim::StopLogCapture();
        FormManagerTest::TearDown();
    }
    // A sign-in that fails on the way rolls back: the caller hears the failure ("Processing
    // Failed") and no registry file stays, not even an earlier user's. failingCall is the
    // platform call made to fail.
    void ExpectSignInRolledBack(const char* pFailingCall) {
        {
            std::ofstream earlier(Sim::Device::DataPath() + "JXRegistry.ini");
            earlier << "[UserInfo]\nloginId=earlier@example.com\n";
        }
        CVKAppRepository::GetInstance()->SetSignInTryId(String(kLoginId));
        CVKAppRepository::GetInstance()->SetSignInTryPw(String(kPassword));
        CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
        Sim::InjectFailure(pFailingCall, E_SYSTEM);
        Post(JX_RM_TNC);
        const json answer = WaitAnswer();
        ASSERT_FALSE(answer.is_null());
        EXPECT_EQ(1u, servers->Requests("auth-with-device").size());  // the sign-in reply came
        EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", "Processing Failed"}}), answer["extra"].get<Map>());
        EXPECT_FALSE(RegistryExists());
        EXPECT_FALSE(CVKAppRepository::GetInstance()->IsSignIned());
        EXPECT_EQ(0, AccountCount());
    }
};

TEST_F(FlowTest, SignOutIsHandedOverToVarnekService) {
    SignInOnDevice();
    ASSERT_EQ(E_SUCCESS, CVKFormManager::GetInstance()->SignOutToServiceApp());
    // VarnekService signs out at the server and removes the local state.
    ASSERT_TRUE(servers->WaitForRequests(2, 20000));
    EXPECT_TRUE(RunUntil([this] { return !RegistryExists() && AccountCount() == 0; })) << "local state left";
    EXPECT_EQ(1u, servers->Requests("deauthenticate").size());
    EXPECT_TRUE(RunUntil([this] { return servers->Requests("delete-device").size() == 1; }));
    EXPECT_TRUE(Sim::LogContains("SignOutToServiceApp"));
}

TEST_F(FlowTest, SignOutReportsAServiceThatCannotBeStarted) {
    SignInOnDevice();
    Tizen::Io::Registry packages;
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    packages.RemoveSection(L"q7rm21vx9k.VarnekService");
    ASSERT_EQ(E_SUCCESS, packages.Flush());
    CVKFormManager::GetInstance()->StartErrorInfoPopUP(L"IDS_QELMAC_BODY_VARNEK", L"IDS_QELMAC_POP_PROCESSING_FAILED",
                                                       EJX_ERROR_STATUS_NONE, String(), false);
    EXPECT_TRUE(IsFailed(CVKFormManager::GetInstance()->SignOutToServiceApp()));
    // Nothing closed, nothing removed, the program runs on.
    EXPECT_FALSE(PopupText().empty());
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(1, AccountCount());
    EXPECT_TRUE(servers->Requests("deauthenticate").empty());
}

// A Wi-Fi connection starts the country-zone lookup on a device without a usable
// SIM, but not while a request runs: that request is not replaced.
TEST_F(FlowTest, WifiConnectionDoesNotAbortARunningRequest) {
    AddServerUser();
    Sim::Device::SetFact("sim_present", "false");
    CVKAppRepository::GetInstance()->Initialize();
    Request({{"service_category", "from_applications"}});
    CVKAppRepository::GetInstance()->SetSignInTryId(String(kLoginId));
    CVKAppRepository::GetInstance()->SetSignInTryPw(String(kPassword));
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
    VarnekTest::HoldNextReply(*servers, "checklist");  // until the connection has been handled
    Post(JX_RM_TNC);
    ASSERT_TRUE(RunUntil([] { return CVKFormManager::GetInstance()->IsRequestRunning(); }));
    Sim::Device::SetFact("wifi_connected_ssid", "home");
    EXPECT_TRUE(RunUntil([] { return Sim::LogContains("JX_RM_GET_MY_COUNTRYZONE skipped: a request runs"); }));
    servers->ReleaseDelayed();
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    EXPECT_EQ(0, answer["result"].get<int>());
    EXPECT_TRUE(servers->Requests("country-zone").empty());
    EXPECT_TRUE(Sim::LogContains("JX_RM_GET_MY_COUNTRYZONE skipped: a request runs"));

    // With no request in flight a connection looks the country zone up.
    Sim::Device::SetFact("wifi_connected_ssid", "");
    Sim::Device::SetFact("wifi_connected_ssid", "office");
    EXPECT_TRUE(RunUntil([this] { return servers->Requests("country-zone").size() == 1; }));
}

// Whether the SIM decides the country (present, with a code the country table knows) or the
// network's country zone is asked for: at a Wi-Fi connection (the zone is looked up again only
// without a SIM that decides) and after the password confirmation of an account-modify request
// (the SIM's country: the checklist at once; else the zone first).
struct SimCase {
    const char* name;
    const char* simPresent;
    const char* mcc;
    bool simDecides;
};

class SimCountryTest : public FlowTest, public ::testing::WithParamInterface<SimCase> {};

TEST_P(SimCountryTest, TheSimDecidesTheCountryOrTheZoneIsAskedFor) {
    const SimCase& c = GetParam();
    SignInOnDevice();
    Sim::Device::SetFact("sim_present", c.simPresent);
    Sim::Device::SetFact("mcc", c.mcc);
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->Initialize();
    Request({{"service_category", "account_modify"}});
    ASSERT_TRUE(Settle());
    servers->ClearRequests();
    Sim::StartLogCapture();
    Sim::Device::SetFact("wifi_connected_ssid", "home");
    ASSERT_TRUE(RunUntil([] { return Sim::LogContains("OnWifiConnected"); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(!c.simDecides, Sim::LogContains("[VKApp][VKA] JX_RM_GET_MY_COUNTRYZONE"));
    if (!c.simDecides) {
        EXPECT_TRUE(RunUntil([this] { return servers->Requests("country-zone").size() == 1; }));
        ASSERT_TRUE(Settle());
    }
    Sim::StopLogCapture();

    servers->ClearRequests();
    pRepository->SetSignInTryId(String(kLoginId));
    pRepository->SetSignInTryPw(String(kPassword));
    pRepository->SetAccessToken(String(servers->Store().IssueAccessToken(userId, kClientId).c_str()));
    String encrypted;
    CJXUtil::GetInstance()->AesEncrypt(pRepository->GetAccessToken(), encrypted);
    CJXUtil::GetInstance()->RegistrySetValue(L"JXRegistry.ini", String(kClientId), L"access_token", encrypted);
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
    Post(JX_RM_TNC_CONFIRM_PW);
    const std::string next = c.simDecides ? "checklist" : "country-zone";
    EXPECT_TRUE(RunUntil([&] { return servers->Requests().size() >= 2; })) << next;
    ASSERT_GE(servers->Requests().size(), 2u);
    EXPECT_EQ("confirm-password", servers->Requests()[0].kind);
    EXPECT_EQ(next, servers->Requests()[1].kind);
}

INSTANTIATE_TEST_SUITE_P(Sims, SimCountryTest,
                         ::testing::Values(SimCase{"SimInTheTable", "true", "234", true},
                                           SimCase{"NoSim", "false", "234", false},
                                           SimCase{"SimCodeNotInTheTable", "true", "999", false}),
                         [](const ::testing::TestParamInfo<SimCase>& info) { return std::string(info.param.name); });

// The profile opens when both the user information and the sign-up field list are in,
// in either order; a failure of the field list shows one popup and no profile.
TEST_F(FlowTest, UserInformationPairJoinsInEitherOrder) {
    SignInOnDevice();
    Request({{"service_category", "account_modify"}});
    CVKAppRepository::GetInstance()->SetAccessToken(
        String(servers->Store().IssueAccessToken(userId, kClientId).c_str()));
    CVKAppRepository::GetInstance()->SetUserId(String(userId.c_str()));
    for (const char* slower : {"sign-up-fields", "user-info"}) {
        SCOPED_TRACE(slower);
        const std::string other = std::string(slower) == "user-info" ? "sign-up-fields" : "user-info";
        Sim::StartLogCapture();
        servers->ClearFailures();
        VarnekTest::HoldNextReply(*servers, slower);  // until the other answer is in
        const std::size_t slowerBefore = servers->Requests(slower).size();
        const std::size_t otherBefore = servers->Requests(other).size();
        Post(JX_RM_GET_USER_INFO);
        // Both requests went out; the other one has ended, the held one is still out.
        EXPECT_TRUE(RunUntil([&] {
            return servers->Requests(slower).size() == slowerBefore + 1 &&
                   servers->Requests(other).size() == otherBefore + 1 && Sim::HttpTransactionsInFlight() == 1;
        }));
        EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());
        EXPECT_FALSE(Sim::LogContains("GoForward PROFILESCENE ["));
        servers->ReleaseDelayed();
        EXPECT_TRUE(RunUntil([] { return Sim::LogContains("GoForward PROFILESCENE ["); }));
        EXPECT_FALSE(CVKAppRepository::GetInstance()->IsGetUserInfoRunning());
    }

    Sim::StartLogCapture();
    servers->ClearFailures();
    Servers::FailureRule failing;
    failing.kind = "sign-up-fields";
    failing.status = 500;
    failing.code = "ZZZ_9999";
    servers->AddFailure(failing);
    Post(JX_RM_GET_USER_INFO);
    const std::string failed = CJXUtil::GetLocalLanguage(L"IDS_QELMAC_POP_PROCESSING_FAILED").ToUtf8();
    ASSERT_TRUE(RunUntil([&] { return PopupText() == failed; })) << PopupText();
    Settle();
    EXPECT_EQ(failed, PopupText());
    EXPECT_FALSE(Sim::LogContains("GoForward PROFILESCENE ["));
    EXPECT_TRUE(CallerWaits());
}

// After an e-mail verification the program broadcasts it and posts the
// e-mail-verified notification; the real program, opened from it, starts the store.
TEST_F(FlowTest, EmailVerifiedNotificationOpensTheStore) {
    SignInOnDevice();
    StartListener();
    Request({});
    CVKAppRepository::GetInstance()->SetSignInTryId(String(kLoginId));
    CVKFormManager::GetInstance()->StartErrorInfoPopUP(
        L"IDS_QELMAC_BODY_VARNEK", L"IDS_QELMAC_POP_YOUR_ACCOUNT_HAS_BEEN_ACTIVATED_ENJOY_ALL_OF_OUR_BENEFITS",
        EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT, L"IDS_QELMAC_BUTTON_OK", false);
    TapPopupButton();
    // No access token in this run: the caller hears a failure, the program ends.
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    EXPECT_EQ((Map{{"resultCode", "1"}, {"errorMessage", ""}}), answer["extra"].get<Map>());
    const json heard = ListenerMessages();
    ASSERT_TRUE(heard.contains("messages"));
    EXPECT_EQ((Map{{"State", "EmailValidation"}}), heard["messages"][0]["message"].get<Map>());

    std::string out;
    ASSERT_EQ(0, RunDeviceTool(device.Root(), "notifications", &out));
    const json tray = json::parse(out);
    ASSERT_EQ(1u, tray["notifications"].size());
    const json& posted = tray["notifications"][0];
    EXPECT_EQ(
        CJXUtil::GetLocalLanguage(L"IDS_QELMAC_POP_ACTIVATED_NOW_EXPLORE_VARIOUS_APPS_AND_GAMES_AT_THE_VARNEK_STORE_E")
            .ToUtf8(),
        posted["message"].get<std::string>());
    EXPECT_TRUE(std::regex_match(posted["launch_arguments"].get<std::string>(),
                                 std::regex("NOTIEMAILSUCCESS;noticase:email_success;KEY:[0-9a-f]{32}")));

    // This process stops being Varnek; the real program opens the notification.
    Sim::StopAppEndpoint();
    ASSERT_EQ(0, RunDeviceTool(device.Root(), "install --bin-dir '" VARNEK_BINARY_DIR "' >/dev/null"));
    Tizen::Io::Registry packages;
    ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
    packages.AddSection(L"m2xk58tc7r.VarnekStore");
    packages.AddValue(L"m2xk58tc7r.VarnekStore", L"package_id", L"m2xk58tc7r");
    packages.AddValue(L"m2xk58tc7r.VarnekStore", L"executable",
                      String(VARNEK_BINARY_DIR "/tools/testapps/varnek-testapp"));
    packages.AddValue(L"m2xk58tc7r.VarnekStore", L"operations",
                      L"http://tizen.org/appcontrol/operation/varnekstoreview");
    ASSERT_EQ(E_SUCCESS, packages.Flush());
    ASSERT_EQ(0,
              RunDeviceTool(device.Root(), "open-notification " + std::to_string(posted["id"].get<long long>()), &out));
    const std::string log = device.Path("run/q7rm21vx9k.Varnek.log");
    const std::string events = device.Path("opt/apps/m2xk58tc7r/data/m2xk58tc7r.VarnekStore.events");
    auto contains = [](const std::string& path, const std::string& text) {
        std::ifstream in(path);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all.find(text) != std::string::npos;
    };
    EXPECT_TRUE(RunUntil([&] { return contains(log, "[service_category : 1004]"); })) << "not opened";
    EXPECT_TRUE(RunUntil([&] { return contains(events, "client=q7rm21vx9k.Varnek"); })) << "no store";
    EXPECT_TRUE(RunUntil([] { return !Sim::IsAppRunning("q7rm21vx9k.Varnek"); }));
    // The store test app is not needed any more: ended by its pid.
    std::ifstream in(events);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int pid = 0;
        if ((words >> pid) && pid > 0 && pid != ::getpid()) ::kill(pid, SIGKILL);
    }
}

// A special-terms name that could leave the legal-text folder or add a query is
// never requested; a plain path below it is.
TEST_F(FlowTest, SpecialTermsNamesThatCouldLeaveTheFolderAreRefused) {
    Request({});
    for (const char* name : {"../pp.txt", "/global/../../x", "a?b", "a#b", "/global//x", ""}) {
        SCOPED_TRACE(name);
        Tizen::Base::Collection::ArrayList args(Tizen::Base::Collection::SingleObjectDeleter);
        args.Construct();
        args.Add(new String(name));
        args.Add(new String(L"Title"));
        Post(JX_RM_GET_SPECIAL_TERMS_FN, &args);
        Settle();
        EXPECT_EQ(CJXUtil::GetLocalLanguage(L"IDS_QELMAC_POP_PROCESSING_FAILED").ToUtf8(), PopupText());
        TapPopupButton();
    }
    EXPECT_TRUE(servers->Requests("legal-text").empty());

    Tizen::Base::Collection::ArrayList args(Tizen::Base::Collection::SingleObjectDeleter);
    args.Construct();
    args.Add(new String(L"/global/default/general.txt"));
    args.Add(new String(L"Title"));
    Post(JX_RM_GET_SPECIAL_TERMS_FN, &args);
    Settle();
    const auto requested = servers->Requests("legal-text");
    ASSERT_EQ(1u, requested.size());
    EXPECT_EQ("/contents/legal/global/default/general.txt", requested[0].path);
}

// The display language changes while the program is in the background: the popup
// of the current form is rebuilt in the new language; in the foreground it is left.
TEST_F(FlowTest, LanguageChangeRebuildsThePopupOnlyInTheBackground) {
    CVKFormManager::GetInstance()->StartErrorInfoPopUP(L"IDS_QELMAC_BODY_VARNEK", L"IDS_QELMAC_POP_PROCESSING_FAILED",
                                                       EJX_ERROR_STATUS_NONE, String(), false);
    const std::string english = PopupText();
    ASSERT_EQ("Processing failed.", english);
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetUiState(1));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("kor_KR"));
    EXPECT_EQ(english, PopupText());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("eng_GB"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetUiState(4));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("kor_KR"));
    const std::string korean = PopupText();
    EXPECT_NE(english, korean);
    EXPECT_EQ(CJXUtil::GetLocalLanguage(L"IDS_QELMAC_POP_PROCESSING_FAILED").ToUtf8(), korean);
}

// Wi-Fi switched off or disconnected: the country zone found earlier is forgotten.
TEST_F(FlowTest, WifiOffForgetsTheCountryZone) {
    for (const std::pair<const char*, const char*>& change :
         {std::make_pair("wifi", "off"), std::make_pair("wifi_connected_ssid", "")}) {
        SCOPED_TRACE(change.first);
        Sim::Device::SetFact("wifi", "on");
        Sim::Device::SetFact("wifi_connected_ssid", "home");
        Sim::UiDriver::WaitIdle();
        CVKAppRepository::GetInstance()->SetMyCountryZone(L"GB");
        Sim::Device::SetFact(change.first, change.second);
        EXPECT_TRUE(RunUntil([] { return CVKAppRepository::GetInstance()->GetMyCountryZone().IsEmpty(); }));
    }
}

// Keys of notifications that are never opened do not pile up: the oldest go.
TEST_F(FlowTest, UnusedNotificationKeysAreBounded) {
    std::vector<std::string> launches;
    for (int i = 0; i < CVKNotificationLaunchData::MAX_KEYS + 4; ++i) {
        launches.push_back(CVKNotificationLaunchData::Issue(CVKNotificationLaunchData::MARKER_NOTICASE2, L"noti_tnc",
                                                            L"c7client1", L"secret1", L"234")
                               .ToUtf8());
        ASSERT_FALSE(launches.back().empty());
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(device.DataPath() + "NotificationKeys")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(static_cast<std::size_t>(CVKNotificationLaunchData::MAX_KEYS), files);
    // The newest still opens, once.
    CVKNotificationLaunchData::Reading reading;
    EXPECT_TRUE(CVKNotificationLaunchData::Take(String(launches.back().c_str()), reading));
    EXPECT_EQ("secret1", reading.appSecret.ToUtf8());
    EXPECT_EQ("234", reading.mcc.ToUtf8());
    EXPECT_FALSE(CVKNotificationLaunchData::Take(String(launches.back().c_str()), reading));
}

// A platform account that cannot be saved rolls the sign-in back: no registry file,
// not signed in, and the caller hears a failure.
TEST_F(FlowTest, FailedAccountSaveRollsTheSignInBack) {
    AddServerUser();
    Request({{"service_category", "from_applications"}});
    ExpectSignInRolledBack("AccountManager::AddAccount");
    // The session the servers opened is handed to VarnekService's sign-out, which ends it there.
    EXPECT_TRUE(RunUntil([this] { return servers->Requests("delete-device").size() == 1; }));
    EXPECT_EQ(1u, servers->Requests("deauthenticate").size());
    EXPECT_FALSE(device.ReplyFileExists("AUTHWITHUSERDEVICE.json"));
}

TEST_F(FlowTest, SignInReplyThatDoesNotParseRollsTheSignInBack) {
    AddServerUser();
    Request({{"service_category", "from_applications"}});
    ExpectSignInRolledBack("JsonParser::ParseN");
    // The user is told too, instead of seeing the program vanish.
    Settle();
    EXPECT_EQ(CJXUtil::GetLocalLanguage(L"IDS_QELMAC_POP_PROCESSING_FAILED").ToUtf8(), PopupText());
}

// The user's record that the profile fetched ("UserInfo.xml": user id, login id, names, birth
// date) is kept in memory for the profile, its reply file gone once read, and no file of it comes
// back on either road of the sign-out.
class UserRecordSignOutTest : public FlowTest {
protected:
    bool RecordLeft() const { return device.ReplyFileExists("UserInfo.xml"); }
    void FetchTheUsersRecord() {
        CVKAppRepository::GetInstance()->SetAccessToken(
            String(servers->Store().IssueAccessToken(userId, kClientId).c_str()));
        CVKAppRepository::GetInstance()->SetUserId(String(userId.c_str()));
        Post(JX_RM_GET_USER_INFO);
        ASSERT_TRUE(RunUntil([] { return Sim::LogContains("GoForward PROFILESCENE ["); }));
        const std::string& record = CVKAppRepository::GetInstance()->GetUserRecord();
        ASSERT_NE(std::string::npos, record.find(kLoginId)) << record;
        ASSERT_FALSE(RecordLeft());
    }
};

TEST_F(UserRecordSignOutTest, HandedOverToVarnekService) {
    SignInOnDevice();
    FetchTheUsersRecord();
    ASSERT_EQ(E_SUCCESS, CVKFormManager::GetInstance()->SignOutToServiceApp());
    EXPECT_TRUE(RunUntil([this] { return !RegistryExists() && AccountCount() == 0; })) << "local state left";
    EXPECT_TRUE(RunUntil([this] { return servers->Requests("delete-device").size() == 1; }));
    EXPECT_FALSE(RecordLeft());
}

TEST_F(UserRecordSignOutTest, AtTheServerByVarnek) {
    SignInOnDevice();
    Request({}, Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8);
    FetchTheUsersRecord();
    Post(JX_RM_DEL_AUTHTOKEN);
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, AccountCount());
    EXPECT_FALSE(RecordLeft());
}

// A platform account that cannot be removed stops the sign-out before anything
// else, and the user is told (no busy popup left up).
TEST_F(FlowTest, SignOutWhoseAccountCannotBeRemovedIsReported) {
    SignInOnDevice();
    Request({}, Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8);
    Sim::InjectFailure("AccountManager::RemoveAccount", E_SYSTEM);
    Post(JX_RM_DEL_AUTHTOKEN);
    Settle();
    EXPECT_EQ(CJXUtil::GetLocalLanguage(L"IDS_QELMAC_POP_PROCESSING_FAILED").ToUtf8(), PopupText());
    EXPECT_TRUE(servers->Requests("deauthenticate").empty());
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(1, AccountCount());
}

}}  // namespace VarnekTest
