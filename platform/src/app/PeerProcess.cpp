#include <Sim/PeerProcess.h>

#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Sim {

bool PeerProcess::OfSocket(int fd, PeerProcess& out) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.pid <= 0) return false;
    return OfPid(cred.pid, out);
}

bool PeerProcess::OfPid(pid_t pid, PeerProcess& out) {
    if (pid <= 0) return false;
    const std::string dir = "/proc/" + std::to_string(pid);
    PeerProcess peer;
    peer.__pid = pid;
    // The start time is field 22 of stat; the command name before it (field 2) may hold
    // blanks and parentheses, so the count starts after its last ')'.
    std::ifstream statFile(dir + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int n = 3; n <= 22 && (fields >> field); ++n) {
        if (n == 22) peer.__startTime = std::strtoull(field.c_str(), nullptr, 10);
    }
    if (peer.__startTime == 0) return false;

    std::ifstream status(dir + "/status");
    std::string line;
    bool tracerRead = false;
    while (std::getline(status, line)) {
        if (line.compare(0, 10, "TracerPid:") == 0) {
            peer.__traced = std::strtol(line.c_str() + 10, nullptr, 10) != 0;
            tracerRead = true;
            break;
        }
    }
    if (!tracerRead) return false;

    // /proc/<pid>/exe resolves to the running image itself, so a replaced or renamed
    // file does not pass for the one the process runs.
    struct stat exe {};
    if (::stat((dir + "/exe").c_str(), &exe) != 0) return false;
    peer.__exeDevice = exe.st_dev;
    peer.__exeInode = exe.st_ino;
    out = peer;
    return true;
}

bool PeerProcess::SameImage(const PeerProcess& later) const {
    return __pid > 0 && __pid == later.__pid && __startTime == later.__startTime && __exeDevice == later.__exeDevice &&
           __exeInode == later.__exeInode;
}

bool PeerProcess::Runs(const char* path) const {
    struct stat file {};
    if (__pid <= 0 || path == nullptr || ::stat(path, &file) != 0) return false;
    return file.st_dev == __exeDevice && file.st_ino == __exeInode;
}

}  // namespace Sim
