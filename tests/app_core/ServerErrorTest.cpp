// Every server failure of the road ends in its popup and, when the user closes it,
// its follow-up: table-driven over the local servers' failure rules (an error
// answer with a code, a dropped connection). The sign-out at the server answers
// the caller with a failure when it did not happen there.
#include "FormManagerTest.h"

#include "CJXUtil.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormManager.h"

#include <Sim/Device.h>
#include <Sim/Log.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Utility/UrlEncoder.h>
#include <Tizen/Io/Registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace VarnekTest { namespace {

using nlohmann::json;
using Map = std::map<std::string, std::string>;
using Tizen::Base::String;

std::string Text(const wchar_t* pId) { return CJXUtil::GetLocalLanguage(pId).ToUtf8(); }

const std::string kTestApp = std::string(VARNEK_BINARY_DIR) + "/tools/testapps/varnek-testapp";

Servers::FailureRule Rule(const std::string& kind, int status, const std::string& code = "",
                          const std::string& message = "") {
    Servers::FailureRule rule;
    rule.kind = kind;
    rule.status = status;
    rule.code = code;
    rule.message = message;
    return rule;
}

Servers::FailureRule Dropped(const std::string& kind) {
    Servers::FailureRule rule;
    rule.kind = kind;
    rule.drop = true;
    return rule;
}

class ServerErrorTest;

struct ErrorCase {
    const char* name;
    bool signedIn;          // a user is signed in on the device
    std::string operation;  // the caller's operation ("": view) ...
    Map request;            // ... and extra data (with the client pair)
    std::function<void(ServerErrorTest&)> arrange;
    EJXRequestMethodType event;  // what the screen posts
    Servers::FailureRule rule;
    const wchar_t* popupId;                          // the popup's text (null: no popup)
    std::function<void(ServerErrorTest&)> followUp;  // checks after the popup's button
    std::vector<std::string> args = {};              // the event's argument list ("key:value" items)
};

class ServerErrorTest : public FormManagerTest, public ::testing::WithParamInterface<ErrorCase> {
public:
    void SetUp() override {
        FormManagerTest::SetUp();
        Sim::StartLogCapture();
    }
    void TearDown() override {
        Sim::StopLogCapture();
        FormManagerTest::TearDown();
    }

    using FormManagerTest::AccountCount;
    using FormManagerTest::Post;
    using FormManagerTest::RegistryExists;
    using FormManagerTest::RegistryValue;
    using FormManagerTest::RunUntil;
    bool ReplyFileExists(const std::string& name) const { return device.ReplyFileExists(name); }
    std::size_t RequestCount(const std::string& kind) const { return servers->Requests(kind).size(); }
    std::vector<std::string> RequestPaths(const std::string& kind) const {
        std::vector<std::string> paths;
        for (const auto& request : servers->Requests(kind)) paths.push_back(request.path);
        return paths;
    }
    void SeedLegalText(const std::string& path) { servers->Store().SetLegalText(path, "Country text.\n"); }

