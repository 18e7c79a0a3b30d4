// The real program started through the platform for every service category and
// every refusal of the AppControl intake: the answer the caller receives (exact
// map), the first scene (a screen that exists shows; one whose form is not in the
// program yet fails cleanly: the caller is answered and the program ends) and
// whether the program ended.
#include "VarnekProcessTest.h"

#include "CVKFormFactory.h"

#include <Sim/EventLoop.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace VarnekTest { namespace {

using Map = std::map<std::string, std::string>;
using nlohmann::json;
using Tizen::Base::String;

const std::string kId10 = "c7client10";                            // 10 characters
const std::string kSecret32 = "0123456789ABCDEF0123456789ABCDEF";  // 32 characters

Map Client(Map more = {}) {
    Map extra = {{"client_id", kId10}, {"client_secret", kSecret32}};
    for (const auto& kv : more) extra[kv.first] = kv.second;
    return extra;
}

struct StartCase {
    const char* name;
    bool signedIn;  // a user is signed in on the device (account + registry)
    std::string operation;
    std::function<Map(int accountId)> extra;
    int result;             // AppCtrlResult the caller receives (no first scene, or its form is missing)
    Map map;                // exactly the map it receives then
    const char* firstForm;  // the first scene's form ("" for none)
    int category;           // the category the start-up logged (-1: no scene step ran)
};

const Map kFailedEmpty = {{"resultCode", "1"}, {"errorMessage", ""}};

Map Refused(const std::string& message) { return {{"resultCode", "1"}, {"errorMessage", message}}; }

