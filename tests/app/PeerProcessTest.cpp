// PeerProcess: what the app endpoint reads of a socket's peer to tell whether the process
// that sends a frame is still the one that connected, running the same image, untraced, and
// whether it is an app's program as a launch starts it.
#include "AppProcessFixture.h"
#include "TempFolder.h"
#include "TestDevice.h"

#include <Sim/Device.h>
#include <Sim/PeerProcess.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

extern char** environ;

namespace {

using Sim::PeerProcess;

TEST(PeerProcessTest, TheSameProcessReadTwiceIsUnchangedAndASocketNamesItsPeer) {
    PeerProcess first, second, viaSocket;
    ASSERT_TRUE(PeerProcess::OfPid(::getpid(), first));
    ASSERT_TRUE(PeerProcess::OfPid(::getpid(), second));
    EXPECT_TRUE(first.SameImage(second));
    EXPECT_FALSE(first.IsTraced());
    EXPECT_TRUE(first.Runs("/proc/self/exe"));
    EXPECT_FALSE(first.Runs("/bin/sh"));

    int pair[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair));
    ASSERT_TRUE(PeerProcess::OfSocket(pair[0], viaSocket));
    EXPECT_EQ(::getpid(), viaSocket.Pid());
    EXPECT_TRUE(first.SameImage(viaSocket));
    ::close(pair[0]);
    ::close(pair[1]);

    PeerProcess none;
    EXPECT_FALSE(PeerProcess::OfPid(0, none));
    EXPECT_FALSE(none.SameImage(none));
}

// A child of this process that, once cued, runs /bin/sleep with the environment given (this
// process's when none is), under a seccomp filter (that lets every call through) when asked; it
// is killed and reaped at the end.
class ChildThatExecs {
public:
    explicit ChildThatExecs(char* const* envp = nullptr, bool filtered = false) {
        if (::pipe2(__ready, O_CLOEXEC) != 0 || ::pipe(__go) != 0) return;  // the child's ready end closes at its exec
        sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
        const sock_fprog everything = {1, &allow};
        pid = ::fork();
        if (pid == 0) {
            ::close(__ready[0]);
            char byte;
            if (::read(__go[0], &byte, 1) != 1) ::_exit(2);
            if (filtered && (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
                             ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &everything) != 0))
                ::_exit(4);
            char* const argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
            ::execve("/bin/sleep", argv, envp != nullptr ? envp : environ);
            ::_exit(3);
        }
        ::close(__ready[1]);
        ::close(__go[0]);
    }
    ~ChildThatExecs() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(__ready[0]);
        ::close(__go[1]);
    }
    // Cues the exec; true once it has happened.
    bool Exec() {
        char byte;
        return ::write(__go[1], "x", 1) == 1 && ::read(__ready[0], &byte, 1) == 0;
    }
    // Kills and reaps the child now.
    void End() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid = -1;

private:
    int __ready[2] = {-1, -1};
    int __go[2] = {-1, -1};
};

TEST(PeerProcessTest, AProcessThatExecsAnotherImageIsChanged) {
    ChildThatExecs child;
    ASSERT_GT(child.pid, 0);
    PeerProcess before, after;
    ASSERT_TRUE(PeerProcess::OfPid(child.pid, before));
    ASSERT_TRUE(child.Exec());
    ASSERT_TRUE(PeerProcess::OfPid(child.pid, after));
    EXPECT_FALSE(before.SameImage(after));
    EXPECT_TRUE(after.Runs("/bin/sleep"));
}

