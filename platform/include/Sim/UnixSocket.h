#pragma once
// Unix stream sockets named by a path, for the stand-in's own channels (app wire, UI driver
// and the device tool's UI client).
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace Sim {

class UnixSocket {
public:
    // A connected close-on-exec socket to path; -1 on failure. nonBlocking: the socket is
    // O_NONBLOCK and the connect never waits (a listener whose queue is full: -1, EAGAIN). It
    // asks for the credentials of what it reads (SO_PASSCRED, set before the connect), so that
    // Receive tells who wrote each byte from the first one on.
    static int Connect(const std::string& path, bool nonBlocking = false);
    // A close-on-exec socket bound to path (a socket file left there is replaced in one step;
    // the new one is private to the user) and listening with backlog; nonBlocking sets
    // O_NONBLOCK. pBound (when not null) receives the socket file as bound (its device and
    // inode tell it apart from one that takes the name later). -1 on failure, and when the
    // folder of path is a link (never listened through: ENOTDIR). Its connections
    // ask for the credentials of what they read (SO_PASSCRED, set before it listens and passed
    // on to every connection it accepts).
    static int Listen(const std::string& path, int backlog, bool nonBlocking, struct stat* pBound = nullptr);
    // Asks for the credentials of what fd reads from now on (SO_PASSCRED): for a socket that
    // neither Connect nor Listen made (one end of a socket pair). False when it cannot.
    static bool PassCredentials(int fd);
    // Reads what has arrived on the connected socket fd (recv(2) with flags) and, in writer,
    // the process that wrote those bytes: the pid the kernel attached to them (SCM_CREDENTIALS,
    // on a socket of Connect or Listen), 0 when it attached none. One call never returns the
    // bytes of two writers. Descriptors a peer sent along (SCM_RIGHTS) are closed at once.
    // What recv(2) returns.
    static ssize_t Receive(int fd, void* buffer, std::size_t size, int flags, pid_t& writer);

    // One request line out, one answer line back (without its "\n"), on a new connection
    // to path, whose server proves who it is before the request goes out: the line it writes
    // as it accepts (its greeting) must come from a process that is appId's installed program
    // (PeerProcess::IsProgram), and the answer line from that process too.
    // Results: EXCHANGE_OK; EXCHANGE_NO_PEER when nobody listens there; EXCHANGE_NOT_PROGRAM
    // when the server is another process (nothing was written to it); EXCHANGE_FAILED when
    // sending fails, no full line arrives within timeoutMs or the peer closes first.
    enum ExchangeResult { EXCHANGE_OK, EXCHANGE_NO_PEER, EXCHANGE_FAILED, EXCHANGE_NOT_PROGRAM };
    static ExchangeResult Exchange(const std::string& path, const std::string& line, int timeoutMs, std::string& answer,
                                   const std::string& appId);
    // Exchange in two steps, for a caller that asks more than once on one connection. The
    // connection, once its server has proved itself as above within timeoutMs: fd (the
    // caller's to close) and the server's pid; EXCHANGE_NO_PEER or EXCHANGE_NOT_PROGRAM
    // (fd -1) as Exchange.
    static ExchangeResult ConnectToProgram(const std::string& path, const std::string& appId, int timeoutMs, int& fd,
                                           pid_t& server);
    // One request line out on that connection and its answer line back, written by server
    // alone: EXCHANGE_OK or EXCHANGE_FAILED as Exchange.
    static ExchangeResult Ask(int fd, pid_t server, const std::string& line, int timeoutMs, std::string& answer);
};

}  // namespace Sim
