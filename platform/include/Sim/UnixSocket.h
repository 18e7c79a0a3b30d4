#pragma once
// Unix stream sockets named by a path, for the stand-in's own channels (app wire, UI driver
// and the device tool's UI client).
#include <sys/stat.h>

#include <string>

namespace Sim {

class UnixSocket {
public:
    // A connected close-on-exec socket to path; -1 on failure. nonBlocking: the socket is
    // O_NONBLOCK and the connect never waits (a listener whose queue is full: -1, EAGAIN).
    static int Connect(const std::string& path, bool nonBlocking = false);
    // A close-on-exec socket bound to path (a socket file left there is replaced in one step;
    // the new one is private to the user) and listening with backlog; nonBlocking sets
    // O_NONBLOCK. pBound (when not null) receives the socket file as bound (its device and
    // inode tell it apart from one that takes the name later). -1 on failure.
    static int Listen(const std::string& path, int backlog, bool nonBlocking, struct stat* pBound = nullptr);

    // One request line out, one answer line back (without its "\n"), on a new connection
    // to path. Results: EXCHANGE_OK; EXCHANGE_NO_PEER when nobody listens there;
    // EXCHANGE_FAILED when sending fails, no full line arrives within timeoutMs or the
    // peer closes first.
    enum ExchangeResult { EXCHANGE_OK, EXCHANGE_NO_PEER, EXCHANGE_FAILED };
    static ExchangeResult Exchange(const std::string& path, const std::string& line, int timeoutMs,
                                   std::string& answer);
};

}  // namespace Sim
