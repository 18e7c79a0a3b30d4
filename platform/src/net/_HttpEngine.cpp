// The HTTP client's transport on libcurl's multi interface (see _HttpEngine.h).
#include "_HttpEngine.h"

#include "_CurlLibrary.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/HttpActivity.h>
#include <Sim/HttpConnections.h>
#include <Sim/HttpScript.h>
#include <Sim/PlainFile.h>
#include <Sim/ProgramPreparation.h>
#include <Sim/TestClock.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Net/Http/HttpSession.h>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

namespace {

bool NameIs(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

const char* MethodName(NetHttpMethod m) {
    switch (m) {
        case NET_HTTP_METHOD_GET: return "GET";
        case NET_HTTP_METHOD_OPTIONS: return "OPTIONS";
        case NET_HTTP_METHOD_HEAD: return "HEAD";
        case NET_HTTP_METHOD_DELETE: return "DELETE";
        case NET_HTTP_METHOD_TRACE: return "TRACE";
        case NET_HTTP_METHOD_POST: return "POST";
        case NET_HTTP_METHOD_PUT: return "PUT";
        case NET_HTTP_METHOD_CONNECT: return "CONNECT";
    }
    return nullptr;
}

// A non-empty run of decimal digits that fits a long long.
bool ParseCount(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 15) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

std::string TrimLineEnd(const char* p, std::size_t n) {
    while (n > 0 && (p[n - 1] == '\r' || p[n - 1] == '\n')) --n;
    return std::string(p, n);
}

// Methods whose request may be sent twice with the effect of once: a request the server may
// have taken already is sent again only with one of these.
bool IsIdempotent(NetHttpMethod m) {
    return m != NET_HTTP_METHOD_POST && m != NET_HTTP_METHOD_CONNECT;
}

// Redirects curl follows itself when asked to (with a Location field).
bool IsFollowedRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// How long a prepared connection's "OPTIONS *" exchange may take before libcurl gives up.
constexpr long kPrepareTimeoutMs = 15000;

size_t DiscardBody(char*, size_t size, size_t n, void*) { return size * n; }

// A program's first request would otherwise load libcurl and its TLS library itself (about
// 20 ms), and the C library's name service modules: they are prepared beside the program
// once it has started.
void PrepareClient() {
    const _CurlLibrary* pCurl = _CurlLibrary::Get();
    if (pCurl != nullptr) pCurl->PrimeTls();
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pFound = nullptr;
    if (::getaddrinfo("localhost", nullptr, &hints, &pFound) == 0) ::freeaddrinfo(pFound);
    AppLog("HTTP client: prepared (%s)", pCurl != nullptr ? "libcurl loaded" : "libcurl missing");
}
const bool kPreparationAdded = (Sim::AddPreparationStep(PrepareClient), true);

}  // namespace

_HttpEngine& _HttpEngine::Instance() {
    // Never destroyed: transactions may outlive static destruction order.
    static _HttpEngine* engine = new _HttpEngine();
    return *engine;
}

_HttpEngine::_HttpEngine() : __pCurl(_CurlLibrary::Get()) {
    if (__pCurl == nullptr) return;  // every Start then fails with E_SYSTEM
    __pMulti = __pCurl->multi_init();
    __pCurl->multi_setopt(__pMulti, CURLMOPT_SOCKETFUNCTION, &_HttpEngine::OnSocket);
    __pCurl->multi_setopt(__pMulti, CURLMOPT_SOCKETDATA, this);
    __pCurl->multi_setopt(__pMulti, CURLMOPT_TIMERFUNCTION, &_HttpEngine::OnTimer);
    __pCurl->multi_setopt(__pMulti, CURLMOPT_TIMERDATA, this);
    // Connections stay in the multi handle's cache between transfers; TLS
    // sessions and name lookups are shared so a new connection resumes quickly.
    __pShare = __pCurl->share_init();
    __pCurl->share_setopt(__pShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    __pCurl->share_setopt(__pShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

std::string _HttpEngine::CaBundle() {
    const std::string root = Sim::Device::Root();
    std::string bytes;
    // As every file of the device: no link followed, nothing waited on, read within a bound.
    if (root.empty() || !Sim::PlainFile::ReadFile(root + "/ca/ca.pem", kMaxCaBundleBytes, bytes)) return std::string();
    return bytes;
}

result _HttpEngine::MapError(CURLcode code) {
    switch (code) {
        case CURLE_OK: return E_SUCCESS;
        case CURLE_OPERATION_TIMEDOUT: return E_TIMEOUT;
        case CURLE_COULDNT_CONNECT: return E_CONNECTION_FAILED;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return E_HOST_NOT_FOUND;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CERTPROBLEM: return E_CERTIFICATE_VERIFICATION_FAILED;
        case CURLE_SSL_CONNECT_ERROR: return E_CONNECTION_FAILED;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return E_INVALID_ARG;
        case CURLE_TOO_MANY_REDIRECTS: return E_INVALID_DATA;
        case CURLE_OUT_OF_MEMORY: return E_OUT_OF_MEMORY;
        default: return E_NETWORK_FAILED;  // dropped connection, nothing received, send/receive errors
    }
}

result _HttpEngine::Start(HttpTransaction& tx) {
    if (__pCurl == nullptr) return E_SYSTEM;
    HttpSession* pSession = tx.__pSession;
    HttpRequest& req = *tx.__pRequest;
    if (pSession == nullptr) return E_INVALID_STATE;
    if (req.__uri.empty()) return E_INVALID_ARG;
    const char* method = MethodName(req.__method);
    if (method == nullptr) return E_INVALID_ARG;

    // The URL must parse as an absolute http(s) URL; it is then sent as given.
    if (!IsHttpUrl(req.__uri)) return E_INVALID_ARG;

    // Fields: the session's common ones, then the request's, in order.
    std::vector<std::pair<std::string, std::string>> fields;
    if (pSession->__pCommonHeader != nullptr) fields = pSession->__pCommonHeader->Fields();
    const auto& own = req.__pHeader->Fields();
    fields.insert(fields.end(), own.begin(), own.end());

    auto has = [&fields](const char* name) {
        return std::any_of(fields.begin(), fields.end(),
                           [name](const std::pair<std::string, std::string>& f) { return NameIs(f.first, name); });
    };

    // The body: exactly "Content-Length" bytes when the program gave that
    // field; otherwise the written bytes without a terminating zero byte.
    std::string body = req.__body;
    bool hasBody = req.__hasBody;
    const std::string* pLength = nullptr;
    for (const auto& f : fields) {
        if (NameIs(f.first, "Content-Length")) {
            if (pLength != nullptr && *pLength != f.second) return E_INVALID_ARG;
            pLength = &f.second;
        }
    }
    if (pLength != nullptr) {
        long long n = 0;
        if (!ParseCount(*pLength, n) || n > static_cast<long long>(body.size())) return E_INVALID_ARG;
        body.resize(static_cast<std::size_t>(n));
        hasBody = hasBody || n > 0;
    } else if (!body.empty() && body.back() == '\0') {
        body.pop_back();
    }

    result injected = Sim::TakeInjectedFailure("HttpTransaction::Submit");
    if (IsFailed(injected)) return injected;

    auto* t = new _HttpTransfer();
    t->url = req.__uri;
    t->method = method;
    t->sendBody = std::move(body);
    t->resendable = IsIdempotent(req.__method);

    // A scripted answer stands for the network: nothing is sent, and the events the
    // script describes are reported from the loop like those of a real transfer.
    Sim::HttpScriptedAnswer scripted;
    if (Sim::TakeHttpScriptedAnswer(t->url, scripted)) {
        switch (scripted.kind) {
            case Sim::HttpScriptedAnswer::Kind::Response:
                t->status = scripted.status;
                t->statusText = scripted.statusText;
                t->version = "1.1";
                t->headerFields = scripted.headerFields;
                t->headerBytes =
                    static_cast<int>(std::to_string(scripted.status).size() + scripted.statusText.size()) + 15;
                for (const auto& f : scripted.headerFields)
                    t->headerBytes += static_cast<int>(f.first.size() + f.second.size()) + 4;
                t->headerSeen = true;
                t->body = scripted.body;
                t->bodyTotal = static_cast<long long>(scripted.body.size());
                t->done = true;
                break;
            case Sim::HttpScriptedAnswer::Kind::NoResponse: t->done = true; break;
            case Sim::HttpScriptedAnswer::Kind::Abort:
                t->abortCode = IsFailed(scripted.abortCode) ? scripted.abortCode : E_NETWORK_FAILED;
                break;
        }
        tx.__pTransfer = t;
        __live[tx.__id] = &tx;
        SchedulePump();
        return E_SUCCESS;
    }

    CURL* e = TakeEasy();
    if (e == nullptr) {
        delete t;
        return E_SYSTEM;
    }
    t->pEasy = e;

    for (const auto& f : fields) {
        std::string line = f.second.empty() ? f.first + ";" : f.first + ": " + f.second;
        t->pHeaders = __pCurl->slist_append(t->pHeaders, line.c_str());
    }
    // libcurl's own additions that the client must not send.
    if (!has("Accept")) t->pHeaders = __pCurl->slist_append(t->pHeaders, "Accept:");
    if (!has("Expect")) t->pHeaders = __pCurl->slist_append(t->pHeaders, "Expect:");
    if (!has("Content-Type")) t->pHeaders = __pCurl->slist_append(t->pHeaders, "Content-Type:");

    bool https = req.__uri.compare(0, 6, "https:") == 0 || req.__uri.compare(0, 6, "HTTPS:") == 0;
    SetConnectionOptions(e, t->url, https);
    __pCurl->easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(tx.__id)));
    __pCurl->easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    t->followRedirects = pSession->__autoRedirect;
    __pCurl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, pSession->__autoRedirect ? 1L : 0L);
    __pCurl->easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    __pCurl->easy_setopt(e, CURLOPT_HTTPHEADER, t->pHeaders);
    __pCurl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &_HttpEngine::OnHeader);
    __pCurl->easy_setopt(e, CURLOPT_HEADERDATA, t);
    __pCurl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &_HttpEngine::OnBody);
    __pCurl->easy_setopt(e, CURLOPT_WRITEDATA, t);
    __pCurl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    __pCurl->easy_setopt(e, CURLOPT_PREREQFUNCTION, &_HttpEngine::OnRequestGoingOut);
    __pCurl->easy_setopt(e, CURLOPT_PREREQDATA, t);
    if (!t->resendable) {
        LimitConnectionAge(e, t->url);
        std::string origin;
        if (OriginOf(t->url, origin) && __kept.RetireUnfit(origin, kMaxIdleBeforeUnsafeRequestMs)) {
            __pCurl->easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        }
    }
    if (hasBody) {
        __pCurl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sendBody.size()));
        __pCurl->easy_setopt(e, CURLOPT_POSTFIELDS, t->sendBody.data());
        if (std::strcmp(method, "POST") != 0) __pCurl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method);
    } else {
        __pCurl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
        if (std::strcmp(method, "GET") != 0) __pCurl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method);
        if (std::strcmp(method, "HEAD") == 0) __pCurl->easy_setopt(e, CURLOPT_NOBODY, 1L);
    }
    if (pSession->__cookieFlag == NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) {
        __pCurl->easy_setopt(e, CURLOPT_COOKIEFILE, "");  // in-memory cookie engine
        for (const std::string& line : pSession->__cookies) {
            __pCurl->easy_setopt(e, CURLOPT_COOKIELIST, line.c_str());
        }
    }

    tx.__pTransfer = t;
    __live[tx.__id] = &tx;

    // A test hook stands for a network that fails: the transaction is then
    // aborted with the chosen code instead of being sent.
    result net = Sim::TakeInjectedFailure("HttpTransaction::Connect");
    if (IsFailed(net)) {
        t->abortCode = net;
        SchedulePump();
        return E_SUCCESS;
    }
    if (__pCurl->multi_add_handle(__pMulti, e) != CURLM_OK) {
        Cancel(tx);
        return E_SYSTEM;
    }
    t->inMulti = true;
    // The time-out is the platform's, not curl's: in tests it runs on the device's test clock.
    if (tx.__timeoutSec > 0) {
        const std::uint64_t id = tx.__id;
        t->timeoutId = Sim::TestClock::AddTimeout(tx.__timeoutSec * 1000, [this, id] { OnTimedOut(id); });
    }
    return E_SUCCESS;
}

