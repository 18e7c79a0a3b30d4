// The two account web forms (the identity check and the sign-up with the
// maker's account) with the pages the local account servers serve: the page
// loads in the web control, and the page's answers arrive through the driver's
// bridge command. Also what the forms refuse: a page of another host, a
// certificate that fails verification, a load error, an http host, an answer
// from a page they do not trust and values that fail their checks.
#include "VarnekScreenTest.h"
#include "HeldReply.h"
#include "ResourceText.h"

#include "CVKJXWithSignInWebForm.h"
#include "CVKNameValidationWebForm.h"
#include "StringPrinter.h"

#include <Sim/WebDriver.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/Web.h>

#include <map>

namespace WebFormsTest { namespace {

using nlohmann::json;
using Tizen::Web::Controls::Web;

// A call of the bridge "MyJsBridge" through the UI driver's protocol, as the
// device tool's bridge command sends it; jsonText null: a call without a value.
json Bridge(const char* pJsonText) {
    json request = {{"cmd", "bridge"}};
    request["json"] = pJsonText != nullptr ? json(pJsonText) : json(nullptr);
    const json answer = Sim::UiDriver::Execute(request);
    Sim::UiDriver::WaitIdle();
    return answer;
}

class AccountWebFormTest : public VarnekScreenWidthTest {
protected:
    // Goes to sceneId and waits until its page has loaded (or failed).
    void Open(const wchar_t* pSceneId) {
        GoTo(pSceneId);
        ASSERT_NE(nullptr, WebForm());
        ASSERT_NE(nullptr, WebForm()->GetWeb());
        ASSERT_TRUE(RunUntil([this] { return !WebForm()->GetWeb()->IsLoading(); }));
        Sim::UiDriver::WaitIdle();
        TakePosted();
    }

    static CVKAccountWebPageForm* WebForm() { return Current<CVKAccountWebPageForm>(); }

    // The answer the page carries in its script element scriptId.
    static std::string PageAnswer(const char* pScriptId = "bridge-answer") {
        std::string text;
        EXPECT_TRUE(Sim::WebDriver::GetPageScript(*WebForm()->GetWeb(), pScriptId, text));
        return text;
    }

