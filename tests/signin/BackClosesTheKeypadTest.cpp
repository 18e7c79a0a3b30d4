// Back with a keypad open, pressed with the device tool as a user presses the device's key: it
// closes the keypad and does nothing else, as a phone does. The form stays with what was typed;
// the next back is the form's own. On the sign-up form and the sign-in form, at both widths.
#include "VarnekUiTest.h"

#include "DeviceTool.h"

#include <Tizen/Ui/UiTypes.h>

namespace VarnekTest { namespace {

using nlohmann::json;
using UiDriverTest::Field;

class BackClosesTheKeypadTest : public WidthTest {
protected:
    // The device's back key, through the device tool.
    void Back() { ASSERT_EQ(0, RunDeviceTool(device.Root(), "key " + ui.AppId() + " 157 >/dev/null 2>&1")); }
    // The scene the program shows ("<ended>" once it has ended).
    static std::string SceneOf(const json& screen) {
        return screen.is_object() ? screen.value("scene", std::string()) : std::string("<ended>");
    }
    std::string Text(const json& screen, const char* pField) {
        return Field(screen, pField, "text").get<std::string>();
    }
};

TEST_P(BackClosesTheKeypadTest, OnTheSignUpForm) {
    AppCaller::SentRequest& request =
        Launch({{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", "from_applications"}});
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    ASSERT_TRUE(ui.Tap("Create_Button"));
    ASSERT_TRUE(ui.WaitScene("SIGNUPMANDATORYSCENE")) << ui.Screen().dump(1);
    ASSERT_TRUE(ui.WaitFor([](const json& s) { return s.value("popups", json::array()).empty(); }));
    ASSERT_TRUE(ui.Type("loginID", kLoginId));
    ASSERT_TRUE(ui.Type("givenName", "Ann"));
    ASSERT_EQ(true, ui.Screen().value("keypadOpen", false));

    ASSERT_NO_FATAL_FAILURE(Back());
    json screen = ui.Screen();
    ASSERT_EQ("SIGNUPMANDATORYSCENE", SceneOf(screen));
    EXPECT_EQ(false, screen.value("keypadOpen", true));
    EXPECT_EQ(kLoginId, Text(screen, "loginID"));
    EXPECT_EQ("Ann", Text(screen, "givenName"));
    EXPECT_FALSE(AppCaller::Wait(request, 0).arrived);

    // The next back is the form's: back to the landing.
    ASSERT_NO_FATAL_FAILURE(Back());
    EXPECT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
}

TEST_P(BackClosesTheKeypadTest, OnTheSignInForm) {
    AppCaller::SentRequest& request = LaunchSignIn();
    ASSERT_TRUE(ui.Type("emailAddressEditField", kLoginId));
    ASSERT_EQ(true, ui.Screen().value("keypadOpen", false));

    ASSERT_NO_FATAL_FAILURE(Back());
    const json screen = ui.Screen();
    ASSERT_EQ("ACCOUNTSCENE", SceneOf(screen));
    EXPECT_EQ(false, screen.value("keypadOpen", true));
    EXPECT_EQ(kLoginId, Text(screen, "emailAddressEditField"));
    EXPECT_FALSE(AppCaller::Wait(request, 0).arrived);

    // The next back is the form's: the caller hears the user went back.
    ASSERT_NO_FATAL_FAILURE(Back());
    const CallAnswer answer = AppCaller::Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("2", answer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

INSTANTIATE_TEST_SUITE_P(Widths, BackClosesTheKeypadTest, ::testing::Values(480, 720));

}}  // namespace VarnekTest
