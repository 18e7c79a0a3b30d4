/*
 * Implements install-app, which writes one app section into the device's packages.ini. Run parses
 * the options and the single app id and refuses line breaks, the characters [ ] / = in the id and
 * the package's own app ids. It fills in defaults for the package id and the executable, then
 * loads packages.ini through PackagesFile, replaces the app's section, saves the file and prints
 * what was stored.
 */
#include "InstallAppCommand.h"

#include "PackagesFile.h"
#include "ToolContext.h"

#include <Sim/Device.h>

#include <unistd.h>

#include <filesystem>

namespace VarnekDevice {

namespace {

// Reads the running tool's path from /proc/self/exe; a failed read yields an empty string.
std::string SelfExecutable() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// packages.ini holds one value per line, so a carriage return or line feed in any value would
// split an entry.
bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

const char* InstallAppCommand::Summary() const { return "register an app id (default: this tool, as a test app)"; }

const char* InstallAppCommand::Help() const {
    return "usage: varnek-device [--device DIR] install-app APPID [--package PKG] [--executable PATH]\n"
           "                                           [--operations OP;OP...] [--app-version V]\n"
           "\n"
           "Adds (or replaces) the section of APPID in the device's packages.ini. Without\n"
           "--executable the app is this tool itself: then `appcontrol --caller APPID` and\n"
           "`listen APPID ...` are recognised by other apps as APPID (a caller is identified by\n"
           "the executable its process runs, checked against packages.ini). The package's own\n"
           "apps (q7rm21vx9k.Varnek, q7rm21vx9k.VarnekService) are refused: `install` registers them.\n"
           "\n"
           "  --package PKG        package id (default: APPID up to its first '.')\n"
           "  --executable PATH    the program started for the app (default: this tool)\n"
           "  --operations OPS     operations it serves, separated by ';' (default: none)\n"
           "  --app-version V      version (default: 1.0.0)\n"
           "\n"
           "Output: {\"app_id\", \"package_id\", \"executable\", \"operations\": [...]}\n";
}

int InstallAppCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    std::string appId, packageId, executable, operations, version = "1.0.0";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each known option selects the string its value is stored in; null means the word is not
        // an option.
        std::string* target = a == "--package"       ? &packageId
                              : a == "--executable"  ? &executable
                              : a == "--operations"  ? &operations
                              : a == "--app-version" ? &version
                                                     : nullptr;
        if (target) {
            if (i + 1 >= args.size()) return context.Fail(kExitUsage, "install-app: " + a + " needs a value");
            *target = args[++i];
        } else if (appId.empty() && !a.empty() && a[0] != '-') {
            appId = a;
        } else {
            return context.Fail(kExitUsage, "install-app: unexpected argument '" + a + "'");
        }
    }
    if (appId.empty()) return context.Fail(kExitUsage, "install-app: give the app id");
    // The values are tested joined, since a line break in any one of them fails the joined test.
    if (appId.find_first_of("[]/=") != std::string::npos ||
        !OneLine(appId + packageId + executable + operations + version))
        return context.Fail(kExitUsage,
                            "install-app: app id, package and values must be one line, app id without [ ] / =");
    // The package's own programs are registered by install alone: another executable under
    // their ids would be believed as them by every app it calls (the service's sign-out, say).
    if (appId == Sim::kUiAppId || appId == Sim::kServiceAppId)
        return context.Fail(kExitUsage, "install-app: " + appId + " is installed by `install`, not as another program");
    // With no '.', find returns npos and the whole id is used; "abc.Test" gives "abc".
    if (packageId.empty()) packageId = appId.substr(0, appId.find('.'));
    if (executable.empty()) executable = SelfExecutable();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(executable, ec);
    // On failure the path is kept as given; otherwise it is made absolute and normalised, so
    // "./x/../tool" becomes the working folder plus "/tool".
    if (!ec) executable = absolute.lexically_normal().string();
    // Comes after all argument checks, so command-line errors exit with kExitUsage even without a
    // device.
    if (!context.HasDevice()) return context.Fail(kExitFailed, "install-app: no device at " + context.DeviceRoot());

    const std::string path = context.DeviceRoot() + "/packages.ini";
    PackagesFile packages;
    if (!packages.Load(path)) return context.Fail(kExitFailed, "install-app: cannot read " + path);
    // The section is replaced whole; this command writes no install_time.
    packages.SetApp(
        appId,
        {{"package_id", packageId}, {"executable", executable}, {"version", version}, {"operations", operations}});
    std::string error;
    if (!packages.Save(path, error))
        return context.Fail(kExitFailed, "install-app: cannot write " + path + ": " + error);
    nlohmann::ordered_json ops = nlohmann::ordered_json::array();
    // Splits on ';' and drops empty parts: "a;;b;" yields ["a","b"], while packages.ini keeps the
    // raw text.
    for (std::size_t start = 0; start < operations.size();) {
        std::size_t end = operations.find(';', start);
        if (end == std::string::npos) end = operations.size();
        if (end > start) ops.push_back(operations.substr(start, end - start));
        start = end + 1;
    }
    context.PrintJson({{"app_id", appId}, {"package_id", packageId}, {"executable", executable}, {"operations", ops}});
    return kExitOk;
}

}  // namespace VarnekDevice
