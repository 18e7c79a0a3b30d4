#pragma once
// Posts the calling app's notifications and transient text messages to the
// device's notification tray (see Sim/Notifications.h), and keeps its badge
// number. The calling app is Sim::Device::CurrentAppId(). Everything is written
// before a call returns, so it survives the program ending right after.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Shell {

class NotificationManager : public Tizen::Base::Object {
public:
    NotificationManager();
    ~NotificationManager() override;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    // E_INVALID_STATE when the process has no app id. The other calls need it first
    // (E_INVALID_STATE before).
    result Construct();

    // The app's badge number, 0 until it sets one; -1 on failure (see GetLastResult).
    int GetBadgeNumber();

    // Posts a notification with message; the badge stays.
    result Notify(const Tizen::Base::String& messageText);
    // ... and sets the app's badge number (E_INVALID_ARG below 0).
    result Notify(const Tizen::Base::String& messageText, int badgeNumber);
    // ... and the launch arguments the app gets back when the user opens it
    // (extra data key "http://tizen.org/appcontrol/data/notification").
    result Notify(const Tizen::Base::String& messageText, int badgeNumber, const Tizen::Base::String& launchArguments);

    // Shows a transient text message (a toast): recorded, nothing to open later.
    result NotifyTextMessage(const Tizen::Base::String& messageText);

    // Removes the app's notifications; the badge stays.
    result RemoveNotification();
    // Removes the notifications of appId (onGoing: the ongoing ones, which this device
    // does not have: nothing to remove); the badge stays. Only for an app of the calling
    // app's own package: E_PRIVILEGE_DENIED for another's.
    result RemoveNotificationByAppId(const Tizen::Base::String& appId, bool onGoing);

private:
    result Post(const Tizen::Base::String& messageText, int badgeNumber, const Tizen::Base::String& launchArguments);

    bool __constructed = false;
};

}}  // namespace Tizen::Shell
