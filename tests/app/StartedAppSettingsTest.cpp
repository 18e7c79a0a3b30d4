// What a started app keeps of the process that started it: nothing. A caller that ignores and
// blocks signals, lowers its limits, clears its umask and leaves a descriptor open starts a
// provider through the device tool; the provider's /proc shows the device's own settings.
#include "AppProcessFixture.h"

#include <Sim/EventLoop.h>

#include <nlohmann/json.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace AppTest { namespace {

const std::string kTool = std::string(VARNEK_BINARY_DIR) + "/tools/device/varnek-device";

// How the calling process is set up before it runs the device tool.
struct CallerSettings {
    std::vector<int> ignored;  // signals set to SIG_IGN
    std::vector<int> blocked;  // signals in the mask
    rlim_t fileSize = RLIM_INFINITY;
    rlim_t openFiles = 0;  // 0: as this process has it
    mode_t umask = 077;
    int openFd = -1;  // left open, without close-on-exec, at descriptor 9
};

// Runs "varnek-device --device ROOT ARGS..." in a child set up as settings say (its soft
// limits lowered, its hard ones kept); its standard output, or "" when it did not exit 0.
std::string RunToolAsCaller(const std::string& root, std::vector<std::string> args, const CallerSettings& settings) {
    args.insert(args.begin(), {kTool, "--device", root});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return "";
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);  // the tool's stderr
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : settings.blocked) sigaddset(&blocked, s);
    const pid_t child = ::fork();
    if (child == 0) {
        // Between fork and exec: system calls only.
        for (int s : settings.ignored) ::signal(s, SIG_IGN);
        ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = settings.fileSize;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (settings.openFiles != 0) {
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = settings.openFiles;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        ::umask(settings.umask);
        if (settings.openFd >= 0) ::dup2(settings.openFd, 9);  // the copy does not close on exec
        ::dup2(out[1], 1);
        if (quiet >= 0) ::dup2(quiet, 2);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    ::close(out[1]);
    if (quiet >= 0) ::close(quiet);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

// A field of /proc/PID/status ("SigIgn", "Umask", ...); "" when missing.
std::string StatusField(int pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            std::istringstream value(line.substr(name.size() + 1));
            std::string word;
            value >> word;
            return word;
        }
    return "";
}

// The soft limit of a row of /proc/PID/limits ("Max file size", ...): its text as shown.
std::string SoftLimit(int pid, const std::string& row) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, row.size(), row) == 0) {
            std::istringstream values(line.substr(row.size()));
            std::string soft;
            values >> soft;
            return soft;
        }
    return "";
}

std::string AsShown(rlim_t value) { return value == RLIM_INFINITY ? "unlimited" : std::to_string(value); }

// The descriptors of pid that are the file of st (device and inode).
std::vector<int> DescriptorsOf(int pid, const struct stat& st) {
    std::vector<int> out;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return out;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        struct stat target {};
        if (::stat((folder + "/" + entry->d_name).c_str(), &target) == 0 && target.st_dev == st.st_dev &&
            target.st_ino == st.st_ino)
            out.push_back(std::atoi(entry->d_name));
    }
    ::closedir(dir);
    return out;
}

std::string WorkingDirectory(int pid) {
    char buffer[4096];
    const ssize_t n = ::readlink(("/proc/" + std::to_string(pid) + "/cwd").c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool WaitGone(int pid) {
    const std::int64_t deadline = Sim::EventLoop::NowMs() + 20000;
    while (ProcessRuns(pid, TestApp())) {
        if (Sim::EventLoop::NowMs() >= deadline) return false;
        ::usleep(2000);  // another process: look again shortly
    }
    return true;
}

using StartedAppSettingsTest = AppProcessTest;

// The caller ignores SIGTERM and SIGHUP, blocks SIGINT, SIGUSR1 and SIGPIPE, limits files to
// 200,000 bytes and open files to 40, has umask 0 and a file open at descriptor 9. The app it
// starts has default signal dispositions and an empty mask, the device's limits (every soft
// limit at its hard limit but the stack's and the core file's), umask 077, no descriptor of the
// caller's and its package's data folder as working directory; SIGTERM ends it.
TEST_F(StartedAppSettingsTest, AStartedAppHasTheDevicesSettingsNotTheCallers) {
    const std::string callerFile = device.Path("callers-file");
    std::ofstream(callerFile) << "the caller's";
    const int fd = ::open(callerFile.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_NE(-1, fd);
    struct stat callers {};
    ASSERT_EQ(0, ::fstat(fd, &callers));
    CallerSettings settings;
    settings.ignored = {SIGTERM, SIGHUP};
    settings.blocked = {SIGINT, SIGUSR1, SIGPIPE};
    settings.fileSize = 200000;
    settings.openFiles = 40;
    settings.umask = 0;
    settings.openFd = fd;
    const std::string out = RunToolAsCaller(device.Root(), {"appcontrol", kProvider, "", "action=answer"}, settings);
    ::close(fd);
    const nlohmann::json answer = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << out;
    ASSERT_EQ(0, answer.value("result", -1)) << out;
    const int pid = std::atoi(answer["extra"].value("pid", "0").c_str());
    ASSERT_TRUE(ProcessRuns(pid, TestApp()));

    // (The C library's own signals stay as the launch leaves them.)
    const unsigned long long ignored = std::strtoull(StatusField(pid, "SigIgn").c_str(), nullptr, 16);
    EXPECT_EQ(0u, ignored & ((1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1)))) << "signals the caller ignored";
    EXPECT_EQ("0000000000000000", StatusField(pid, "SigBlk")) << "signals the caller blocked";
    EXPECT_EQ("0077", StatusField(pid, "Umask"));
    rlimit files{}, size{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &files));
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &size));
    EXPECT_EQ(AsShown(size.rlim_max), SoftLimit(pid, "Max file size"));
    EXPECT_EQ(AsShown(files.rlim_max), SoftLimit(pid, "Max open files"));
    EXPECT_EQ(std::vector<int>(), DescriptorsOf(pid, callers)) << "descriptors holding the caller's file";
    EXPECT_EQ(device.Path("opt/apps/vtest/data"), WorkingDirectory(pid));

    ASSERT_EQ(0, ::kill(pid, SIGTERM));
    EXPECT_TRUE(WaitGone(pid)) << "the app survived SIGTERM";
}

// A caller whose file size limit is below the size the app's log already has: the app it starts
// writes its log and answers (with the caller's limit it ended at its first log line).
TEST_F(StartedAppSettingsTest, ACallersFileSizeLimitDoesNotStopTheAppsLog) {
    ::mkdir(device.Path("run").c_str(), 0700);
    const std::string log = device.Path(std::string("run/") + kProvider + ".log");
    std::ofstream(log) << std::string(1500, 'x') << "\n";
    CallerSettings settings;
    settings.fileSize = 1000;
    const std::string out = RunToolAsCaller(device.Root(), {"appcontrol", kProvider, "", "action=answer"}, settings);
    const nlohmann::json answer = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << out;
    EXPECT_EQ(0, answer.value("result", -1)) << out;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("action=answer", 1500)) << "the app's log line past the caller's limit";
}

}}  // namespace AppTest