std::vector<StartCase> Cases() {
    const std::string view = VarnekProcessTest::View();
    const std::string add = VarnekProcessTest::AccountAdd();
    const std::string configure = VarnekProcessTest::AccountConfigure();
    const std::string accountKey = VarnekProcessTest::AccountIdKey();
    auto fixed = [](Map m) { return [m](int) { return m; }; };
    auto account = [accountKey](Map more) {
        return [accountKey, more](int id) {
            Map m = more;
            m[accountKey] = std::to_string(id);
            return m;
        };
    };
    return {
        // Categories and their first scenes.
        {"ClientApp", false, view, fixed(Client()), 1, kFailedEmpty, "SIGNINFORM", 1},
        {"SetupWizard", false, view, fixed(Client({{"service_category", "setup_wizard"}})), 1, kFailedEmpty,
         "SIGNINUPWIZARDFORM", 2},
        {"AccountVerifyWithoutAccount", false, view, fixed(Client({{"service_category", "account_verify"}})), 1,
         kFailedEmpty, "SIGNINFORM", 3},
        {"AccountVerifyWithAccount", true, view, fixed(Client({{"service_category", "account_verify"}})), 1,
         kFailedEmpty, "PROFILECHECKPASSFORM", 3},
        {"AccountModifyWithAccount", true, view, fixed(Client({{"service_category", "account_modify"}})), 1,
         kFailedEmpty, "PROFILECHECKPASSFORM", 4},
        {"AccountModifyWithoutAccount", false, view, fixed(Client({{"service_category", "account_modify"}})), 1,
         kFailedEmpty, "SIGNINFORM", 4},
        {"AccountAdd", false, add, fixed({}), 1, {}, "SIGNINUPFORM", 5},
        {"FromApplications", false, view, fixed(Client({{"service_category", "from_applications"}})), 1, kFailedEmpty,
         "SIGNINUPFORM", 6},
        {"ConfigureWithoutData", false, configure, fixed({}), 1, kFailedEmpty, "ACCOUNTDETAILFRONTFORM", 7},
        {"ConfigureSignedInAccount", true, configure, account({}), 1, kFailedEmpty, "ACCOUNTDETAILFRONTFORM", 7},
        {"ConfigureToAccountDetail", true, configure, account({{"service_category", "to_accontDetail"}}), 1,
         kFailedEmpty, "ACCOUNTDETAILFORM", 8},
        // Values are compared exactly: another spelling leaves the client category.
        {"ServiceCategoryCaseDiffers", false, view, fixed(Client({{"service_category", "Setup_wizard"}})), 1,
         kFailedEmpty, "SIGNINFORM", 1},
        {"ServiceCategoryTrailingBlank", false, view, fixed(Client({{"service_category", "setup_wizard "}})), 1,
         kFailedEmpty, "SIGNINFORM", 1},
        // Nothing to do: no scene, the caller is answered, the end.
        {"ConfigureOtherServiceCategory", true, configure, account({{"service_category", "account_verify"}}), 1,
         kFailedEmpty, "", 0},
        {"ViewWithoutData", false, view, fixed({}), 1, kFailedEmpty, "", 0},

        // Refusals: answered at once, no scene.
        {"AddWhileSignedIn", true, add, fixed({}), 1, {}, "", -1},
        {"SetupWizardWhileSignedIn", true, view, fixed(Client({{"service_category", "setup_wizard"}})), 1,
         Refused("Varnek already exist"), "", -1},
        {"FromApplicationsWhileSignedIn", true, view, fixed(Client({{"service_category", "from_applications"}})), 1,
         Refused("Varnek already exist"), "", -1},
        {"ConfigureOtherAccount", true, configure,
         [accountKey](int id) {
             return Map{{accountKey, std::to_string(id + 7)}};
         },
         1, Refused(""), "", -1},
        {"ConfigureNonDecimalAccountId", true, configure, fixed({{accountKey, "12a"}}), 1, Refused(""), "", -1},
        {"NoClientId", false, view, fixed({{"client_secret", kSecret32}}), 1, Refused("Params  is invalid"), "", -1},
        {"NoClientSecret", false, view, fixed({{"client_id", kId10}}), 1, Refused("Params  is invalid"), "", -1},
        {"ClientIdTooLong", false, view, fixed({{"client_id", kId10 + "x"}, {"client_secret", kSecret32}}), 1,
         Refused("Params client_id is invalid"), "", -1},
        {"ClientIdTooShort", false, view, fixed({{"client_id", "ab"}, {"client_secret", kSecret32}}), 1,
         Refused("Params client_id is invalid"), "", -1},
        {"ClientSecretTooLong", false, view, fixed({{"client_id", "abc"}, {"client_secret", kSecret32 + "x"}}), 1,
         Refused("Params client_secret is invalid"), "", -1},
        {"ClientSecretTooShort", false, view, fixed({{"client_id", "abc"}, {"client_secret", "ab"}}), 1,
         Refused("Params client_secret is invalid"), "", -1},
        {"ClientIdWithItemSeparator", false, view, fixed({{"client_id", "abc;APPID"}, {"client_secret", kSecret32}}), 1,
         Refused("Params client_id is invalid"), "", -1},
        {"ClientSecretWithLabelSeparator", false, view, fixed({{"client_id", "abc"}, {"client_secret", "KEY:0123"}}), 1,
         Refused("Params client_secret is invalid"), "", -1},
        // The shortest accepted pair.
        {"ShortestPair", false, view, fixed({{"client_id", "abc"}, {"client_secret", "abc"}}), 1, kFailedEmpty,
         "SIGNINFORM", 1},
    };
}

class StartUpTest : public VarnekProcessTest, public ::testing::WithParamInterface<StartCase> {};

// The first scene of a form id (the scene table).
std::string SceneOf(const std::string& formId) {
    static const std::map<std::string, std::string> scenes = {{"SIGNINFORM", "ACCOUNTSCENE"},
                                                              {"SIGNINUPWIZARDFORM", "SIGNINUPWIZARDSCENE"},
                                                              {"PROFILECHECKPASSFORM", "PROFILECHECKPASSSCENE"},
                                                              {"SIGNINUPFORM", "SIGNINUPSCENE"},
                                                              {"ACCOUNTDETAILFRONTFORM", "ACCOUNTDETAILFRONTSCENE"},
                                                              {"ACCOUNTDETAILFORM", "ACCOUNTDETAILSCENE"}};
    return scenes.at(formId);
}