void _HttpEngine::SetConnectionOptions(CURL* e, const std::string& url, bool https) const {
    __pCurl->easy_setopt(e, CURLOPT_URL, url.c_str());
    __pCurl->easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    __pCurl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    __pCurl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    __pCurl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    __pCurl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    __pCurl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Straight to the server: no proxy, whatever the environment names (http_proxy, https_proxy,
    // all_proxy), which libcurl would otherwise follow.
    __pCurl->easy_setopt(e, CURLOPT_PROXY, "");
    // The bytes read here, never a path libcurl would open itself (libcurl copies them).
    std::string ca = CaBundle();
    if (!ca.empty()) {
        curl_blob blob{&ca[0], ca.size(), CURL_BLOB_COPY};
        __pCurl->easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    __pCurl->easy_setopt(e, CURLOPT_SHARE, __pShare);
    __pCurl->easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, &_HttpEngine::OnSocketMade);
    __pCurl->easy_setopt(e, CURLOPT_SOCKOPTDATA, const_cast<_HttpEngine*>(this));
    __pCurl->easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &_HttpEngine::OnSocketClosing);
    __pCurl->easy_setopt(e, CURLOPT_CLOSESOCKETDATA, const_cast<_HttpEngine*>(this));
}

int _HttpEngine::OnSocketMade(void* userp, curl_socket_t s, curlsocktype) {
    static_cast<_HttpEngine*>(userp)->__kept.Opened(s);
    return CURL_SOCKOPT_OK;
}

