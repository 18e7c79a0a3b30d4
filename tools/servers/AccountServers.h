#pragma once

#include "AccountService.h"
#include "AccountStore.h"
#include "FailureRule.h"
#include "IdleDrop.h"
#include "RecordedRequest.h"
#include "UserRecord.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Servers {

class ControlApi;
class TlsHttpServer;

// The local account servers: one HTTPS server on 127.0.0.1 that answers every request the two
// programs send to the authentication, profile, account web, licence/rule and legal-text hosts.
//
// It records every request (tests read the record in-process; other processes through the
// control endpoints under "/__control/", see README.md) and can be told to fail a request kind.
class AccountServers {
public:
    AccountServers();
    ~AccountServers();
    AccountServers(const AccountServers&) = delete;
    AccountServers& operator=(const AccountServers&) = delete;

    // Where the state lives: ":memory:" (the default, for tests) or a SQLite file that keeps it
    // between runs. Call before Start.
    bool OpenState(const std::string& path, std::string& error);

    // Starts serving with certDir/server.pem and certDir/server.key. Port 0 picks a free port.
    // Returns the port, or 0 on failure (error says why).
    int Start(const std::string& certDir, int port, std::string& error);
    int Start(const std::string& certDir, int port = 0);
    // Stops serving; requests that are being delayed end without a reply. Safe to call twice.
    void Stop();
    bool Running() const;
    int Port() const;
    // "https://localhost:<port>"
    std::string BaseUrl() const;

    AccountStore& Store();
    // Adds a user (the user id is made when empty); returns the user id, "" on failure.
    std::string AddUser(UserRecord user);
    void AddClient(const std::string& clientId, const std::string& secret);

    // The record of requests, in arrival order (control requests are not recorded).
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(const std::string& kind) const;
    void ClearRequests();
    // Waits until at least count requests are recorded; false on time-out.
    bool WaitForRequests(std::size_t count, int timeoutMs) const;

    // Connections: the TLS connections accepted since this object was made, and the
    // "OPTIONS *" requests answered (counted once the answer is written). "OPTIONS *" asks
    // about the server itself: a client sends it over a connection it opens ahead of its
    // requests. It is answered 204 with the methods the server takes, is not in the record of
    // requests and no failure rule applies to it.
    int Connections() const;
    int ServerOptionsAnswered() const;
    // Waits until at least count "OPTIONS *" requests were answered; false on time-out.
    bool WaitForServerOptions(int count, int timeoutMs) const;

    // Drops the next `count` connections that sit idle idleMs after an answer, as a proxy or a
    // network on the way does (IdleDrop says how); count 0 turns it off, as Reset
    // does. IdleConnectionsDropped counts the drops since this object was made (a close_notify
    // sent, or a connection forgotten), WaitForIdleConnectionsDropped waits for a count.
    void DropIdleConnections(IdleDrop how, int idleMs, int count);
    int IdleConnectionsDropped() const;
    bool WaitForIdleConnectionsDropped(int count, int timeoutMs) const;

    void AddFailure(const FailureRule& rule);
    // Ends the wait of every answer that a rule's delay holds back, now and until the rules are
    // cleared (ClearFailures, Reset): each goes on as if its delay had passed. Tests use it to
    // order answers without waiting on the clock.
    void ReleaseDelayed();
    std::vector<FailureRule> Failures() const;
    void ClearFailures();

    // Clears the record and the failure rules; with resetState also puts the store back to its
    // default content (no users, clients or tokens).
    void Reset(bool resetState);

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    bool TakeFailure(const std::string& kind, FailureRule& rule);
    // Waits ms milliseconds or until ReleaseDelayed; false when the server stops meanwhile.
    bool Delay(int ms);

    AccountStore store_;
    bool stateOpen_ = false;
    AccountService service_;
    std::unique_ptr<ControlApi> control_;
    std::unique_ptr<TlsHttpServer> server_;
    std::thread listener_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::vector<RecordedRequest> requests_;
    std::uint64_t sequence_ = 0;
    std::vector<FailureRule> failures_;
    int connections_ = 0;
    int serverOptions_ = 0;
    int idleDropped_ = 0;

    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    // Rules are cleared in generations; ReleaseDelayed releases the waits of every generation
    // up to the current one, including those that begin later in it.
    std::uint64_t ruleGeneration_ = 1;
    std::uint64_t releasedGeneration_ = 0;
};

}  // namespace Servers
