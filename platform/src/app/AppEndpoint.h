#pragma once
// This process's place among the running apps of the device: it listens on
// run/<appId>.sock, lists its message ports in run/<appId>.ports, and hands what
// arrives (AppControl requests, message-port messages) to the main loop.
//
// A helper thread, started with the endpoint, accepts each connection as it comes, writes
// the provider frame on it (Wire.h: the caller reads who wrote it before it writes) and reads
// its peer's process (SO_PEERCRED: the process that connected) at once; it reads the first
// frames of all the
// connections it has accepted beside each other, each as its bytes arrive, so a caller
// that says nothing delays nobody (it is closed after kFirstFrameTimeoutMs). When
// kMaxPendingConnections are being read, what has arrived on them is read first, and a
// connection whose frame is there is served; if they are still as many, one gives way:
// a peer that cannot be read first, else the peer with the most connections waiting (its
// oldest), and a caller's retry after its connection gave way only when all are retries;
// none before it has had kGiveWayAfterMs for its frame (new callers wait queued till then).
// A frame whose head announces more than kMaxFirstFrame is refused before its body is read,
// and those over kSmallFrame being read announce at most kMaxHeldBytes together, so the bytes
// held by all the connections being read stay bounded whatever their callers announce. Each
// peer has its share of that budget: when a new large frame does not fit, the large frames of
// the peers that hold more give way to it, the largest holder's oldest first
// (WhichLargeFramesGiveWay); when they cannot make room, the new frame is refused.
// Nothing on the helper thread ends the program: a peer that cannot be read is a peer
// without a name, and a frame that cannot be served is dropped. No thread
// is started per connection: a program's start loads libcurl beside it (a preparation
// step), and creating a thread waits for the C library's loader lock (the new thread's
// thread-local storage), which dlopen holds while it maps and relocates, so the first
// request would wait for that load. Every byte of a frame must be written by the process that
// connected (the credentials the kernel attaches to it, Sim::UnixSocket::Receive): a frame
// written by another process that holds the connection is refused at once. When the frame has
// arrived its writer is read again: one that is traced, or whose process or executable changed
// in between, is refused ("refused" frame, nothing reaches the program), and so is a frame
// holding text with NUL and a request for an operation this app does not declare in
// packages.ini. The writer must be the installed program of the app id it claims (the
// executable packages.ini gives for it, untraced, no loader variable in its environment:
// PeerProcess::IsProgram), or its client id is empty. Everything that reaches program code is
// posted to Sim::EventLoop::Main().
#include <nlohmann/json.hpp>

#include <Tizen/Base/Result.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Sim {

class PackageTable;
class PeerProcess;

struct IncomingRequest {
    int requestId = 0;
    std::string clientAppId;  // verified; empty when unknown
    // Who sent it, as the platform tells callers apart (CallerKey).
    std::string callerKey;
    std::string operation;
    bool hasUri = false, hasMime = false;
    std::string uri, mime;
    nlohmann::json extra;  // object or null
};

struct IncomingMessage {
    std::string senderAppId;  // verified; empty when unknown
    std::string senderPort;
    std::string port;
    nlohmann::json message;  // object
};

class AppEndpoint {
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

    static AppEndpoint& Instance();

    // Starts listening as appId on the current device. True when listening (already or now).
    // A process that listens at the socket's name and is not the app's installed program (nor,
    // for an app id that is not installed, this program) does not keep it: the name is taken
    // back. False when another instance of the app listens there. launchFd (taken over: closed
    // when not listening now) is the connection the launcher started this program with: it is
    // served like a connection accepted at the socket, and its request is taken even once the
    // socket's name is gone (this instance was started for it).
    //
    // The helper thread looks at the socket's name every kNameCheckMs: once it no longer names
    // the socket this endpoint bound (another application removed it, or another process bound
    // its own there), no caller can reach this instance any more. From then on it takes nothing
    // more (as after CloseWhenIdle: a request arriving on a connection made before is closed
    // untaken, a message refused), and the name-gone handler runs on the main loop, then again
    // after each request handed to the request handler, answered or dropped, so that the app
    // ends once it has answered what it took.
    bool Start(const std::string& appId, int launchFd = -1);
    static constexpr int kNameCheckMs = 250;
    // Runs on the main loop once the socket's name is gone (above); null: nothing runs.
    void SetNameGoneHandler(std::function<void()> handler);
    // Requests taken and not yet handed to the request handler: queued, being taken now, or
    // the launch's request while its connection is being read.
    int UndeliveredRequestCount() const;
    // Those and the requests handed to the request handler and not yet answered or dropped.
    int OpenRequestCount() const;
    // Stops listening, removes the socket and ports file (while the name is still this
    // instance's socket: one that another instance has bound there since stays, with its
    // ports), closes open request connections (their callers learn the provider has gone).
    // Queued items are dropped.
    void Stop();
    // The end of the app: takes the socket's name away (unless requests are queued), waits
    // until no connection made before is being read or waits to be accepted, and Stops when
    // no request is queued (true). When requests are queued it hands them to the request
    // handler on the main loop and returns false: the app serves them before it ends. A
    // caller that comes after the name is gone starts a new instance; one whose request
    // arrives on a connection made before is closed unacknowledged, so that its launcher
    // sends it again (to the instance that runs by then): an ending instance takes nothing.
    bool CloseWhenIdle();
    bool IsStarted() const;
    std::string AppId() const;

