#pragma once
// The checks of the road tests that put the two stores of the signed-in state to the test (the
// registry file and the platform account): what each store holds, the programs' logs, a
// caller's token request and a sign-in on the screen Varnek shows.
#include "VarnekUiTest.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Tizen/Io/Registry.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace VarnekTest {

class StoreRoadTest : public VarnekUiTest {
protected:
    std::string RegistryPath() const { return device.DataPath() + "JXRegistry.ini"; }
    // The registry's login id as the programs read it; "<none>" without one.
    std::string LoginId() const {
        Tizen::Io::Registry registry;
        if (registry.Construct(Tizen::Base::String(RegistryPath().c_str()), "r") != E_SUCCESS) return "<none>";
        Tizen::Base::String value;
        if (registry.GetValue(L"UserInfo", L"loginId", value) != E_SUCCESS) return "<none>";
        return value.ToUtf8();
    }
    // The user names of the platform accounts.
    std::vector<std::string> Accounts() const {
        std::vector<Sim::AccountRow> rows;
        EXPECT_EQ(E_SUCCESS, Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows));
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.userName);
        return names;
    }
    std::string Log(const std::string& appId) const {
        std::ifstream in(device.Path("run/" + appId + ".log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Another application asks VarnekService for its access token.
    CallAnswer AskForToken() {
        return caller.Call(Sim::kServiceAppId, OperationView(),
                           {{"client_id", kClientId}, {"client_secret", kClientSecret}}, 30000);
    }
    // The user signs in on the sign-in screen Varnek shows now; the caller's answer once the
    // program has ended.
    CallAnswer SignInOnTheScreen(AppCaller::SentRequest& request) {
        SignInWith(kLoginId, kPassword);
        const CallAnswer answer = AppCaller::Wait(request, 30000);
        EXPECT_TRUE(ui.WaitEnded());
        return answer;
    }
    // One sign-in leaves one account, and the token is served.
    void ExpectASignInThenTheToken() {
        const CallAnswer signedIn = SignInOnTheScreen(LaunchSignIn());
        EXPECT_EQ(0, signedIn.result);
        EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
        EXPECT_EQ(kLoginId, LoginId());
        ExpectTheToken();
    }
    // The sign-in's session was ended at the servers: the user has no device there, and the one
    // user token signed out is no longer live.
    void ExpectTheSessionEndedAtTheServers(const std::string& userId) {
        EXPECT_TRUE(servers->Store().Devices(userId).empty());
        const auto deauthentications = servers->Requests("deauthenticate");
        ASSERT_EQ(1u, deauthentications.size());
        const std::string token = deauthentications[0].body.substr(std::string("userauth_token=").size());
        EXPECT_FALSE(token.empty());
        EXPECT_FALSE(servers->Store().UserOfUserAuthToken(token).has_value());
    }
    void ExpectTheToken() {
        const CallAnswer token = AskForToken();
        EXPECT_EQ(0, token.result) << token.Get("errorMessage");
        EXPECT_TRUE(token.Has("accessToken"));
    }
};

}  // namespace VarnekTest
