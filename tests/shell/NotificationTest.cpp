// Notifications, badge numbers and text messages as a program posts them, and
// opening a notification as the user would.
#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/Notifications.h>
#include <TestDevice.h>
#include <Tizen/Shell.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

using Tizen::Base::String;
using Tizen::Shell::NotificationManager;

namespace {

class NotificationTest : public VarnekTest::DeviceTest {
protected:
    // The previous app id is read in the initializer list, before SetCurrentAppId overwrites it,
    // so the destructor can put back whatever id was current when the test started.
    NotificationTest() : __previousAppId(Sim::Device::CurrentAppId()) { Sim::Device::SetCurrentAppId(Sim::kUiAppId); }
    ~NotificationTest() override {
        Sim::Device::SetCurrentAppId(__previousAppId);
        // Clearing injected failures here keeps a failure that one test injects, such as the one
        // in CallsNeedConstructAndAnAppId, from reaching the tests after it.
        Sim::ClearInjectedFailures();
    }

    // A failing List is only a non-fatal EXPECT, so the caller still gets the vector, empty or
    // partial. The tests index the records in the order the notifications were posted.
    static std::vector<Sim::NotificationRecord> Tray() {
        std::vector<Sim::NotificationRecord> all;
        EXPECT_EQ(Sim::Notifications::List(all), E_SUCCESS);
        return all;
    }

    // Each record is flattened to "appId: text" so a whole list can be compared with string
    // literals in one EXPECT_EQ.
    static std::vector<std::string> Texts() {
        std::vector<Sim::TextMessageRecord> all;
        EXPECT_EQ(Sim::Notifications::ListTexts(all), E_SUCCESS);
        std::vector<std::string> texts;
        for (const auto& t : all) texts.push_back(t.appId + ": " + t.text);
        return texts;
    }

private:
    std::string __previousAppId;
};

}  // namespace

// The launch arguments come back exactly as posted, whatever they hold.
TEST_F(NotificationTest, LaunchArgumentsAreKeptByteForByte) {
    // The cases hold separators, multibyte UTF-8 bytes, quotes, backslashes, tab, newline, leading
    // and trailing spaces, and the empty string. Every one must come back unchanged.
    const char* const arguments[] = {
        "NOTICASE2;noticase:noti_tnc;APPID:k3v9x2m1qa;APPKEY:7f720a7313a1e99d;MCC:450",
        "NOTIRESIGN;noticase:noti_resign;APPID:k3v9x2m1qa;LOGINID:\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98@example.kr",
        "NOTIEMAILSUCCESS;a=b&c=%20;\"quoted\";back\\slash;tab\there;line\nbreak;  spaced  ",
        "emoji \xF0\x9F\x98\x80;::;;",
        "",
    };
    NotificationManager manager;
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    for (const char* args : arguments) {
        // Each post uses the current badge plus one, so the badges go 1, 2, 3, 4, 5 from a fresh
        // device's 0. After the five posts the badge is 5, which the check at the end expects.
        const int badge = manager.GetBadgeNumber();
        ASSERT_GE(badge, 0);
        // Streaming args names the failing case in the test output.
        EXPECT_EQ(manager.Notify(String("Verify your e-mail"), badge + 1, String(args)), E_SUCCESS) << args;
    }

    const std::vector<Sim::NotificationRecord> tray = Tray();
    // std::size on the array gives 5, so there must be one record per post, the empty-argument one
    // included.
    ASSERT_EQ(tray.size(), std::size(arguments));
    for (std::size_t i = 0; i < tray.size(); ++i) {
        EXPECT_EQ(tray[i].launchArguments, arguments[i]);
        // Converting the stored bytes back through String checks the round trip through that type
        // as well as the raw std::string.
        EXPECT_EQ(String(tray[i].launchArguments.c_str()), String(arguments[i]));  // and back to the same text
        EXPECT_EQ(tray[i].appId, Sim::kUiAppId);
        EXPECT_EQ(tray[i].message, "Verify your e-mail");
        EXPECT_EQ(tray[i].badgeNumber, static_cast<int>(i) + 1);
        if (i > 0) {
            // Ids must rise strictly in posting order; the index-by-index comparison with
            // arguments relies on that order.
            EXPECT_LT(tray[i - 1].id, tray[i].id);
        }
    }
    EXPECT_EQ(manager.GetBadgeNumber(), static_cast<int>(std::size(arguments)));
}

