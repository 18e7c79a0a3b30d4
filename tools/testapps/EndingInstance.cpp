#include "EndingInstance.h"

#include <Sim/Device.h>
#include <Sim/TestClock.h>
#include <Sim/UnixSocket.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

std::string WantedPath(const std::string& appId) { return appId + ".ending"; }

void Record(const std::string& appId, const std::string& line) {
    std::ofstream(appId + ".closed", std::ios::app) << line << "\n";
}

// The text of the first frame on fd (a 4-byte big-endian length, then JSON text): "null" when
// it does not come whole within 20 s.
std::string FirstFrame(int fd) {
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    unsigned char head[4];
    if (::recv(fd, head, 4, MSG_WAITALL) != 4) return "null";
    const std::size_t length = (std::size_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    if (length == 0 || length > (16u << 20)) return "null";
    std::string text(length, '\0');
    if (::recv(fd, &text[0], length, MSG_WAITALL) != static_cast<ssize_t>(length)) return "null";
    return text;
}

}  // namespace

bool EndingInstance::Wanted(const std::string& appId) {
    return !appId.empty() && ::access(WantedPath(appId).c_str(), F_OK) == 0;
}

int EndingInstance::Run(const std::string& appId) {
    int closesBeforeGone = 0, advanceAt = 0;
    std::int64_t advanceMs = 0;
    std::ifstream(WantedPath(appId)) >> closesBeforeGone >> advanceAt >> advanceMs;
    const std::string socketPath = Sim::Device::Root() + "/run/" + appId + ".sock";
    const int listenFd = Sim::UnixSocket::Listen(socketPath, 8, false);
    if (listenFd < 0) return 1;
    Record(appId, "listening " + std::to_string(::getpid()));
    if (const char* ready = std::getenv("VARNEK_READY_FD")) {
        const int readyFd = std::atoi(ready);
        (void)!::write(readyFd, "x", 1);
        ::close(readyFd);
    }
    // Started by a launcher: its request comes first, on the connection it started this with (a
    // socket there; started by hand with a launch's environment, there is none).
    const char* launch = std::getenv("VARNEK_REQUEST_FD");
    int launchFd = launch != nullptr ? std::atoi(launch) : -1;
    struct stat launchFile {};
    if (launchFd >= 0 && (::fstat(launchFd, &launchFile) != 0 || !S_ISSOCK(launchFile.st_mode))) launchFd = -1;
    // The provider frame an instance writes as it accepts (the launcher writes nothing before
    // it has read who wrote it): this program, the app's installed one.
    const std::string proof = "{\"kind\":\"provider\",\"app_id\":\"" + appId + "\"}";
    const std::uint32_t length = static_cast<std::uint32_t>(proof.size());
    const std::string proofFrame = std::string{static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                                               static_cast<char>(length >> 8), static_cast<char>(length)} +
                                   proof;
    for (int closes = 1;;) {
        const bool launched = launchFd >= 0;
        const int fd = launched ? launchFd : ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        launchFd = -1;
        if (fd < 0 && errno == EINTR) continue;
        if (fd < 0) return 1;
        if (!launched) (void)!::send(fd, proofFrame.data(), proofFrame.size(), MSG_NOSIGNAL);
        Record(appId, FirstFrame(fd));
        if (closes == advanceAt) Sim::TestClock::Advance(advanceMs);
        const bool last = closes == closesBeforeGone;
        if (last) {
            ::unlink(WantedPath(appId).c_str());
            ::unlink(socketPath.c_str());
            ::close(listenFd);
        }
        ::close(fd);
        if (last) return 0;
        ++closes;
    }
}
