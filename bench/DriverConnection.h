#pragma once
// A connection to a program's UI driver kept for several commands: made, and the program at
// its other end proven (its greeting: Sim::UnixSocket::ConnectToProgram), once; each command
// then costs one line out and its answer back (the program still looks at who wrote each
// line). A benchmark that times what the program does for a command makes the connection
// before its clock starts: the connection is the instrument's, not the program's road.
#include <Sim/UiDriver.h>
#include <Sim/UnixSocket.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <string>
#include <utility>

namespace VarnekBench {

class DriverConnection {
public:
    explicit DriverConnection(std::string appId) : __appId(std::move(appId)) {}
    ~DriverConnection() { Close(); }
    DriverConnection(const DriverConnection&) = delete;
    DriverConnection& operator=(const DriverConnection&) = delete;

    // Makes the connection when there is none; false when the program's driver is not there
    // (yet), or what is there is not the program.
    bool Open() {
        return __fd >= 0 ||
               Sim::UnixSocket::ConnectToProgram(Sim::UiDriver::SocketPath(__appId), __appId, kTimeoutMs, __fd,
                                                 __server) == Sim::UnixSocket::EXCHANGE_OK;
    }
    // One command (the connection made first when there is none) and its answer; an empty
    // object when it could not be asked or was not answered, and the connection is closed
    // (the next command makes a new one).
    nlohmann::json Ask(const nlohmann::json& command) {
        std::string line;
        if (!Open() ||
            Sim::UnixSocket::Ask(__fd, __server, command.dump(), kTimeoutMs, line) != Sim::UnixSocket::EXCHANGE_OK) {
            Close();
            return nlohmann::json::object();
        }
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        return answer.is_object() ? answer : nlohmann::json::object();
    }
    void Close() {
        if (__fd >= 0) ::close(__fd);
        __fd = -1;
        __server = 0;
    }

private:
    static constexpr int kTimeoutMs = 30000;
    const std::string __appId;
    int __fd = -1;
    pid_t __server = 0;
};

}  // namespace VarnekBench
