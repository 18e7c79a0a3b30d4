// The sign-out between the account screen and VarnekService when Varnek does not get to the end of
// it: Varnek ended (as by kill -9) as it hands the sign-out over, or a registry sign-in found
// without its platform account when Varnek starts (what a run ended between the removals of the
// two stores leaves, or an account removed in the platform's settings). The device is never left
// signed out while the servers still hold the session: the user stays signed in everywhere, or the
// session ends at the servers as well.
#include "ProfileHarness.h"

#include "CVKAccountDetailFrontForm.h"

#include <Sim/AccountStore.h>
#include <Tizen/App/AppControlIds.h>

#include <stdlib.h>

namespace VarnekTest { namespace {

struct HandOverCase {
    const char* name;
    // Varnek is ended at its stop point "SignOutHandOver" after the tap on Sign out; otherwise
    // the platform account is removed behind the programs' backs before Varnek starts.
    bool endAtHandOver;
    int width;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class SignOutHandOverTest : public ProfileHarness, public ::testing::WithParamInterface<HandOverCase> {
protected:
    void TearDown() override {
        ::unsetenv("VARNEK_STOP_AT");
        ProfileHarness::TearDown();
    }
    bool SessionLiveAtTheServers() { return servers.Store().UserOfUserAuthToken(userAuthToken).has_value(); }
    std::string State() {
        return std::string("registry ") + (RegistryExists() ? "there" : "gone") + ", platform accounts " +
               std::to_string(PlatformAccountCount()) + ", session at the servers " +
               (SessionLiveAtTheServers() ? "live" : "ended");
    }
};

TEST_P(SignOutHandOverTest, NoSessionIsLeftLiveAtTheServersAlone) {
    const HandOverCase& c = GetParam();
    SetScreenWidth(c.width);
    SignIn(DefaultUser());
    if (c.endAtHandOver) {
        ::setenv("VARNEK_STOP_AT", "SignOutHandOver", 1);
        LaunchAccountDetailFront();
        ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
        ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
        ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
        ::unsetenv("VARNEK_STOP_AT");
        ASSERT_NE(std::string::npos, ProgramLog(kUiApp).find("stop point SignOutHandOver")) << ProgramLog(kUiApp);
    } else {
        ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Remove(accountId, kUiApp));
    }

    // The user opens Varnek again (its sign-in screen for another application): its start
    // settles what it finds, and whatever it hands to VarnekService is done with.
    Launch(Tizen::App::OPERATION_VIEW_UTF8, {{"client_id", "c7client1"}, {"client_secret", "s3cret"}});
    if (!c.endAtHandOver) {
        ASSERT_TRUE(WaitRequests("delete-device")) << ProgramLog(kUiApp) << ProgramLog(kServiceApp);
    }
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);

    if (c.endAtHandOver) {
        // Nothing was removed before the sign-out reached the service: still signed in everywhere.
        EXPECT_TRUE(RegistryExists()) << State();
        EXPECT_EQ(1, PlatformAccountCount()) << State();
        EXPECT_TRUE(SessionLiveAtTheServers()) << State();
        EXPECT_TRUE(servers.Requests("deauthenticate").empty());
        return;
    }
    // The session without its account is ended at the servers with its own token, its device
    // record deleted, and the device keeps nothing of it.
    EXPECT_FALSE(RegistryExists()) << State();
    EXPECT_EQ(0, PlatformAccountCount()) << State();
    EXPECT_FALSE(SessionLiveAtTheServers()) << State();
    const auto deauthentications = servers.Requests("deauthenticate");
    ASSERT_EQ(1u, deauthentications.size());
    EXPECT_EQ("userauth_token=" + userAuthToken, deauthentications[0].body);
    EXPECT_TRUE(servers.Store().Devices(userId).empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, SignOutHandOverTest,
                         ::testing::Values(HandOverCase{"VarnekEndedAtTheHandOver", true, 480},
                                           HandOverCase{"RegistryWithoutItsAccountAtTheStart", false, 720}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return std::string(info.param.name);
                         });

}}  // namespace VarnekTest