    void ExpectCallerWaits() { EXPECT_TRUE(CallerWaits()) << "the caller waits for the user"; }
    void ExpectAnswer(int result, const Map& map) {
        const json answer = WaitAnswer();
        ASSERT_FALSE(answer.is_null()) << "no answer";
        EXPECT_EQ(result, answer["result"].get<int>());
        EXPECT_EQ(map, answer["extra"].get<Map>());
    }
    void ExpectLogged(const std::string& text) {
        EXPECT_TRUE(RunUntil([&text] { return Sim::LogContains(text); })) << text;
    }
    // The scripted test app stands in for an application the program may start.
    void InstallTestApp(const std::string& appId, const std::string& operations) {
        Tizen::Io::Registry packages;
        ASSERT_EQ(E_SUCCESS, packages.Construct(String(device.Path("packages.ini").c_str()), "a+"));
        packages.AddSection(String(appId.c_str()));
        packages.AddValue(String(appId.c_str()), L"package_id", L"vtest");
        packages.AddValue(String(appId.c_str()), L"executable", String(kTestApp.c_str()));
        packages.AddValue(String(appId.c_str()), L"operations", String(operations.c_str()));
        ASSERT_EQ(E_SUCCESS, packages.Flush());
    }
    std::string TestAppEvents(const std::string& appId) {
        std::ifstream in(device.Path("opt/apps/vtest/data/" + appId + ".events"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_P(ServerErrorTest, PopupAndFollowUp) {
    const ErrorCase& c = GetParam();
    if (c.signedIn) {
        SignInOnDevice();
    } else {
        AddServerUser();
    }
    if (c.arrange) c.arrange(*this);
    Request(c.request, c.operation);
    CVKAppRepository::GetInstance()->SetSignInTryId(String(kLoginId));
    CVKAppRepository::GetInstance()->SetSignInTryPw(String(kPassword));
    if (CVKAppControlManager::GetInstance()->GetState() == APP_CONTROL_STATE_NONE) {
        CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
    }
    servers->AddFailure(c.rule);
    Tizen::Base::Collection::ArrayList list(Tizen::Base::Collection::SingleObjectDeleter);
    list.Construct();
    for (const std::string& item : c.args) list.Add(new String(item.c_str()));
    Post(c.event, c.args.empty() ? nullptr : &list);
    if (c.popupId != nullptr) {
        const std::string popup = Text(c.popupId);
        ASSERT_TRUE(RunUntil([&] { return PopupText() == popup; })) << PopupText();
        TapPopupButton();
        Settle();
        EXPECT_TRUE(PopupText().empty());
    } else {
        Settle();
    }
    c.followUp(*this);
}

const Map kFromApplications = {{"service_category", "from_applications"}};
const Map kFailedEmpty = {{"resultCode", "1"}, {"errorMessage", ""}};

// The legal texts asked for, level by level: the device's country and language, the
// country's default, the global default (the device is in the United Kingdom).
std::vector<std::string> LegalTextLevels(const std::string& file) {
    return {"/contents/legal/gbr/eng/" + file, "/contents/legal/gbr/default/" + file,
            "/contents/legal/global/default/" + file};
}

// No text at any level: after the last retry the network popup; closing it leaves the
// user where the text was asked for, and the caller still waits.
std::function<void(ServerErrorTest&)> NoLegalTextAtAnyLevel(const std::string& file) {
    return [file](ServerErrorTest& t) {
        EXPECT_EQ(LegalTextLevels(file), t.RequestPaths("legal-text"));
        EXPECT_FALSE(Sim::LogContains("GoForward WEBINFOSCENE"));
        t.ExpectCallerWaits();
    };
}

std::vector<ErrorCase> Cases() {
    const std::string configure = Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8;
    return {
        {"ChecklistDropped", false, "", kFromApplications, nullptr, JX_RM_TNC, Dropped("checklist"),
         L"IDS_QELMAC_COM_POP_NETWORK_ERROR", [](ServerErrorTest& t) { t.ExpectCallerWaits(); }},
        {"ChecklistDroppedWithoutWifiOrSim", false, "", kFromApplications,
         [](ServerErrorTest& t) {
             t.InstallTestApp("wifi-efl-ug", "");
             Sim::Device::SetFact("sim_present", "false");
             Sim::Device::SetFact("wifi", "off");
             CVKAppRepository::GetInstance()->Initialize();  // the SIM as the start-up reads it
         },
         JX_RM_TNC, Dropped("checklist"), L"IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE",
         [](ServerErrorTest& t) {
             // Closing it opens the Wi-Fi settings.
             EXPECT_TRUE(t.RunUntil([&t] {
                 return t.TestAppEvents("wifi-efl-ug").find("client=q7rm21vx9k.Varnek") != std::string::npos;
             })) << t.TestAppEvents("wifi-efl-ug");
         }},
        {"UnknownCode", false, "", kFromApplications, nullptr, JX_RM_TNC, Rule("checklist", 400, "ZZZ_9999"),
         L"IDS_QELMAC_POP_PROCESSING_FAILED", [](ServerErrorTest& t) { t.ExpectCallerWaits(); }},
        {"CodeWithItsMessage", false, "", kFromApplications, nullptr, JX_RM_TNC, Rule("checklist", 400, "USR_3121"),
         L"IDS_QELMAC_POP_INCORRECT_PASSWORD", [](ServerErrorTest& t) { t.ExpectCallerWaits(); }},
        {"NotInCountry", false, "", kFromApplications, nullptr, JX_RM_TNC, Rule("checklist", 400, "USR_3125"),
         L"IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY",
         // No landing scene to go back to: the program ends, the caller answered first.
         [](ServerErrorTest& t) { t.ExpectAnswer(1, kFailedEmpty); }},
        {"DeactivatedOnAccountDetail",
         true,
         configure,
         {},
         nullptr,
         JX_RM_TNC,
         Rule("checklist", 400, "USR_3113"),
         L"IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT",
         [](ServerErrorTest& t) {
             t.ExpectAnswer(1, kFailedEmpty);
             EXPECT_FALSE(t.RegistryExists());
             EXPECT_EQ(0, t.AccountCount());
         }},
        {"AuthenticationWithDeviceFails", false, "", kFromApplications, nullptr, JX_RM_TNC,
         Rule("auth-with-device", 500, "AUT_1805"),
         L"IDS_QELMAC_BODY_FAILED_TO_SIGN_IN_AN_UNKNOWN_ERROR_OCCURRED_TRY_AGAIN",
         [](ServerErrorTest& t) {
             // To the sign-in scene (the move is asked for whether or not its screen is built).
             t.ExpectLogged("GoForward ACCOUNTSCENE [");
             EXPECT_FALSE(t.ReplyFileExists("AUTHWITHUSERDEVICE.json"));
             EXPECT_EQ("<none>", t.RegistryValue("UserInfo", "userId"));
             t.ExpectCallerWaits();
         }},
        {"SignInWrongPassword", false, "", kFromApplications, nullptr, JX_RM_SIGN_IN, Rule("sign-in", 401, "AUT_1805"),
         L"IDS_QELMAC_POP_INCORRECT_PASSWORD",
         [](ServerErrorTest& t) {
             EXPECT_FALSE(t.ReplyFileExists("Authentication.json"));
             t.ExpectCallerWaits();
         }},
        {"CountryZoneFailsDuringSignIn", false, "", kFromApplications,
         [](ServerErrorTest&) {
             Sim::Device::SetFact("sim_present", "false");
             CVKAppRepository::GetInstance()->Initialize();
         },
         JX_RM_GET_MY_COUNTRYZONE, Rule("country-zone", 500, "ZZZ_9999"), nullptr,
         // The user picks the country: the list is fetched and its scene asked for.
         [](ServerErrorTest& t) {
             EXPECT_EQ(1u, t.RequestCount("country-list"));
             t.ExpectLogged("GoForward COUNTRYREGIONSCENE [");
         }},
        // Same popup for the second code of the country restriction, here from the sign-in's
        // JSON reply.
        {"NotInCountryOnSignIn", false, "", kFromApplications, nullptr, JX_RM_SIGN_IN, Rule("sign-in", 403, "USR_3112"),
         L"IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY",
         [](ServerErrorTest& t) {
             EXPECT_FALSE(t.ReplyFileExists("Authentication.json"));
             t.ExpectAnswer(1, kFailedEmpty);
         }},
        // A legal text that cannot be fetched is asked for again at the country's default,
        // then at the global default.
        {"TermsTextAtNoLevel", false, "", kFromApplications, nullptr, JX_RM_TNC_GET_TAC, Rule("legal-text", 503),
         L"IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE", NoLegalTextAtAnyLevel("allinone.txt")},
        {"PrivacyPolicyAtNoLevel", false, "", kFromApplications, nullptr, JX_RM_TNC_GET_PRIVACY_POLICY,
         Rule("legal-text", 503), L"IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE", NoLegalTextAtAnyLevel("pp.txt")},
        {"PrivacyPolicyAtTheCountryDefault", false, "", kFromApplications,
         [](ServerErrorTest& t) { t.SeedLegalText("/gbr/default/pp.txt"); }, JX_RM_TNC_GET_PRIVACY_POLICY,
         Rule("none", 0), nullptr,
         [](ServerErrorTest& t) {
             const std::vector<std::string> levels = LegalTextLevels("pp.txt");
             EXPECT_EQ(std::vector<std::string>(levels.begin(), levels.begin() + 2), t.RequestPaths("legal-text"));
             t.ExpectLogged("GoForward WEBINFOSCENE [E_SUCCESS]");
             // Found: the next text is asked for at the first level again.
             t.Post(JX_RM_TNC_GET_TAC);
             ASSERT_TRUE(t.RunUntil([&t] { return t.RequestCount("legal-text") >= 3; }));
             EXPECT_EQ(LegalTextLevels("allinone.txt")[0], t.RequestPaths("legal-text")[2]);
         }},
        // Saving the profile fails at the server: whatever the code, the processing popup;
        // the user stays on the profile and the caller waits.
        {"ProfileNotSavedAtTheServer",
         true,
         "",
         {{"service_category", "account_modify"}},
         nullptr,
         JX_RM_MODIFY_USER_INFO,
         Rule("modify-user-info", 500, "USR_3121"),
         L"IDS_QELMAC_POP_PROCESSING_FAILED",
         [](ServerErrorTest& t) {
             EXPECT_EQ(1u, t.RequestCount("modify-user-info"));
             t.ExpectCallerWaits();
         },
         {"givenName:Ann", "familyName:Lee"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Failures, ServerErrorTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The age-limit errors (both codes) carry the age in their description; the popup shows
// it, and closing it leaves the user where they were.
TEST_F(ServerErrorTest, AgeLimitShowsTheAgeOfTheDescription) {
    AddServerUser();
    Request(kFromApplications);
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
    const struct {
        const char* code;
        const char* description;
        const char* text;
    } cases[] = {{"USR_3117", "Under 14 years", "You must be at least 14 years old to sign up."},
                 {"PRT_3011", "Under 16 years of age", "You must be at least 16 years old to sign up."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Servers::FailureRule rule = Rule("checklist", 400, c.code, c.description);
        rule.times = 1;
        servers->AddFailure(rule);
        Post(JX_RM_TNC);
        ASSERT_TRUE(RunUntil([&] { return PopupText() == c.text; })) << PopupText();
        TapPopupButton();
        Settle();
        EXPECT_TRUE(PopupText().empty());
        ExpectCallerWaits();
    }
}

// The sign-out at the server: deauthentication, then the device record; the caller
// hears a success only when both happened, and the local sign-out happens anyway.
struct SignOutCase {
    const char* name;
    Servers::FailureRule rule;
    int result;
    Map map;
};

class SignOutCaseTest : public FormManagerTest, public ::testing::WithParamInterface<SignOutCase> {};

TEST_P(SignOutCaseTest, AnswerAndLocalSignOut) {
    const SignOutCase& c = GetParam();
    SignInOnDevice();
    const std::string token = RegistryValue("UserInfo", "userauth_token");
    StartListener();
    Request({}, Tizen::App::OPERATION_ACCOUNT_CONFIGURE_UTF8);
    servers->AddFailure(c.rule);
    Post(JX_RM_DEL_AUTHTOKEN);
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    EXPECT_EQ(c.result, answer["result"].get<int>());
    EXPECT_EQ(c.map, answer["extra"].get<Map>());
    EXPECT_FALSE(RegistryExists());
    EXPECT_EQ(0, AccountCount());
    const auto deauth = servers->Requests("deauthenticate");
    ASSERT_EQ(1u, deauth.size());
    // The form body, its token form-encoded.
    String encoded;
    Tizen::Base::Utility::UrlEncoder::Encode(String(token.c_str()), L"UTF-8", encoded);
    EXPECT_EQ("userauth_token=" + encoded.ToUtf8(), deauth[0].body);
    const json heard = ListenerMessages();
    ASSERT_TRUE(heard.contains("messages")) << heard.dump();
    EXPECT_EQ((Map{{"State", "SignOut"}}), heard["messages"][0]["message"].get<Map>());
}

INSTANTIATE_TEST_SUITE_P(
    SignOut, SignOutCaseTest,
    ::testing::Values(SignOutCase{"Done", Rule("none", 0), 0, {{"resultCode", "0"}}},
                      SignOutCase{"DeauthenticationFails", Rule("deauthenticate", 500, "ZZZ_9999"), 1, kFailedEmpty},
                      SignOutCase{"DeauthenticationDropped", Dropped("deauthenticate"), 1, kFailedEmpty},
                      SignOutCase{"DeviceDeletionFails", Rule("delete-device", 500, "ZZZ_9999"), 1, kFailedEmpty}),
    [](const ::testing::TestParamInfo<SignOutCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
