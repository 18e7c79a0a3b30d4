/*
 * Implements install, which registers the package's two apps in the device's packages.ini and
 * copies the resource tree into the device. Apps() lists each app's id, program name, build
 * subfolders and operations. Run validates the options and copies the resources first. Then, for
 * each app, it locates the executable with FindExecutable, sets the app's section through
 * PackagesFile and adds the same data to the printed JSON. packages.ini is saved once, after both
 * sections are set, and other apps' sections are kept.
 */
#include "InstallCommand.h"

#include "PackagesFile.h"
#include "ToolContext.h"

#include <Sim/Clock.h>
#include <Sim/Device.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace VarnekDevice {

namespace {

// Static description of one app; subdirs are tried in listed order, with "" meaning binDir itself.
struct AppSpec {
    const char* appId;
    const char* program;                  // executable name
    std::vector<const char*> subdirs;     // where a build tree puts it, below --bin-dir
    std::vector<const char*> operations;  // operations the app serves
};

// Built once; this order is the order of the SetApp calls and of the output list.
const std::vector<AppSpec>& Apps() {
    static const std::vector<AppSpec> apps = {
        {Sim::kUiAppId,
         "Varnek",
         {"", "app/", "ui/"},
         {"http://tizen.org/appcontrol/operation/main", "http://tizen.org/appcontrol/operation/view",
          "http://tizen.org/appcontrol/operation/account/add",
          "http://tizen.org/appcontrol/operation/account/configure"}},
        {Sim::kServiceAppId,
         "VarnekService",
         {"", "service/"},
         {"http://tizen.org/appcontrol/operation/view", "http://tizen.org/account/operation/signout"}},
    };
    return apps;
}

// The first built program found below binDir; binDir/<program> when there is none yet.
std::string FindExecutable(const std::string& binDir, const AppSpec& app, bool& exists) {
    // The first candidate that is a regular file executable by this process wins; a folder or a
    // non-executable file is skipped.
    for (const char* sub : app.subdirs) {
        const std::string candidate = binDir + "/" + sub + app.program;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
            exists = true;
            return candidate;
        }
    }
    // The fallback path is returned and registered anyway; exists tells the caller that no program
    // is there.
    exists = false;
    return binDir + "/" + app.program;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// "YYYY-MM-DDTHH:MM:SSZ" -> validated; false when malformed or not a calendar time.
bool ValidInstallTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char z = 0;
    int consumed = 0;
    // %n records how many characters were read. Requiring all 20 characters and a final 'Z'
    // refuses trailing text and fields written with fewer digits, which %4d and %2d would
    // otherwise accept.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &consumed) != 7 ||
        z != 'Z' || consumed != static_cast<int>(text.size()) || text.size() != 20)
        return false;
    std::int64_t ms;
    // UtcToUnixMs decides whether the fields form a real calendar time; the computed ms is
    // discarded.
    return Sim::Clock::UtcToUnixMs(y, mo, d, h, mi, s, ms);
}

std::string NowText() {
    // Takes the simulator clock's milliseconds, truncated to whole seconds, and formats them in
    // UTC in the same 20-character shape that ValidInstallTime accepts.
    const std::time_t t = static_cast<std::time_t>(Sim::Clock::NowUnixMs() / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Copies the resource tree; returns the number of files copied, -1 on failure.
long CopyResources(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        error = "no resource folder " + from;
        return -1;
    }
    fs::create_directories(to, ec);
    // overwrite_existing replaces files already at the target; files at the target that are absent
    // from the source are left in place.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + from + " to " + to + ": " + ec.message();
        return -1;
    }
    long files = 0;
    // Counts regular files in the source tree rather than the target; iteration stops at the first
    // error.
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) ++files;
    return files;
}

}  // namespace

const char* InstallCommand::Summary() const { return "install Varnek and VarnekService (packages.ini, res/)"; }