    std::string Host() const { return "localhost:" + std::to_string(servers->Port()); }
};

TEST_P(AccountWebFormTest, IdentityCheckPassedOnItsPage) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"NAMEVALIDATIONWEBSCENE");
    Web& web = *WebForm()->GetWeb();
    const std::string page = "https://" + Host() +
                             "/mobile/account/check.do?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2"
                             "&countryCode=GB&languageCode=en&osVer=tizen";
    EXPECT_EQ(page, web.GetUrl().ToUtf8());
    EXPECT_EQ(200, web.GetPage().status);
    ASSERT_EQ(1u, servers->Requests("account-page").size());
    EXPECT_EQ(Tizen::Web::Controls::WEB_CERTIFICATE_ERROR_HANDLING_MODE_CANCEL,
              web.GetSetting().GetCertificateErrorHandlingMode());
    EXPECT_EQ(std::vector<std::string>{"MyJsBridge"}, web.GetJavaScriptBridgeNames());
    EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());  // the busy popup went with the load
    EXPECT_TRUE(Sim::LogContains("CVKAccountWebPageForm::OnLoadingStarted"));
    // The web control fills the client area.
    const json screen = Screen();
    EXPECT_EQ(screen["form"]["clientArea"][2], Field(screen, "AccountWebPage", "bounds")[2]);
    EXPECT_EQ(screen["form"]["clientArea"][3], Field(screen, "AccountWebPage", "bounds")[3]);

    // A failed check, and an answer of another kind, leave everything as it was.
    Repository().SetRealNameResponseCheckMethod(L"9");
    EXPECT_EQ(true, Bridge(R"({"result":"false","closedAction":"NameCheckSuccess","familyName":"X"})")["ok"]);
    EXPECT_EQ(true, Bridge(R"({"result":"true","closedAction":"namecheckSuccess","familyName":"X"})")["ok"]);
    EXPECT_EQ(true, Bridge(R"(["result","true"])")["ok"]);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ("", Repository().GetRealNameResponseFamilyName().ToUtf8());
    // A value that fails its check refuses the whole answer.
    EXPECT_EQ(true, Bridge(R"({"result":"true","closedAction":"NameCheckSuccess","familyName":"Kim",)"
                           R"("birthDate":"1990-01-01"})")["ok"]);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ("", Repository().GetRealNameResponseFamilyName().ToUtf8());
    EXPECT_FALSE(Repository().GetRealNameVerify());
    // A call without a value.
    EXPECT_EQ(true, Bridge(nullptr)["ok"]);
    EXPECT_EQ(std::vector<int>{JX_RM_NAME_CHECK_NO_DATA}, TakePosted());

    // The page's own answer: the check passed ("TRUE" counts too).
    std::string answer = PageAnswer();
    answer.replace(answer.find("\"true\""), 6, "\"TRUE\"");
    EXPECT_EQ(true, Bridge(answer.c_str())["ok"]);
    EXPECT_EQ(JX_RM_START_SIGN_UP_CHECK, TakePosted().at(0));
    EXPECT_TRUE(Repository().GetRealNameVerify());
    EXPECT_EQ("Kim", Repository().GetRealNameResponseFamilyName().ToUtf8());
    EXPECT_EQ("Minsu", Repository().GetRealNameResponseGivenName().ToUtf8());
    EXPECT_EQ("19900101", Repository().GetRealNameResponseBirthDate().ToUtf8());
    EXPECT_EQ("4", Repository().GetRealNameResponseCheckMethod().ToUtf8());
    EXPECT_EQ("test-ci-0001", Repository().GetRealNameResponseCheckCI().ToUtf8());
    EXPECT_EQ("test-di-0001", Repository().GetRealNameResponseCheckDI().ToUtf8());
}

TEST_P(AccountWebFormTest, IdentityPageKeysAndKeypad) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"NAMEVALIDATIONWEBSCENE");
    // The select key is swallowed.
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("NAMEVALIDATIONWEBSCENE", Scene());
    // The page's keypad: the page takes what remains of the client area.
    ASSERT_EQ(E_SUCCESS, Sim::WebDriver::OpenKeypad());
    json screen = Screen();
    EXPECT_EQ(screen["form"]["clientArea"][3], Field(screen, "AccountWebPage", "bounds")[3]);
    const int withKeypad = Field(screen, "AccountWebPage", "bounds")[3];
    ASSERT_EQ(E_SUCCESS, Sim::WebDriver::CloseKeypad());
    screen = Screen();
    EXPECT_GT(Field(screen, "AccountWebPage", "bounds")[3].get<int>(), withKeypad);
    // A turn: the page takes the new client area.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE));
    screen = Screen();
    EXPECT_EQ(screen["form"]["clientArea"][2], Field(screen, "AccountWebPage", "bounds")[2]);
}

