// The user's terms are outstanding: another application's token request makes VarnekService
// ask Varnek for the terms notification, and the user opens it (the terms screen). A second
// application's token request while the terms screen is open brings a new notification and
// leaves the screen as it was. Driven as the user and the applications meet it: the real
// programs, the local account servers, the UI driver, on both widths.
#include "ProfileHarness.h"

#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/Notifications.h>
#include <Tizen/App/AppControlIds.h>

#include <gtest/gtest.h>

namespace VarnekTest { namespace {

using nlohmann::json;

class TokenRequestBesideTermsTest : public ProfileHarness, public ::testing::WithParamInterface<int> {
protected:
    std::size_t VarnekNotifications() const {
        std::vector<Sim::NotificationRecord> posted;
        EXPECT_EQ(E_SUCCESS, Sim::Notifications::List(posted));
        std::size_t count = 0;
        for (const auto& n : posted) count += n.appId == kUiApp ? 1 : 0;
        return count;
    }
};

TEST_P(TokenRequestBesideTermsTest, TheOpenedTermsScreenStays) {
    SetScreenWidth(GetParam());
    Servers::UserRecord user = DefaultUser();
    user.tncAccepted = false;
    SignIn(user);
    OpenTheNotificationOfATokenRequest();
    ASSERT_TRUE(WaitScene("TNCSCENE")) << LastScreen().dump(1);
    const json before = SettledScreen();
    ASSERT_EQ(0u, VarnekNotifications());

    Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8,
         {{"client_id", "c7client2"}, {"client_secret", "FEDCBA9876543210FEDCBA9876543210"}});
    ASSERT_TRUE(WaitAnswer(30000).arrived);
    // VarnekService asks Varnek for the notification beside its answer.
    for (int waited = 0; waited < 20000 && VarnekNotifications() == 0u; waited += 20) Sim::EventLoop::Main().RunFor(20);
    EXPECT_EQ(1u, VarnekNotifications()) << ProgramLog(kUiApp);

    const json after = SettledScreen();
    EXPECT_EQ("TNCSCENE", after.value("scene", "")) << after.dump(1);
    EXPECT_EQ(before.value("history", json()), after.value("history", json())) << after.dump(1);
    EXPECT_EQ("", PopupText(after)) << after.dump(1);
    EXPECT_TRUE(Sim::IsAppRunning(kUiApp));
}

INSTANTIATE_TEST_SUITE_P(Widths, TokenRequestBesideTermsTest, ::testing::Values(480, 720));

}}  // namespace VarnekTest