int _HttpEngine::OnSocketClosing(void* userp, curl_socket_t s) {
    return static_cast<_HttpEngine*>(userp)->__kept.Closed(s);
}

void _HttpEngine::NoteKept(CURL* e, const std::string& url) {
    curl_socket_t s = CURL_SOCKET_BAD;
    std::string origin;
    if (__pCurl->easy_getinfo(e, CURLINFO_ACTIVESOCKET, &s) != CURLE_OK || s == CURL_SOCKET_BAD) return;
    if (OriginOf(url, origin)) __kept.Idle(s, origin);
}

bool _HttpEngine::PrepareConnection(const std::string& url) {
    if (__pCurl == nullptr) return false;
    std::string origin;
    if (!OriginOf(url, origin)) return false;
    for (const auto& entry : __preparing) {
        if (entry.second->origin == origin) return false;  // on its way already
    }
    CURL* e = TakeEasy();
    if (e == nullptr) return false;
    auto preparation = std::make_unique<Preparation>();
    preparation->origin = origin;
    preparation->answer.url = origin + "/";
    SetConnectionOptions(e, preparation->answer.url, origin.compare(0, 6, "https:") == 0);
    // "OPTIONS *" asks about the server itself, not about any of its resources: the one
    // request that has no effect on the server's state. Its answer is read and dropped; a
    // server that closes the connection after it leaves nothing in the pool, and the first
    // request then connects as it would have anyway.
    __pCurl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, "OPTIONS");
    __pCurl->easy_setopt(e, CURLOPT_REQUEST_TARGET, "*");
    __pCurl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &DiscardBody);
    // Its header block is read as a request's: the idle time-out the server announces holds for
    // the connection it leaves.
    __pCurl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &_HttpEngine::OnHeader);
    __pCurl->easy_setopt(e, CURLOPT_HEADERDATA, &preparation->answer);
    // libcurl's own limit on the machine clock: the exchange is no transaction of the
    // program, and a server that never answers must not keep the handle.
    __pCurl->easy_setopt(e, CURLOPT_TIMEOUT_MS, kPrepareTimeoutMs);
    if (__pCurl->multi_add_handle(__pMulti, e) != CURLM_OK) {
        ReturnEasy(e);
        return false;
    }
    __preparing[e] = std::move(preparation);
    AppLog("HTTP client: preparing a connection to %s", origin.c_str());
    return true;
}

