// The password change through the real program: the screen's rules as the user meets them,
// and the road to the server, whose confirmation alone makes the new password the one the
// program asks for next; no password reaches the program's log.
#include "ProfileFlow.h"
#include "SmallFileSystem.h"

#include "CVKChangePasswordForm.h"

#include <Tizen/Ui/UiTypes.h>

#include <filesystem>

namespace VarnekTest { namespace {

using nlohmann::json;

class ChangePasswordTest : public ProfileFlowTest {
protected:
    void OpenChangePassword() {
        OpenProfile(DefaultUser());
        ASSERT_TRUE(Tap("ChangePasswordButton"));
        ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    }
    // Waits for the popup that shows text (not merely any popup: the busy one may come first).
    bool WaitPopup(const std::string& text) {
        return WaitScreen([&](const json& s) { return PopupText(s) == text; });
    }
    void ClosePopup() {
        ASSERT_TRUE(Tap("Normal_Button"));
        ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));
    }
    // Fills the three fields (old first, so that moving on finds it right) and saves.
    void Enter(const std::string& oldText, const std::string& newText, const std::string& confirmText) {
        ASSERT_TRUE(Type("OLD_PASSWD_FIELD", oldText));
        ASSERT_TRUE(Type("NEW_PASSWD_FIELD", newText));
        if (!Screen()["popups"].empty()) ClosePopup();  // the old password checked on the way
        ASSERT_TRUE(Type("CONFIRM_PASSWD_FIELD", confirmText));
        if (!Screen()["popups"].empty()) ClosePopup();
        ASSERT_TRUE(TapAction(CVKChangePasswordForm::ACTION_ID_SAVE));
    }
};