// An app removes the notifications of an app of its own package (the service those of the UI
// program), never another package's; the badge stays.
TEST_F(NotificationTest, RemovedByAppIdWithinTheOwnPackageOnly) {
    NotificationManager ui;
    ASSERT_EQ(ui.Construct(), E_SUCCESS);
    ASSERT_EQ(ui.Notify(String("terms"), 2, String("A;1")), E_SUCCESS);
    // The Mail manager is constructed and posts while the current app id is the Mail app's, so its
    // notification belongs to another package than the UI program.
    Sim::Device::SetCurrentAppId("x8ab41zq2p.Mail");
    NotificationManager mail;
    ASSERT_EQ(mail.Construct(), E_SUCCESS);
    ASSERT_EQ(mail.Notify(String("mail")), E_SUCCESS);

    // Another package: refused, nothing goes.
    EXPECT_EQ(mail.RemoveNotificationByAppId(String(Sim::kUiAppId), false), E_PRIVILEGE_DENIED);
    // The refused call removed nothing: both the UI and the Mail notification remain.
    EXPECT_EQ(Tray().size(), 2u);

    Sim::Device::SetCurrentAppId(Sim::kServiceAppId);
    NotificationManager service;
    ASSERT_EQ(service.Construct(), E_SUCCESS);
    // With true, the UI notification stays, as the tray still counts two. Only the call with false
    // below removes it.
    EXPECT_EQ(service.RemoveNotificationByAppId(String(Sim::kUiAppId), true), E_SUCCESS);  // none ongoing
    EXPECT_EQ(Tray().size(), 2u);
    EXPECT_EQ(service.RemoveNotificationByAppId(String(Sim::kUiAppId), false), E_SUCCESS);
    const std::vector<Sim::NotificationRecord> tray = Tray();
    ASSERT_EQ(tray.size(), 1u);
    // Only the Mail app's notification is left.
    EXPECT_EQ(tray[0].appId, "x8ab41zq2p.Mail");
    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    // A fresh manager under the UI id still reads the badge of 2 set by the first Notify, so
    // removing notifications left the badge alone.
    NotificationManager again;
    ASSERT_EQ(again.Construct(), E_SUCCESS);
    EXPECT_EQ(again.GetBadgeNumber(), 2);
}

TEST_F(NotificationTest, BadgeNumbersAreKeptPerApp) {
    NotificationManager ui;
    ASSERT_EQ(ui.Construct(), E_SUCCESS);
    EXPECT_EQ(ui.GetBadgeNumber(), 0);
    // A badge of 3 with launch arguments sets the app's badge to 3.
    EXPECT_EQ(ui.Notify(String("one"), 3, String("A;1")), E_SUCCESS);
    EXPECT_EQ(ui.GetBadgeNumber(), 3);
    EXPECT_EQ(ui.Notify(String("plain")), E_SUCCESS);  // keeps the badge
    EXPECT_EQ(ui.GetBadgeNumber(), 3);
    EXPECT_EQ(ui.Notify(String("")), E_SUCCESS);  // an empty message is a notification too
    // A negative badge is refused whether or not launch arguments are given.
    EXPECT_EQ(ui.Notify(String("bad"), -1, String("x")), E_INVALID_ARG);
    EXPECT_EQ(ui.Notify(String("bad"), -2), E_INVALID_ARG);

    Sim::Device::SetCurrentAppId("x8ab41zq2p.Mail");
    NotificationManager other;
    ASSERT_EQ(other.Construct(), E_SUCCESS);
    // A different app starts at 0 even though the UI app's badge is 3.
    EXPECT_EQ(other.GetBadgeNumber(), 0);
    EXPECT_EQ(other.Notify(String("mail"), 7), E_SUCCESS);
    EXPECT_EQ(other.GetBadgeNumber(), 7);
    // RemoveNotification clears only the Mail app's notification, leaving the three UI posts
    // checked below.
    EXPECT_EQ(other.RemoveNotification(), E_SUCCESS);  // its own only; the badge stays
    EXPECT_EQ(other.GetBadgeNumber(), 7);

    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    NotificationManager again;  // the badge lives in the device, not in the object
    ASSERT_EQ(again.Construct(), E_SUCCESS);
    EXPECT_EQ(again.GetBadgeNumber(), 3);

    // The three records are the UI app's "one", "plain" and "" posts. The Mail notification was
    // removed above.
    const std::vector<Sim::NotificationRecord> tray = Tray();
    ASSERT_EQ(tray.size(), 3u);
    EXPECT_EQ(tray[1].message, "plain");
    // The "plain" post, made without a badge, records the badge in force at that moment, 3.
    EXPECT_EQ(tray[1].badgeNumber, 3);
    EXPECT_EQ(tray[2].message, "");

    std::vector<Sim::BadgeRecord> badges;
    ASSERT_EQ(Sim::Notifications::ListBadges(badges), E_SUCCESS);
    // There is one badge record per app that set a badge.
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0].appId, Sim::kUiAppId);
    EXPECT_EQ(badges[0].badgeNumber, 3);
    EXPECT_EQ(badges[1].appId, "x8ab41zq2p.Mail");
    EXPECT_EQ(badges[1].badgeNumber, 7);
}

