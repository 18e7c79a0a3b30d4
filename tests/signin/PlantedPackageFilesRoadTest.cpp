// A FIFO planted at a file of the package's data folder that the programs read on a road: the
// road goes on as it does when the file cannot be read (a setting's default), and its caller or
// user hears the answer as before, at once. Nothing waits on the FIFO: a program that opened it
// to read it would wait there until a writer came, so after the road the test looks whether any
// process still holds it open for reading (then it lets the program go, with EOF, so that the
// case ends with its assertion instead of holding the test).
#include "StoreRoadTest.h"

#include "CVKAccountDetailFrontForm.h"
#include "CVKSigninSignupForm.h"

#include <Sim/Launcher.h>
#include <Tizen/App/AppControlIds.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace VarnekTest { namespace {

enum class Road {
    TokenRequest,  // signed in on the screen first; another application asks for its token
    SignIn,        // another application asks Varnek to sign the user in; the user does
    SignOut,       // the user adds the account and signs out on its front page
};

struct PlantCase {
    const char* name;
    const char* file;  // in the package's data folder
    Road road;
    bool storeClient;  // the calling application is the store client (whose secret is a setting)
};

// The store client's pair, as the package's setting holds it by default.
constexpr const char* kStoreClientId = "w3np8zq6hc";
constexpr const char* kStoreClientSecret = "7B3F0C92E41DA685C03E9F17B2D4A860";

class PlantedPackageFilesRoadTest : public StoreRoadTest, public ::testing::WithParamInterface<PlantCase> {
protected:
    std::string Planted() const { return device.DataPath() + GetParam().file; }
    // The calling application's client pair.
    std::map<std::string, std::string> Client() const {
        if (GetParam().storeClient) return {{"client_id", kStoreClientId}, {"client_secret", kStoreClientSecret}};
        return {{"client_id", kClientId}, {"client_secret", kClientSecret}};
    }
    void Plant() {
        ::unlink(Planted().c_str());
        ASSERT_EQ(0, ::mkfifo(Planted().c_str(), 0600));
    }
    // Whether a process holds the FIFO open to read it; a held one is let go (EOF) at once.
    bool SomeoneWaitsOnTheFifo() {
        bool held = false;
        for (int i = 0; i < 50; ++i) {  // a program may open it again once let go
            const int fd = ::open(Planted().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) break;  // ENXIO: no reader
            held = true;
            ::close(fd);
            ::usleep(20000);
        }
        return held;
    }
    // What a road that did not end within its bound left waiting, and why.
    std::string LeftWaiting(const std::string& who) {
        return who + " is left waiting" +
               (SomeoneWaitsOnTheFifo() ? ": a program waited on the FIFO at " + std::string(GetParam().file) : "");
    }
    void TearDown() override {
        SomeoneWaitsOnTheFifo();
        StoreRoadTest::TearDown();
    }
};

TEST_P(PlantedPackageFilesRoadTest, TheRoadIsAnsweredAndNothingWaitsOnTheFifo) {
    AddUser();
    servers->AddClient(kStoreClientId, kStoreClientSecret);
    switch (GetParam().road) {
        case Road::TokenRequest: {
            ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
            ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
            ASSERT_NO_FATAL_FAILURE(Plant());
            const CallAnswer token = caller.Call(Sim::kServiceAppId, OperationView(), Client(), 30000);
            ASSERT_TRUE(token.arrived) << LeftWaiting("the caller");
            EXPECT_EQ(0, token.result) << token.Get("errorMessage");
            EXPECT_TRUE(token.Has("accessToken"));
            break;
        }
        case Road::SignIn: {
            ASSERT_NO_FATAL_FAILURE(Plant());
            AppCaller::SentRequest& request = Launch(Client());
            ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE")) << LeftWaiting("the user");
            SignInWith(kLoginId, kPassword);
            const CallAnswer signedIn = AppCaller::Wait(request, 30000);
            ASSERT_TRUE(signedIn.arrived) << LeftWaiting("the caller");
            EXPECT_EQ(0, signedIn.result);
            EXPECT_TRUE(ui.WaitEnded());
            EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
            ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
            // The sign-in stored with the setting's default is read back with it.
            ExpectTheToken();
            break;
        }
        case Road::SignOut: {
            AppCaller::SentRequest& add = Launch({}, Tizen::App::OPERATION_ACCOUNT_ADD_UTF8);
            ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE")) << ui.Screen().dump(1);
            ASSERT_TRUE(ui.TapAction(CVKSigninSignupForm::ACTION_ID_SIGN_IN));
            ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE")) << ui.Screen().dump(1);
            SignInWith(kLoginId, kPassword);
            ASSERT_EQ(0, AppCaller::Wait(add, 30000).result);
            ASSERT_TRUE(ui.WaitScene("ACCOUNTDETAILFRONTSCENE")) << ui.Screen().dump(1);
            ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
            ASSERT_NO_FATAL_FAILURE(Plant());
            ASSERT_TRUE(ui.TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
            ASSERT_TRUE(WaitAppEnded(Sim::kUiAppId, 30000)) << LeftWaiting("the user");
            ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId, 30000));
            EXPECT_EQ(std::vector<std::string>(), Accounts());
            EXPECT_EQ("<none>", LoginId());
            break;
        }
    }
    struct stat st {};
    ASSERT_EQ(0, ::lstat(Planted().c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "what was planted is left as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlantedPackageFilesRoadTest,
    ::testing::Values(PlantCase{"RegistryValueKeyOnTheTokenRequest", ".registry_value_key", Road::TokenRequest, false},
                      PlantCase{"StoreClientSecretOnTheStoreClientsTokenRequest", ".store_client_secret",
                                Road::TokenRequest, true},
                      PlantCase{"RegistryValueKeyOnTheSignIn", ".registry_value_key", Road::SignIn, false},
                      PlantCase{"StoreClientSecretOnTheStoreClientsSignIn", ".store_client_secret", Road::SignIn, true},
                      PlantCase{"OwnClientSecretOnTheSignOut", ".own_client_secret", Road::SignOut, false}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