void _HttpEngine::EndPreparation(CURL* e, CURLcode code) {
    auto it = __preparing.find(e);
    if (it == __preparing.end()) return;
    const Preparation& preparation = *it->second;
    long status = 0;
    __pCurl->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        AppLog("HTTP client: connection to %s ready (answer %ld)", preparation.origin.c_str(), status);
        NoteKeepAlive(preparation.answer);
        NoteKept(e, preparation.answer.url);
    } else {
        // Nothing else depends on it: the first request connects itself and reports its own failure.
        AppLog("HTTP client: connection to %s not prepared (%s)", preparation.origin.c_str(),
               GetErrorMessage(MapError(code)));
    }
    __preparing.erase(it);
    __pCurl->multi_remove_handle(__pMulti, e);
    ReturnEasy(e);
}

void _HttpEngine::Cancel(HttpTransaction& tx) {
    _HttpTransfer* t = tx.__pTransfer;
    __live.erase(tx.__id);
    if (t == nullptr) return;
    tx.__pTransfer = nullptr;
    StopTimeout(*t);
    if (t->inMulti) {
        __pCurl->multi_remove_handle(__pMulti, t->pEasy);
        NoteKept(t->pEasy, t->url);
    }
    ReturnEasy(t->pEasy);
    __pCurl->slist_free_all(t->pHeaders);
    delete t;
}

