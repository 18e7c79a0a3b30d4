#pragma once
// The device's notification tray: <root>/db/notifications.db (SQLite), shared by
// all programs on the device and kept across their runs. It holds
//   - notifications: id (increasing, never reused), owning app id, message, badge
//     number given with it, launch arguments (kept byte for byte), time posted;
//   - transient text messages: id, app id, text, time;
//   - each app's badge number (0 until the app sets one).
// Tizen::Shell::NotificationManager posts through this class; tests and the device
// tool read it and open notifications as the user would.
#include <Tizen/Base/Result.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

struct NotificationRecord {
    std::int64_t id = 0;
    std::string appId;
    std::string message;  // UTF-8
    int badgeNumber = 0;
    std::string launchArguments;  // UTF-8, exactly as posted
    std::int64_t timeUnixMs = 0;  // Sim::Clock at posting
};

struct TextMessageRecord {
    std::int64_t id = 0;
    std::string appId;
    std::string text;  // UTF-8
    std::int64_t timeUnixMs = 0;
};

struct BadgeRecord {
    std::string appId;
    int badgeNumber = 0;
};

class Notifications {
public:
    // <root>/db/notifications.db; empty when no device root is set.
    static std::string Path();

    // The main operation and the extra-data key an opened notification launches its app with.
    static constexpr const char* kMainOperation = "http://tizen.org/appcontrol/operation/main";
    static constexpr const char* kNotificationDataKey = "http://tizen.org/appcontrol/data/notification";

    // Stores a notification of appId and, when badgeNumber >= 0, sets the app's badge to it
    // (a negative badgeNumber keeps the badge and records the current one). One transaction.
    // E_INVALID_ARG for an empty app id, E_SYSTEM when the store cannot be written.
    static result Post(const std::string& appId, const std::string& message, int badgeNumber,
                       const std::string& launchArguments, std::int64_t* pId = nullptr);
    static result PostText(const std::string& appId, const std::string& text);
    // The app's badge number, 0 when it never set one.
    static result GetBadge(const std::string& appId, int& badgeNumber);
    // Removes every notification of appId (the badge stays).
    static result RemoveAll(const std::string& appId);

    // In posting order.
    static result List(std::vector<NotificationRecord>& out);
    static result ListTexts(std::vector<TextMessageRecord>& out);
    // Apps that have set a badge, by app id.
    static result ListBadges(std::vector<BadgeRecord>& out);

    // Opens notification id as the user would: removes it (the badge stays) and launches
    // the owning app with kMainOperation and {kNotificationDataKey: launch arguments}.
    // When the launch fails the notification is put back unchanged and the launch's code
    // returned. E_OBJ_NOT_FOUND for an unknown id, E_SYSTEM when the store fails.
    static result OpenNotification(std::int64_t id);
};

}  // namespace Sim
