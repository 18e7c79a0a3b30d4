// Result code names, the per-thread last result, Object identity and the
// injected failures tests use to make stand-in calls fail.
#include <Sim/Faults.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/Result.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Tizen::Base;

// Each code must map to its own name and count as failed exactly when it is not E_SUCCESS. It must
// also hold a value that no other listed code holds.
TEST(ResultTest, EveryCodeHasItsOwnNameAndFailureBit) {
    struct Case {
        result code;
        const char* name;
    };
    const Case cases[] = {
        {E_SUCCESS, "E_SUCCESS"},
        {E_FAILURE, "E_FAILURE"},
        {E_INVALID_ARG, "E_INVALID_ARG"},
        {E_OUT_OF_MEMORY, "E_OUT_OF_MEMORY"},
        {E_INVALID_STATE, "E_INVALID_STATE"},
        {E_OUT_OF_RANGE, "E_OUT_OF_RANGE"},
        {E_OBJ_NOT_FOUND, "E_OBJ_NOT_FOUND"},
        {E_OBJ_ALREADY_EXIST, "E_OBJ_ALREADY_EXIST"},
        {E_NUM_FORMAT, "E_NUM_FORMAT"},
        {E_FILE_NOT_FOUND, "E_FILE_NOT_FOUND"},
        {E_FILE_ALREADY_EXIST, "E_FILE_ALREADY_EXIST"},
        {E_END_OF_FILE, "E_END_OF_FILE"},
        {E_ILLEGAL_ACCESS, "E_ILLEGAL_ACCESS"},
        {E_SECTION_NOT_FOUND, "E_SECTION_NOT_FOUND"},
        {E_KEY_NOT_FOUND, "E_KEY_NOT_FOUND"},
        {E_SECTION_ALREADY_EXIST, "E_SECTION_ALREADY_EXIST"},
        {E_KEY_ALREADY_EXIST, "E_KEY_ALREADY_EXIST"},
        {E_PARSING_FAILED, "E_PARSING_FAILED"},
        {E_INVALID_FORMAT, "E_INVALID_FORMAT"},
        {E_TIMEOUT, "E_TIMEOUT"},
        {E_NETWORK_UNAVAILABLE, "E_NETWORK_UNAVAILABLE"},
        {E_CONNECTION_FAILED, "E_CONNECTION_FAILED"},
        {E_SYSTEM, "E_SYSTEM"},
        {E_UNSUPPORTED_OPERATION, "E_UNSUPPORTED_OPERATION"},
        {E_INVALID_OPERATION, "E_INVALID_OPERATION"},
        {E_UNDERFLOW, "E_UNDERFLOW"},
        {E_OVERFLOW, "E_OVERFLOW"},
        {E_IO, "E_IO"},
        {E_STORAGE_FULL, "E_STORAGE_FULL"},
        {E_OPERATION_CANCELED, "E_OPERATION_CANCELED"},
        {E_NOT_RESPONDING, "E_NOT_RESPONDING"},
        {E_CERTIFICATE_VERIFICATION_FAILED, "E_CERTIFICATE_VERIFICATION_FAILED"},
        {E_HOST_NOT_FOUND, "E_HOST_NOT_FOUND"},
        {E_NETWORK_FAILED, "E_NETWORK_FAILED"},
        {E_INVALID_SESSION, "E_INVALID_SESSION"},
        {E_INVALID_TRANSACTION, "E_INVALID_TRANSACTION"},
        {E_INVALID_DATA, "E_INVALID_DATA"},
        {E_MAX_EXCEEDED, "E_MAX_EXCEEDED"},
        {E_IN_PROGRESS, "E_IN_PROGRESS"},
        {E_APP_NOT_INSTALLED, "E_APP_NOT_INSTALLED"},
        {E_PRIVILEGE_DENIED, "E_PRIVILEGE_DENIED"},
        {E_UNSUPPORTED_FORMAT, "E_UNSUPPORTED_FORMAT"},
        {E_DATA_NOT_ENOUGH, "E_DATA_NOT_ENOUGH"},
        {E_ILLEGAL_OBJECT, "E_ILLEGAL_OBJECT"},
        {E_KEY_NOT_REGISTERED, "E_KEY_NOT_REGISTERED"},
    };
    std::set<result> codes;
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name, GetErrorMessage(c.code));
        EXPECT_EQ(c.code != E_SUCCESS, IsFailed(c.code)) << c.name;
        // insert returns false in second when an equal value is already in the set, and the
        // message then names the code that shares it.
        EXPECT_TRUE(codes.insert(c.code).second) << c.name << " shares its value";
    }
    // E_FAILURE's value is the top bit on its own.
    EXPECT_EQ(0x80000000u, E_FAILURE);
    // A value with the top bit set that is not a listed code, such as 0x8000ABCD, falls back to
    // the name E_UNKNOWN.
    EXPECT_STREQ("E_UNKNOWN", GetErrorMessage(0x8000ABCDu));
    EXPECT_FALSE(IsFailed(1));  // a positive value is not a failure
}