void _HttpEngine::SetPaused(HttpTransaction& tx, bool paused) {
    _HttpTransfer* t = tx.__pTransfer;
    if (t != nullptr && t->inMulti) {
        __pCurl->easy_pause(t->pEasy, paused ? CURLPAUSE_ALL : CURLPAUSE_CONT);
    }
    if (!paused) SchedulePump();
}

void _HttpEngine::SchedulePump() {
    Sim::EventLoop::Main().Post([this] { Pump(); });
}

int _HttpEngine::OnSocket(CURL* /*easy*/, curl_socket_t s, int what, void* userp, void* /*socketp*/) {
    auto* self = static_cast<_HttpEngine*>(userp);
    auto it = self->__watches.find(s);
    if (what == CURL_POLL_REMOVE) {
        if (it != self->__watches.end()) {
            Sim::EventLoop::Main().RemoveFd(it->second);
            self->__watches.erase(it);
        }
        return 0;
    }
    short events = 0;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
    // A watch is changed in place; it is made afresh when it is new or EventLoop::Reset
    // dropped it.
    if (it != self->__watches.end() && Sim::EventLoop::Main().ModifyFd(it->second, events)) return 0;
    self->__watches[s] = Sim::EventLoop::Main().AddFd(s, events, [self, s](short revents) {
        int flags = 0;
        if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
        if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
        if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
        self->Drive(s, flags);
    });
    return 0;
}

int _HttpEngine::OnTimer(CURLM* /*multi*/, long timeoutMs, void* userp) {
    auto* self = static_cast<_HttpEngine*>(userp);
    if (self->__timerId != 0) {
        Sim::EventLoop::Main().CancelTimer(self->__timerId);
        self->__timerId = 0;
    }
    if (timeoutMs >= 0) {
        // libcurl keeps its own time: its timer runs on the machine's clock even in a
        // program on the manual loop clock (a test's), or a transfer would wait for it forever.
        self->__timerId = Sim::EventLoop::Main().AddMachineTimer(static_cast<int>(timeoutMs), [self] {
            self->__timerId = 0;
            self->Drive(CURL_SOCKET_TIMEOUT, 0);
        });
    }
    return 0;
}

size_t _HttpEngine::OnHeader(char* data, size_t size, size_t n, void* userp) {
    const std::size_t len = size * n;
    ReadHeaderLine(*static_cast<_HttpTransfer*>(userp), data, len);
    return len;
}

void _HttpEngine::NoteKeepAlive(const _HttpTransfer& t) {
    std::string origin;
    if (!OriginOf(t.url, origin)) return;
    for (const auto& f : t.headerFields) {
        if (!NameIs(f.first, "Keep-Alive")) continue;
        const std::size_t at = f.second.find("timeout=");
        if (at == std::string::npos) continue;
        std::string digits;
        for (std::size_t i = at + 8; i < f.second.size() && std::isdigit(static_cast<unsigned char>(f.second[i])); ++i)
            digits += f.second[i];
        long long seconds = 0;
        if (ParseCount(digits, seconds) && seconds < 100000) __keepAliveSec[origin] = static_cast<long>(seconds);
    }
}

void _HttpEngine::LimitConnectionAge(CURL* e, const std::string& url) const {
    std::string origin;
    if (!OriginOf(url, origin)) return;
    auto it = __keepAliveSec.find(origin);
    if (it == __keepAliveSec.end()) return;
    // libcurl drops a connection idle for more than this many whole seconds.
    __pCurl->easy_setopt(e, CURLOPT_MAXAGE_CONN, std::max(0L, it->second - 2));
}

