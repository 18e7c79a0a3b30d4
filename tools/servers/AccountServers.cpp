#include "AccountServers.h"

#include "ControlApi.h"
#include "RequestCatalogue.h"
#include "TestCertificates.h"
#include "TlsHttpServer.h"
#include "TlsStream.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>

namespace Servers {
namespace {

// Strips only spaces and tabs, at both ends: "  text/xml\t" becomes "text/xml".
std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// Fills method, target, path, query and headers from the header block as received.
void ParseHead(const std::string& head, RecordedRequest& r) {
    // Lines end at CRLF, and a final line without one runs to the end of the head. Header names
    // keep the case they were sent in, and only values are trimmed.
    std::size_t pos = 0;
    bool first = true;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) {
            end = head.size();
        }
        const std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        if (first) {
            first = false;
            const std::size_t a = line.find(' ');
            // Splits the request line at its first and last space: "GET /a?x=1 HTTP/1.1" gives
            // method "GET" and target "/a?x=1". A line with fewer than two spaces leaves both
            // empty.
            const std::size_t b = line.rfind(' ');
            if (a != std::string::npos && b != std::string::npos && b > a) {
                r.method = line.substr(0, a);
                r.target = line.substr(a + 1, b - a - 1);
            }
            continue;
        }
        if (line.empty()) {
            break;
        }
        // A header line without a colon is skipped rather than ending the parse.
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        r.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    // With no '?', substr(0, npos) keeps the whole target as path and query stays empty. "/a?x=1"
    // gives path "/a" and query "x=1".
    const std::size_t q = r.target.find('?');
    r.path = r.target.substr(0, q);
    r.query = q == std::string::npos ? std::string() : r.target.substr(q + 1);
}

void Write(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    // An empty content type is sent as text/plain. A Location header is added only when the reply
    // sets one.
    res.set_content(reply.body, reply.contentType.empty() ? "text/plain" : reply.contentType.c_str());
    if (!reply.location.empty()) {
        res.set_header("Location", reply.location);
    }
}

// The answer of a rule that gives a body as it stands, in the content type of the kind's replies.
Reply RuleBody(ReplyFormat format, const FailureRule& rule) {
    // Text, and any value outside the four named cases, falls through to a plain-text reply.
    switch (format) {
        case ReplyFormat::Xml: return Reply::Xml(rule.body, rule.status);
        case ReplyFormat::Json: return Reply::Json(rule.body, rule.status);
        case ReplyFormat::Html: return Reply::Html(rule.body, rule.status);
        case ReplyFormat::Text: break;
    }
    return Reply::Text(rule.body, rule.status);
}

}  // namespace

// store_ is declared before service_, so the store exists when the service is given its reference
// to it.
AccountServers::AccountServers() : service_(store_), control_(std::make_unique<ControlApi>(*this)) {}

// Stop joins the listener thread here, before the members go, so no handler is left running
// against a destroyed store or service.
AccountServers::~AccountServers() { Stop(); }

// A successful open makes every later call fail. After a failed open stateOpen_ stays false, so
// another path may still be tried.
bool AccountServers::OpenState(const std::string& path, std::string& error) {
    if (stateOpen_) {
        error = "the state is already open";
        return false;
    }
    stateOpen_ = store_.Open(path, error);
    return stateOpen_;
}

int AccountServers::Start(const std::string& certDir, int port) {
    std::string error;
    return Start(certDir, port, error);
}

