/*
 * Prints the device's notification tray as one JSON object. Run reads three record lists from
 * Sim::Notifications: unopened notifications, text messages and per-app badge numbers. If any of
 * the three reads fails, the whole command fails, so output is never partial. Each record becomes
 * a JSON object in the order its list returns it, badges become an object keyed by app id, and
 * every string passes through ValidUtf8 first.
 */
#include "NotificationsCommand.h"

#include "ToolContext.h"
#include "Utf8Json.h"

#include <Sim/Notifications.h>

namespace VarnekDevice {

const char* NotificationsCommand::Summary() const { return "list notifications, text messages and badges"; }

const char* NotificationsCommand::Help() const {
    return "usage: varnek-device [--device DIR] notifications\n"
           "\n"
           "Prints the device's notification tray (db/notifications.db): the notifications not yet\n"
           "opened, in posting order; the transient text messages shown so far; and each app's badge\n"
           "number (apps that never set one are left out and have 0). Times are milliseconds since\n"
           "1970-01-01T00:00:00Z. Open a notification with `varnek-device open-notification ID`.\n"
           "\n"
           "Output: {\"notifications\": [{\"id\": 1, \"app_id\": \"q7rm21vx9k.Varnek\", \"message\": \"...\",\n"
           "          \"badge\": 1, \"launch_arguments\": \"NOTICASE2;...\", \"time_unix_ms\": 1765000000000}],\n"
           "         \"texts\": [{\"id\": 1, \"app_id\": \"...\", \"text\": \"...\", \"time_unix_ms\": ...}],\n"
           "         \"badges\": {\"q7rm21vx9k.Varnek\": 1}}\n";
}

int NotificationsCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) return context.Fail(kExitUsage, "notifications: unexpected argument '" + args[0] + "'");
    if (!context.HasDevice()) return context.Fail(kExitFailed, "notifications: no device at " + context.DeviceRoot());
    std::vector<Sim::NotificationRecord> notifications;
    std::vector<Sim::TextMessageRecord> texts;
    std::vector<Sim::BadgeRecord> badges;
    // The || chain stops at the first failing read. The error names the single file given by
    // Path().
    if (Sim::Notifications::List(notifications) != E_SUCCESS || Sim::Notifications::ListTexts(texts) != E_SUCCESS ||
        Sim::Notifications::ListBadges(badges) != E_SUCCESS)
        return context.Fail(kExitFailed, "notifications: cannot read " + Sim::Notifications::Path());

    // ordered_json keeps insertion order, so the keys print as notifications, texts, badges.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["notifications"] = nlohmann::ordered_json::array();
    for (const Sim::NotificationRecord& n : notifications) {
        out["notifications"].push_back({{"id", n.id},
                                        {"app_id", ValidUtf8(n.appId)},
                                        {"message", ValidUtf8(n.message)},
                                        {"badge", n.badgeNumber},
                                        {"launch_arguments", ValidUtf8(n.launchArguments)},
                                        {"time_unix_ms", n.timeUnixMs}});
    }
    // Each array or object is created before its loop, so all three keys are present even when the
    // tray is empty.
    out["texts"] = nlohmann::ordered_json::array();
    for (const Sim::TextMessageRecord& t : texts) {
        out["texts"].push_back({{"id", t.id},
                                {"app_id", ValidUtf8(t.appId)},
                                {"text", ValidUtf8(t.text)},
                                {"time_unix_ms", t.timeUnixMs}});
    }
    out["badges"] = nlohmann::ordered_json::object();
    // Keyed by app id, so if two records share an app id after ValidUtf8, only the later number is
    // kept.
    for (const Sim::BadgeRecord& b : badges) out["badges"][ValidUtf8(b.appId)] = b.badgeNumber;
    context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
