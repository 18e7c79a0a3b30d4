// `varnek-device notifications` and `open-notification`.
#include <DeviceTool.h>
#include <Sim/Device.h>
#include <Sim/Notifications.h>
#include <TestDevice.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using NotificationToolTest = VarnekTest::DeviceTest;

TEST_F(NotificationToolTest, ListsNotificationsTextsAndBadges) {
    std::int64_t first = 0, second = 0;
    // Multibyte bytes, a quote and a backslash check that the tool's JSON escaping survives
    // parsing back to the same string.
    const std::string args = "NOTICASE2;noticase:noti_tnc;LOGINID:\xEA\xB9\x80@example.kr;\"q\"\\";
    ASSERT_EQ(Sim::Notifications::Post(Sim::kUiAppId, "Agree to the terms", 1, args, &first), E_SUCCESS);
    // A notification with empty launch arguments must still be listed.
    ASSERT_EQ(Sim::Notifications::Post("x8ab41zq2p.Mail", "New mail", 4, "", &second), E_SUCCESS);
    ASSERT_EQ(Sim::Notifications::PostText(Sim::kUiAppId, "Saved"), E_SUCCESS);

    std::string out;
    // The tool's exit status must be 0, and its standard output is captured in out.
    ASSERT_EQ(VarnekTest::RunDeviceTool(device.Root(), "notifications", &out), 0);
    const nlohmann::json tray = nlohmann::json::parse(out);
    ASSERT_EQ(tray["notifications"].size(), 2u);
    EXPECT_EQ(tray["notifications"][0]["id"], first);
    EXPECT_EQ(tray["notifications"][0]["app_id"], "q7rm21vx9k.Varnek");
    EXPECT_EQ(tray["notifications"][0]["message"], "Agree to the terms");
    EXPECT_EQ(tray["notifications"][0]["badge"], 1);
    EXPECT_EQ(tray["notifications"][0]["launch_arguments"], args);
    // Only the type of the time is checked, since its value depends on the clock.
    EXPECT_TRUE(tray["notifications"][0]["time_unix_ms"].is_number_integer());
    EXPECT_EQ(tray["notifications"][1]["id"], second);
    ASSERT_EQ(tray["texts"].size(), 1u);
    EXPECT_EQ(tray["texts"][0]["text"], "Saved");
    // badges is a JSON object keyed by app id. The initializer list of pairs builds that object.
    EXPECT_EQ(tray["badges"], nlohmann::json({{"q7rm21vx9k.Varnek", 1}, {"x8ab41zq2p.Mail", 4}}));
}

TEST_F(NotificationToolTest, OpenNotificationRefusesBadOrUnknownIds) {
    // Malformed ids exit with 2: empty, non-numeric, negative, zero, trailing characters, two
    // words, and a number beyond the 64-bit range. Stderr is discarded through shell redirection.
    for (const char* bad : {"", "abc", "-1", "0", "1x", "1 2", "99999999999999999999"})
        EXPECT_EQ(VarnekTest::RunDeviceTool(device.Root(), std::string("open-notification ") + bad + " 2>/dev/null"), 2)
            << bad;
    // A well-formed id that is not in the tray exits with 1, not 2.
    EXPECT_EQ(VarnekTest::RunDeviceTool(device.Root(), "open-notification 7 2>/dev/null"), 1);

    // An app that cannot be launched: the command fails and the notification stays.
    std::int64_t id = 0;
    ASSERT_EQ(Sim::Notifications::Post("x8ab41zq2p.NotInstalled", "m", 1, "A;1", &id), E_SUCCESS);
    std::string out;
    EXPECT_EQ(
        VarnekTest::RunDeviceTool(device.Root(), "open-notification " + std::to_string(id) + " 2>/dev/null", &out), 1);
    // A failed launch prints nothing on standard output.
    EXPECT_TRUE(out.empty());
    std::vector<Sim::NotificationRecord> tray;
    ASSERT_EQ(Sim::Notifications::List(tray), E_SUCCESS);
    ASSERT_EQ(tray.size(), 1u);
    EXPECT_EQ(tray[0].id, id);
}
