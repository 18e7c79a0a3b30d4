// A full disk on the roads a user and calling applications take. The device's account store
// (db/), and in one case the package's data folder too, are each put on a small file system
// that a file fills, as a phone's storage fills up: the account store cannot be read then
// (SQLite cannot make its shared-memory file) and nothing can be written there. A store that cannot be read is never taken for
// "no account": nothing is removed, callers hear a failure that is not "Varnek does not exist",
// a sign-in that cannot be stored tells the user and its caller and leaves both stores as they
// were, and once space is free again everything works as before.
#include "SmallFileSystem.h"
#include "StoreRoadTest.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Ui/UiTypes.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace VarnekTest { namespace {

class FullDiskTest : public StoreRoadTest {
protected:
    // Puts the account store, and the data folder when dataFolderToo, on small file systems
    // and fills them, once the programs have ended (their files are copied). False where that
    // is not possible: with the reason in skipReason where mounting is not, else a failure.
    bool FillTheDisk(bool dataFolderToo) {
        EXPECT_TRUE(WaitAppEnded(Sim::kUiAppId));
        EXPECT_TRUE(WaitAppEnded(Sim::kServiceAppId));
        storeDisk = std::make_unique<SmallFileSystem>(device.Path("db"));
        if (dataFolderToo) dataDisk = std::make_unique<SmallFileSystem>(device.DataPath());
        for (SmallFileSystem* pDisk : {storeDisk.get(), dataDisk.get()}) {
            if (pDisk == nullptr) continue;
            if (!pDisk->Mounted()) {
                if (!pDisk->Unsupported()) ADD_FAILURE() << pDisk->Error();
                skipReason = pDisk->Error();
                return false;
            }
            EXPECT_TRUE(pDisk->Fill());
        }
        return true;
    }
    void FreeTheDisk() {
        storeDisk->Free();
        if (dataDisk) dataDisk->Free();
    }

    std::unique_ptr<SmallFileSystem> storeDisk;
    std::unique_ptr<SmallFileSystem> dataDisk;
    std::string skipReason;
};

// Signed in, then the disk fills up: only the account store's, or the data folder's too. A
// token request is answered with a failure that does not send the caller to sign the user in;
// Varnek's start leaves the sign-in alone; once space is free the token is served again, and the
// servers never heard a sign-out.
class FullDiskStartTest : public FullDiskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullDiskStartTest, ASignInOutlastsAFullDisk) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    servers->ClearRequests();
    if (!FillTheDisk(GetParam())) GTEST_SKIP() << skipReason;

    const CallAnswer refused = AskForToken();
    EXPECT_EQ(1, refused.result);
    EXPECT_EQ("Processing Failed", refused.Get("errorMessage"));

    // The user opens Varnek (another application's sign-in request) and leaves it again.
    AppCaller::SentRequest& request = LaunchSignIn();
    FreeTheDisk();
    ASSERT_TRUE(ui.Back());
    EXPECT_TRUE(AppCaller::Wait(request).arrived);
    EXPECT_TRUE(ui.WaitEnded());

    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    EXPECT_EQ(kLoginId, LoginId());
    ExpectTheToken();
    EXPECT_TRUE(servers->Requests("deauthenticate").empty());
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskStartTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WholeDiskFull" : "AccountStoreFull");
                         });

// The account store's disk is full when the user signs in (on a device where nobody is signed
// in, or where the same user is): the servers sign the user in, but the device cannot keep it.
// The user is told, the caller is answered with a failure, and both stores are as they were;
// once space is free the sign-in works. (With the data folder full too, the road ends earlier,
// when the first reply cannot be written.)
class FullDiskSignInTest : public FullDiskTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullDiskSignInTest, ASignInThatCannotBeStoredTellsTheUserAndTheCaller) {
    const bool signedIn = GetParam();
    AddUser();
    if (signedIn) {
        ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    }
    if (!FillTheDisk(false)) GTEST_SKIP() << skipReason;

    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    const std::string failed = Text("IDS_QELMAC_POP_PROCESSING_FAILED");
    nlohmann::json screen;
    EXPECT_TRUE(ui.WaitFor([&](const nlohmann::json& s) { return PopupText(s) == failed; }, 30000, &screen))
        << screen.dump(1);
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    ClosePopup();
    EXPECT_TRUE(ui.WaitEnded());

    FreeTheDisk();
    EXPECT_EQ(signedIn ? std::vector<std::string>{kLoginId} : std::vector<std::string>(), Accounts());
    EXPECT_EQ(signedIn ? kLoginId : "<none>", LoginId());
    if (signedIn) ExpectTheToken();
    ExpectASignInThenTheToken();
}

INSTANTIATE_TEST_SUITE_P(Devices, FullDiskSignInTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SignedIn" : "NobodySignedIn");
                         });

}}  // namespace VarnekTest
