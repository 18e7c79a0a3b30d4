// The password check before the profile, through the real program and the servers: the
// server says true (the profile opens), false (incorrect password) or fails; an empty
// password asks for one; Done on the keypad is OK; the show-password box; back by category.
#include "ProfileHarness.h"
#include "HeldReply.h"
#include "LogMarks.h"

#include "CVKProfileCheckPassForm.h"

#include <Sim/TestClock.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/UiTypes.h>

#include <ostream>
#include <string>

namespace VarnekTest { namespace {

using nlohmann::json;

class PasswordCheckTest : public ProfileHarness {
protected:
    // The password check, with the requests that led to it forgotten.
    void OpenPasswordCheck() {
        ASSERT_NO_FATAL_FAILURE(ProfileHarness::OpenPasswordCheck());
        servers.ClearRequests();
    }
};

TEST_F(PasswordCheckTest, TheServerDecidesTrueFalseOrFails) {
    SignIn(DefaultUser());
    OpenPasswordCheck();
    // False: the password stays typed and the screen stays.
    ASSERT_TRUE(Type("PasswordEditField", "Wrong-pass1"));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_INCORRECT_PASSWORD"))) << PopupText(LastScreen());
    EXPECT_EQ("PROFILECHECKPASSSCENE", LastScreen()["scene"]);
    EXPECT_EQ(std::string(11, '*'), FieldOf(LastScreen(), "PasswordEditField", "text"));
    ASSERT_EQ(1u, servers.Requests("confirm-password").size());
    const std::string body = servers.Requests("confirm-password")[0].body;
    EXPECT_NE(std::string::npos, body.find(std::string("<loginID>") + kLoginId + "</loginID>")) << body;
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));

    // The server fails: its error shows, the screen stays.
    Fail("confirm-password", 500, "PRF_9999", "profile server down");
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << PopupText(LastScreen());
    EXPECT_EQ("PROFILECHECKPASSSCENE", LastScreen()["scene"]);
    EXPECT_FALSE(Received("user-info"));
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));

    // True, through the keypad's Done key: the profile opens.
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(Keypad("PasswordEditField", "action"));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    EXPECT_TRUE(Received("user-info"));
    EXPECT_TRUE(Received("sign-up-fields"));
}

TEST_F(PasswordCheckTest, AnEmptyPasswordAsksForOneAndSendsNothing) {
    SignIn(DefaultUser());
    OpenPasswordCheck();
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_ENTER_PASSWORD"))) << PopupText(LastScreen());
    EXPECT_TRUE(servers.Requests().empty());
}

