/*
 * Opens one notification from the tray as the user would. Run validates the id, reads the current
 * notification list to find the record, asks Sim::Notifications::OpenNotification to open it, and
 * prints that record's id, app id and launch arguments. The record is looked up before opening, so
 * its fields are still at hand for the output afterwards.
 */
#include "OpenNotificationCommand.h"

#include "ToolContext.h"
#include "Utf8Json.h"

#include <Sim/Notifications.h>

#include <cerrno>
#include <cstdlib>

namespace VarnekDevice {

const char* OpenNotificationCommand::Summary() const { return "open a notification: launch its app"; }

const char* OpenNotificationCommand::Help() const {
    return "usage: varnek-device [--device DIR] open-notification ID\n"
           "\n"
           "Opens notification ID (see `varnek-device notifications`) as the user would: it leaves the\n"
           "tray (the app's badge number stays) and its app is started, or reached when running, with\n"
           "the operation \"http://tizen.org/appcontrol/operation/main\" and the extra data\n"
           "{\"http://tizen.org/appcontrol/data/notification\": launch arguments}. When the app cannot\n"
           "be launched the notification stays in the tray and the command fails.\n"
           "\n"
           "Output: {\"id\": 3, \"app_id\": \"q7rm21vx9k.Varnek\", \"launch_arguments\": \"...\"}\n"
           "Exit status 1 when there is no such notification or the launch failed.\n";
}

int OpenNotificationCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) return context.Fail(kExitUsage, "open-notification: give one notification id");
    const std::string& text = args[0];
    char* end = nullptr;
    // Cleared so that an ERANGE set by strtoll is not confused with a value left over from earlier
    // calls.
    errno = 0;
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // Accepts only plain decimal digits. The first-character test rejects a leading sign or space
    // that strtoll would skip, *end rejects trailing text as in "3x", errno rejects overflow, and
    // id <= 0 rejects "0".
    if (text.empty() || text[0] < '0' || text[0] > '9' || *end != '\0' || errno != 0 || id <= 0)
        return context.Fail(kExitUsage, "open-notification: '" + text + "' is not a notification id");
    if (!context.HasDevice())
        return context.Fail(kExitFailed, "open-notification: no device at " + context.DeviceRoot());

    std::vector<Sim::NotificationRecord> notifications;
    if (Sim::Notifications::List(notifications) != E_SUCCESS)
        return context.Fail(kExitFailed, "open-notification: cannot read " + Sim::Notifications::Path());
    const Sim::NotificationRecord* pFound = nullptr;
    for (const Sim::NotificationRecord& n : notifications)
        if (n.id == id) pFound = &n;
    // Checking the list first gives a separate "no notification" error instead of an open failure.
    if (!pFound) return context.Fail(kExitFailed, "open-notification: no notification " + text);

    // pFound points into the local vector, which this call does not touch, so it stays valid for
    // the output below.
    const result r = Sim::Notifications::OpenNotification(id);
    if (r != E_SUCCESS) {
        return context.Fail(kExitFailed,
                            "open-notification: " + text + " could not be opened (" + GetErrorMessage(r) + ")");
    }
    nlohmann::ordered_json out = {{"id", pFound->id},
                                  {"app_id", ValidUtf8(pFound->appId)},
                                  {"launch_arguments", ValidUtf8(pFound->launchArguments)}};
    context.PrintJson(out);
    return kExitOk;
}

}  // namespace VarnekDevice