// The last result is kept per thread. The main thread sets E_KEY_NOT_FOUND, and the other thread
// first sees success and then its own E_TIMEOUT. After the join the main thread still reads
// E_KEY_NOT_FOUND.
TEST(ResultTest, LastResultIsKeptPerThread) {
    SetLastResult(E_KEY_NOT_FOUND);
    result seenInOther = E_SUCCESS, afterSet = E_SUCCESS;
    // The lambda captures by reference, so the join must come before the outer values are read.
    std::thread other([&] {
        seenInOther = GetLastResult();  // a fresh thread starts with success
        SetLastResult(E_TIMEOUT);
        afterSet = GetLastResult();
    });
    other.join();
    EXPECT_EQ(E_SUCCESS, seenInOther);
    EXPECT_EQ(E_TIMEOUT, afterSet);
    EXPECT_EQ(E_KEY_NOT_FOUND, GetLastResult());
    // Resets the main thread's last result so that later tests do not start with a leftover code.
    SetLastResult(E_SUCCESS);
}

// Equals compares identity, so two default objects differ. Each object's hash stays the same
// across calls, and two objects' hashes differ.
TEST(ObjectTest, EqualityIsIdentityAndHashFollowsTheObject) {
    Object a, b;
    EXPECT_TRUE(a.Equals(a));
    EXPECT_FALSE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), a.GetHashCode());
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    Object* p = new Object;  // deleted through the base: virtual destructor
    delete p;
}

// Clearing after every test keeps an unlimited or unspent injection from reaching the next test.
class FaultsTest : public ::testing::Test {
protected:
    void TearDown() override { Sim::ClearInjectedFailures(); }
};

// TakeInjectedFailure returns E_SUCCESS when nothing is injected for the name. A count of 2 gives
// two failures and then success.
TEST_F(FaultsTest, AnInjectedFailureIsSpentOncePerUse) {
    EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("File::Copy"));
    Sim::InjectFailure("File::Copy", E_FAILURE, 2);
    EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("Registry::Flush"));  // other calls unaffected
    EXPECT_EQ(E_FAILURE, Sim::TakeInjectedFailure("File::Copy"));
    EXPECT_EQ(E_FAILURE, Sim::TakeInjectedFailure("File::Copy"));
    EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("File::Copy"));
}

TEST_F(FaultsTest, AlwaysUntilClearedAndReinjectionReplaces) {
    // A count of -1 makes every take fail until the entry is cleared or replaced.
    Sim::InjectFailure("SystemInfo::GetValue:ScreenWidth", E_SYSTEM, -1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(E_SYSTEM, Sim::TakeInjectedFailure("SystemInfo::GetValue:ScreenWidth"));
    }
    // Injecting again under the same name replaces the unlimited entry, giving one E_INVALID_ARG
    // and then success.
    Sim::InjectFailure("SystemInfo::GetValue:ScreenWidth", E_INVALID_ARG, 1);
    EXPECT_EQ(E_INVALID_ARG, Sim::TakeInjectedFailure("SystemInfo::GetValue:ScreenWidth"));
    EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("SystemInfo::GetValue:ScreenWidth"));

    Sim::InjectFailure("Registry::Flush", E_IO, -1);
    // Clearing removes unlimited entries too.
    Sim::ClearInjectedFailures();
    EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("Registry::Flush"));
}

// Eight threads take 500 times each, which makes 4000 takes against 1000 injected failures. The
// total must be exactly 1000, so no take is lost or counted twice.
TEST_F(FaultsTest, ConcurrentTakersSpendExactlyTheInjectedCount) {
    constexpr int kInjected = 1000;
    Sim::InjectFailure("Http::Submit", E_CONNECTION_FAILED, kInjected);
    // Each thread counts in its own slot, so the counting needs no lock.
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                if (Sim::TakeInjectedFailure("Http::Submit") == E_CONNECTION_FAILED) ++failures[t];
            }
        });
    }
    // Joining every thread first makes each slot's count final before the sum is taken.
    for (auto& th : threads) th.join();
    int total = 0;
    for (int f : failures) total += f;
    EXPECT_EQ(kInjected, total);
}
