#pragma once
// Unix stream sockets named by a path, for the stand-in's own channels (app wire, UI driver
// and the device tool's UI client).
#include <string>

namespace Sim {

class UnixSocket {
public:
    // A connected close-on-exec socket to path; -1 on failure.
    static int Connect(const std::string& path);
    // A close-on-exec socket bound to path (a socket file left there is replaced; the new one
    // is private to the user) and listening with backlog; nonBlocking sets O_NONBLOCK.
    // -1 on failure.
    static int Listen(const std::string& path, int backlog, bool nonBlocking);
};

}  // namespace Sim