int AccountServers::Start(const std::string& certDir, int port, std::string& error) {
    // A second Start while serving returns 0 with an error and leaves the running server
    // untouched.
    if (server_) {
        error = "already running";
        return 0;
    }
    // When OpenState was never called successfully, the state is opened in memory.
    if (!stateOpen_ && !OpenState(":memory:", error)) {
        return 0;
    }
    auto server = std::make_unique<TlsHttpServer>();
    const std::filesystem::path dir(certDir);
    if (!server->UseCertificate((dir / TestCertificates::kServerCertFile).string(),
                                (dir / TestCertificates::kServerKeyFile).string(), error)) {
        return 0;
    }
    // Connection and drop counts are bumped under mutex_, and the waiters are woken after the lock
    // is released.
    server->onConnected = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        ++connections_;
    };
    server->onAnswered = [this](const std::string& head) {
        // Only heads that begin "OPTIONS * " count, which are the server-level requests Handle
        // answers 204 without recording.
        if (head.compare(0, 10, "OPTIONS * ") != 0) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++serverOptions_;
        }
        recorded_.notify_all();
    };
    server->onIdleDropped = [this] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++idleDropped_;
        }
        recorded_.notify_all();
    };
    // Every method on every path reaches Handle, which alone decides whether a request is
    // server-level, a control request or an account request.
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server->Get(".*", handler);
    server->Post(".*", handler);
    server->Put(".*", handler);
    server->Delete(".*", handler);
    server->Patch(".*", handler);
    server->Options(".*", handler);
    int bound = 0;
    // Port 0 lets the system choose a free port, whose number is returned. A fixed port is
    // returned as given once the bind succeeds.
    if (port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
    } else if (server->bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return 0;
    }
    {
        // Clears a stop left by an earlier Stop, so delays in this run are not cut short
        // immediately.
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = false;
    }
    server_ = std::move(server);
    port_ = bound;
    // The thread holds a raw pointer while server_ keeps ownership. Stop joins this thread before
    // resetting server_.
    TlsHttpServer* raw = server_.get();
    listener_ = std::thread([raw] { raw->listen_after_bind(); });
    // stop() only acts on a server that has begun listening; wait for that.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

// Order matters: stopping_ is set and delayed handlers are woken first, so they return without a
// reply. Only then is the server asked to stop, the listener joined and the server freed. A second
// call finds server_ empty and returns at once.
void AccountServers::Stop() {
    if (!server_) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    server_->RequestStop();
    if (listener_.joinable()) {
        listener_.join();
    }
    server_.reset();
    port_ = 0;
}

bool AccountServers::Running() const { return server_ != nullptr; }

int AccountServers::Port() const { return port_; }

std::string AccountServers::BaseUrl() const { return "https://localhost:" + std::to_string(port_); }

// Opens an in-memory state on first use, so users and clients can be added before Start. The error
// of that open is discarded.
AccountStore& AccountServers::Store() {
    if (!stateOpen_) {
        std::string error;
        OpenState(":memory:", error);
    }
    return store_;
}

// The user is taken by value so the store can fill in its id. A failed add returns an empty
// string.
std::string AccountServers::AddUser(UserRecord user) {
    std::string error;
    return Store().AddUser(user, error) ? user.userId : std::string();
}

void AccountServers::AddClient(const std::string& clientId, const std::string& secret) {
    Store().AddClient(clientId, secret);
}

std::vector<RecordedRequest> AccountServers::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> AccountServers::Requests(const std::string& kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_) {
        if (r.kind == kind) {
            out.push_back(r);
        }
    }
    return out;
}

// Restarting sequence_ makes the next recorded request number 1 again.
void AccountServers::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
    sequence_ = 0;
}

bool AccountServers::WaitForRequests(std::size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked first under mutex_, so a count already reached returns true without
    // waiting. Handle notifies after each record.
    return recorded_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

int AccountServers::Connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

int AccountServers::ServerOptionsAnswered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return serverOptions_;
}

bool AccountServers::WaitForServerOptions(int count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return recorded_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return serverOptions_ >= count; });
}

void AccountServers::DropIdleConnections(IdleDrop how, int idleMs, int count) {
    if (server_) {
        server_->DropIdleConnections(how, idleMs, count);
    }
}

int AccountServers::IdleConnectionsDropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return idleDropped_;
}

bool AccountServers::WaitForIdleConnectionsDropped(int count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return recorded_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return idleDropped_ >= count; });
}

void AccountServers::AddFailure(const FailureRule& rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(rule);
}

std::vector<FailureRule> AccountServers::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

// Bumping the generation undoes an earlier ReleaseDelayed for delays that start from now on.
// Example: generation 1 released (releasedGeneration_ 1), ClearFailures makes it 2, and a new
// Delay waits until another release or its time.
void AccountServers::ClearFailures() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failures_.clear();
    }
    std::lock_guard<std::mutex> lock(stopMutex_);
    ++ruleGeneration_;
}

// Also turns idle dropping off (count 0) and bumps the generation like ClearFailures. The
// connection, OPTIONS and drop counters are kept.
void AccountServers::Reset(bool resetState) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
        sequence_ = 0;
        failures_.clear();
    }
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        ++ruleGeneration_;
    }
    DropIdleConnections(IdleDrop::kNone, 0, 0);
    if (resetState) {
        Store().ResetToDefaults();
    }
}

