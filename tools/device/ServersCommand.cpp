#include "ServersCommand.h"

#include "ToolContext.h"

#include <Sim/AtomicFile.h>
#include <Sim/LogFile.h>

#include <curl/curl.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace VarnekDevice {

namespace {

namespace fs = std::filesystem;

// Reads the whole file. A missing or unreadable file gives "", which callers treat as "not there
// yet" (port file) or "not running" (pid file).
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The varnek-servers program: beside this tool in a build tree, or the configured build tree.
std::string DefaultServersProgram() {
    std::error_code ec;
    // If this tool is build/tools/device/varnek-device, two parent_path steps give build/tools, so
    // the sibling checked is build/tools/servers/varnek-servers.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path sibling = self.parent_path().parent_path() / "servers" / "varnek-servers";
        if (fs::exists(sibling)) return sibling.string();
    }
    // VARNEK_BINARY_DIR is a string macro, so this joins two literals at compile time; the path is
    // returned even if nothing exists there.
    return VARNEK_BINARY_DIR "/tools/servers/varnek-servers";
}

// libcurl write callback: appends each received chunk to the std::string given as WRITEDATA.
// Returning anything but size * count would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* pOut) {
    static_cast<std::string*>(pOut)->append(data, size * count);
    return size * count;
}

// POSTs JSON to a control endpoint of the servers, trusting the device's CA. HTTP status, 0 on
// a transport failure.
long PostControl(const std::string& url, const std::string& caFile, const std::string& body, std::string& reply) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return 0;
    // The header list must stay alive until curl_easy_perform is done; it is freed only after the
    // transfer.
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // With no POSTFIELDSIZE, curl takes the body's length with strlen, so the body is sent up to
    // its first NUL byte.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // Limits the whole transfer, connect included, to 10 seconds.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    long status = 0;
    // On any transport error the status stays 0, which Start reports as "HTTP 0".
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return status;
}

// Escapes &, < and >, which is enough because the URL is placed in element text, not in an
// attribute.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Points every staging host of the test property file at baseUrl.
bool WriteTestProperties(const std::string& root, const std::string& baseUrl) {
    const fs::path folder = fs::path(root) / "opt/usr/media/Others";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string url = EscapeXml(baseUrl);
    // trunc replaces any file left by an earlier start, so only the current port is listed.
    std::ofstream out(folder / "zud_service.prop", std::ios::trunc);
    out << "<prop>\n  <group>\n    <name>Varnek</name>\n";
    for (const char* key :
         {"auth", "profile", "account", "license", "static.varnek-account.example", "account.dravik.example"}) {
        out << "    <host>" << key << ":" << url << "</host>\n";
    }
    out << "  </group>\n</prop>\n";
    // False when the file could not be opened or any write failed, since the stream keeps its
    // failure state.
    return static_cast<bool>(out);
}