TEST_P(StartUpTest, AnswerFirstSceneAndEnd) {
    const StartCase& c = GetParam();
    const int accountId = c.signedIn ? SignInOnDevice() : -1;
    if (*c.firstForm != '\0') {
        // The screen shows and waits for the user.
        ASSERT_TRUE(CVKFormFactory::HasForm(String(c.firstForm))) << c.firstForm;
        const Answer& answer = Send(c.operation, c.extra(accountId));
        const std::string scene = SceneOf(c.firstForm);
        EXPECT_TRUE(WaitLog("[service_category : " + std::to_string(c.category) + "]"));
        json screen;
        WaitScreen([&scene](const json& s) { return s.value("scene", "") == scene; }, &screen);
        EXPECT_EQ(scene, screen.value("scene", "")) << screen.dump();
        EXPECT_FALSE(answer.arrived);
        EXPECT_TRUE(IsRunning());
        return;
    }
    const Answer answer = Call(c.operation, c.extra(accountId));
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(c.result, answer.result);
    EXPECT_EQ(c.map, answer.map);
    EXPECT_TRUE(WaitEnded()) << "the program still runs";
    const std::string log = Log();
    if (c.category >= 0) {
        EXPECT_NE(std::string::npos, log.find("[service_category : " + std::to_string(c.category) + "]")) << log;
    } else {
        EXPECT_NE(std::string::npos, log.find("request refused: no scene")) << log;
    }
    if (*c.firstForm != '\0') {
        // Not in the program yet: the clean failure.
        EXPECT_NE(std::string::npos, log.find(std::string("form not in this program: ") + c.firstForm)) << log;
    } else {
        EXPECT_EQ(std::string::npos, log.find("form not in this program")) << log;
    }
    EXPECT_TRUE(Notifications().empty());
}

INSTANTIATE_TEST_SUITE_P(Categories, StartUpTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A plain launch (the program started by itself, as the launcher does: the main
// operation without data) has nothing to do: no scene, the end, exit code 0.
TEST_F(VarnekProcessTest, PlainLaunchEndsWithoutScene) {
    const std::string log = device.Path("run/plain.log");
    const std::string command = "cd '" + device.DataPath() + "' && VARNEK_DEVICE='" + device.Root() +
                                "' VARNEK_APP_ID=" + kVarnek + " VARNEK_LOG_FILE='" + log + "' '" +
                                VARNEK_BINARY_DIR "/app/Varnek' 2>/dev/null";
    EXPECT_EQ(0, std::system(command.c_str()));
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("[VKApp][VKAE] Application started.")) << text;
    EXPECT_NE(std::string::npos, text.find("[VKApp][VKA] pExtraData is null ~~~~~")) << text;
    EXPECT_NE(std::string::npos, text.find("[service_category : 0]")) << text;
    EXPECT_EQ(std::string::npos, text.find("form not in this program")) << text;
    EXPECT_NE(std::string::npos, text.find("[VKApp][VKAE] Application finished.")) << text;
    EXPECT_TRUE(Notifications().empty());
}

// A test property file that names a test id gives every entry log line the prefix
// "[SQELOG] [<id>]"; its requests carry the id in an "SQELOG" field.
TEST_F(VarnekProcessTest, TestIdPrefixesTheLogLines) {
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><testid>abc</testid><group><name>Varnek</name>"
        << "<host>auth:" << servers->BaseUrl() << "</host></group></prop>\n";
    // The sign-in screen (or, without it in the program, the clean failure) follows; the
    // lines are written before either.
    Send(View(), Client());
    EXPECT_TRUE(WaitLog("[VKApp][VKAE]TEST SQELOG not null"));
    EXPECT_TRUE(WaitLog(" [SQELOG] [abc] virtual bool VarnekApp::OnAppInitializing"));
}

}}  // namespace VarnekTest
