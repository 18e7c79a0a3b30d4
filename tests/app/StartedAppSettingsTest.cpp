// What a started app keeps of the process that started it: nothing. A caller that ignores and
// blocks signals, lowers its limits and its scheduling, clears its umask and leaves a descriptor
// open starts a provider through the device tool; the provider's /proc shows the device's own
// settings. A caller under a seccomp filter, no_new_privs or a personality of its own, which
// the started program cannot undo, starts nothing; one in namespaces of its own starts a program
// that serves nobody else.
#include "AppProcessFixture.h"

#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>

#include <nlohmann/json.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/ioprio.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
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
    int openFd = -1;                 // left open, without close-on-exec, at descriptor 9
    unsigned long timerSlackNs = 0;  // 0: as this process has it
    int nice = 0;                    // added to this process's
    bool batch = false;              // SCHED_BATCH
    int cpu = -1;                    // the one CPU it runs on; -1: as this process does
    int oomScoreAdj = 0;
    // What a started program cannot undo.
    bool seccompFilter = false;  // one that lets every call through (with no_new_privs)
    bool noNewPrivs = false;
    unsigned long personality = 0;  // 0: as this process has it
    bool ownNamespaces = false;     // user and network namespaces of its own
    // Hard (and soft) limits lowered to the value given: {resource, value}.
    std::vector<std::pair<int, rlim_t>> hardLimits;
    bool idleIo = false;  // the idle I/O class
};

// The exit code of a caller whose settings the machine refuses (a personality or namespaces
// its kernel or sandbox does not let a process take).
constexpr int kSettingRefused = 125;

// In the child, between fork and exec (system calls only): the caller's settings that are not
// signals, limits or descriptors. False when one is refused.
bool TakeCallerSettings(const CallerSettings& settings, const std::string& uidMap, const std::string& gidMap) {
    if (settings.timerSlackNs != 0) ::prctl(PR_SET_TIMERSLACK, settings.timerSlackNs, 0, 0, 0);
    if (settings.nice != 0) ::setpriority(PRIO_PROCESS, 0, ::getpriority(PRIO_PROCESS, 0) + settings.nice);
    const sched_param normal{};
    if (settings.batch) ::sched_setscheduler(0, SCHED_BATCH, &normal);
    if (settings.cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(settings.cpu, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    }
    if (settings.oomScoreAdj != 0) {
        const int fd = ::open("/proc/self/oom_score_adj", O_WRONLY);
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%d", settings.oomScoreAdj);
        if (fd >= 0) {
            (void)!::write(fd, text, static_cast<std::size_t>(n));
            ::close(fd);
        }
    }
    if (settings.personality != 0 && ::personality(settings.personality) < 0) return false;
    if (settings.ownNamespaces) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
        const struct {
            const char* path;
            const char* text;
            std::size_t size;
        } maps[] = {{"/proc/self/setgroups", "deny", 4},
                    {"/proc/self/uid_map", uidMap.data(), uidMap.size()},
                    {"/proc/self/gid_map", gidMap.data(), gidMap.size()}};
        for (const auto& map : maps) {
            const int fd = ::open(map.path, O_WRONLY);
            if (fd < 0 || ::write(fd, map.text, map.size) < 0) return false;
            ::close(fd);
        }
    }
    if (settings.noNewPrivs || settings.seccompFilter) ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    const sock_fprog everything = {1, &allow};
    return !settings.seccompFilter || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &everything) == 0;
}

// Runs "varnek-device --device ROOT ARGS..." in a child set up as settings say (its soft
// limits lowered, its hard ones kept); its standard output, or "" when it did not exit 0 (its
// exit code in *pExit, when given: kSettingRefused when the machine refused a setting).
std::string RunToolAsCaller(const std::string& root, std::vector<std::string> args, const CallerSettings& settings,
                            int* pExit = nullptr) {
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
    const std::string uidMap = std::to_string(::getuid()) + " " + std::to_string(::getuid()) + " 1";
    const std::string gidMap = std::to_string(::getgid()) + " " + std::to_string(::getgid()) + " 1";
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
        for (const auto& hard : settings.hardLimits) {
            const rlimit lowered{hard.second, hard.second};
            if (::setrlimit(hard.first, &lowered) != 0) ::_exit(kSettingRefused);
        }
        if (settings.idleIo &&
            ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0)) != 0)
            ::_exit(kSettingRefused);
        ::umask(settings.umask);
        if (!TakeCallerSettings(settings, uidMap, gidMap)) ::_exit(kSettingRefused);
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
    if (pExit != nullptr) *pExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// A field of /proc/PID/stat (counted from 1, as proc(5) does); "" when missing.
std::string StatField(int pid, int number) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');  // the command name before it may hold blanks
    if (close == std::string::npos) return "";
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int n = 3; n <= number && (fields >> field); ++n) {}
    return field;
}