// The first rule in insertion order whose kind matches, or is "*", wins. A positive times counts
// down and the rule is removed at zero, while times 0 or below keeps the rule for every match.
// Example: times 2 applies to two requests, then the rule is gone.
bool AccountServers::TakeFailure(const std::string& kind, FailureRule& rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->kind == kind || it->kind == "*") {
            rule = *it;
            if (it->times > 0 && --it->times == 0) {
                failures_.erase(it);
            }
            return true;
        }
    }
    return false;
}

bool AccountServers::Delay(int ms) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    // The generation is captured at the start, so a ReleaseDelayed made in this generation, before
    // or during the wait, ends it.
    const std::uint64_t generation = ruleGeneration_;
    stopSignal_.wait_for(lock, std::chrono::milliseconds(ms),
                         [&] { return stopping_ || releasedGeneration_ >= generation; });
    // True when the time ran out or a release covered this generation. False only when Stop set
    // stopping_, which the caller treats as a drop.
    return !stopping_;
}

void AccountServers::ReleaseDelayed() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        // Marks every generation up to the current one as released, so delays already waiting and
        // those that start later in it both end at once.
        releasedGeneration_ = ruleGeneration_;
    }
    stopSignal_.notify_all();
}

void AccountServers::Handle(const httplib::Request& req, httplib::Response& res) {
    // The connection's raw head is preferred to httplib's parsed request so the record shows
    // method, target and headers as received. Without a connection only method, target and path
    // are copied, and headers and query stay empty.
    TlsHttpServer::Connection* connection = TlsHttpServer::Current();
    RecordedRequest record;
    if (connection != nullptr) {
        ParseHead(connection->head, record);
    } else {
        record.method = req.method;
        record.target = req.target;
        record.path = req.path;
    }
    record.body = req.body;

    if (record.method == "OPTIONS" && record.target == "*") {
        // About the server itself, not an account request: no record, no failure rule.
        res.status = 204;
        res.set_header("Allow", "GET, POST, PUT, DELETE, PATCH, OPTIONS");
        return;
    }

    // Control requests are answered before anything is recorded, so they never appear in Requests
    // and no failure rule applies to them.
    if (record.path.compare(0, std::string(ControlApi::kPrefix).size(), ControlApi::kPrefix) == 0) {
        Write(control_->Handle(record.method, record.path, record.query, record.body), res);
        return;
    }

    std::vector<std::string> captures;
    const RequestKind* kind = RequestCatalogue::Identify(record.method, record.path, &captures);
    // Unrecognised requests are still recorded, as kind "unknown", so a rule for "unknown" or "*"
    // can act on them.
    record.kind = kind != nullptr ? kind->name : "unknown";
    record.role = kind != nullptr ? kind->role : "";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record.sequence = ++sequence_;
        requests_.push_back(record);
    }
    recorded_.notify_all();

    // Errors use the kind's error format, and HTML when the kind is unknown.
    const ReplyFormat errorFormat = kind != nullptr ? kind->error : ReplyFormat::Html;
    FailureRule rule;
    if (TakeFailure(record.kind, rule)) {
        // A delay that Stop cuts short counts as a drop.
        const bool inTime = rule.delayMs <= 0 || Delay(rule.delayMs);
        if (rule.drop || !inTime) {
            // Marking the connection and discarding its writes leaves the client with no answer.
            // Without a connection the response is left as it was.
            if (connection != nullptr) {
                connection->drop = true;
                connection->stream->DiscardWrites();
            }
            return;
        }
        // Precedence within a rule: drop, then a literal body in the kind's normal reply format,
        // then a status-only error. A rule with none of these only delays, and the normal answer
        // follows.
        if (!rule.body.empty()) {
            Write(RuleBody(kind != nullptr ? kind->reply : errorFormat, rule), res);
            return;
        }
        if (rule.status > 0) {
            Write(Reply::Error(errorFormat, rule.status, rule.code, rule.message), res);
            return;
        }
    }
    // A request no catalogue entry matched, and no rule answered, gets a 404 naming its method and
    // path.
    if (kind == nullptr) {
        Write(Reply::Error(errorFormat, 404, "ERR_0000", "No such request: " + record.method + " " + record.path), res);
        return;
    }
    Write(service_.Answer(*kind, record, captures), res);
}

}  // namespace Servers
