#pragma once
// A process of this user (a child of the test) that connects to a socket and hands its
// connection over to the test; when told, it writes what it was given on the connection (its own
// bytes) and runs a program (exec), and is stopped there, untraced, before the program's first
// instruction: what it wrote came before it ran that program, and the kernel keeps who wrote it,
// not what that process ran then, as a caller forging another program's identity would.
// Everything the child uses is made before the fork and it only makes system calls; it is killed
// and reaped with the object. Also: handing a descriptor over a Unix socket.
//
// Header only.
#include "StoppedProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace VarnekTest {

// One byte with room for one descriptor beside it (SCM_RIGHTS), as a message to send or receive.
struct DescriptorMessage {
    char data = 'c';
    iovec iov{&data, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};

    DescriptorMessage() {
        message.msg_iov = &iov;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;
};

// A descriptor handed over a Unix socket (SCM_RIGHTS). Send only makes system calls, so a child
// of the forked test may use it.
inline bool SendDescriptor(int via, int fd) {
    DescriptorMessage m;
    cmsghdr* cmsg = CMSG_FIRSTHDR(&m.message);
    cmsg->cmsg_level = SOL_SOCKET;
    cmsg->cmsg_type = SCM_RIGHTS;
    cmsg->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(cmsg), &fd, sizeof(int));
    return ::sendmsg(via, &m.message, 0) == 1;
}

inline int ReceiveDescriptor(int via) {
    DescriptorMessage m;
    if (::recvmsg(via, &m.message, 0) != 1 || CMSG_FIRSTHDR(&m.message) == nullptr) return -1;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(CMSG_FIRSTHDR(&m.message)), sizeof(int));
    return fd;
}

struct ExecAfterConnect {
    pid_t child = -1;
    int connection = -1;  // the child's connection, held by the test
    int go = -1;          // a byte written here: the child writes and runs the program
    int exec = -1;        // end of file here: it does

    // The program the child runs (argv[0] its path), with this process's environment.
    explicit ExecAfterConnect(std::vector<std::string> argv) : __argv(std::move(argv)) {}
    ~ExecAfterConnect() {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        for (int fd : {connection, go, exec})
            if (fd >= 0) ::close(fd);
    }
    ExecAfterConnect(const ExecAfterConnect&) = delete;
    ExecAfterConnect& operator=(const ExecAfterConnect&) = delete;

    void Start(const sockaddr_un& address, const std::string& beforeExec = std::string()) {
        std::vector<char*> argv;
        for (std::string& a : __argv) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        int handover[2], goPipe[2], execPipe[2];
        ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handover));
        ASSERT_EQ(0, ::pipe2(goPipe, O_CLOEXEC));
        ASSERT_EQ(0, ::pipe2(execPipe, O_CLOEXEC));  // the child's end closes at its exec
        child = ::fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
            if (!SendDescriptor(handover[1], fd)) ::_exit(3);
            ::close(goPipe[1]);
            char byte;
            if (::read(goPipe[0], &byte, 1) != 1) ::_exit(4);
            // Traced from here to its exec, where it stops for the test (which lets it go on
            // untraced and stopped, before the program's first instruction): whoever looked at
            // it before saw a process nobody traces.
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(7);
            if (!beforeExec.empty() && ::send(fd, beforeExec.data(), beforeExec.size(), MSG_NOSIGNAL) !=
                                           static_cast<ssize_t>(beforeExec.size()))
                ::_exit(6);
            ::execv(argv[0], argv.data());
            ::_exit(5);
        }
        ::close(handover[1]);
        ::close(goPipe[0]);
        ::close(execPipe[1]);
        go = goPipe[1];
        exec = execPipe[0];
        connection = ReceiveDescriptor(handover[0]);
        ::close(handover[0]);
        ASSERT_NE(-1, connection);
    }
    // The child writes what it was given and runs the program, and stays as it is (stopped)
    // until the object goes. The program has not run an instruction when this returns: the
    // child stops at its exec (its tracer's SIGTRAP), and the test leaves it untraced with
    // SIGSTOP in place of that signal.
    void ExecNow() {
        ASSERT_EQ(1, ::write(go, "x", 1));
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == SIGTRAP) << "the child stops at its exec: " << status;
        ASSERT_EQ(0, ::ptrace(PTRACE_DETACH, child, nullptr, reinterpret_cast<void*>(static_cast<long>(SIGSTOP))));
        ASSERT_EQ(child, ::waitpid(child, &status, WUNTRACED));
        ASSERT_TRUE(WIFSTOPPED(status)) << "the child runs the program, stopped";
        char byte;
        ASSERT_EQ(0, ::read(exec, &byte, 1));  // end of file: the exec has happened
    }
    void HangUp() {
        ::close(connection);
        connection = -1;
    }

private:
    std::vector<std::string> __argv;
};

}  // namespace VarnekTest
