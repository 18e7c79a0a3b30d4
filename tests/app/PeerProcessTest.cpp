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

}  // namespace