    // Adds a message port name and rewrites the ports file, so other apps find the port.
    // E_INVALID_STATE when not listening; a failed write is returned (with its text in
    // pError) and leaves the port unlisted.
    result AddPort(const std::string& name, std::string* pError = nullptr);

    // While held, requests stay queued (the life cycle delivers the first one itself).
    void HoldRequests(bool hold);
    // Takes the first queued request, waiting at most timeoutMs. False when none came.
    bool TakeRequest(IncomingRequest& out, int timeoutMs);
    // A request that did not come over the socket (a plain start): new id, no answer channel.
    IncomingRequest MakeLocalRequest(const std::string& operation);

    // Hands a request to the request handler now (or closes it when there is none).
    void Dispatch(const IncomingRequest& request);

    // Handlers run on the main loop, in arrival order, one request a loop turn: a request
    // that comes after the app has asked for its end (App::Terminate) waits for the end check.
    void SetRequestHandler(std::function<void(const IncomingRequest&)> handler);
    void SetMessageHandler(std::function<void(const IncomingMessage&)> handler);

    // Answers a request: E_OBJ_NOT_FOUND for an unknown or already answered id. A caller
    // that has gone (or did not wait) makes the result vanish; that is still E_SUCCESS.
    result SendResult(int requestId, int appCtrlResult, const nlohmann::json& extra);
    // Closes a request without a result (its caller, if waiting, hears TERMINATED).
    void DropRequest(int requestId);
    // The verified app id of the requester; false when the request is unknown (never
    // issued, or answered or dropped already: nothing of a request is kept past its end).
    bool GetClientAppId(int requestId, std::string& out) const;
    // The requester as the platform tells callers apart (CallerKey); false as above.
    bool GetCallerKey(int requestId, std::string& out) const;
    // A caller named by the platform is its app id ("app:" + id); a peer it cannot name is
    // its process ("process:" + pid + ":" + start time): each process one caller. A request
    // without a sender (a plain start) has the empty key.
    static std::string CallerKey(const std::string& verifiedAppId, const PeerProcess& peer);
    // Requests whose caller waits for a result that has not been sent (or dropped) yet.
    int WaitingCallerCount() const;
    // Whether the caller of an open request waited for its result and can no longer hear it:
    // its connection has ended, or the acknowledgement could not reach it. Never waits.
    bool CallerGone(int requestId) const;
    // The requests received and not yet handed to the request handler.
    int QueuedRequestCount() const;

