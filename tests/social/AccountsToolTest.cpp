// `varnek-device accounts`: every provider's accounts as JSON.
#include <DeviceTool.h>
#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <TestDevice.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using AccountsToolTest = VarnekTest::DeviceTest;

TEST_F(AccountsToolTest, ListsEveryAccountInInsertionOrder) {
    std::string out;
    // With no accounts inserted, the tool still exits 0 and prints an empty JSON array.
    ASSERT_EQ(VarnekTest::RunDeviceTool(device.Root(), "accounts", &out), 0);
    EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::array());

    // Insert fills in the ids, so the expected JSON uses these values rather than fixed numbers.
    int a = 0, b = 0, c = 0;
    ASSERT_EQ(Sim::AccountStore::Insert(Sim::kUiAppId, "me@example.com", a), E_SUCCESS);
    ASSERT_EQ(Sim::AccountStore::Insert("x8ab41zq2p.Mail", "\xEA\xB9\x80@example.kr", b), E_SUCCESS);
    ASSERT_EQ(Sim::AccountStore::Insert(Sim::kUiAppId, "", c), E_SUCCESS);

    ASSERT_EQ(VarnekTest::RunDeviceTool(device.Root(), "accounts", &out), 0);
    // A JSON array compares element by element, so this checks insertion order. The non-ASCII and
    // empty user names must come back unchanged.
    const nlohmann::json expected = nlohmann::json::array({
        {{"id", a}, {"provider", "q7rm21vx9k.Varnek"}, {"user_name", "me@example.com"}},
        {{"id", b}, {"provider", "x8ab41zq2p.Mail"}, {"user_name", "\xEA\xB9\x80@example.kr"}},
        {{"id", c}, {"provider", "q7rm21vx9k.Varnek"}, {"user_name", ""}},
    });
    EXPECT_EQ(nlohmann::json::parse(out), expected);

    // An extra argument gives exit 2, and a root with no device gives exit 1. Stderr is discarded.
    EXPECT_EQ(VarnekTest::RunDeviceTool(device.Root(), "accounts extra 2>/dev/null"), 2);
    EXPECT_EQ(VarnekTest::RunDeviceTool(device.Root() + "/nowhere", "accounts 2>/dev/null"), 1);
}