TEST_P(AccountWebFormTest, SignUpWithTheMakersAccountPage) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"JXWITHSIGNINHYBRIDWEBSCENE");
    Web& web = *WebForm()->GetWeb();
    EXPECT_EQ("https://" + Host() +
                  "/mobile/account/check.do?serviceID=k2wq8v5n1d&actionID=withJXOAuth2&languageCode=en"
                  "&countryCode=GB&osVer=tizen",
              web.GetUrl().ToUtf8());
    EXPECT_EQ(200, web.GetPage().status);

    // The select key is the page's; the back key goes one scene back.
    bool consumed = true;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_FALSE(consumed);
    // An address the e-mail validator refuses: nothing of the answer is used.
    EXPECT_EQ(true, Bridge(R"({"myEmail":"a@b@c","firstName":"Eve","checkEmailValidation":"Y"})")["ok"]);
    // A name longer than the sign-up form takes, likewise.
    const std::string longName = R"({"firstName":")" + std::string(51, 'x') + R"("})";
    EXPECT_EQ(true, Bridge(longName.c_str())["ok"]);
    // A call without a value, or with another kind of value, is ignored.
    EXPECT_EQ(true, Bridge(nullptr)["ok"]);
    EXPECT_EQ(true, Bridge("\"text\"")["ok"]);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ("", Repository().GetSignupWithJXFirstName().ToUtf8());
    EXPECT_EQ("JXWITHSIGNINHYBRIDWEBSCENE", Scene());

    // The page's answer: a British device, so the identity counts as checked;
    // the form manager goes on with the sign-up.
    Repository().SetRealNameVerify(false);
    EXPECT_EQ(true, Bridge(PageAnswer().c_str())["ok"]);
    EXPECT_EQ(JX_RM_REAL_NAME_RESULT, TakePosted().at(0));
    EXPECT_TRUE(Repository().GetRealNameVerify());
    EXPECT_EQ("maker.user@example.com", Repository().GetSignupWithJXemailName().ToUtf8());
    EXPECT_EQ("19850615", Repository().GetSignupWithJXDateOfBirthName().ToUtf8());
    EXPECT_EQ("Alex", Repository().GetSignupWithJXFirstName().ToUtf8());
    EXPECT_EQ("Morgan", Repository().GetSignupWithJXLastName().ToUtf8());
}

TEST_P(AccountWebFormTest, TheMakersAccountPageGoesOneSceneBack) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"JXWITHSIGNINHYBRIDWEBSCENE");
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("SIGNINUPSCENE", Scene());
}

TEST_P(AccountWebFormTest, ACertificateThatFailsVerificationIsNotContinuedPast) {
    WriteTestProperties(servers->BaseUrl(), wrongServers->BaseUrl(), wrongServers->BaseUrl());
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"NAMEVALIDATIONWEBSCENE");
    EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());
    EXPECT_TRUE(PopupShows("Network error"));
    EXPECT_EQ(0, WebForm()->GetWeb()->GetPage().status);
    EXPECT_TRUE(wrongServers->Requests().empty());
    EXPECT_NE(E_SUCCESS, Sim::UiDriver::BridgeCall("MyJsBridge", "{\"closedAction\":\"cancel\"}"));
    // The popup's OK leaves the user on the screen, free to go back.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    Sim::UiDriver::WaitIdle();
    EXPECT_FALSE(PopupShows("Network error"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("SIGNINUPSCENE", Scene());

    // The same for the maker's account page.
    Open(L"JXWITHSIGNINHYBRIDWEBSCENE");
    EXPECT_TRUE(PopupShows("Network error"));
    EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());
}

TEST_P(AccountWebFormTest, ALoadErrorStopsTheBusyPopup) {
    servers->AddFailure({"account-page", 500, "ERR_0000", "down", 0, false, -1});
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"JXWITHSIGNINHYBRIDWEBSCENE");
    EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());
    EXPECT_TRUE(PopupShows("Network error"));
    EXPECT_TRUE(Sim::LogContains("[VKApp][VKSSWF] Network is not in service~~~"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
    Sim::UiDriver::WaitIdle();

    Open(L"NAMEVALIDATIONWEBSCENE");
    EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());
    EXPECT_TRUE(PopupShows("Network error"));
}

