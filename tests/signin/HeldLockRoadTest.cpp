// Locks of the device's files held by another process for as long as it likes (here the test,
// with flock): a caller's token request is answered all the same, within the platform's bound
// on the lock once in all, and nothing is half written.
#include "StoreRoadTest.h"

#include "HeldLock.h"

#include <Sim/LockWithin.h>

#include <fstream>
#include <sstream>

namespace VarnekTest { namespace {

struct HeldLockCase {
    const char* name;
    const char* lockFile;  // under the device's root
    // The token is served (its new value stored); otherwise the caller hears "Processing
    // Failed" and the registry file stays as it was.
    bool served;
};

class HeldLockRoadTest : public StoreRoadTest, public ::testing::WithParamInterface<HeldLockCase> {
protected:
    std::string RegistryBytes() const {
        std::ifstream in(RegistryPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The service's launch lock, which a caller that must start the service takes: the launch goes
// on without it and the token is served. The registry file's lock, which the service takes for
// each read and write of the file: the service gives up the change and says so, the file stays
// whole. Either road waits one bound of the lock in all: the clock is moved that far and no
// further.
TEST_P(HeldLockRoadTest, ATokenRequestIsAnsweredWhileALockIsHeld) {
    AddUser();
    ASSERT_EQ(0, SignInOnTheScreen(LaunchSignIn()).result);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));
    const std::string before = RegistryBytes();
    ASSERT_FALSE(before.empty());

    HeldLock lock(device.Path(GetParam().lockFile), Sim::kLockWaitMs + HeldLock::kStepMs);
    ASSERT_TRUE(lock.Held());
    const CallAnswer token = AskForToken();
    EXPECT_GT(lock.WaitsSeen(), 0) << "nobody waited for the lock";
    lock.Release();
    ASSERT_TRUE(token.arrived) << "the caller is left waiting";
    if (GetParam().served) {
        EXPECT_EQ(0, token.result) << token.Get("errorMessage");
        EXPECT_TRUE(token.Has("accessToken"));
    } else {
        EXPECT_EQ(1, token.result);
        EXPECT_EQ("Processing Failed", token.Get("errorMessage"));
        EXPECT_EQ(before, RegistryBytes());
    }
    EXPECT_TRUE(WaitAppEnded(Sim::kServiceAppId));
    ExpectTheToken();  // once the lock is free, as ever
}

INSTANTIATE_TEST_SUITE_P(Locks, HeldLockRoadTest,
                         ::testing::Values(HeldLockCase{"ServiceLaunchLock", "run/q7rm21vx9k.VarnekService.lock", true},
                                           HeldLockCase{"RegistryLock",
                                                        "opt/apps/q7rm21vx9k/data/JXRegistry.ini.lock", false}),
                         [](const ::testing::TestParamInfo<HeldLockCase>& info) {
                             return std::string(info.param.name);
                         });

}}  // namespace VarnekTest