// An app's program is a process that runs it untraced, under no seccomp filter of its own, with
// exactly the environment a launch of that app on this process's device gives; a program that is
// one of the device's own tools (started by hand) needs only be free of loader variables. Each
// case runs /bin/sleep with a launch's environment changed in one way.
TEST(PeerProcessTest, AnAppsProgramRunsItWithExactlyTheEnvironmentALaunchGives) {
    VarnekTest::TestDevice device;
    const std::string app = "varnek.test.Provider";
    struct Case {
        const char* name;
        const char* change;  // NAME=value in place of NAME's entry; -NAME: none; +NAME=value: a second
        bool tool;           // /bin/sleep is one of the device's own tools
        bool filtered;
        bool program;
    } const cases[] = {
        {"as a launch starts it", "", false, false, true},
        {"a name no launch gives", "OPENSSL_CONF=/tmp/provider.cnf", false, false, false},
        {"a proxy", "https_proxy=http://127.0.0.1:9", false, false, false},
        {"a loader variable", "LD_PRELOAD=libm.so.6", false, false, false},
        {"another device", "VARNEK_DEVICE=/tmp/another-device", false, false, false},
        {"another app", "VARNEK_APP_ID=varnek.test.Other", false, false, false},
        {"a fixed value changed", "PATH=/tmp/bin:/usr/bin:/bin", false, false, false},
        {"a name a launch gives, without a value", "+VARNEK_LAUNCH_REQUEST", false, false, false},
        {"a name a launch gives, longer", "+PATHS=/usr/bin", false, false, false},
        {"a tool with the iconv modules' path", "GCONV_PATH=/tmp/gconv", true, false, false},
        {"a tool with names like a loader variable", "GCONV_PATHS=/tmp/gconv", true, false, true},
        {"a name every launch gives missing", "-VARNEK_LAUNCH_REQUEST", false, false, false},
        {"a name twice", "+LANG=C.UTF-8", false, false, false},
        {"under a seccomp filter", "", false, true, false},
        {"a tool with a name no launch gives", "HOME=/", true, false, true},
        {"a tool with a loader variable", "LD_PRELOAD=libm.so.6", true, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Sim::Device::Create(device.Root())) << c.name;  // the UI driver clients anew
        if (c.tool) ASSERT_TRUE(Sim::Device::AddUiDriverClient("/bin/sleep")) << c.name;
        const std::string change = c.change;
        std::vector<std::string> env = AppTest::LaunchEnvironmentWith(Sim::Device::Root(), app);
        if (!change.empty() && change[0] == '+') {
            env.push_back(change.substr(1));
        } else if (!change.empty() && change[0] == '-') {
            const std::string gone = change.substr(1) + "=";
            env.erase(std::remove_if(env.begin(), env.end(),
                                     [&](const std::string& e) { return e.compare(0, gone.size(), gone) == 0; }),
                      env.end());
        } else {
            env = AppTest::LaunchEnvironmentWith(Sim::Device::Root(), app, change);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        ChildThatExecs child(envp.data(), c.filtered);
        ASSERT_GT(child.pid, 0) << c.name;
        ASSERT_TRUE(child.Exec()) << c.name;
        EXPECT_EQ(c.program, PeerProcess::IsProgram(child.pid, "/bin/sleep", app)) << c.name;
        EXPECT_FALSE(PeerProcess::IsProgram(child.pid, "/bin/sh", app)) << c.name;
        if (!c.tool) EXPECT_FALSE(PeerProcess::IsProgram(child.pid, "/bin/sleep", "varnek.test.Nobody")) << c.name;
    }
    EXPECT_FALSE(PeerProcess::IsProgram(0, "/bin/sleep", app));
}

// A look again through the /proc directory of the first look: the process as it is now (its
// image, its environment), and nothing once it has ended.
TEST(PeerProcessTest, ALookAgainThroughItsDirectoryShowsTheProcessNowAndNothingOnceItHasEnded) {
    char* const envp[] = {const_cast<char*>("LD_LIBRARY_PATH=/nowhere"), nullptr};
    ChildThatExecs child(envp);
    ASSERT_GT(child.pid, 0);
    const int dir = ::open(("/proc/" + std::to_string(child.pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    PeerProcess first, now;
    ASSERT_TRUE(PeerProcess::OfProcessDir(dir, child.pid, first));
    ASSERT_TRUE(first.LookAgain(dir, now));
    EXPECT_TRUE(first.SameImage(now));
    EXPECT_FALSE(now.IsTraced());

    ASSERT_TRUE(child.Exec());
    ASSERT_TRUE(first.LookAgain(dir, now));
    EXPECT_FALSE(first.SameImage(now));
    EXPECT_TRUE(now.Runs("/bin/sleep"));
    EXPECT_TRUE(now.HoldsLoaderVariable());
    EXPECT_FALSE(now.IsProgram("/bin/sleep", "varnek.test.Provider"));
    EXPECT_FALSE(PeerProcess::IsProgram(child.pid, "/bin/sleep", "varnek.test.Provider"));

    child.End();
    PeerProcess gone;
    EXPECT_FALSE(first.LookAgain(dir, gone));
    EXPECT_EQ(-1, gone.Pid());
    ::close(dir);
}

TEST(PeerProcessTest, ATracedProcessIsSeenAsTraced) {
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSTOPPED(status));
    PeerProcess traced;
    ASSERT_TRUE(PeerProcess::OfPid(child, traced));
    EXPECT_TRUE(traced.IsTraced());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// A peer that connected and ended at once: its files vanish between the moment the accept
// looks for them and the moment they are read. Each case is a process directory opened
// while it could be read, then read when a file of it cannot be: the peer is unknown (false),
// and nothing is thrown.
TEST(PeerProcessTest, AProcessGoneBeforeItsFilesAreReadIsUnknownNeverAnError) {
    // A child that has ended and been reaped after its directory was opened.
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const int gone = ::open(("/proc/" + std::to_string(child)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(gone, 0);
    ::kill(child, SIGKILL);
    ASSERT_EQ(child, ::waitpid(child, nullptr, 0));

    // Directories that open but whose files fail as they are read (here: a directory where the
    // file should be), which is what a process that ends between the open and the read gives.
    const VarnekTest::TempFolder made("varnek-peer-");
    ASSERT_TRUE(made.Made());
    const std::string root = made.Path();
    std::string fields = "1 (x) S";
    for (int n = 4; n <= 22; ++n) fields += " " + std::to_string(n);
    struct Planted {
        const char* name;
        bool statIsFile;  // else a directory
        bool statusIsFile;
    } const planted[] = {{"stat unreadable", false, false}, {"status unreadable", true, false}};
    for (const Planted& p : planted) {
        const std::string dir = root + "/" + (p.statIsFile ? "a" : "b");
        ASSERT_EQ(0, ::mkdir(dir.c_str(), 0700));
        if (p.statIsFile)
            std::ofstream(dir + "/stat") << fields << "\n";
        else
            ASSERT_EQ(0, ::mkdir((dir + "/stat").c_str(), 0700));
        ASSERT_EQ(0, ::mkdir((dir + "/status").c_str(), 0700));
    }

    struct Case {
        const char* name;
        int dirFd;
    } const cases[] = {
        {"reaped child", gone},
        {"stat unreadable", ::open((root + "/b").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)},
        {"status unreadable", ::open((root + "/a").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.dirFd, 0) << c.name;
        PeerProcess peer;
        bool read = true;
        EXPECT_NO_THROW(read = PeerProcess::OfProcessDir(c.dirFd, child, peer)) << c.name;
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(-1, peer.Pid()) << c.name << ": left as it was";
        ::close(c.dirFd);
    }
    PeerProcess none;
    EXPECT_FALSE(PeerProcess::OfPid(child, none)) << "and by its pid, once gone";
}

}  // namespace
