#pragma once
// The connections of the HTTP client as its engine sees them through libcurl's socket callbacks:
// which one waits in libcurl's pool for the next request to its server, since when, and whether
// its server has begun to close it meanwhile. A kept connection may have been dropped on the way
// without a word (a proxy's close_notify with TCP left open, a network that forgot it): a request
// that is not safe to resend goes only over one that is known fresh (see RetireUnfit).
#include <curl/curl.h>
#include <cstdint>
#include <map>
#include <string>

namespace Tizen { namespace Net { namespace Http {

class _KeptConnections {
public:
    // libcurl made socket s (a connection being opened).
    void Opened(curl_socket_t s);
    // libcurl closes s; returns what close() returns.
    int Closed(curl_socket_t s);
    // An exchange over s ended and libcurl keeps the connection for the next request to origin:
    // it is idle from now on.
    void Idle(curl_socket_t s, const std::string& origin);
    // A request goes out over the connection at localPort. True when that is a kept connection
    // whose server has shut it or sent something unasked since its last answer (a close_notify,
    // the end, a reset): the server is closing it and cannot have taken the request.
    bool TakeForRequest(int localPort);
    // Before a request that is not safe to resend goes to origin: every kept connection to it
    // that has been idle maxIdleMs or longer, or whose server began to close it, is retired:
    // its reading side is shut and what arrived dropped (nothing is sent), so that libcurl's look
    // at a connection before it takes one finds it closed and drops it. True when one was
    // retired: the request then connects afresh all the same.
    bool RetireUnfit(const std::string& origin, std::int64_t maxIdleMs);

    // The idle time-out in seconds the server of origin last announced for its connections
    // ("Keep-Alive: timeout=N"); -1 when it announced none.
    void NoteAnnouncedTimeout(const std::string& origin, long seconds) { __announcedSec[origin] = seconds; }
    long AnnouncedTimeout(const std::string& origin) const;

    // The time idleness is measured on, in milliseconds: the device's test clock when it has
    // one (tests move it), else the machine's monotonic clock.
    static std::int64_t NowMs();

private:
    enum class State { kBusy, kIdle, kRetired };
    struct Connection {
        State state = State::kBusy;
        std::string origin;
        std::int64_t idleSinceMs = 0;
    };
    // Whether the server of idle socket s has shut it or sent anything (checked without waiting).
    static bool PeerClosing(curl_socket_t s);
    static int LocalPort(curl_socket_t s);
    static void Retire(curl_socket_t s);

    std::map<curl_socket_t, Connection> __connections;
    std::map<std::string, long> __announcedSec;  // by origin
};

}}}  // namespace Tizen::Net::Http