TEST_P(AccountWebFormTest, APageOfAnotherHostIsNeitherOpenedNorHeard) {
    // The account page sends the web control on to the same server under
    // another host name.
    const std::string elsewhere =
        "https://127.0.0.1:" + std::to_string(servers->Port()) + "/mobile/account/check.do?actionID=NameCheckOAuth2";
    servers->Store().SetSetting("accountPage.redirect", elsewhere);
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    Open(L"NAMEVALIDATIONWEBSCENE");
    EXPECT_EQ(1u, servers->Requests("account-page").size());  // the other host was never asked
    EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());
    EXPECT_TRUE(PopupShows("Network error"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    Sim::UiDriver::WaitIdle();
    TakePosted();

    // The page itself asks for another host: blocked.
    servers->Store().SetSetting("accountPage.redirect", "");
    Web& web = *WebForm()->GetWeb();
    web.LoadUrl(elsewhere.c_str());
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ(1u, servers->Requests("account-page").size());

    // A page of another host shown anyway (the control asked nobody) is not heard.
    web.SetLoadingListener(nullptr);
    web.LoadUrl(elsewhere.c_str());
    ASSERT_TRUE(RunUntil([&] { return !web.IsLoading() && web.GetPage().status == 200; }));
    ASSERT_EQ(elsewhere, web.GetUrl().ToUtf8());
    const std::string answer = PageAnswer();
    EXPECT_EQ(true, Bridge(answer.c_str())["ok"]);
    EXPECT_EQ(true, Bridge(R"({"closedAction":"cancel"})")["ok"]);
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_FALSE(Repository().GetRealNameVerify());
    EXPECT_EQ("", Repository().GetRealNameResponseCheckCI().ToUtf8());
    EXPECT_EQ("NAMEVALIDATIONWEBSCENE", Scene());
    EXPECT_TRUE(SentResults().empty());
}

TEST_P(AccountWebFormTest, AConfiguredHostThatIsNotHttpsIsRefused) {
    const std::string http = "http://localhost:" + std::to_string(servers->Port());
    WriteTestProperties(servers->BaseUrl(), http, http);
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    GoTo(L"NAMEVALIDATIONWEBSCENE");
    EXPECT_EQ("", WebForm()->GetPageUrl().ToUtf8());
    EXPECT_TRUE(PopupShows("Network error"));
    EXPECT_TRUE(WebForm()->GetWeb()->GetLoadedUrls().empty());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
    Sim::UiDriver::WaitIdle();
    GoTo(L"JXWITHSIGNINHYBRIDWEBSCENE");
    EXPECT_EQ("", WebForm()->GetPageUrl().ToUtf8());
    EXPECT_TRUE(PopupShows("Network error"));
    EXPECT_TRUE(servers->Requests("account-page").empty());
}

// Without a stored staging host (the test property file is read only in developer mode) each
// page comes from its production host.
TEST_P(AccountWebFormTest, WithoutAStagingHostThePagesComeFromTheirProductionHosts) {
    Sim::Device::SetFact("developer_mode", "false");
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    GoTo(L"NAMEVALIDATIONWEBSCENE");
    EXPECT_EQ(
        "https://kr.account.varnek-account.example/mobile/account/check.do?serviceID=q7rm21vx9k"
        "&actionID=NameCheckOAuth2&countryCode=GB&languageCode=en&osVer=tizen",
        WebForm()->GetPageUrl().ToUtf8());
    GoTo(L"JXWITHSIGNINHYBRIDWEBSCENE");
    EXPECT_EQ(
        "https://account.dravik.example/mobile/account/check.do?serviceID=k2wq8v5n1d"
        "&actionID=withJXOAuth2&languageCode=en&countryCode=GB&osVer=tizen",
        WebForm()->GetPageUrl().ToUtf8());
    EXPECT_TRUE(servers->Requests("account-page").empty());
}

// Each page loads with its busy popup while the servers hold it, and the display language changes
// meanwhile: the popup's line reads the new language; the page then loads as ever.
TEST_P(AccountWebFormTest, TheBusyLineOfALoadingPageFollowsALanguageChange) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    const std::string english = VarnekTest::ResourceText("IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    const std::string korean = VarnekTest::ResourceText("IDS_QELMAC_POP_CONNECTING_ING_ABB2", "kor-KR");
    for (const wchar_t* pScene : {L"NAMEVALIDATIONWEBSCENE", L"JXWITHSIGNINHYBRIDWEBSCENE"}) {
        SCOPED_TRACE(Tizen::Base::String(pScene).ToUtf8());
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("eng_GB"));
        servers->ClearFailures();  // a new generation of rules: the release below lets only this one go
        VarnekTest::HoldNextReply(*servers, "account-page");
        const std::size_t asked = servers->Requests("account-page").size();
        GoTo(pScene);
        ASSERT_TRUE(RunUntil([&] { return servers->Requests("account-page").size() == asked + 1; }));
        ASSERT_EQ(english, Field(Screen(), "WaitLabel", "text"));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("kor_KR"));
        EXPECT_EQ(korean, Field(Screen(), "WaitLabel", "text"));
        servers->ReleaseDelayed();
        ASSERT_TRUE(RunUntil([] { return !WebForm()->GetWeb()->IsLoading(); }));
        EXPECT_EQ(200, WebForm()->GetWeb()->GetPage().status);
        EXPECT_EQ(nullptr, WebForm()->GetWaitingPopup());
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
        Sim::UiDriver::WaitIdle();
        ASSERT_EQ("SIGNINUPSCENE", Scene());
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, AccountWebFormTest, ::testing::Values(480, 720));

