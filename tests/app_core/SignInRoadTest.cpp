// The sign-in road through the form manager against the local account servers, as
// the sign-in screen drives it (its user events posted directly): terms checklist,
// the checklist's decisions, authentication with the device; then the registry file
// (values that decrypt with the package's cipher), the platform account, the
// "SignIn" broadcast another program hears, and the result map the calling program
// receives, for each service category.
#include "FormManagerTest.h"
#include "HeldReply.h"

#include "CJXUtil.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormManager.h"

#include <Sim/AccountStore.h>
#include <Sim/Log.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace VarnekTest { namespace {

using nlohmann::json;
using Map = std::map<std::string, std::string>;
using Tizen::Base::String;

std::string Text(const wchar_t* pId) { return CJXUtil::GetLocalLanguage(pId).ToUtf8(); }

class SignInRoadTest : public FormManagerTest {
protected:
    void SetUp() override {
        FormManagerTest::SetUp();
        Sim::StartLogCapture();
    }
    void TearDown() override {
        Sim::StopLogCapture();
        FormManagerTest::TearDown();
    }

    // What the sign-in screen does: keeps the e-mail and password, marks the sign-in
    // flow and asks for the terms checklist.
    void SignIn(const std::string& loginId = kLoginId, const std::string& password = kPassword) {
        CVKAppRepository::GetInstance()->SetSignInTryId(String(loginId.c_str()));
        CVKAppRepository::GetInstance()->SetSignInTryPw(String(password.c_str()));
        CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
        Post(JX_RM_TNC);
    }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& r : servers->Requests()) kinds.push_back(r.kind);
        return kinds;
    }

    std::string RawRegistry() const {
        std::ifstream in(device.DataPath() + "JXRegistry.ini");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(SignInRoadTest, SignInForAnApplicationEndToEnd) {
    AddServerUser();
    StartListener();
    Request({{"service_category", "from_applications"}});
    SignIn();

    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null()) << "no answer";
    const std::vector<Sim::AccountRow> accounts = [] {
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider("q7rm21vx9k.Varnek", rows);
        return rows;
    }();
    ASSERT_EQ(1u, accounts.size());
    EXPECT_EQ(kLoginId, accounts[0].userName);
    EXPECT_EQ(0, answer["result"].get<int>());
    EXPECT_EQ((Map{{"resultCode", "0"},
                   {"emailId", kLoginId},
                   {"userId", userId},
                   {"accountId", std::to_string(accounts[0].id)}}),
              answer["extra"].get<Map>());
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), Kinds());

    // The signed-in state: plain login id and flags, tokens and user id that decrypt.
    EXPECT_EQ(kLoginId, RegistryValue("UserInfo", "loginId"));
    EXPECT_EQ(userId, RegistryValue("UserInfo", "userId"));
    const std::string userAuthToken = RegistryValue("UserInfo", "userauth_token");
    const std::string accessToken = RegistryValue(kClientId, "access_token");
    EXPECT_FALSE(userAuthToken.empty());
    EXPECT_NE("<none>", userAuthToken);
    EXPECT_FALSE(accessToken.empty());
    EXPECT_NE("<none>", accessToken);
    EXPECT_NE("<none>", RegistryValue("UserInfo", "deviceID"));
    EXPECT_EQ("234", RegistryValue("UserInfo", "mobileCountryCode"));
    for (const char* flag : {"TnCValidation", "NameValidation", "EmailValidation"})
        EXPECT_EQ("Y", RegistryValue("UserInfo", flag)) << flag;
    const std::string raw = RawRegistry();
    EXPECT_EQ(std::string::npos, raw.find(userAuthToken));
    EXPECT_EQ(std::string::npos, raw.find(accessToken));
    // The token replies do not stay.
    EXPECT_FALSE(device.ReplyFileExists("Authentication.json"));
    EXPECT_FALSE(device.ReplyFileExists("AUTHWITHUSERDEVICE.json"));

    // Another program heard the sign-in.
    const json heard = ListenerMessages();
    ASSERT_TRUE(heard.contains("messages")) << heard.dump();
    ASSERT_EQ(1u, heard["messages"].size());
    EXPECT_EQ("q7rm21vx9k.Varnek", heard["messages"][0]["sender"].get<std::string>());
    EXPECT_EQ((Map{{"State", "SignIn"}}), heard["messages"][0]["message"].get<Map>());
    EXPECT_TRUE(Sim::LogContains("terminate: 1"));
}

struct CategoryCase {
    const char* name;
    std::string operation;  // empty: view
    Map extra;
    bool clientPair;  // the request carries the client pair
    int result;
    std::function<Map(int accountId)> map;
};