TEST_F(PasswordCheckTest, ShowPasswordAndTheKeys) {
    SignIn(DefaultUser());
    OpenPasswordCheck();
    ASSERT_TRUE(Type("PasswordEditField", "abc1234"));
    EXPECT_EQ(false, FieldOf(Screen(), "PasswordEditField", "passwordVisible"));
    ASSERT_TRUE(Tap("ShowPassword"));
    json screen = Screen();
    EXPECT_EQ(true, FieldOf(screen, "PasswordEditField", "passwordVisible"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SHOW_PASSWORD") + " " + Text("IDS_QELIMAC_SCREEN_READER_CHECK"),
              FieldOf(screen, "ShowPassword", "accessibility")[0]["label"]);
    ASSERT_TRUE(Tap("PasswordCheckButton"));
    EXPECT_EQ(false, FieldOf(Screen(), "PasswordEditField", "passwordVisible"));
    // The select key on the password field is taken without effect.
    bool consumed = false;
    ASSERT_TRUE(Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("PROFILECHECKPASSSCENE", Screen()["scene"]);
    EXPECT_TRUE(servers.Requests().empty());
    // The help link opens help; back comes back, back again returns to the list (the user's back
    // leaves the screen: a keypad open there closes first).
    ASSERT_TRUE(Tap("FindEmailPassword"));
    ASSERT_TRUE(WaitScene("HELPSCENE"));
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("PROFILECHECKPASSSCENE"));
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
}

TEST_F(PasswordCheckTest, BackAnswersACallerThatAskedForTheProfile) {
    SignIn(DefaultUser());
    Launch(Tizen::App::OPERATION_VIEW_UTF8,
           {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF"}, {"service_category", "account_modify"}});
    ASSERT_TRUE(WaitScene("PROFILECHECKPASSSCENE")) << ProgramLog(kUiApp);
    ASSERT_TRUE(Back());
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("2", answer.Get("resultCode"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
}

// Back during the confirmation: the servers confirm the password afterwards and the profile's
// two requests follow, yet the profile does not open over the account detail the user went to.
TEST_F(PasswordCheckTest, BackDuringTheConfirmationLeavesTheUserOnTheAccountDetail) {
    SignIn(DefaultUser());
    OpenPasswordCheck();
    Hold("confirm-password");
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitRequests("confirm-password"));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"))) << PopupText(LastScreen());
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    // The confirmation, the user's record and the sign-up field list.
    ASSERT_TRUE(ReleaseAndWaitForReplies(servers, device.Path(std::string("run/") + kUiApp + ".log"), 3))
        << ProgramLog(kUiApp);
    const json screen = Screen();
    EXPECT_EQ("ACCOUNTDETAILSCENE", screen["scene"]);
    EXPECT_EQ(json::array(), screen["popups"]);
    EXPECT_TRUE(Received("user-info"));
}

// A late error of the road the user left: the servers answer the password check's requests with
// an error (or the password's refusal) only after the user has gone back to the account detail
// during "Connecting...". Nothing shows over the account detail and nothing ends: the list takes
// the user's tap as before, and the caller still waits for its answer.
struct LateErrorCase {
    const char* name;
    const char* pHeld;      // the request the servers answer late
    int status;             // its error answer's status (0: its own answer, late)
    const char* pCode;      // its error code
    bool timesOut;          // no answer within the request's time-out (the network error)
    const char* pPassword;  // typed into the password check
};

void PrintTo(const LateErrorCase& c, std::ostream* pOut) { *pOut << c.name; }

class LateErrorTest : public PasswordCheckTest, public ::testing::WithParamInterface<LateErrorCase> {
protected:
    // The error popups the program was asked for (each is logged whether it shows or not).
    std::size_t ErrorPopupsAsked() { return MarksIn(ProgramLog(kUiApp), "[VKApp][VKFM] error popup"); }
};

TEST_P(LateErrorTest, NothingShowsOverTheAccountDetailTheUserWentBackTo) {
    const LateErrorCase& c = GetParam();
    SignIn(DefaultUser());
    OpenPasswordCheck();
    Servers::FailureRule late;
    late.status = c.status;
    late.code = c.pCode;
    late.message = "answered late";
    HoldNextReply(servers, c.pHeld, late);
    ASSERT_TRUE(Type("PasswordEditField", c.pPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitRequests(c.pHeld));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"))) << PopupText(LastScreen());
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    const std::size_t before = ErrorPopupsAsked();

    if (c.timesOut) {
        // The request's time-out falls due on the device's test clock.
        ASSERT_TRUE(Sim::TestClock::Advance(31000));
    } else {
        servers.ReleaseDelayed();
    }
    ASSERT_TRUE(WaitScreen([&](const json&) { return ErrorPopupsAsked() == before + 1; })) << ProgramLog(kUiApp);
    servers.ReleaseDelayed();
    const json screen = Screen();
    EXPECT_EQ("ACCOUNTDETAILSCENE", screen["scene"]);
    EXPECT_EQ(json::array(), screen["popups"]) << PopupText(screen);
    // The road the user is on goes on: the list opens the password check again.
    ASSERT_TRUE(TapItem("MainList", 0));
    EXPECT_TRUE(WaitScene("PROFILECHECKPASSSCENE")) << LastScreen().dump(1);
    EXPECT_FALSE(Answer().arrived);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LateErrorTest,
    ::testing::Values(LateErrorCase{"TheCheckFails", "confirm-password", 500, "PRF_9999", false,
                                    ProfileHarness::kPassword},
                      LateErrorCase{"IncorrectPassword", "confirm-password", 0, "", false, "Wrong-pass1"},
                      LateErrorCase{"TheCheckTimesOut", "confirm-password", 0, "", true, ProfileHarness::kPassword},
                      LateErrorCase{"UserInfoFails", "user-info", 500, "PRF_9999", false, ProfileHarness::kPassword}),
    [](const ::testing::TestParamInfo<LateErrorCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