// How the identity check is left, by the page's cancel or the back key.
struct ExitCase {
    int category;
    AppControlState state;
    bool byCancel;
    const char* scene;  // afterwards ("" when the program ends)
    int result;         // the caller's result (-1: none sent)
};

class IdentityCheckExitTest : public VarnekScreenTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(IdentityCheckExitTest, CancelAndBackLeaveTheCheckNotPassed) {
    const ExitCase& c = GetParam();
    StartProgram(c.category, c.state);
    Repository().SetRealNameVerify(true);
    GoTo(L"ACCOUNTSCENE");
    GoTo(L"SIGNINUPSCENE");
    GoTo(L"NAMEVALIDATIONWEBSCENE");
    CVKNameValidationWebForm* pForm = Current<CVKNameValidationWebForm>();
    ASSERT_NE(nullptr, pForm);
    ASSERT_TRUE(RunUntil([pForm] { return !pForm->GetWeb()->IsLoading(); }));
    if (c.byCancel) {
        std::string cancel;
        ASSERT_TRUE(Sim::WebDriver::GetPageScript(*pForm->GetWeb(), "bridge-cancel", cancel));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::BridgeCall("MyJsBridge", cancel.c_str()));
    } else {
        bool consumed = false;
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
        EXPECT_TRUE(consumed);
    }
    Sim::UiDriver::WaitIdle();
    EXPECT_FALSE(Repository().GetRealNameVerify());
    const std::vector<SentResult> results = SentResults();
    if (c.result < 0) {
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(c.scene, Scene());
    } else {
        ASSERT_EQ(1u, results.size());
        EXPECT_EQ(c.result, results[0].code);
        EXPECT_TRUE(results[0].terminate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExitTable, IdentityCheckExitTest,
    ::testing::Values(
        // Account-detail launches: the caller hears failure, whatever the state.
        ExitCase{SERVICE_CATEGORY_ACCOUNT_DETAIL, APP_CONTROL_STATE_SIGN_IN, true, "", RESULT_CODE_FAILED},
        ExitCase{SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT, APP_CONTROL_STATE_SIGN_UP, false, "", RESULT_CODE_FAILED},
        // Sign-in: back to the sign-in scene.
        ExitCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN, true, "ACCOUNTSCENE", -1},
        ExitCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN, false, "ACCOUNTSCENE", -1},
        // Sign-up: one scene back.
        ExitCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP, true, "SIGNINUPSCENE", -1},
        ExitCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP, false, "SIGNINUPSCENE", -1},
        // Any other state: the caller hears that the user went back, then the end.
        ExitCase{SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_PROFILE_CHECK, true, "", RESULT_CODE_BACK},
        ExitCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_NONE, false, "", RESULT_CODE_BACK}));