// Whether a process of this user may raise its priority back after lowering it (RLIMIT_NICE,
// CAP_SYS_NICE): tried in a child.
bool MayRaisePriority() {
    const pid_t child = ::fork();
    if (child == 0) {
        const int nice = ::getpriority(PRIO_PROCESS, 0);
        ::_exit(::setpriority(PRIO_PROCESS, 0, nice + 5) == 0 && ::setpriority(PRIO_PROCESS, 0, nice) == 0 ? 0 : 1);
    }
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first CPU this process may run on.
int FirstCpu() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &cpus)) return cpu;
    return 0;
}

// The CPUs the device lets a process of the user run on, whatever CPUs the test runner was
// pinned to: those the kernel leaves a child that asks for every CPU (as its CPU list in /proc).
std::string DeviceCpus() {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return "";
    const pid_t child = ::fork();
    if (child == 0) {
        cpu_set_t all;
        CPU_ZERO(&all);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &all);
        if (::sched_setaffinity(0, sizeof all, &all) != 0) ::_exit(1);
        char status[8192];
        const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
        const ssize_t n = fd < 0 ? -1 : ::read(fd, status, sizeof status);
        ::_exit(n > 0 && ::write(out[1], status, static_cast<std::size_t>(n)) == n ? 0 : 1);
    }
    ::close(out[1]);
    std::string status;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) status.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int exited = -1;
    if (child < 0 || ::waitpid(child, &exited, 0) != child || !WIFEXITED(exited) || WEXITSTATUS(exited) != 0) return "";
    const std::string field = "Cpus_allowed_list:";
    const std::size_t at = status.find(field);
    if (at == std::string::npos) return "";
    std::istringstream line(status.substr(at + field.size()));
    std::string cpus;
    line >> cpus;
    return cpus;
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
// 200,000 bytes and open files to 40, has umask 0 and a file open at descriptor 9, a timer slack
// of 3 s, a nice value 10 higher, the batch policy, one CPU and an oom_score_adj of 500. The app
// it starts has default signal dispositions and an empty mask, the device's limits (every soft
// limit at its hard limit but the stack's and the core file's), umask 077, no descriptor of the
// caller's, its package's data folder as working directory, the default timer slack, the normal
// policy, every CPU the device lets its user have (whatever CPUs the test runner was pinned to)
// and an oom_score_adj of 0; its nice value is 0 where the user may raise a priority back;
// SIGTERM ends it.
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
    settings.timerSlackNs = 3000000000ul;
    settings.nice = 10;
    settings.batch = true;
    settings.cpu = FirstCpu();
    settings.oomScoreAdj = 500;
    const std::string out =
        RunToolAsCaller(device.Root(), {"appcontrol", kProvider, "", "action=timer_slack"}, settings);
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
    EXPECT_EQ("50000", answer["extra"].value("timer_slack_ns", "")) << "the caller's timer slack";
    const std::string deviceCpus = DeviceCpus();
    ASSERT_NE("", deviceCpus);
    EXPECT_EQ(deviceCpus, StatusField(pid, "Cpus_allowed_list")) << "the caller's CPU";
    EXPECT_EQ(std::to_string(SCHED_OTHER), StatField(pid, 41)) << "the caller's policy";
    const int nice = std::atoi(StatField(::getpid(), 19).c_str()) + 10;
    EXPECT_EQ(std::to_string(MayRaisePriority() ? 0 : nice), StatField(pid, 19)) << "the caller's nice value";
    std::ifstream oom("/proc/" + std::to_string(pid) + "/oom_score_adj");
    std::string oomScoreAdj;
    oom >> oomScoreAdj;
    EXPECT_EQ("0", oomScoreAdj);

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

// The I/O priority of process pid (ioprio_get); -1 when it cannot be read.
long IoPriorityOf(int pid) { return ::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, pid); }

// A caller in the idle I/O class (ionice -c3) starts the app: the app has the device's I/O
// priority (its first process's), not the idle class.
TEST_F(StartedAppSettingsTest, AStartedAppHasTheDevicesIoPriorityNotTheCallersIdleOne) {
    const long devices = IoPriorityOf(1);
    if (devices < 0 || IOPRIO_PRIO_CLASS(devices) == IOPRIO_CLASS_RT)
        GTEST_SKIP() << "the device's first process's I/O priority is not one a program may take";
    CallerSettings settings;
    settings.idleIo = true;
    int exit = -1;
    const std::string out =
        RunToolAsCaller(device.Root(), {"appcontrol", kProvider, "", "action=answer"}, settings, &exit);
    if (exit == kSettingRefused) GTEST_SKIP() << "this machine does not let a process take the idle I/O class";
    const nlohmann::json answer = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << out;
    ASSERT_EQ(0, answer.value("result", -1)) << out;
    const int pid = std::atoi(answer["extra"].value("pid", "0").c_str());
    ASSERT_TRUE(ProcessRuns(pid, TestApp()));
    const long started = IoPriorityOf(pid);
    EXPECT_NE(IOPRIO_CLASS_IDLE, IOPRIO_PRIO_CLASS(started)) << "the caller's idle I/O class";
    EXPECT_EQ(devices, started) << "class " << IOPRIO_PRIO_CLASS(started) << " level " << (started & IOPRIO_PRIO_MASK);
}