int _HttpEngine::OnRequestGoingOut(void* userp, char*, char*, int, int localPort) {
    auto* t = static_cast<_HttpTransfer*>(userp);
    // A second going-out with no answer between is libcurl's resend after the kept connection
    // closed under the request (a followed redirect or an interim answer began an answer first).
    // Unless the server had shut that connection before the request went out, it may have taken
    // the request: one not safe to resend then ends as a dropped connection.
    if (!t->resendable && t->sends > t->answersBegun && !t->closedBeforeSending) {
        AppLog("HTTP client: the connection closed before any answer to %s %s; not sent again", t->method.c_str(),
               t->url.c_str());
        return CURL_PREREQFUNC_ABORT;
    }
    const bool closing = Instance().__kept.TakeForRequest(localPort);
    t->closedBeforeSending = !t->resendable && closing;
    ++t->sends;
    return CURL_PREREQFUNC_OK;
}

void _HttpEngine::ReadHeaderLine(_HttpTransfer& transfer, const char* data, std::size_t len) {
    _HttpTransfer* t = &transfer;
    if (len >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        ++t->answersBegun;
        // A new header block (an interim 1xx, a followed redirect, or the final answer).
        std::string line = TrimLineEnd(data, len);
        t->headerFields.clear();
        t->headerSeen = false;
        t->headerBytes = 0;
        std::size_t sp = line.find(' ');
        t->version = line.substr(5, sp == std::string::npos ? std::string::npos : sp - 5);
        t->status = 0;
        t->statusText.clear();
        if (sp != std::string::npos) {
            std::size_t sp2 = line.find(' ', sp + 1);
            std::string code = line.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
            long long v = 0;
            if (ParseCount(code, v) && v < 1000) t->status = static_cast<int>(v);
            if (sp2 != std::string::npos) t->statusText = line.substr(sp2 + 1);
        }
    } else if ((len == 2 && data[0] == '\r' && data[1] == '\n') || (len == 1 && data[0] == '\n')) {
        // End of a block: final unless it is interim or a redirect curl will follow.
        bool interim = t->status >= 100 && t->status < 200;
        bool followed = false;
        if (t->followRedirects && IsFollowedRedirect(t->status)) {
            followed = std::any_of(t->headerFields.begin(), t->headerFields.end(),
                                   [](const std::pair<std::string, std::string>& f) {
                                       return NameIs(f.first, "Location") && !f.second.empty();
                                   });
        }
        if (!interim && !followed) t->headerSeen = true;
    } else if (len > 0 && (data[0] == ' ' || data[0] == '\t') && !t->headerFields.empty()) {
        // A folded line: its text joins the field's value after one blank.
        std::string more = TrimLineEnd(data, len);
        std::size_t b = more.find_first_not_of(" \t");
        std::size_t e = more.find_last_not_of(" \t");
        if (b != std::string::npos) {
            std::string& value = t->headerFields.back().second;
            if (!value.empty()) value += ' ';
            value += more.substr(b, e - b + 1);
        }
    } else {
        std::string line = TrimLineEnd(data, len);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            std::size_t b = value.find_first_not_of(" \t");
            std::size_t e = value.find_last_not_of(" \t");
            value = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
            t->headerFields.emplace_back(line.substr(0, colon), value);
        }
    }
    t->headerBytes += static_cast<int>(len);
}

size_t _HttpEngine::OnBody(char* data, size_t size, size_t n, void* userp) {
    auto* t = static_cast<_HttpTransfer*>(userp);
    std::size_t len = size * n;
    t->headerSeen = true;
    t->bodyTotal += static_cast<long long>(len);
    if (t->bodyTotal > kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, len);
    return len;
}