// Starts program detached (its own session, not our child), output to logPath. Its pid, 0 on failure.
pid_t StartDetached(const std::vector<std::string>& argv, const std::string& logPath, const std::string& pidPath) {
    // execv wants mutable char* pointers ending in nullptr. The copy is taken before fork, so the
    // pointers stay valid in the child.
    std::vector<char*> args;
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(&a[0]);
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return 0;
    // In the first child, setsid starts a new session with no controlling terminal.
    if (child == 0) {
        ::setsid();
        // The intermediate child records the grandchild's pid and exits, so the grandchild is
        // reparented away from this tool. Only the grandchild runs the servers.
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            if (grandchild > 0) {
                // Replaced as a whole: never written through a link planted at its name.
                Sim::AtomicFile::Write(pidPath, std::to_string(grandchild) + "\n", 0644);
            }
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        // stdin always comes from /dev/null; stdout and stderr go to the log, or to /dev/null if
        // the log cannot be opened.
        const int null = ::open("/dev/null", O_RDWR);
        // Never through a link planted at the log's name: then the output goes nowhere.
        const int log = Sim::LogFile::Open(logPath);
        const int out = log >= 0 ? log : null;
        if (null >= 0) ::dup2(null, 0);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    // Waiting for the intermediate child guarantees the pid file is either written or never will
    // be before it is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string text = ReadFileText(pidPath);
    // An empty pid file gives 0, which Start treats as a failed launch.
    return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

int Start(ToolContext& context, const std::vector<std::string>& args) {
    const std::string root = context.DeviceRoot();
    std::string program = DefaultServersProgram();
    std::string state = root + "/db/servers.db";
    // seedUser starts empty, so no account is created unless --seed-user is given.
    std::string seedUser, seedPassword = "Passw0rd!", seedName = "Demo";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the option's value and advances i past it. With no value left it returns false, so
        // a trailing option like "--state" falls through to the usage error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // The branches are empty because matching and storing the value both happen in the
        // condition.
        if (a == "--program" && value(program)) {
        } else if (a == "--state" && value(state)) {
        } else if (a == "--seed-user" && value(seedUser)) {
        } else if (a == "--seed-password" && value(seedPassword)) {
        } else if (a == "--seed-name" && value(seedName)) {
        } else {
            return context.Fail(kExitUsage, "servers start: unknown or incomplete option " + a);
        }
    }
    const std::string run = root + "/run";
    const std::string pidPath = run + "/servers.pid";
    const std::string portPath = run + "/servers.port";
    std::error_code ec;
    // create_directories returns true only when it created something, so the owner-only mode is
    // set on a new run folder and an existing one keeps its mode.
    if (fs::create_directories(run, ec)) fs::permissions(run, fs::perms::owner_all, ec);  // as the device makes it
    fs::create_directories(root + "/db", ec);
    // The pid file's presence alone means "running"; the process is not checked.
    if (fs::exists(pidPath)) return context.Fail(kExitFailed, "servers start: already running (run/servers.pid)");
    // Removes a stale port file so the polling below can only see the new servers' port.
    fs::remove(portPath, ec);

    std::vector<std::string> argv = {program, "--cert-dir", root + "/ca", "--make-certs", "--port-file", portPath};
    // "memory" passes no --state, so the servers get no state file.
    if (state != "memory") {
        argv.push_back("--state");
        argv.push_back(state);
    }
    const pid_t pid = StartDetached(argv, run + "/servers.log", pidPath);
    if (pid <= 0) return context.Fail(kExitFailed, "servers start: cannot start " + program);

    int port = 0;
    // Polls the port file every 50 ms for up to 10000 ms, which is 200 tries at most.
    for (int waited = 0; waited < 10000 && port == 0; waited += 50) {
        const std::string text = ReadFileText(portPath);
        // A trailing newline is required so a half-written file is not read; "8443\n" gives 8443.
        // Text that does not parse gives 0, so polling continues.
        if (!text.empty() && text.back() == '\n') port = std::atoi(text.c_str());
        if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // kill with signal 0 only tests that the process exists; if it has exited, waiting further
        // is pointless.
        if (::kill(pid, 0) != 0) break;
    }
    // On timeout or early exit, ends the process and drops the pid file so a later start is not
    // blocked.
    if (port == 0) {
        ::kill(pid, SIGTERM);
        fs::remove(pidPath, ec);
        return context.Fail(kExitFailed, "servers start: the servers did not listen (see run/servers.log)");
    }
    const std::string baseUrl = "https://localhost:" + std::to_string(port);
    if (!WriteTestProperties(root, baseUrl))
        return context.Fail(kExitFailed, "servers start: cannot write the test property file");

    // ordered_json keeps the keys in this order in the printed output.
    nlohmann::ordered_json document = {{"pid", pid},
                                       {"port", port},
                                       {"base_url", baseUrl},
                                       {"property_file", root + "/opt/usr/media/Others/zud_service.prop"}};
    if (!seedUser.empty()) {
        const nlohmann::json user = {{"loginId", seedUser},
                                     {"password", seedPassword},
                                     {"givenName", seedName},
                                     {"familyName", "User"},
                                     {"birthDate", "19900101"}};
        std::string reply;
        // The servers were started with --cert-dir root/ca, so that folder's ca.pem is the CA that
        // verifies their localhost certificate.
        const long status = PostControl(baseUrl + "/__control/users", root + "/ca/ca.pem", user.dump(), reply);
        // Parses without exceptions; an empty or invalid reply becomes a discarded value, which
        // fails is_object below.
        const nlohmann::json answer = nlohmann::json::parse(reply, nullptr, false);
        // Only 201 with a JSON object counts as success. The servers keep running after this
        // failure.
        if (status != 201 || !answer.is_object()) {
            return context.Fail(kExitFailed,
                                "servers start: seeding the account failed (HTTP " + std::to_string(status) + ")");
        }
        // userId is "" when the reply lacks it.
        document["user"] = {{"loginId", seedUser}, {"userId", answer.value("userId", "")}};
    }
    context.PrintJson(document);
    return kExitOk;
}

// Arguments after "stop" are not looked at.
int Stop(ToolContext& context) {
    const std::string root = context.DeviceRoot();
    const std::string pidPath = root + "/run/servers.pid";
    const std::string text = ReadFileText(pidPath);
    if (text.empty()) return context.Fail(kExitFailed, "servers stop: not running (no run/servers.pid)");
    const pid_t pid = static_cast<pid_t>(std::stol(text));
    std::error_code ec;
    // If SIGTERM cannot be delivered (no such process, or pid 0 or below), there is no wait.
    // Otherwise it polls for up to 5000 ms. Either way the files are removed, so a later start is
    // possible.
    if (pid > 0 && ::kill(pid, SIGTERM) == 0) {
        for (int waited = 0; waited < 5000 && ::kill(pid, 0) == 0; waited += 50) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    fs::remove(pidPath, ec);
    fs::remove(root + "/run/servers.port", ec);
    // Prints the pid read from the file, even if no such process was found.
    context.PrintJson({{"stopped", pid}});
    return kExitOk;
}

}  // namespace

const char* ServersCommand::Summary() const { return "start or stop the device's local account servers"; }

const char* ServersCommand::Help() const {
    return "usage: varnek-device [--device DIR] servers start [--state FILE|memory] [--seed-user LOGIN]\n"
           "                                                [--seed-password PW] [--program PATH]\n"
           "       varnek-device [--device DIR] servers stop\n"
           "\n"
           "start: runs varnek-servers in the background with the device's test CA (DIR/ca, made when\n"
           "missing; the device trusts DIR/ca/ca.pem), state in DIR/db/servers.db (or --state), pid\n"
           "in DIR/run/servers.pid, port in DIR/run/servers.port, log in DIR/run/servers.log; writes\n"
           "the test property file with every staging host at https://localhost:PORT (developer mode\n"
           "must be on for the programs to honour it); --seed-user adds that account.\n"
           "stop: ends the servers started by start (by their pid).\n"
           "\n"
           "Output (start): {\"pid\", \"port\", \"base_url\", \"property_file\", \"user\": {\"loginId\",\n"
           "\"userId\"} (with --seed-user)}; (stop): {\"stopped\": pid}\n";
}

// The device is checked before the arguments, so a missing device is reported even for bad usage.
int ServersCommand::Run(ToolContext& context, const std::vector<std::string>& args) {
    if (!context.HasDevice()) return context.Fail(kExitFailed, "servers: no device at " + context.DeviceRoot());
    if (args.empty()) return context.Fail(kExitUsage, "servers: start or stop expected");
    if (args[0] == "start") return Start(context, args);
    if (args[0] == "stop") return Stop(context);
    return context.Fail(kExitUsage, "servers: start or stop expected, not " + args[0]);
}

}  // namespace VarnekDevice