// The namespace of kind ("user", "net", ...) process pid is in, as its /proc link names it.
std::string NamespaceOf(int pid, const char* kind) {
    char buffer[256];
    const std::string link = "/proc/" + std::to_string(pid) + "/ns/" + kind;
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string PersonalityOf(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/personality");
    std::string text;
    in >> text;
    return text;
}

struct UndoneCase {
    const char* name;
    CallerSettings settings;
};

CallerSettings With(void (*change)(CallerSettings&)) {
    CallerSettings settings;
    change(settings);
    return settings;
}

class CallersStateTest : public AppProcessTest, public ::testing::WithParamInterface<UndoneCase> {};

// A caller runs under what a started program cannot undo: a seccomp filter (one that lets
// every call through: a supervisor could answer calls in the kernel's place), no_new_privs,
// address randomization turned off, or a hard limit of file size or CPU time below the device's
// (a program would fail in the middle of a request). The program it starts does not run: the
// caller hears that it did not start, nothing listens, and the next caller is served by a program
// that runs as this process does.
TEST_P(CallersStateTest, AProgramStartedSoDoesNotRunAndTheNextCallerIsServed) {
    for (const auto& hard : GetParam().settings.hardLimits) {
        rlimit own{};
        if (::getrlimit(hard.first, &own) != 0 || own.rlim_max <= hard.second)
            GTEST_SKIP() << "this runner's own hard limit is no higher than the case's";
    }
    int exit = -1;
    const std::string out =
        RunToolAsCaller(device.Root(), {"appcontrol", kProvider, "", "action=answer"}, GetParam().settings, &exit);
    if (exit == kSettingRefused) GTEST_SKIP() << "this machine does not let a process take " << GetParam().name;
    EXPECT_NE(0, exit) << "the caller heard: " << out;
    EXPECT_TRUE(Events(kProvider).empty()) << "a program started so took the request";
    EXPECT_FALSE(Sim::IsAppRunning(kProvider)) << "a program started so listens";

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    const int pid = std::atoi(recorder.responses[0].map["pid"].c_str());
    ASSERT_TRUE(ProcessRuns(pid, TestApp()));
    for (const char* field : {"Seccomp", "Seccomp_filters", "NoNewPrivs"})
        EXPECT_EQ(StatusField(::getpid(), field), StatusField(pid, field)) << field;
    EXPECT_EQ(PersonalityOf(::getpid()), PersonalityOf(pid));
}

INSTANTIATE_TEST_SUITE_P(
    Undone, CallersStateTest,
    ::testing::Values(UndoneCase{"SeccompFilter", With([](CallerSettings& s) { s.seccompFilter = true; })},
                      UndoneCase{"NoNewPrivs", With([](CallerSettings& s) { s.noNewPrivs = true; })},
                      UndoneCase{"AddressRandomizationOff",
                                 With([](CallerSettings& s) { s.personality = ADDR_NO_RANDOMIZE; })},
                      UndoneCase{"LoweredHardFileSize", With([](CallerSettings& s) {
                                     s.hardLimits = {{RLIMIT_FSIZE, rlim_t(1) << 30}};
                                 })},
                      UndoneCase{"LoweredHardCpuTime", With([](CallerSettings& s) {
                                     s.hardLimits = {{RLIMIT_CPU, 100000}};
                                 })}),
    [](const ::testing::TestParamInfo<UndoneCase>& info) { return std::string(info.param.name); });

// A caller in user and network namespaces of its own starts the provider, which runs there and
// serves it. To any other caller it is not the provider: the next request goes to a provider
// started in this process's namespaces, which takes the name back.
TEST_F(StartedAppSettingsTest, AProgramStartedInItsCallersNamespacesServesNoOtherCaller) {
    CallerSettings settings;
    settings.ownNamespaces = true;
    int exit = -1;
    const std::string out =
        RunToolAsCaller(device.Root(), {"appcontrol", kProvider, "", "action=answer"}, settings, &exit);
    if (exit == kSettingRefused) GTEST_SKIP() << "this machine does not let a process make namespaces of its own";
    const nlohmann::json answer = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << "exit " << exit << ": " << out;
    const int inOwn = std::atoi(answer["extra"].value("pid", "0").c_str());
    ASSERT_TRUE(ProcessRuns(inOwn, TestApp()));
    ASSERT_NE(NamespaceOf(::getpid(), "user"), NamespaceOf(inOwn, "user"));

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    EXPECT_EQ(Tizen::App::APP_CTRL_RESULT_SUCCEEDED, recorder.responses[0].code);
    const int pid = std::atoi(recorder.responses[0].map["pid"].c_str());
    EXPECT_NE(inOwn, pid) << "the program in its caller's namespaces served another caller";
    for (const char* kind : {"user", "net"}) EXPECT_EQ(NamespaceOf(::getpid(), kind), NamespaceOf(pid, kind)) << kind;
}

}}  // namespace AppTest