const char* InstallCommand::Help() const {
    return "usage: varnek-device [--device DIR] install [--bin-dir DIR] [--res DIR] [--install-time TIME]\n"
           "                                       [--app-version VERSION]\n"
           "\n"
           "Registers the apps q7rm21vx9k.Varnek and q7rm21vx9k.VarnekService (package q7rm21vx9k) in\n"
           "the device's packages.ini (other apps' entries are kept) and copies the resources into\n"
           "<device>/opt/apps/q7rm21vx9k/res/.\n"
           "\n"
           "  --bin-dir DIR        build tree holding the programs; Varnek is looked for as DIR/Varnek,\n"
           "                       DIR/app/Varnek, DIR/ui/Varnek and VarnekService as DIR/VarnekService,\n"
           "                       DIR/service/VarnekService (default: the tool's own build tree)\n"
           "  --res DIR            resource folder to copy (default: the repository's res/)\n"
           "  --install-time TIME  installation time, UTC, as 2026-01-12T09:30:00Z (default: now)\n"
           "  --app-version V      version of both apps (default: 1.0.0)\n"
           "\n"
           "packages.ini, one section per app id: package_id, executable (absolute path), version,\n"
           "install_time, operations (separated by ';').\n"
           "\n"
           "Output: {\"packages\": [{\"app_id\", \"package_id\", \"executable\", \"executable_exists\",\n"
           "         \"version\", \"install_time\", \"operations\": [...]}, ...],\n"
           "         \"res\": {\"from\", \"to\", \"files\"}}\n";
}

int InstallCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    // The defaults come from build-time macros: the tool's own build tree and the repository's res
    // folder.
    std::string binDir = VARNEK_BINARY_DIR;
    std::string resDir = std::string(VARNEK_SOURCE_DIR) + "/res";
    std::string installTime;
    std::string version = "1.0.0";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* target = a == "--bin-dir"        ? &binDir
                              : a == "--res"          ? &resDir
                              : a == "--install-time" ? &installTime
                              : a == "--app-version"  ? &version
                                                      : nullptr;
        // Every argument must be one of the four options followed by its value; there are no
        // positional arguments.
        if (!target) return context.Fail(kExitUsage, "install: unknown argument '" + a + "'");
        if (i + 1 >= args.size()) return context.Fail(kExitUsage, "install: " + a + " needs a value");
        *target = args[++i];
    }
    // An empty --install-time skips this check and is replaced by the current time below.
    if (!installTime.empty() && !ValidInstallTime(installTime))
        return context.Fail(kExitUsage, "install: --install-time must look like 2026-01-12T09:30:00Z");
    if (version.empty() || version.find_first_of("\r\n") != std::string::npos)
        return context.Fail(kExitUsage, "install: --app-version must be one line of text");
    if (installTime.empty()) installTime = NowText();
    // All command-line checks come before this, so they exit with kExitUsage even when no device
    // exists.
    if (!context.HasDevice()) return context.Fail(kExitFailed, "install: no device at " + context.DeviceRoot());
    binDir = Absolute(binDir);
    resDir = Absolute(resDir);

    std::string error;
    const std::string resTarget = Sim::Device::ResPath();
    // Resources are copied before packages.ini is read, so a copy failure leaves packages.ini
    // untouched.
    const long files = CopyResources(resDir, resTarget, error);
    if (files < 0) return context.Fail(kExitFailed, "install: " + error);

    const std::string packagesPath = context.DeviceRoot() + "/packages.ini";
    PackagesFile packages;
    if (!packages.Load(packagesPath)) return context.Fail(kExitFailed, "install: cannot read " + packagesPath);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AppSpec& app : Apps()) {
        bool exists = false;
        const std::string executable = FindExecutable(binDir, app, exists);
        // A line break would split the executable line in packages.ini; returning here leaves
        // packages.ini unsaved, although the resources have already been copied.
        if (executable.find_first_of("\r\n") != std::string::npos)
            return context.Fail(kExitUsage, "install: --bin-dir must not contain line breaks");
        std::string operations;
        // Joins the operations with ';' and no trailing separator, for example "a;b" for two.
        for (const char* op : app.operations) operations += (operations.empty() ? "" : ";") + std::string(op);
        packages.SetApp(app.appId, {{"package_id", Sim::kPackageId},
                                    {"executable", executable},
                                    {"version", version},
                                    {"install_time", installTime},
                                    {"operations", operations}});
        list.push_back({{"app_id", app.appId},
                        {"package_id", Sim::kPackageId},
                        {"executable", executable},
                        {"executable_exists", exists},
                        {"version", version},
                        {"install_time", installTime},
                        {"operations", app.operations}});
    }
    // Saved once, after both sections are set, so packages.ini is written only if both apps were
    // accepted.
    if (!packages.Save(packagesPath, error))
        return context.Fail(kExitFailed, "install: cannot write " + packagesPath + ": " + error);
    context.PrintJson({{"packages", list}, {"res", {{"from", resDir}, {"to", resTarget}, {"files", files}}}});
    return kExitOk;
}

}  // namespace VarnekDevice