// What the answer of the maker's account page leads to.
struct MakerCase {
    int category;
    const char* mcc;                            // the SIM's network code: "450" is a Korean device
    std::map<std::string, std::string> answer;  // settings "maker.*" changed from the defaults
    bool invalidationPopup;
    bool identityVerified;  // the flag afterwards (unchanged for the popup)
    const char* scene;
    std::vector<int> posted;
};

class MakerAccountAnswerTest : public VarnekScreenTest, public ::testing::WithParamInterface<MakerCase> {};

TEST_P(MakerAccountAnswerTest, TheAnswerDecidesTheIdentityCheck) {
    const MakerCase& c = GetParam();
    Sim::Device::SetFact("mcc", c.mcc);
    for (const auto& setting : c.answer) servers->Store().SetSetting("maker." + setting.first, setting.second);
    StartProgram(c.category, APP_CONTROL_STATE_SIGN_UP);
    Repository().SetRealNameVerify(true);
    GoTo(L"SIGNINUPSCENE");
    GoTo(L"JXWITHSIGNINHYBRIDWEBSCENE");
    CVKJXWithSignInWebForm* pForm = Current<CVKJXWithSignInWebForm>();
    ASSERT_NE(nullptr, pForm);
    ASSERT_TRUE(RunUntil([pForm] { return !pForm->GetWeb()->IsLoading(); }));
    Sim::UiDriver::WaitIdle();
    TakePosted();
    ASSERT_EQ(E_SUCCESS, Sim::WebDriver::DeliverPageAnswer("MyJsBridge"));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ(c.invalidationPopup, PopupShows("must be verified before signing up"));
    EXPECT_EQ(c.identityVerified, Repository().GetRealNameVerify());
    EXPECT_EQ(c.posted, TakePosted());
    EXPECT_EQ(c.scene, Scene());
    EXPECT_EQ(servers->Store().Setting("maker.myEmail"), Repository().GetSignupWithJXemailName().ToUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, MakerAccountAnswerTest,
    ::testing::Values(
        // An account whose e-mail is not verified: the popup, nothing else.
        MakerCase{SERVICE_CATEGORY_CLIENT_APP,
                  "450",
                  {{"checkEmailValidation", "N"}},
                  true,
                  true,
                  "JXWITHSIGNINHYBRIDWEBSCENE",
                  {}},
        // Not a Korean device: checked, whatever the account's country.
        MakerCase{SERVICE_CATEGORY_CLIENT_APP,
                  "234",
                  {{"countryCode", "KOR"}, {"checkNameCheck", "N"}},
                  false,
                  true,
                  "JXWITHSIGNINHYBRIDWEBSCENE",
                  {JX_RM_REAL_NAME_RESULT}},
        // A Korean device and a Korean account that passed the check.
        MakerCase{SERVICE_CATEGORY_CLIENT_APP,
                  "450",
                  {{"countryCode", "KOR"}},
                  false,
                  true,
                  "JXWITHSIGNINHYBRIDWEBSCENE",
                  {JX_RM_REAL_NAME_RESULT}},
        // ... without a birth date it counts as not checked: on to the identity check.
        MakerCase{SERVICE_CATEGORY_CLIENT_APP,
                  "450",
                  {{"countryCode", "KOR"}, {"birthday", ""}},
                  false,
                  false,
                  "NAMEVALIDATIONWEBSCENE",
                  {}},
        // "kor" is not Korea.
        MakerCase{
            SERVICE_CATEGORY_CLIENT_APP, "450", {{"countryCode", "kor"}}, false, false, "NAMEVALIDATIONWEBSCENE", {}},
        // The setup wizard never opens the identity check from here.
        MakerCase{SERVICE_CATEGORY_SETUP_WIZARD,
                  "450",
                  {{"countryCode", "KOR"}, {"checkNameCheck", "N"}},
                  false,
                  false,
                  "JXWITHSIGNINHYBRIDWEBSCENE",
                  {JX_RM_REAL_NAME_RESULT}}));

}}  // namespace WebFormsTest
