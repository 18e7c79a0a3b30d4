// The two forms that notification launches show first, reached the way a user reaches them:
// VarnekService answers a token request by asking Varnek for a notification (profile to
// complete) or for the deactivated-account message; the user opens the notification.
#include "ProfileFlow.h"

#include "CVKTempProfileForm.h"

#include <Sim/EventLoop.h>
#include <Sim/Notifications.h>
#include <Tizen/App/AppControlIds.h>

namespace VarnekTest { namespace {

using nlohmann::json;

class NotificationFormsTest : public ProfileFlowTest {
protected:
    // A token request of another application to the service.
    AppAnswer AskServiceForAToken() {
        Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8,
             {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}});
        return WaitAnswer(30000);
    }
    // Opens Varnek's one posted notification as the user would.
    void OpenTheNotification() {
        std::vector<Sim::NotificationRecord> posted;
        ASSERT_EQ(E_SUCCESS, Sim::Notifications::List(posted));
        ASSERT_EQ(1u, posted.size());
        EXPECT_EQ(kUiApp, posted[0].appId);
        ASSERT_EQ(E_SUCCESS, Sim::Notifications::OpenNotification(posted[0].id));
        ASSERT_TRUE(WaitScreen([](const json& s) { return s.value("scene", std::string()) != ""; }));
    }
    static bool HasFormChild(const json& screen, const std::string& type) {
        for (const json& child : screen["form"].value("children", json::array())) {
            if (child.value("type", std::string()) == type) return true;
        }
        return false;
    }
};

TEST_F(NotificationFormsTest, TheProfileNotificationOpensTheProfileToComplete) {
    Servers::UserRecord user = DefaultUser();
    user.missingFields = {"givenName"};
    SignIn(user);
    const AppAnswer answer = AskServiceForAToken();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    ASSERT_TRUE(WaitProgramEnded(kUiApp));

    // The first try: the profile does not arrive, and the placeholder carries the error.
    Fail("user-info", 500, "PRF_9999", "profile server down");
    OpenTheNotification();
    const std::string failed = Text("IDS_QELMAC_POP_PROCESSING_FAILED");
    ASSERT_TRUE(WaitScreen([&](const json& s) { return PopupText(s) == failed; })) << LastScreen().dump(1);
    json screen = LastScreen();
    EXPECT_EQ("TEMPPROFILESCENE", screen["scene"]);
    EXPECT_EQ(Text("IDS_QELMAC_PROFILE_MODIFY_TITLE"), HeaderTitle(screen));
    // Indicator, header and footer; the indicator hides itself when the device is turned.
    EXPECT_EQ(0x23002, screen["form"].value("style", 0));
    // A profile-editing frame: its footer carries Save (which does nothing of its own).
    bool hasSave = false;
    for (const json& child : screen["form"].value("children", json::array())) {
        if (child.value("type", std::string()) != "Footer") continue;
        for (const json& item : child["items"]) {
            hasSave = hasSave || (item.value("actionId", 0) == CVKTempProfileForm::ACTION_ID_FOOTER_SAVE &&
                                  item.value("text", std::string()) == Text("IDS_QELMAC_BUTTON_SAVE"));
        }
    }
    EXPECT_TRUE(hasSave) << screen.dump(1);
    EXPECT_FALSE(Received("modify-user-info"));
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << "closing the error ends the program on this form";
}

TEST_F(NotificationFormsTest, TheProfileNotificationLeadsToTheProfile) {
    Servers::UserRecord user = DefaultUser();
    user.missingFields = {"givenName"};
    SignIn(user);
    ASSERT_TRUE(AskServiceForAToken().arrived);
    ASSERT_TRUE(WaitProgramEnded(kUiApp));
    OpenTheNotification();
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    const json screen = SettledScreen();
    EXPECT_EQ(Text("IDS_QELMAC_PROFILE_MODIFY_TITLE"), HeaderTitle(screen));
    EXPECT_EQ("Jane", FieldOf(screen, "givenName", "text"));
    EXPECT_EQ(json::array({"TEMPPROFILESCENE"}), screen["history"]);
}

TEST_F(NotificationFormsTest, ADeactivatedAccountShowsItsMessageOverAnEmptyForm) {
    Servers::UserRecord user = DefaultUser();
    user.deactivated = true;
    SignIn(user);
    Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8,
         {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}});
    const std::string deactivated =
        Text("IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT");
    ASSERT_TRUE(WaitScreen([&](const json& s) { return PopupText(s) == deactivated; }, 30000)) << LastScreen().dump(1);
    json screen = LastScreen();
    EXPECT_EQ("TEMPDEACTIVATEDPOPUPSCENE", screen["scene"]);
    EXPECT_EQ(
        Text("IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT"),
        PopupText(screen));
    EXPECT_FALSE(HasFormChild(screen, "Header"));
    EXPECT_FALSE(HasFormChild(screen, "Footer"));
    // Turning the device lays the message out again; it stays.
    ASSERT_TRUE(Rotate());
    screen = Screen();
    const int status = screen["form"]["orientationStatus"].get<int>();
    EXPECT_TRUE(status == 2 || status == 4) << status;
    EXPECT_EQ(1u, screen["popups"].size());
    // Closing it ends the program.
    ASSERT_TRUE(Tap("Normal_Button"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
    // The service passes the program's answer on: the token request failed.
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    // The account goes with the deactivated sign-in; its removal may come after the answer.
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return PlatformAccountCount() == 0; }, 20000))
        << PlatformAccountCount();
}

}}  // namespace VarnekTest