TEST_F(NotificationTest, CallsNeedConstructAndAnAppId) {
    NotificationManager manager;
    // Before Construct, posting calls return E_INVALID_STATE. GetBadgeNumber returns -1 instead
    // and leaves E_INVALID_STATE as the last result.
    EXPECT_EQ(manager.Notify(String("early"), 1, String("x")), E_INVALID_STATE);
    EXPECT_EQ(manager.NotifyTextMessage(String("early")), E_INVALID_STATE);
    EXPECT_EQ(manager.GetBadgeNumber(), -1);
    EXPECT_EQ(GetLastResult(), E_INVALID_STATE);

    // Construct refuses when the current app id is empty.
    Sim::Device::SetCurrentAppId("");
    EXPECT_EQ(manager.Construct(), E_INVALID_STATE);

    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    // The failure is keyed by method name and injected before Construct. Construct still succeeds,
    // and only the Notify call returns E_SYSTEM.
    Sim::InjectFailure("NotificationManager::Notify", E_SYSTEM);
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    EXPECT_EQ(manager.Notify(String("fails"), 1, String("x")), E_SYSTEM);
    EXPECT_EQ(manager.GetBadgeNumber(), 0);  // a failed post changes nothing
    EXPECT_TRUE(Tray().empty());
    EXPECT_TRUE(Texts().empty());
}

// What a program posts right before it ends is there afterwards.
TEST_F(NotificationTest, PostsSurviveTheProgramEndingRightAfter) {
    // The child posts and ends with _exit. The parent then checks what the device holds, so
    // nothing may depend on clean-up in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        NotificationManager manager;
        bool ok = manager.Construct() == E_SUCCESS;
        // The call comes before "&& ok", so every post runs even after an earlier one failed; the
        // exit code folds all the results together.
        ok = manager.NotifyTextMessage(String("Saved")) == E_SUCCESS && ok;
        // The badge is 0 on a fresh device, so this posts badge 1, which both the tray record and
        // the parent's manager must show.
        ok = manager.Notify(String("Sign in again"), manager.GetBadgeNumber() + 1, String("NOTIRESIGN;k:v")) ==
                 E_SUCCESS &&
             ok;
        ok = manager.NotifyTextMessage(
                 String("\xEB\xB9\x84\xEB\xB0\x80\xEB\xB2\x88\xED\x98\xB8 \xEB\xB3\x80\xEA\xB2\xBD")) == E_SUCCESS &&
             ok;
        ::_exit(ok ? 0 : 1);  // no destructors, no clean-up
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED confirms the child ended by exit rather than by a signal before WEXITSTATUS is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The texts come in posting order, each prefixed with the UI app's id that the child set.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{
                  "q7rm21vx9k.Varnek: Saved",
                  "q7rm21vx9k.Varnek: \xEB\xB9\x84\xEB\xB0\x80\xEB\xB2\x88\xED\x98\xB8 \xEB\xB3\x80\xEA\xB2\xBD"}));
    const std::vector<Sim::NotificationRecord> tray = Tray();
    ASSERT_EQ(tray.size(), 1u);
    EXPECT_EQ(tray[0].launchArguments, "NOTIRESIGN;k:v");
    EXPECT_EQ(tray[0].badgeNumber, 1);
    NotificationManager manager;
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    EXPECT_EQ(manager.GetBadgeNumber(), 1);
}

TEST_F(NotificationTest, OpeningAnUnknownNotificationFails) {
    // The tray is empty here, so even id 1 is not found.
    EXPECT_EQ(Sim::Notifications::OpenNotification(1), E_OBJ_NOT_FOUND);
    std::int64_t id = 0;
    // Posting straight into the device bypasses NotificationManager; id receives the assigned id.
    ASSERT_EQ(Sim::Notifications::Post(Sim::kUiAppId, "m", 1, "A", &id), E_SUCCESS);
    // The id after the only one assigned does not exist yet.
    EXPECT_EQ(Sim::Notifications::OpenNotification(id + 1), E_OBJ_NOT_FOUND);
    // The failed open leaves the tray unchanged.
    EXPECT_EQ(Tray().size(), 1u);
}

// An app that cannot be launched (not installed) keeps its notification for later.
TEST_F(NotificationTest, AFailedLaunchKeepsTheNotification) {
    std::int64_t id = 0;
    ASSERT_EQ(Sim::Notifications::Post("x8ab41zq2p.Gone", "gone", 2, "G;1", &id), E_SUCCESS);
    // IsFailed accepts any failure code, since only the failure itself is checked.
    EXPECT_TRUE(IsFailed(Sim::Notifications::OpenNotification(id)));
    const std::vector<Sim::NotificationRecord> tray = Tray();
    ASSERT_EQ(tray.size(), 1u);
    EXPECT_EQ(tray[0].id, id);
    EXPECT_EQ(tray[0].launchArguments, "G;1");
    EXPECT_EQ(tray[0].badgeNumber, 2);
}