    // What a first frame (a JSON object) asks, apart from its id and caller: a request's
    // operation, uri, mime and extra data (true when the caller waits for the result),
    // or a message's ports and data.
    static bool RequestFromFrame(const nlohmann::json& hello, IncomingRequest& out);
    static void MessageFromFrame(const nlohmann::json& hello, IncomingMessage& out);

private:
    AppEndpoint() = default;
    // A connection whose first frame is awaited (on the helper thread).
    struct Reading;
    // The helper thread: accepts connections and reads their first frames until the
    // listening socket is shut down; connections still being read then end unserved. It reads
    // launchFd (when not -1) first, and looks at the socket's name every kNameCheckMs.
    void AcceptLoop(int listenFd, std::string root, std::string appId, int launchFd);
    // Takes an accepted connection (or the launch's) into reading; it counts as being served.
    void Admit(int fd, bool launch, std::list<Reading>& reading);
    // Whether the socket's name is gone (NamesOwnSocket no longer holds, nothing else failing)
    // and this endpoint did not know it yet; then it takes nothing more, and the handler is
    // posted.
    void NoticeNameGone();
    // Posts the name-gone handler to the main loop (it is read when it runs).
    void PostNameGone();
    // The launch's connection has been judged (its request, if any, taken or refused).
    void LaunchRead();
    // Accepts every connection waiting on listenFd into reading (beyond the bound, after
    // reading what has arrived, one gives way: GiveWay). False once the socket is shut down.
    bool AcceptWaiting(int listenFd, const std::string& root, const std::string& appId, std::list<Reading>& reading,
                       std::chrono::steady_clock::time_point& pausedUntil);
    // Serves the connections whose frame has arrived whole, and ends those that failed.
    void ReadAllArrived(std::list<Reading>& reading, const std::string& root, const std::string& appId);
    enum class Arrival { Incomplete, Complete, Failed, Refused };
    // Reads what has arrived on a connection, without waiting, never past its one frame.
    // Complete: frame holds it. Failed: the stream ended or failed, or the text is no frame.
    // Refused: the frame may not be read (its length, its nesting); refusal says why. A large
    // frame's room in the budget may make others of reading give way (ended by EndGivenWay).
    Arrival ReadArrived(Reading& connection, std::list<Reading>& reading, nlohmann::json& frame, std::string& refusal);
    // Counts connection's large frame of length in the budget, after the frames of reading that
    // give way to it have been marked; false when it does not fit.
    bool RoomForLarge(Reading& connection, std::size_t length, std::list<Reading>& reading);
    // Closes the connections whose large frame gave way.
    void EndGivenWay(std::list<Reading>& reading, const std::string& root, const std::string& appId);
    // Closes the connection that gives way (see the top of this file); false when none may
    // yet (until: when one may).
    bool GiveWay(std::list<Reading>& reading, const std::string& root, const std::string& appId,
                 std::chrono::steady_clock::time_point& until);
    // Whether a connection of peer gave way lately (its next one is the caller's retry).
    bool GaveWayLately(const std::string& peer);
    void RememberGaveWay(const std::string& peer);
    // Hands a connection's first frame to ServeFrame, or closes the connection when it
    // brought none (pHello null; with a refusal, after a "refused" frame saying so), and
    // counts the connection as served.
    void Judge(Reading& connection, const nlohmann::json* pHello, const std::string& refusal, const std::string& root,
               const std::string& appId);
    void ServeFrame(int fd, const nlohmann::json& hello, const std::string& root, const std::string& appId,
                    const PeerProcess* pAtAccept, bool launch);
    // Why a frame that has arrived is refused (its sender, its text, its operation); null
    // when it is not. atFrame: the peer as read now.
    static const char* RefusalOf(const nlohmann::json& hello, const PackageTable* pTable, const std::string& appId,
                                 const PeerProcess* pAtAccept, PeerProcess& atFrame);
    // A request frame: acknowledged and queued (closed untaken once the socket's name is gone,
    // unless it came on the launch's connection).
    void ServeRequest(int fd, const nlohmann::json& hello, const std::string& caller, const PeerProcess& atFrame,
                      bool launch);
    // A message frame: acknowledged and queued for a listed port, else refused (so too once
    // the socket's name is gone).
    void ServeMessage(int fd, const nlohmann::json& hello, const std::string& caller);
    // Until no connection is being read and none waits to be accepted (or timeoutMs passed).
    void WaitConnectionsServed(int timeoutMs);
    void PostDrain();
    void Drain();
    result WritePorts(std::string* pError);  // under __mutex
    // Whether an instance of the app provides at its socket: the writer of the provider frame
    // is the app's installed program (or, for an app id that is not installed, this program).
    // A listener that runs it and writes no provider frame within kFirstFrameTimeoutMs and a
    // second counts as one. listening: whether anyone listens there.
    static bool IsInstance(const std::string& root, const std::string& appId, bool& listening);
    // Whether the socket's name still names the socket this endpoint bound.
    bool NamesOwnSocket(const std::string& root, const std::string& appId) const;

    mutable std::mutex __mutex;
    std::condition_variable __arrived;
    std::thread __acceptThread;
    int __listenFd = -1;
    std::string __root, __appId;
    std::string __providerFrame;  // as it goes on the wire, written on every connection accepted
    std::set<std::string> __ports;
    std::deque<IncomingRequest> __requests;
    std::deque<IncomingMessage> __messages;
    bool __hold = false;
    int __nextRequestId = 1;
    std::map<int, int> __openRequests;  // request id -> connection (-1: none)
    struct Client {
        std::string appId;  // verified; empty when unknown
        std::string key;    // CallerKey
        bool gone = false;  // it waited for the result, and its acknowledgement could not be sent
    };
    std::map<int, Client> __clients;  // request id -> its caller, while the request is open
    int __serving = 0;                // connections accepted and not yet judged
    std::condition_variable __served;
    bool __socketRemoved = false;  // CloseWhenIdle took the socket's name away: no request is taken any more
    int __taking = 0;              // requests being acknowledged, not yet queued
    // The socket's name went (NoticeNameGone): __socketRemoved is set with it.
    bool __nameGone = false;
    bool __launchUnread = false;  // the launch's connection is being read
    std::function<void()> __onNameGone;
    // The socket's name as this endpoint bound it (device and inode), told apart from a later one.
    unsigned long long __boundDevice = 0, __boundInode = 0;
    // Peers (pid:start time) whose connection gave way, until when their next one counts
    // as a retry; the helper thread's alone.
    std::map<std::string, std::chrono::steady_clock::time_point> __gaveWay;
    // What the frames over kSmallFrame being read announce together; the helper thread's alone.
    std::size_t __heldLarge = 0;
    std::function<void(const IncomingRequest&)> __onRequest;
    std::function<void(const IncomingMessage&)> __onMessage;
};

}  // namespace Sim
