#pragma once
// This process's place among the running apps of the device: it listens on
// run/<appId>.sock, lists its message ports in run/<appId>.ports, and hands what
// arrives (AppControl requests, message-port messages) to the main loop.
//
// A helper thread, started with the endpoint, accepts each connection as it comes, writes the
// provider frame on it and reads the first frames of all of them beside each other within
// their bounds (FirstFrameReader.h); no thread is started per connection: a program's start
// loads libcurl beside it (a preparation step), and creating a thread waits for the C
// library's loader lock (the new thread's thread-local storage), which dlopen holds while it
// maps and relocates, so the first request would wait for that load. Nothing on the helper
// thread ends the program: a peer that cannot be read is a peer without a name, and a frame
// that cannot be served is dropped. When a frame has arrived its writer (every byte of it the
// process that connected) is read again: one that is traced, or whose process or executable
// changed in between, is refused ("refused" frame, nothing reaches the program), and so is a
// frame holding text with NUL and a request for an operation this app does not declare in
// packages.ini. The writer must be the installed program of the app id it claims (the
// executable packages.ini gives for it, untraced, no loader variable in its environment:
// PeerProcess::IsProgram), or its client id is empty. Everything that reaches program code is
// posted to Sim::EventLoop::Main().
#include <nlohmann/json.hpp>

#include <Sim/SocketNameWatch.h>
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
    static AppEndpoint& Instance();

    // Starts listening as appId on the current device. True when listening (already or now).
    // A process that listens at the socket's name and is not the app's installed program (nor,
    // for an app id that is not installed, this program), or that runs it and does not write its
    // provider frame within Wire::kProviderFrameMs (a stopped instance), does not keep it: the
    // name is taken back. False when another instance of the app proves itself there. launchFd
    // (taken over: closed when not listening now) is the connection the launcher started this
    // program with: it is served like a connection accepted at the socket, and its request is
    // taken even once the socket's name is gone (this instance was started for it). A program
    // started so takes the name whatever listens there: its launcher found no instance there.
    //
    // The helper thread watches the socket's name (SocketNameWatch): once it no longer names the
    // socket this endpoint bound (another application removed it or renamed it away, or another
    // process bound its own there), no new caller reaches this instance: its socket refuses
    // them, whatever comes to hold the name, and their launchers start another instance. From
    // then on it takes nothing more (as after CloseWhenIdle: a request arriving on a connection
    // made before is closed untaken, a message refused), and the name-gone handler runs on the
    // main loop, then again after each request handed to the request handler, answered or
    // dropped, so that the app ends once it has answered what it took.
    bool Start(const std::string& appId, int launchFd = -1);
    // Runs on the main loop once the socket's name is gone (above); null: nothing runs.
    void SetNameGoneHandler(std::function<void()> handler);
    // Whether new callers reach this instance: it listens, its socket's name is its own (looked
    // at now: once it has gone, the name-gone handler is posted) and it is not ending.
    bool TakesNewCallers();
    // Runs the name-gone handler again (on the main loop) when the name has gone: what it
    // decides from has changed.
    void NameGoneAgain();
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
    friend class FirstFrameReader;
    // Whether the socket's name is gone (the watch's Gone, now, or noticed before). The first
    // time it is, this endpoint takes nothing more from then on, and the handler is posted.
    bool NoticeNameGone();
    // Posts the name-gone handler to the main loop (it is read when it runs).
    void PostNameGone();
    // The launch's connection has been judged (its request, if any, taken or refused).
    void LaunchRead();
    // A connection taken from listenFd's queue and counted as being served in one step
    // (WaitConnectionsServed never sees a connection in neither place); -1 as accept4.
    int AcceptCounted(int listenFd);
    // The launch's connection counted as being served.
    void CountServing();
    // The helper thread is done with connection fd: its first frame (pHello) goes to
    // ServeFrame, or the connection is closed when it brought none (pHello null; with a
    // refusal, after a "refused" frame saying so); it counts as served.
    // A frame that cannot be served (out of memory, say) is refused at once and its connection
    // closed, so that its caller is not left waiting for an answer.
    void Served(int fd, const nlohmann::json* pHello, const std::string& refusal, const std::string& root,
                const std::string& appId, const PeerProcess* pAtAccept, bool launch);
    // Serves the frame hello of connection fd. fd is set to -1 once the connection is closed or
    // handed on (to a request that waits for its answer); on a throw it is left as it is then.
    void ServeFrame(int& fd, const nlohmann::json& hello, const std::string& root, const std::string& appId,
                    const PeerProcess* pAtAccept, bool launch);
    // Why a frame that has arrived is refused (its sender, its text, its operation); null
    // when it is not. atFrame: the peer as read now.
    static const char* RefusalOf(const nlohmann::json& hello, const PackageTable* pTable, const std::string& appId,
                                 const PeerProcess* pAtAccept, PeerProcess& atFrame);
    // A request frame: acknowledged and queued (closed untaken once the socket's name is gone,
    // unless it came on the launch's connection).
    void ServeRequest(int& fd, const nlohmann::json& hello, const std::string& caller, const PeerProcess& atFrame,
                      bool launch);
    // A message frame: acknowledged and queued for a listed port, else refused (so too once
    // the socket's name is gone).
    void ServeMessage(int& fd, const nlohmann::json& hello, const std::string& caller);
    // Until no connection is being read and none waits to be accepted (or timeoutMs passed).
    void WaitConnectionsServed(int timeoutMs);
    void PostDrain();
    void Drain();
    result WritePorts(std::string* pError);  // under __mutex
    // Whether an instance of the app provides at its socket: the writer of the provider frame
    // is the app's installed program (or, for an app id that is not installed, this program).
    // A listener that runs it and writes no provider frame within Wire::kProviderFrameMs is
    // none. listening: whether anyone listens there.
    static bool IsInstance(const std::string& root, const std::string& appId, bool& listening);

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
    // The socket's name as this endpoint bound it, watched by the helper thread.
    SocketNameWatch __name;
    std::function<void(const IncomingRequest&)> __onRequest;
    std::function<void(const IncomingMessage&)> __onMessage;
};

}  // namespace Sim
