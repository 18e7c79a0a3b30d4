/*
 * Notification calls of the current app, usable only after Construct. Each call first returns a
 * failure injected under its name, then E_INVALID_STATE if the object is not constructed.
 * Otherwise it passes the work to Sim::Notifications under the current app id; the three Notify
 * forms share Post, where -1 means no badge number.
 */
#include <Tizen/Shell/NotificationManager.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/Notifications.h>

namespace Tizen { namespace Shell {

using Tizen::Base::String;

NotificationManager::NotificationManager() = default;

NotificationManager::~NotificationManager() = default;

result NotificationManager::Construct() {
    const result injected = Sim::TakeInjectedFailure("NotificationManager::Construct");
    if (injected != E_SUCCESS) return injected;
    // Construct succeeds once per object and only in a process with a current app id; a second
    // call gives E_INVALID_STATE.
    if (__constructed || Sim::Device::CurrentAppId().empty()) return E_INVALID_STATE;
    __constructed = true;
    return E_SUCCESS;
}

int NotificationManager::GetBadgeNumber() {
    result r = Sim::TakeInjectedFailure("NotificationManager::GetBadgeNumber");
    // An injected failure takes precedence over the unconstructed state; either result is stored
    // with SetLastResult, and -1 is returned instead of a badge.
    if (r == E_SUCCESS && !__constructed) r = E_INVALID_STATE;
    int badge = 0;
    if (r == E_SUCCESS) r = Sim::Notifications::GetBadge(Sim::Device::CurrentAppId(), badge);
    SetLastResult(r);
    return r == E_SUCCESS ? badge : -1;
}

result NotificationManager::Notify(const String& messageText) { return Post(messageText, -1, String()); }

result NotificationManager::Notify(const String& messageText, int badgeNumber) {
    // A negative badge is refused here because Post reads any negative value as keeping the stored
    // badge.
    if (badgeNumber < 0) return E_INVALID_ARG;
    return Post(messageText, badgeNumber, String());
}

result NotificationManager::Notify(const String& messageText, int badgeNumber, const String& launchArguments) {
    if (badgeNumber < 0) return E_INVALID_ARG;
    return Post(messageText, badgeNumber, launchArguments);
}

result NotificationManager::Post(const String& messageText, int badgeNumber, const String& launchArguments) {
    const result injected = Sim::TakeInjectedFailure("NotificationManager::Notify");
    if (injected != E_SUCCESS) return injected;
    if (!__constructed) return E_INVALID_STATE;
    return Sim::Notifications::Post(Sim::Device::CurrentAppId(), messageText.ToUtf8(), badgeNumber,
                                    launchArguments.ToUtf8());
}

result NotificationManager::NotifyTextMessage(const String& messageText) {
    const result injected = Sim::TakeInjectedFailure("NotificationManager::NotifyTextMessage");
    if (injected != E_SUCCESS) return injected;
    if (!__constructed) return E_INVALID_STATE;
    return Sim::Notifications::PostText(Sim::Device::CurrentAppId(), messageText.ToUtf8());
}

result NotificationManager::RemoveNotification() {
    const result injected = Sim::TakeInjectedFailure("NotificationManager::RemoveNotification");
    if (injected != E_SUCCESS) return injected;
    if (!__constructed) return E_INVALID_STATE;
    return Sim::Notifications::RemoveAll(Sim::Device::CurrentAppId());
}

result NotificationManager::RemoveNotificationByAppId(const String& appId, bool onGoing) {
    const result injected = Sim::TakeInjectedFailure("NotificationManager::RemoveNotificationByAppId");
    if (injected != E_SUCCESS) return injected;
    if (!__constructed) return E_INVALID_STATE;
    const std::string target = appId.ToUtf8();
    const std::string self = Sim::Device::CurrentAppId();
    const std::string::size_type dot = self.find('.');
    // The target must match the caller's id up to and including its first dot: for caller abc.App,
    // target abc.Other passes and xyz.App gives E_PRIVILEGE_DENIED, as does any caller id without
    // a dot.
    if (dot == std::string::npos || target.compare(0, dot + 1, self, 0, dot + 1) != 0) return E_PRIVILEGE_DENIED;
    // The store has no ongoing kind, so such a request succeeds without removing anything.
    if (onGoing) return E_SUCCESS;
    return Sim::Notifications::RemoveAll(target);
}

}}  // namespace Tizen::Shell