TEST_F(ChangePasswordTest, TheRulesRefuseWithTheirOwnMessages) {
    OpenChangePassword();
    struct Case {
        const char* oldText;
        const char* newText;
        const char* confirmText;
        std::string message;
    };
    const Case cases[] = {
        {kPassword, "Abcd3579", "Abcd3578", Text("IDS_QELMAC_POP_INCORRECT_PASSWORD")},
        {kPassword, "", "", Text("IDS_QELMAC_POP_ENTER_PASSWORD")},
        {kPassword, "a1b3c", "a1b3c", "Your password must contain between 6 and 15 letters and numbers."},
        {kPassword, "xx1234yy", "xx1234yy",
         "Enter a password with 6 characters or more and a mix of different character types. Do not use 4 or more "
         "consecutive characters, such as 1234 or abcd."},
        {kPassword, "qwertyzq", "qwertyzq",
         Text("IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER")},
        {kPassword, kPassword, kPassword, Text("IDS_QELMAC_POP_ENTER_NEW_PASSWORD")},
        {"Not-the-one1", "Abcd3579", "Abcd3579", Text("IDS_QELMAC_POP_INCORRECT_PASSWORD")},
        {kPassword, "Jane.Doe7", "Jane.Doe7",
         Text("IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newText) + " / " + c.confirmText + " / " + c.oldText);
        Enter(c.oldText, c.newText, c.confirmText);
        ASSERT_TRUE(WaitPopup(c.message)) << PopupText(LastScreen());
        EXPECT_EQ("CHANGEPASSWORDSCENE", LastScreen()["scene"]);
        ClosePopup();
    }
    EXPECT_FALSE(Received("change-password"));
    // A new password field takes no sixteenth character.
    ASSERT_TRUE(Type("NEW_PASSWD_FIELD", "a1b2c3d4e5f6g7h8i9"));
    EXPECT_EQ(std::string(15, '*'), FieldOf(Screen(), "NEW_PASSWD_FIELD", "text"));
}

TEST_F(ChangePasswordTest, OnlyTheServersConfirmationMakesTheNewPasswordCount) {
    OpenChangePassword();
    // The server fails the first change: the password stays the confirmed one.
    Fail("change-password", 500, "PRF_9999", "profile server down");
    Enter(kPassword, "N3w-Pass9x", "N3w-Pass9x");
    ASSERT_TRUE(WaitRequests("change-password"));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_PROCESSING_FAILED"))) << PopupText(LastScreen());
    EXPECT_EQ("CHANGEPASSWORDSCENE", LastScreen()["scene"]);
    ClosePopup();
    EXPECT_EQ(kPassword, servers.Store().FindUserByLogin(kLoginId)->password);

    // The old password is still the one the user confirmed, so the next try goes through.
    Enter(kPassword, "N3w-Pass9x", "N3w-Pass9x");
    ASSERT_TRUE(WaitRequests("change-password", 2));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    EXPECT_EQ("N3w-Pass9x", servers.Store().FindUserByLogin(kLoginId)->password);
    const std::vector<std::string> notes = TextNotifications();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(Text("IDS_QELMAC_POP_PASSWORD_CHANGED"), notes.back());

    // Confirmed now: the new password is the old one of the next change.
    ASSERT_TRUE(Tap("ChangePasswordButton"));
    ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    Enter(kPassword, "An0ther-Pass", "An0ther-Pass");
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_POP_INCORRECT_PASSWORD"))) << PopupText(LastScreen());
    ClosePopup();
    Enter("N3w-Pass9x", "An0ther-Pass", "An0ther-Pass");
    ASSERT_TRUE(WaitRequests("change-password", 3));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    EXPECT_EQ("An0ther-Pass", servers.Store().FindUserByLogin(kLoginId)->password);

    // No password and no request body in the program's log.
    const std::string log = ProgramLog(kUiApp);
    for (const char* secret : {kPassword, "N3w-Pass9x", "An0ther-Pass", "UserResetPasswordVO", "UserConfirmVO"}) {
        EXPECT_EQ(std::string::npos, log.find(secret)) << secret;
    }
}

// The data folder is full when the user saves a new password: the servers change it, and the
// user is told it changed, although the program could not write the servers' reply to its file.
// No part of that reply stays in the data folder, and the new password is the one the next
// change asks for.
TEST_F(ChangePasswordTest, AChangeTheServersMadeIsShownAsMadeWhenTheDataFolderIsFull) {
    SmallFileSystem disk(device.DataPath());
    if (!disk.Mounted()) {
        if (!disk.Unsupported()) FAIL() << disk.Error();
        GTEST_SKIP() << disk.Error();
    }
    OpenChangePassword();
    ASSERT_TRUE(disk.Fill());
    Enter(kPassword, "N3w-Pass9x", "N3w-Pass9x");
    ASSERT_TRUE(WaitRequests("change-password"));
    EXPECT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    EXPECT_EQ("", PopupText(LastScreen()));
    EXPECT_EQ("N3w-Pass9x", servers.Store().FindUserByLogin(kLoginId)->password);
    const std::vector<std::string> notes = TextNotifications();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(Text("IDS_QELMAC_POP_PASSWORD_CHANGED"), notes.back());
    EXPECT_FALSE(device.ReplyFileExists("Changepassword.xml"));

    // Confirmed: the next change takes the new password as the old one.
    disk.Free();
    ASSERT_TRUE(Tap("ChangePasswordButton"));
    ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    Enter("N3w-Pass9x", "An0ther-Pass", "An0ther-Pass");
    ASSERT_TRUE(WaitRequests("change-password", 2));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    EXPECT_EQ("An0ther-Pass", servers.Store().FindUserByLogin(kLoginId)->password);
}

// Control characters typed or pasted into the three password fields are dropped as they come:
// the change goes through with the password the user meant.
TEST_F(ChangePasswordTest, ControlCharactersTypedIntoThePasswordsAreDropped) {
    OpenChangePassword();
    Enter(std::string("Secret\x01-pass1"), std::string("N3w\x03-Pass9x"), std::string("N3w-Pass9x\x1b"));
    ASSERT_TRUE(WaitRequests("change-password")) << LastScreen().dump(1);
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    const std::string body = servers.Requests("change-password")[0].body;
    for (const char ch : body) {
        const unsigned char u = static_cast<unsigned char>(ch);
        EXPECT_FALSE(u < 0x20 && u != '\t' && u != '\n' && u != '\r') << static_cast<int>(u);
    }
    EXPECT_EQ("N3w-Pass9x", servers.Store().FindUserByLogin(kLoginId)->password);
}

TEST_F(ChangePasswordTest, ShowPasswordAndTheKeys) {
    OpenChangePassword();
    ASSERT_TRUE(Type("OLD_PASSWD_FIELD", "abc"));
    ASSERT_TRUE(Tap("ShowPassword"));
    json screen = Screen();
    for (const char* field : {"OLD_PASSWD_FIELD", "NEW_PASSWD_FIELD", "CONFIRM_PASSWD_FIELD"}) {
        EXPECT_EQ(true, FieldOf(screen, field, "passwordVisible")) << field;
    }
    EXPECT_EQ("abc", FieldOf(screen, "OLD_PASSWD_FIELD", "text"));
    ASSERT_TRUE(Tap("ShowPasswordBtn"));
    EXPECT_EQ(false, FieldOf(Screen(), "OLD_PASSWD_FIELD", "passwordVisible"));
    // Select is taken without effect; back returns to the profile.
    bool consumed = false;
    ASSERT_TRUE(Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("CHANGEPASSWORDSCENE", Screen()["scene"]);
    // With the keypad open, back closes it and nothing else; the next back is the form's.
    screen = Screen();
    ASSERT_EQ(true, screen.value("keypadOpen", false));
    const json typed = FieldOf(screen, "OLD_PASSWD_FIELD", "text");
    ASSERT_TRUE(Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    screen = Screen();
    EXPECT_EQ("CHANGEPASSWORDSCENE", screen["scene"]);
    EXPECT_EQ(false, screen.value("keypadOpen", true));
    EXPECT_EQ(typed, FieldOf(screen, "OLD_PASSWD_FIELD", "text"));
    ASSERT_TRUE(Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(WaitScene("PROFILESCENE"));
    EXPECT_FALSE(Received("change-password"));
}

// The password change waits for the servers with its busy popup, and the user switches the display
// language meanwhile: the popup's line reads the new language at once (the screen does not draw
// itself while it waits), on both widths; the servers' answer then leads on as ever.
class ChangePasswordLanguageTest : public ChangePasswordTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChangePasswordLanguageTest, TheBusyLineFollowsALanguageChange) {
    SetScreenWidth(GetParam());
    OpenChangePassword();
    Hold("change-password");
    Enter(kPassword, "N3w-Pass9x", "N3w-Pass9x");
    ASSERT_TRUE(WaitRequests("change-password"));
    const auto busyLine = [](const json& s) {
        const json* pLabel = Find(s, "WaitLabel");
        return pLabel != nullptr ? pLabel->value("text", std::string()) : std::string();
    };
    ASSERT_TRUE(WaitScreen([&](const json& s) { return busyLine(s) == Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"); }))
        << LastScreen().dump(1);
    ASSERT_TRUE(Language("kor_KR"));
    const std::string korean = Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2", "kor-KR");
    EXPECT_TRUE(WaitScreen([&](const json& s) { return busyLine(s) == korean; }, 5000)) << LastScreen().dump(1);
    servers.ReleaseDelayed();
    EXPECT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    EXPECT_EQ("N3w-Pass9x", servers.Store().FindUserByLogin(kLoginId)->password);
}

INSTANTIATE_TEST_SUITE_P(Widths, ChangePasswordLanguageTest, ::testing::Values(480, 720),
                         [](const ::testing::TestParamInfo<int>& info) { return "W" + std::to_string(info.param); });

}}  // namespace VarnekTest