bool _HttpEngine::IsHttpUrl(const std::string& url) {
    if (url == __lastCheckedUrl) return __lastUrlOk;
    CURLU* pUrl = __pCurl->url();
    CURLUcode uc = __pCurl->url_set(pUrl, CURLUPART_URL, url.c_str(), 0);
    char* scheme = nullptr;
    const bool ok = uc == CURLUE_OK && __pCurl->url_get(pUrl, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                    (std::strcmp(scheme, "https") == 0 || std::strcmp(scheme, "http") == 0);
    __pCurl->free(scheme);
    __pCurl->url_cleanup(pUrl);
    __lastCheckedUrl = url;
    __lastUrlOk = ok;
    return ok;
}

bool _HttpEngine::OriginOf(const std::string& url, std::string& origin) const {
    CURLU* pUrl = __pCurl->url();
    if (pUrl == nullptr) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    bool ok = __pCurl->url_set(pUrl, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              __pCurl->url_get(pUrl, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
              (std::strcmp(scheme, "https") == 0 || std::strcmp(scheme, "http") == 0) &&
              __pCurl->url_get(pUrl, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        origin = std::string(scheme) + "://" + host;
        // No port: the scheme's own (CURLUE_NO_PORT), which is left out too.
        if (__pCurl->url_get(pUrl, CURLUPART_PORT, &port, 0) == CURLUE_OK) origin += std::string(":") + port;
    }
    __pCurl->free(scheme);
    __pCurl->free(host);
    __pCurl->free(port);
    __pCurl->url_cleanup(pUrl);
    return ok;
}

CURL* _HttpEngine::TakeEasy() {
    if (__spareEasy.empty()) return __pCurl->easy_init();
    CURL* e = __spareEasy.back();
    __spareEasy.pop_back();
    return e;
}

void _HttpEngine::ReturnEasy(CURL* e) {
    if (e == nullptr) return;
    constexpr std::size_t kMaxSpare = 4;
    if (__spareEasy.size() >= kMaxSpare) {
        __pCurl->easy_cleanup(e);
        return;
    }
    // Turning the cookie engine off first drops the cookies the handle kept for its session
    // and frees its list of cookie sources (which the reset would forget without freeing);
    // then back to the defaults: the handle is as a new one.
    __pCurl->easy_setopt(e, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
    __pCurl->easy_reset(e);
    __spareEasy.push_back(e);
}

void _HttpEngine::StopTimeout(_HttpTransfer& t) {
    if (t.timeoutId != 0) {
        Sim::EventLoop::Main().CancelTimer(t.timeoutId);
        t.timeoutId = 0;
    }
}

void _HttpEngine::OnTimedOut(std::uint64_t id) {
    HttpTransaction* tx = Find(id);
    if (tx == nullptr || tx->__pTransfer == nullptr) return;
    _HttpTransfer* t = tx->__pTransfer;
    t->timeoutId = 0;
    if (t->finished || t->done || t->abortCode != E_SUCCESS) return;
    if (t->inMulti) {
        __pCurl->multi_remove_handle(__pMulti, t->pEasy);
        t->inMulti = false;
    }
    t->abortCode = E_TIMEOUT;
    Pump();
}

void _HttpEngine::Drive(curl_socket_t s, int flags) {
    int running = 0;
    __pCurl->multi_socket_action(__pMulti, s, flags, &running);
    CollectDone();
    Pump();
}

void _HttpEngine::CollectDone() {
    int left = 0;
    while (CURLMsg* msg = __pCurl->multi_info_read(__pMulti, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        CURLcode code = msg->data.result;
        if (__preparing.count(e) != 0) {
            EndPreparation(e, code);
            continue;
        }
        void* priv = nullptr;
        __pCurl->easy_getinfo(e, CURLINFO_PRIVATE, &priv);
        HttpTransaction* tx = Find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)));
        if (tx == nullptr || tx->__pTransfer == nullptr || tx->__pTransfer->pEasy != e) {
            __pCurl->multi_remove_handle(__pMulti, e);  // not expected: nobody owns it any more
            continue;
        }
        _HttpTransfer* t = tx->__pTransfer;
        t->done = true;
        t->doneCode = code;
        StopTimeout(*t);
        if (code == CURLE_OK) NoteKeepAlive(*t);
        HttpSession* pSession = tx->__pSession;
        if (pSession != nullptr && pSession->__cookieFlag == NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) {
            curl_slist* cookies = nullptr;
            if (__pCurl->easy_getinfo(e, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
                pSession->__cookies.clear();
                for (curl_slist* c = cookies; c != nullptr; c = c->next) pSession->__cookies.emplace_back(c->data);
                __pCurl->slist_free_all(cookies);
            }
        }
        NoteKept(e, t->url);
        __pCurl->multi_remove_handle(__pMulti, e);
        t->inMulti = false;
    }
}

HttpTransaction* _HttpEngine::Find(std::uint64_t id) const {
    auto it = __live.find(id);
    return it == __live.end() ? nullptr : it->second;
}

void _HttpEngine::Pump() {
    if (__pumping) {
        __pumpAgain = true;
        return;
    }
    __pumping = true;
    do {
        __pumpAgain = false;
        std::vector<std::uint64_t> ids;
        ids.reserve(__live.size());
        for (const auto& entry : __live) ids.push_back(entry.first);
        for (std::uint64_t id : ids) PumpOne(id);
    } while (__pumpAgain);
    __pumping = false;
}

void _HttpEngine::PumpOne(std::uint64_t id) {
    using Call = void (*)(IHttpTransactionEventListener&, HttpSession&, HttpTransaction&, long long);
    // Calls every listener still registered, as long as the transaction lives.
    // False when the transaction is gone afterwards.
    auto deliver = [this, id](Call call, long long arg) {
        HttpTransaction* tx = Find(id);
        if (tx == nullptr) return false;
        std::vector<IHttpTransactionEventListener*> listeners = tx->__listeners;
        for (IHttpTransactionEventListener* l : listeners) {
            tx = Find(id);
            if (tx == nullptr) return false;
            if (std::find(tx->__listeners.begin(), tx->__listeners.end(), l) == tx->__listeners.end()) continue;
            call(*l, *tx->__pSession, *tx, arg);
        }
        return Find(id) != nullptr;
    };

    for (;;) {
        HttpTransaction* tx = Find(id);
        if (tx == nullptr || tx->__pSession == nullptr) return;
        _HttpTransfer* t = tx->__pTransfer;
        if (t == nullptr || t->finished || tx->__paused) return;

        if (t->abortCode != E_SUCCESS || (t->done && t->doneCode != CURLE_OK)) {
            result r = t->abortCode;
            if (r == E_SUCCESS) r = t->tooLarge ? E_MAX_EXCEEDED : MapError(t->doneCode);
            t->finished = true;
            StopTimeout(*t);
            if (deliver([](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x,
                           long long a) { l.OnTransactionAborted(s, x, static_cast<result>(a)); },
                        static_cast<long long>(r))) {
                __live.erase(id);
            }
            return;
        }
        if (!t->headerReported && (t->headerSeen || t->done)) {
            if (t->status > 0) {
                auto* pResponse = new HttpResponse();
                pResponse->__status = t->status;
                pResponse->__statusText = t->statusText;
                pResponse->__version = t->version;
                for (const auto& f : t->headerFields) pResponse->__pHeader->AddRawField(f.first, f.second);
                delete tx->__pResponse;
                tx->__pResponse = pResponse;
            }
            t->headerReported = true;
            if (tx->__pResponse != nullptr) {
                bool auth = t->status == 401;
                if (!deliver(
                        [](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x, long long a) {
                            l.OnTransactionHeaderCompleted(s, x, static_cast<int>(a >> 1), (a & 1) != 0);
                        },
                        (static_cast<long long>(t->headerBytes) << 1) | (auth ? 1 : 0))) {
                    return;
                }
            }
            continue;
        }
        if (t->headerReported && !t->body.empty() && tx->__pResponse != nullptr) {
            tx->__pResponse->__body.append(t->body);
            t->body.clear();
            if (!deliver([](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x,
                            long long a) { l.OnTransactionReadyToRead(s, x, static_cast<int>(a)); },
                         tx->__pResponse->GetAvailableBodyLength())) {
                return;
            }
            continue;
        }
        if (t->done) {
            t->finished = true;
            StopTimeout(*t);
            if (deliver([](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x,
                           long long) { l.OnTransactionCompleted(s, x); },
                        0)) {
                __live.erase(id);
            }
            return;
        }
        return;
    }
}

}}}  // namespace Tizen::Net::Http

namespace Sim {

int HttpTransactionsInFlight() { return Tizen::Net::Http::_HttpEngine::Instance().LiveCount(); }

bool PrepareHttpConnection(const std::string& url) {
    return Tizen::Net::Http::_HttpEngine::Instance().PrepareConnection(url);
}

int HttpConnectionsBeingPrepared() { return Tizen::Net::Http::_HttpEngine::Instance().PreparingCount(); }

}  // namespace Sim