class SignInResultTest : public SignInRoadTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(SignInResultTest, ResultMapOfTheCategory) {
    const CategoryCase& c = GetParam();
    AddServerUser();
    if (c.clientPair) {
        Request(c.extra, c.operation);
    } else {
        // The platform's account-add operation: no client pair.
        CVKAppControlManager* pAppControl = CVKAppControlManager::GetInstance();
        std::string args =
            std::string("appcontrol --caller ") + kCaller + " --timeout 60 " + kVarnek + " '" + c.operation + "'";
        caller.reset(new ToolRun(device.Root(), args));
        ASSERT_TRUE(
            RunUntil([pAppControl] { return pAppControl->GetRequestId() != CVKAppControlManager::NO_REQUEST; }));
    }
    SignIn();
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    std::vector<Sim::AccountRow> rows;
    Sim::AccountStore::ListByProvider("q7rm21vx9k.Varnek", rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(c.result, answer["result"].get<int>());
    EXPECT_EQ(c.map(rows[0].id), answer["extra"].get<Map>());
}

INSTANTIATE_TEST_SUITE_P(
    Categories, SignInResultTest,
    ::testing::Values(CategoryCase{"ClientApp",
                                   "",
                                   {},
                                   true,
                                   0,
                                   [](int) {
                                       return Map{{"resultCode", "0"}};
                                   }},
                      CategoryCase{"SetupWizard",
                                   "",
                                   {{"service_category", "setup_wizard"}},
                                   true,
                                   0,
                                   [](int) {
                                       return Map{{"resultCode", "0"}, {"emailVerify", "true"}};
                                   }},
                      CategoryCase{"AccountVerify",
                                   "",
                                   {{"service_category", "account_verify"}},
                                   true,
                                   0,
                                   [](int) {
                                       return Map{{"resultCode", "0"}};
                                   }},
                      CategoryCase{"AccountAdd",
                                   Tizen::App::OPERATION_ACCOUNT_ADD_UTF8,
                                   {},
                                   false,
                                   0,
                                   [](int id) {
                                       return Map{{Tizen::App::DATA_KEY_ACCOUNT_ID_UTF8, std::to_string(id)}};
                                   }}),
    [](const ::testing::TestParamInfo<CategoryCase>& info) { return std::string(info.param.name); });

// What the checklist asks for first stops the road with its popup; closing the
// popup leads on to the scene of what is needed (asked for whether or not its
// screen is built yet; the terms screen is).
struct ChecklistCase {
    const char* name;
    std::function<void(Servers::UserRecord&)> user;
    const wchar_t* popupId;
    const char* followUp;  // the scene after closing, or the failed scene change logged
};

class ChecklistDecisionTest : public SignInRoadTest, public ::testing::WithParamInterface<ChecklistCase> {};

TEST_P(ChecklistDecisionTest, PopupThenFollowUp) {
    const ChecklistCase& c = GetParam();
    Servers::UserRecord user;
    c.user(user);
    AddServerUser(user);
    Request({{"service_category", "from_applications"}});
    SignIn();
    const std::string popup = Text(c.popupId);
    ASSERT_TRUE(RunUntil([&] { return PopupText() == popup; })) << PopupText();
    EXPECT_EQ((std::vector<std::string>{"checklist"}), Kinds());  // not signed in
    EXPECT_EQ(0, AccountCount());

    TapPopupButton();
    Settle();
    const std::string scene = Screen().value("scene", "");
    if (std::string(c.followUp).find("SCENE [") == std::string::npos) {
        EXPECT_EQ(c.followUp, scene);
    } else {
        EXPECT_TRUE(RunUntil([&c] { return Sim::LogContains(c.followUp); })) << c.followUp;
    }
    EXPECT_TRUE(CallerWaits()) << "the caller waits for the user";
}

const wchar_t* const kTermsPopup =
    L"IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_CONTINUE_WITH_VARNEK_SERVICES";
const wchar_t* const kIdentityPopup = L"IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES";
const wchar_t* const kEmailPopup =
    L"IDS_QELMAC_POP_YOUR_EMAIL_ADDRESS_HAS_TO_BE_VERIFIED_TO_ACTIVATE_YOUR_ACCOUNT_CHECK_AND_TRY_AGAIN";

INSTANTIATE_TEST_SUITE_P(
    Decisions, ChecklistDecisionTest,
    ::testing::Values(ChecklistCase{"Terms", [](Servers::UserRecord& u) { u.tncAccepted = false; }, kTermsPopup,
                                    "TNCSCENE"},
                      ChecklistCase{"PrivacyConsent", [](Servers::UserRecord& u) { u.privacyAccepted = false; },
                                    kTermsPopup, "TNCSCENE"},
                      ChecklistCase{"IdentityBeforeTerms",
                                    [](Servers::UserRecord& u) {
                                        u.countryCode = "KOR";
                                        u.nameChecked = false;
                                        u.tncAccepted = false;
                                    },
                                    kIdentityPopup, "GoForward NAMEVALIDATIONWEBSCENE ["},
                      ChecklistCase{"EmailVerification", [](Servers::UserRecord& u) { u.emailValidated = false; },
                                    kEmailPopup, "GoForward EMAILVERIFICATIONSCENE ["}),
    [](const ::testing::TestParamInfo<ChecklistCase>& info) { return std::string(info.param.name); });

// A user has just created an account (the servers made it, and the device is signed in where the
// road signs in) when another application's request takes over, or the platform ends the program
// (its socket's name went): the caller in hand hears the success its road would have ended in,
// with the keys of its category, not that its user went back (nor, at the end, nothing or 1).
// With the sign-in still at the servers the new request waits for it first.
struct MadeAccountCase {
    const char* name;
    const char* category;
    bool makersAccount;  // the sign-up that began with the maker's account signs in at once
    Map map;             // the answer's keys besides those that name the new account
    // The platform ends the program, rather than another application's request coming.
    bool endedByThePlatform = false;
};

void PrintTo(const MadeAccountCase& c, std::ostream* os) { *os << c.name; }

class MadeAccountTest : public SignInRoadTest, public ::testing::WithParamInterface<MadeAccountCase> {
protected:
    void TearDown() override {
        SignInRoadTest::TearDown();  // the second caller hears that the program has gone
        second.reset();
    }
    std::unique_ptr<ToolRun> second;
};

TEST_P(MadeAccountTest, TheCallerInHandHearsTheSuccessOfItsRoad) {
    const MadeAccountCase& c = GetParam();
    AddServerUser();
    Request({{"service_category", c.category}});
    // The start-up shows the request's first screen: from here on Varnek runs.
    ASSERT_TRUE(app->OnAppInitialized());
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetSignUpTryId(L"new@example.com");
    pRepository->SetSignUpTryPw(L"Passw0rd!");
    pRepository->SetSignupWithJX(c.makersAccount);
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    if (c.makersAccount) {
        // The sign-in stays at the servers until the second request is in.
        VarnekTest::HoldNextReply(*servers, "auth-with-device");
    }
    Tizen::Base::Collection::ArrayList list(Tizen::Base::Collection::SingleObjectDeleter);
    list.Construct();
    for (const wchar_t* pItem : {L"loginId:new@example.com", L"password:Passw0rd!", L"givenName:Ann",
                                 L"familyName:Lee", L"birthDate:19800101"})
        list.Add(new String(pItem));
    Post(JX_RM_CHECK_PLUS_MOBILE, &list);
    if (c.makersAccount) {
        ASSERT_TRUE(RunUntil([this] { return !servers->Requests("auth-with-device").empty(); }));
    } else {
        ASSERT_TRUE(RunUntil([] { return Sim::LogContains("GoForward WELLCOMESCENE ["); }));
        ASSERT_TRUE(CallerWaits());
    }
    EXPECT_FALSE(caller->Done());

    if (c.endedByThePlatform) {
        app->OnAppWillTerminate();  // as the platform asks a program to end
    } else {
        second.reset(new ToolRun(device.Root(), std::string("appcontrol --caller ") + kListener + " --timeout 60 " +
                                                    kVarnek + " '" + Tizen::App::OPERATION_VIEW_UTF8 +
                                                    "' client_id=s2client client_secret=" + kClientSecret));
    }
    if (c.makersAccount) {
        ASSERT_TRUE(RunUntil([] { return Sim::LogContains("waits for the sign-in in flight"); }));
        servers->ReleaseDelayed();
    }
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    const auto made = servers->Store().FindUserByLogin("new@example.com");
    ASSERT_TRUE(made.has_value());
    Map expected = c.map;
    if (c.makersAccount) {
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider("q7rm21vx9k.Varnek", rows);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ("new@example.com", rows[0].userName);
        expected["userId"] = made->userId;
        expected["accountId"] = std::to_string(rows[0].id);
    }
    EXPECT_EQ(0, answer["result"].get<int>());
    EXPECT_EQ(expected, answer["extra"].get<Map>());
    if (second) {
        EXPECT_FALSE(second->Done());  // the new request's screen is up
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, MadeAccountTest,
    ::testing::Values(MadeAccountCase{"ActivatedAfterTheSignIn",
                                      "from_applications",
                                      true,
                                      {{"resultCode", "0"}, {"emailId", "new@example.com"}}},
                      MadeAccountCase{"WelcomeInTheSetupWizard",
                                      "setup_wizard",
                                      false,
                                      {{"resultCode", "0"}, {"emailVerify", "false"}}},
                      MadeAccountCase{"WelcomeInTheSetupWizardWhenThePlatformEndsTheProgram",
                                      "setup_wizard",
                                      false,
                                      {{"resultCode", "0"}, {"emailVerify", "false"}},
                                      true}),
    [](const ::testing::TestParamInfo<MadeAccountCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
