#pragma once
// The app endpoint's helper thread (AppEndpoint.h): it accepts each connection as it comes,
// reads its peer's process (SO_PEERCRED: the process that connected) at once and writes the
// provider frame on it (Wire.h: the caller reads who wrote it before it writes); it reads the
// first frames of all the connections it has accepted beside each other, each as its bytes
// arrive, so a caller that says nothing delays nobody (it is closed after
// kFirstFrameTimeoutMs). When kMaxPendingConnections are being read, what has arrived on them
// is read first, and a connection whose frame is there is served; if they are still as many,
// one gives way: a peer that cannot be read first, else the peer with the most connections
// waiting (its oldest), and a caller's retry after its connection gave way only when all are
// retries; none before it has had kGiveWayAfterMs for its frame (new callers wait queued till
// then). A frame whose head announces more than kMaxFirstFrame is refused before its body is
// read, and those over kSmallFrame being read announce at most kMaxHeldBytes together, so the
// bytes held by all the connections being read stay bounded whatever their callers announce.
// Each peer has its share of that budget: when a new large frame does not fit, the large
// frames of the peers that hold more give way to it, the largest holder's oldest first
// (WhichLargeFramesGiveWay); when they cannot make room, the new frame is refused. Every byte
// of a frame must be written by the process that connected (the credentials the kernel
// attaches to it, Sim::UnixSocket::Receive): a frame written by another process that holds
// the connection is refused at once. Each frame that has arrived whole, and each connection
// that ends without one, is handed to the endpoint, which serves or closes it.
#include <nlohmann/json.hpp>

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Sim {

class AppEndpoint;
class SocketNameWatch;

class FirstFrameReader {
public:
    // How long a connection may take to send its first frame, and how many connections
    // may be waiting for theirs at once.
    static constexpr int kFirstFrameTimeoutMs = 3000;
    static constexpr std::size_t kMaxPendingConnections = 32;
    // How long a connection has for its frame before it may give way to a new one.
    static constexpr int kGiveWayAfterMs = 250;
    // The longest first frame read: the most extra data that any caller may have waiting at a
    // program (256 Ki characters in 4 Ki entries), as the wire writes it (at most 6 bytes a
    // character, control characters escaped, and 6 an entry), with room for the rest of the
    // frame. A longer one is refused as soon as its head has arrived.
    static constexpr std::size_t kMaxFirstFrame = 2u << 20;
    // A first frame up to kSmallFrame is read on any connection; a longer one only while it and
    // the longer ones being read announce kMaxHeldBytes at most together (others give way to it,
    // or it is refused): the connections being read hold at most kMaxPendingConnections *
    // kSmallFrame + kMaxHeldBytes.
    static constexpr std::size_t kSmallFrame = 64u << 10;
    static constexpr std::size_t kMaxHeldBytes = 8u << 20;

    // A connection being read, as the give-way order sees it.
    struct PendingConnection {
        bool known = false;  // its peer was read at the accept
        std::string peer;    // its pid and start time
        bool retry = false;  // the peer had a connection give way just before
        std::chrono::steady_clock::time_point acceptedAt;
    };
    // Which of pending (oldest first) gives way at now, by the order at the top of this file:
    // its index, or -1 while none may yet (until: when the first one may).
    static int WhichGivesWay(const std::vector<PendingConnection>& pending, std::chrono::steady_clock::time_point now,
                             std::chrono::steady_clock::time_point& until);

    // A frame over kSmallFrame being read, as the budget's give-way order sees it.
    struct LargeFrame {
        bool known = false;  // its peer was read at the accept
        std::string peer;    // its pid and start time
        std::size_t length = 0;
    };
    // Which of held (oldest first) give way so that a new frame of length from peer fits in
    // kMaxHeldBytes beside the rest: a frame of a peer that cannot be read first, then the
    // oldest of the peer holding the most, while that peer holds more than peer would with the
    // new frame (so two peers never take turns pushing each other out). False when no such
    // frames make room (the new frame is refused and none gives way); out: their indexes.
    static bool WhichLargeFramesGiveWay(const std::vector<LargeFrame>& held, const LargeFrame& incoming,
                                        std::vector<std::size_t>& out);

    // The reader of the connections at listenFd of endpoint, which listens as appId on the
    // device at root, at the socket whose name name watches; providerFrame is written on each
    // connection accepted, as it goes on the wire.
    FirstFrameReader(AppEndpoint& endpoint, int listenFd, SocketNameWatch& name, const std::string& root,
                     const std::string& appId, const std::string& providerFrame);
    ~FirstFrameReader();
    FirstFrameReader(const FirstFrameReader&) = delete;
    FirstFrameReader& operator=(const FirstFrameReader&) = delete;

    // The helper thread: accepts connections and reads their first frames until the listening
    // socket is shut down; connections still being read then end unserved. It reads launchFd
    // (when not -1) first, and looks at the socket's name whenever its watch tells a change
    // (AppEndpoint::NoticeNameGone): once the name has gone it accepts what waits and no more.
    void Run(int launchFd);

    // Whether a connection waits in the listening socket's queue to be accepted.
    static bool ConnectionWaits(int listenFd);

private:
    // A connection whose first frame is awaited.
    struct Reading;
    enum class Arrival { Incomplete, Complete, Failed, Refused };

    // Takes the launch's connection into reading first.
    void AdmitLaunch(int launchFd);
    // One turn: waits for what comes (or the next time to look), then reads it.
    void Turn(std::vector<pollfd>& polled, std::chrono::steady_clock::time_point& nameLookAt, bool& listening);
    // Looks whether the socket's name has gone (next look without a watch: nextLookAt); once it
    // has, the connections waiting are accepted and no new one comes.
    void LookAtName(std::chrono::steady_clock::time_point& nextLookAt);
    // Reads what has arrived on the connections polled reports (from its third entry on), and
    // ends those past their time.
    void ReadPolled(const std::vector<pollfd>& polled);
    // Accepts every connection waiting into reading (beyond the bound, after reading what has
    // arrived, one gives way: GiveWay). False once the socket is shut down.
    bool AcceptWaiting();
    // Takes an accepted connection (or the launch's) into reading; it counts as being served.
    void Admit(int fd, bool launch);
    // Serves the connections whose frame has arrived whole, and ends those that failed.
    void ReadAllArrived();
    // Reads what has arrived on a connection, without waiting, never past its one frame.
    // Complete: frame holds it. Failed: the stream ended or failed, or the text is no frame.
    // Refused: the frame may not be read (its length, its nesting); refusal says why. A large
    // frame's room in the budget may make others give way (ended by EndGivenWay).
    Arrival ReadArrived(Reading& connection, nlohmann::json& frame, std::string& refusal);
    // Counts connection's large frame of length in the budget, after the frames that give way
    // to it have been marked; false when it does not fit.
    bool RoomForLarge(Reading& connection, std::size_t length);
    // Closes the connections whose large frame gave way.
    void EndGivenWay();
    // Closes the connection that gives way (see the top of this file); false when none may
    // yet (until: when one may).
    bool GiveWay(std::chrono::steady_clock::time_point& until);
    // Whether a connection of peer gave way lately (its next one is the caller's retry).
    bool GaveWayLately(const std::string& peer);
    void RememberGaveWay(const std::string& peer);
    // Hands a connection's first frame (null when it brought none; with a refusal, the reason)
    // to the endpoint, and takes it out of the budget.
    void Judge(Reading& connection, const nlohmann::json* pHello, const std::string& refusal);

    AppEndpoint& __endpoint;
    const int __listenFd;
    SocketNameWatch& __name;  // read on this thread alone
    const std::string __root, __appId;
    bool __takingNew = true;  // the socket's name is still the endpoint's: new callers come
    const std::string __providerFrame;
    std::list<Reading> __reading;  // oldest first
    // Out of descriptors: accepting rests until then.
    std::chrono::steady_clock::time_point __acceptPausedUntil;
    // Peers (pid:start time) whose connection gave way, until when their next one counts as a
    // retry.
    std::map<std::string, std::chrono::steady_clock::time_point> __gaveWay;
    // What the frames over kSmallFrame being read announce together.
    std::size_t __heldLarge = 0;
};

}  // namespace Sim
