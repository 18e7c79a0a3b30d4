// PeerProcess: what the app endpoint reads of a socket's peer to tell whether the process
// that sends a frame is still the one that connected, running the same image, untraced.
#include <Sim/PeerProcess.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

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

TEST(PeerProcessTest, AProcessThatExecsAnotherImageIsChanged) {
    int ready[2], go[2];
    ASSERT_EQ(0, ::pipe2(ready, O_CLOEXEC));  // the child's end closes at its exec
    ASSERT_EQ(0, ::pipe(go));
    const pid_t child = ::fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        ::close(ready[0]);
        char byte;
        if (::read(go[0], &byte, 1) != 1) ::_exit(2);
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(3);
    }
    ::close(ready[1]);
    ::close(go[0]);
    PeerProcess before, after;
    ASSERT_TRUE(PeerProcess::OfPid(child, before));
    ASSERT_EQ(1, ::write(go[1], "x", 1));
    char byte;
    EXPECT_EQ(0, ::read(ready[0], &byte, 1));  // end of file: the exec has happened
    ASSERT_TRUE(PeerProcess::OfPid(child, after));
    EXPECT_FALSE(before.SameImage(after));
    EXPECT_TRUE(after.Runs("/bin/sleep"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(go[1]);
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
    char made[] = "/tmp/varnek-peer-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(made));
    const std::string root = made;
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
    EXPECT_EQ(0, std::system(("rm -rf '" + root + "'").c_str()));
}

}  // namespace
