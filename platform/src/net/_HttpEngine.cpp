// The HTTP client's transport on libcurl's multi interface (see _HttpEngine.h).
#include "_HttpEngine.h"

#include "_CurlLibrary.h"
#include "_HttpRequestContent.h"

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
#include <sys/socket.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

namespace {

// Gives the request-line token for each method enumerator. Any other value falls through to null,
// which Start turns into E_INVALID_ARG.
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

// Methods whose request may be sent twice with the effect of once: a request the server may
// have taken already is sent again only with one of these.
bool IsIdempotent(NetHttpMethod m) {
    // Every method but POST and CONNECT counts as resendable. Start stores the result in
    // t->resendable, which OnRequestGoingOut and KeepOffUnfitConnections read.
    return m != NET_HTTP_METHOD_POST && m != NET_HTTP_METHOD_CONNECT;
}

// A program's first request would otherwise load libcurl and its TLS library itself (about
// 20 ms), and the C library's name service modules: they are prepared beside the program
// once it has started.
void PrepareClient() {
    // Get may return null. Then only the name lookup below is primed, and the log line says
    // libcurl is missing.
    const _CurlLibrary* pCurl = _CurlLibrary::Get();
    if (pCurl != nullptr) pCurl->PrimeTls();
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pFound = nullptr;
    // The lookup's answer is discarded. It is freed only when getaddrinfo succeeded, since pFound
    // is set only then.
    if (::getaddrinfo("localhost", nullptr, &hints, &pFound) == 0) ::freeaddrinfo(pFound);
    AppLog("HTTP client: prepared (%s)", pCurl != nullptr ? "libcurl loaded" : "libcurl missing");
}
// The comma expression registers PrepareClient while this file's statics are initialised; the bool
// exists only to give the call a place to run.
const bool kPreparationAdded = (Sim::AddPreparationStep(PrepareClient), true);

}  // namespace

// The first call builds the engine on the heap; it is never deleted, so the reference stays valid
// for the life of the process.
_HttpEngine& _HttpEngine::Instance() {
    // Never destroyed: transactions may outlive static destruction order.
    static _HttpEngine* engine = new _HttpEngine();
    return *engine;
}

// Without libcurl, the handles and helper objects all stay null. Start, PrepareConnection and
// PreparingCount test for this before touching them.
_HttpEngine::_HttpEngine() : __pCurl(_CurlLibrary::Get()) {
    if (__pCurl == nullptr) return;  // every Start then fails with E_SYSTEM
    __preparations = std::make_unique<_PreparedConnections>(*__pCurl);
    __urls = std::make_unique<_HttpUrls>(*__pCurl);
    __easy = std::make_unique<_EasyHandles>(*__pCurl);
    __pMulti = __pCurl->multi_init();
    // libcurl reports the sockets it wants watched through OnSocket and its next deadline through
    // OnTimer. Both get this engine as user pointer, and the main loop then drives the transfers
    // through Drive.
    __pCurl->multi_setopt(__pMulti, CURLMOPT_SOCKETFUNCTION, &_HttpEngine::OnSocket);
    __pCurl->multi_setopt(__pMulti, CURLMOPT_SOCKETDATA, this);
    __pCurl->multi_setopt(__pMulti, CURLMOPT_TIMERFUNCTION, &_HttpEngine::OnTimer);
    __pCurl->multi_setopt(__pMulti, CURLMOPT_TIMERDATA, this);
    // Connections stay in the multi handle's cache between transfers; TLS
    // sessions and name lookups are shared so a new connection resumes quickly.
    __pShare = __pCurl->share_init();
    // The share handle is attached to every easy handle in SetConnectionOptions, so requests and
    // prepared connections draw on the same TLS sessions and DNS cache.
    __pCurl->share_setopt(__pShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    __pCurl->share_setopt(__pShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

// The file is read afresh for each handle that SetConnectionOptions sets up, so a changed bundle
// applies to the next transfer. An empty device root or a failed read gives "".
std::string _HttpEngine::CaBundle() {
    const std::string root = Sim::Device::Root();
    std::string bytes;
    // As every file of the device: no link followed, nothing waited on, read within a bound.
    if (root.empty() || !Sim::PlainFile::ReadFile(root + "/ca/ca.pem", kMaxCaBundleBytes, bytes)) return std::string();
    return bytes;
}

// Several certificate codes all give E_CERTIFICATE_VERIFICATION_FAILED, while a failed TLS
// handshake counts as E_CONNECTION_FAILED. ReportAbort uses this only when no abortCode and no
// oversize body was recorded.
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

// The checks run in a fixed order: no libcurl gives E_SYSTEM, no session gives E_INVALID_STATE,
// and an empty URI, unknown method or non-http(s) URL gives E_INVALID_ARG. Content errors and the
// injected failure come next. Nothing is allocated or registered before these checks pass.
result _HttpEngine::Start(HttpTransaction& tx) {
    if (__pCurl == nullptr) return E_SYSTEM;
    HttpSession* pSession = tx.__pSession;
    HttpRequest& req = *tx.__pRequest;
    if (pSession == nullptr) return E_INVALID_STATE;
    if (req.__uri.empty()) return E_INVALID_ARG;
    const char* method = MethodName(req.__method);
    if (method == nullptr) return E_INVALID_ARG;

    // The URL must parse as an absolute http(s) URL; it is then sent as given.
    if (!__urls->IsHttpUrl(req.__uri)) return E_INVALID_ARG;

    // Merges the session's common header fields (none when it has no common header) with the
    // request's fields and body. The body is then moved into the transfer.
    _HttpRequestContent content;
    const _HttpRequestContent::Fields noFields;
    const result taken =
        content.Take(pSession->__pCommonHeader != nullptr ? pSession->__pCommonHeader->Fields() : noFields,
                     req.__pHeader->Fields(), req.__body, req.__hasBody);
    if (IsFailed(taken)) return taken;

    // A test hook named for the submit step; a failure it hands out is returned as Start's own
    // result.
    result injected = Sim::TakeInjectedFailure("HttpTransaction::Submit");
    if (IsFailed(injected)) return injected;

    // From here the transfer belongs to tx.__pTransfer, and Cancel frees it.
    auto* t = new _HttpTransfer();
    t->url = req.__uri;
    t->method = method;
    t->sendBody = std::move(content.body);
    t->resendable = IsIdempotent(req.__method);

    // A scripted answer stands for the network: nothing is sent, and the events the
    // script describes are reported from the loop like those of a real transfer.
    Sim::HttpScriptedAnswer scripted;
    // No easy handle is taken for a scripted answer. The pump is posted rather than run, so no
    // listener is called from inside Submit.
    if (Sim::TakeHttpScriptedAnswer(t->url, scripted)) {
        t->TakeScriptedAnswer(scripted);
        tx.__pTransfer = t;
        __live[tx.__id] = &tx;
        SchedulePump();
        return E_SUCCESS;
    }

    CURL* e = __easy->Take();
    // When no handle can be had, the transfer is deleted before tx refers to it, and tx is never
    // entered in __live.
    if (e == nullptr) {
        delete t;
        return E_SYSTEM;
    }
    t->pEasy = e;
    SetRequestOptions(tx, *t, content);
    tx.__pTransfer = t;
    __live[tx.__id] = &tx;
    return Send(tx);
}

// Headers are appended to t.pHeaders, which the handle uses until Cancel frees the list after the
// handle has been reset.
void _HttpEngine::SetRequestOptions(const HttpTransaction& tx, _HttpTransfer& t, const _HttpRequestContent& content) {
    CURL* e = t.pEasy;
    const HttpSession& session = *tx.__pSession;
    for (const auto& f : content.fields) {
        // A field with an empty value is written "Name;", the form libcurl needs to send "Name:"
        // with nothing after it. A bare "Name:" would instead delete the header.
        std::string line = f.second.empty() ? f.first + ";" : f.first + ": " + f.second;
        t.pHeaders = __pCurl->slist_append(t.pHeaders, line.c_str());
    }
    // libcurl's own additions that the client must not send.
    if (!content.Has("Accept")) t.pHeaders = __pCurl->slist_append(t.pHeaders, "Accept:");
    if (!content.Has("Expect")) t.pHeaders = __pCurl->slist_append(t.pHeaders, "Expect:");
    if (!content.Has("Content-Type")) t.pHeaders = __pCurl->slist_append(t.pHeaders, "Content-Type:");

    // Only the two spellings shown count as https. The flag only narrows the redirect protocols in
    // SetConnectionOptions.
    bool https = t.url.compare(0, 6, "https:") == 0 || t.url.compare(0, 6, "HTTPS:") == 0;
    SetConnectionOptions(e, t.url, https);
    // The transaction id, not a pointer, is stored as the handle's private value. CollectDone
    // turns it back into a transaction through __live, so a transaction that has gone is simply
    // not found.
    __pCurl->easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(tx.__id)));
    // Keeps libcurl from squashing "/../" or "/./" in the path, so the URL goes out as given.
    __pCurl->easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    t.followRedirects = session.__autoRedirect;
    __pCurl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, session.__autoRedirect ? 1L : 0L);
    // An eleventh redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS, which MapError reports
    // as E_INVALID_DATA.
    __pCurl->easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    __pCurl->easy_setopt(e, CURLOPT_HTTPHEADER, t.pHeaders);
    __pCurl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &_HttpEngine::OnHeader);
    // The callbacks receive the transfer itself. It stays at one address until Cancel deletes it,
    // which happens after the handle has left the multi handle.
    __pCurl->easy_setopt(e, CURLOPT_HEADERDATA, &t);
    __pCurl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &_HttpEngine::OnBody);
    __pCurl->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    __pCurl->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    __pCurl->easy_setopt(e, CURLOPT_PREREQFUNCTION, &_HttpEngine::OnRequestGoingOut);
    __pCurl->easy_setopt(e, CURLOPT_PREREQDATA, &t);
    // Only requests that must not be sent twice are kept off aged or unfit pooled connections.
    if (!t.resendable) KeepOffUnfitConnections(e, t.url);
    SetMethodOptions(e, t, content.hasBody);
    // The session's cookie lines are loaded into the handle's in-memory engine for each transfer,
    // and CollectDone writes the whole list back. _EasyHandles::Return switches the engine off, so
    // a reused handle carries no cookies over.
    if (session.__cookieFlag == NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) {
        __pCurl->easy_setopt(e, CURLOPT_COOKIEFILE, "");  // in-memory cookie engine
        for (const std::string& line : session.__cookies) {
            __pCurl->easy_setopt(e, CURLOPT_COOKIELIST, line.c_str());
        }
    }
}

// With a body, CURLOPT_POSTFIELDS makes the request a POST, and CUSTOMREQUEST swaps in the verb
// for PUT and others. libcurl reads the body from t.sendBody in place, so the transfer must
// outlive the handle's use of it.
void _HttpEngine::SetMethodOptions(CURL* e, const _HttpTransfer& t, bool hasBody) {
    const char* method = t.method.c_str();
    if (hasBody) {
        __pCurl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.sendBody.size()));
        __pCurl->easy_setopt(e, CURLOPT_POSTFIELDS, t.sendBody.data());
        if (std::strcmp(method, "POST") != 0) __pCurl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method);
    } else {
        // HTTPGET clears any body set up by an earlier use of the handle. A bodiless DELETE, for
        // example, goes out as a GET-style request with the DELETE verb. HEAD also sets NOBODY, so
        // libcurl waits for no body.
        __pCurl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
        if (std::strcmp(method, "GET") != 0) __pCurl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method);
        if (std::strcmp(method, "HEAD") == 0) __pCurl->easy_setopt(e, CURLOPT_NOBODY, 1L);
    }
}

// An injected connect failure never reaches libcurl. abortCode is set and a pump is posted, so
// Start still returns E_SUCCESS and the listener later sees OnTransactionAborted.
result _HttpEngine::Send(HttpTransaction& tx) {
    _HttpTransfer* t = tx.__pTransfer;
    // A test hook stands for a network that fails: the transaction is then
    // aborted with the chosen code instead of being sent.
    result net = Sim::TakeInjectedFailure("HttpTransaction::Connect");
    if (IsFailed(net)) {
        t->abortCode = net;
        SchedulePump();
        return E_SUCCESS;
    }
    if (__pCurl->multi_add_handle(__pMulti, t->pEasy) != CURLM_OK) {
        // Cancel drops tx from __live, returns the handle and frees the transfer, so the caller
        // receives E_SYSTEM with nothing left behind.
        Cancel(tx);
        return E_SYSTEM;
    }
    t->inMulti = true;
    // The time-out is the platform's, not curl's: in tests it runs on the device's test clock.
    if (tx.__timeoutSec > 0) {
        // Seconds become milliseconds, so 30 becomes 30000. Only the id is captured, so a
        // transaction cancelled before the time-out fires is just not found.
        const std::uint64_t id = tx.__id;
        t->timeoutId = Sim::TestClock::AddTimeout(tx.__timeoutSec * 1000, [this, id] { OnTimedOut(id); });
    }
    return E_SUCCESS;
}

void _HttpEngine::SetConnectionOptions(CURL* e, const std::string& url, bool https) const {
    __pCurl->easy_setopt(e, CURLOPT_URL, url.c_str());
    __pCurl->easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // NOSIGNAL keeps libcurl from using signals to time out name lookups, which a process-wide
    // handler could otherwise receive.
    __pCurl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    __pCurl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect from an https URL may only lead to https. From http it may lead to either scheme.
    __pCurl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    __pCurl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, on top of a verified chain.
    __pCurl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Straight to the server: no proxy, whatever the environment names (http_proxy, https_proxy,
    // all_proxy), which libcurl would otherwise follow.
    __pCurl->easy_setopt(e, CURLOPT_PROXY, "");
    // The bytes read here, never a path libcurl would open itself (libcurl copies them).
    std::string ca = CaBundle();
    if (!ca.empty()) {
        // With CURL_BLOB_COPY libcurl keeps its own copy, so the local string may die when this
        // method returns.
        curl_blob blob{&ca[0], ca.size(), CURL_BLOB_COPY};
        __pCurl->easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    __pCurl->easy_setopt(e, CURLOPT_SHARE, __pShare);
    // The socket callbacks let __kept learn of every socket libcurl opens or closes for this
    // handle's connections.
    __pCurl->easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, &_HttpEngine::OnSocketMade);
    __pCurl->easy_setopt(e, CURLOPT_SOCKOPTDATA, const_cast<_HttpEngine*>(this));
    __pCurl->easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &_HttpEngine::OnSocketClosing);
    __pCurl->easy_setopt(e, CURLOPT_CLOSESOCKETDATA, const_cast<_HttpEngine*>(this));
}

int _HttpEngine::OnSocketMade(void* userp, curl_socket_t s, curlsocktype) {
    static_cast<_HttpEngine*>(userp)->__kept.Opened(s);
    return CURL_SOCKOPT_OK;
}

// The value __kept.Closed returns is handed to libcurl as the result of the close.
int _HttpEngine::OnSocketClosing(void* userp, curl_socket_t s) {
    return static_cast<_HttpEngine*>(userp)->__kept.Closed(s);
}

void _HttpEngine::NoteKept(CURL* e, const std::string& url) {
    curl_socket_t s = CURL_SOCKET_BAD;
    std::string origin;
    // No active socket means the connection was not kept (closed or failed), so nothing is noted.
    if (__pCurl->easy_getinfo(e, CURLINFO_ACTIVESOCKET, &s) != CURLE_OK || s == CURL_SOCKET_BAD) return;
    if (__urls->OriginOf(url, origin)) __kept.Idle(s, origin);
}

bool _HttpEngine::PrepareConnection(const std::string& url) {
    if (__pCurl == nullptr) return false;
    std::string origin;
    if (!__urls->OriginOf(url, origin) || __preparations->Has(origin)) return false;  // or on its way already
    CURL* e = __easy->Take();
    if (e == nullptr) return false;
    SetConnectionOptions(e, origin + "/", origin.compare(0, 6, "https:") == 0);
    __preparations->Begin(e, origin);
    // If the multi handle refuses the handle, the preparation is forgotten and the handle goes
    // back to the spares before false is returned.
    if (__pCurl->multi_add_handle(__pMulti, e) != CURLM_OK) {
        __preparations->Forget(e);
        __easy->Return(e);
        return false;
    }
    AppLog("HTTP client: preparing a connection to %s", origin.c_str());
    return true;
}

void _HttpEngine::EndPreparation(CURL* e, CURLcode code) {
    _HttpTransfer answer;
    // When End returns false, nothing more is done with the handle here.
    if (!__preparations->End(e, code, answer)) return;
    if (code == CURLE_OK) {
        NoteKeepAlive(answer);
        NoteKept(e, answer.url);
    }
    // The handle leaves the multi handle before Return resets it and keeps it as a spare.
    __pCurl->multi_remove_handle(__pMulti, e);
    __easy->Return(e);
}

// The transaction leaves __live first, so no later pump or Deliver reaches it, even when it has no
// transfer. The time-out stops before the handle is removed. The kept connection is noted while
// the handle still describes it, and the header list is freed only after the handle has been
// reset.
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
    __easy->Return(t->pEasy);
    __pCurl->slist_free_all(t->pHeaders);
    delete t;
}

// Pausing acts on libcurl only while the handle is in the multi handle. Resuming also posts a
// pump, so events PumpOne held back for the paused transaction are delivered.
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

// Translates libcurl's interest in socket s into a loop fd watch. CURL_POLL_REMOVE drops the
// watch, if any.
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
    // POLLHUP counts as readable so that libcurl reads the end of stream and sees the close. Poll
    // errors are passed on as CURL_CSELECT_ERR.
    self->__watches[s] = Sim::EventLoop::Main().AddFd(s, events, [self, s](short revents) {
        int flags = 0;
        if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
        if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
        if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
        self->Drive(s, flags);
    });
    return 0;
}

// Each call replaces the one pending timer. A negative timeoutMs only deletes it; 0 asks for
// action on the next loop turn.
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
            // CURL_SOCKET_TIMEOUT makes multi_socket_action handle expired deadlines, not socket
            // activity.
            self->Drive(CURL_SOCKET_TIMEOUT, 0);
        });
    }
    return 0;
}

// Always returns the full length, so a header line never stops the transfer. The length is size
// times n bytes.
size_t _HttpEngine::OnHeader(char* data, size_t size, size_t n, void* userp) {
    const std::size_t len = size * n;
    static_cast<_HttpTransfer*>(userp)->ReadHeaderLine(data, len);
    return len;
}

// A negative value means the server announced no time-out, and nothing is noted.
void _HttpEngine::NoteKeepAlive(const _HttpTransfer& t) {
    std::string origin;
    const long seconds = t.AnnouncedKeepAliveSeconds();
    if (seconds >= 0 && __urls->OriginOf(t.url, origin)) __kept.NoteAnnouncedTimeout(origin, seconds);
}

void _HttpEngine::KeepOffUnfitConnections(CURL* e, const std::string& url) {
    std::string origin;
    if (!__urls->OriginOf(url, origin)) return;
    const long announced = __kept.AnnouncedTimeout(origin);
    // libcurl drops a connection idle for more than this many whole seconds.
    if (announced >= 0) __pCurl->easy_setopt(e, CURLOPT_MAXAGE_CONN, std::max(0L, announced - 2));
    // A true result means a pooled connection is unfit, so this request opens a fresh connection.
    if (__kept.RetireUnfit(origin, kMaxIdleBeforeUnsafeRequestMs)) __pCurl->easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
}

// userp is the transfer, so __kept is reached through Instance(). If sends is 1 and answersBegun
// is 0 on a second call, a POST is aborted. libcurl then ends the transfer with an error that
// MapError reports as E_NETWORK_FAILED.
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
    // Remembers whether the connection this request takes was already closing, so that the resend
    // which follows is allowed through. This is recorded only for requests not safe to resend.
    t->closedBeforeSending = !t->resendable && closing;
    ++t->sends;
    return CURL_PREREQFUNC_OK;
}

void _HttpEngine::ReadHeaderLine(_HttpTransfer& transfer, const char* data, std::size_t len) {
    transfer.ReadHeaderLine(data, len);
}

size_t _HttpEngine::OnBody(char* data, size_t size, size_t n, void* userp) {
    const std::size_t len = size * n;
    // Past the limit curl ends the transfer with a write error.
    return static_cast<_HttpTransfer*>(userp)->TakeBody(data, len, kMaxBodyBytes) ? len : 0;
}

// A timeoutId of 0 means no timer is pending, so repeated calls do nothing.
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
    // The timer has already fired, so its id is cleared before anything else.
    t->timeoutId = 0;
    if (t->finished || t->done || t->abortCode != E_SUCCESS) return;
    // The handle only leaves the multi handle here; the transfer keeps it, and Cancel returns it
    // later.
    if (t->inMulti) {
        __pCurl->multi_remove_handle(__pMulti, t->pEasy);
        t->inMulti = false;
    }
    t->abortCode = E_TIMEOUT;
    // Pump runs directly because the timer callback is outside every curl call.
    Pump();
}

// Completed transfers are collected and listeners are called only after multi_socket_action has
// returned.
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
        // Prepared connections own no transaction and end through EndPreparation.
        if (__preparations->Owns(e)) {
            EndPreparation(e, code);
            continue;
        }
        void* priv = nullptr;
        __pCurl->easy_getinfo(e, CURLINFO_PRIVATE, &priv);
        HttpTransaction* tx = Find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)));
        // A handle whose transaction has gone, or whose transaction now holds another handle, is
        // only taken out of the multi handle.
        if (tx == nullptr || tx->__pTransfer == nullptr || tx->__pTransfer->pEasy != e) {
            __pCurl->multi_remove_handle(__pMulti, e);  // not expected: nobody owns it any more
            continue;
        }
        _HttpTransfer* t = tx->__pTransfer;
        t->done = true;
        t->doneCode = code;
        StopTimeout(*t);
        // The server's Keep-Alive time-out is noted only from a successful exchange.
        if (code == CURLE_OK) NoteKeepAlive(*t);
        HttpSession* pSession = tx->__pSession;
        // The handle's whole cookie list replaces the session's. If the list cannot be read, the
        // old cookies stay.
        if (pSession != nullptr && pSession->__cookieFlag == NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) {
            curl_slist* cookies = nullptr;
            if (__pCurl->easy_getinfo(e, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
                pSession->__cookies.clear();
                for (curl_slist* c = cookies; c != nullptr; c = c->next) pSession->__cookies.emplace_back(c->data);
                __pCurl->slist_free_all(cookies);
            }
        }
        // The kept socket is asked for while the handle is still in the multi handle.
        NoteKept(e, t->url);
        __pCurl->multi_remove_handle(__pMulti, e);
        t->inMulti = false;
    }
}

HttpTransaction* _HttpEngine::Find(std::uint64_t id) const {
    auto it = __live.find(id);
    return it == __live.end() ? nullptr : it->second;
}

// A Pump reached from inside a listener only sets __pumpAgain, and the outer call loops once more.
// The ids are copied first because listeners may erase entries from __live or add new ones.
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

// The listener list is copied so listeners may unregister during delivery. The transaction is
// looked up again before each call because a listener may delete it, and listeners removed
// meanwhile are skipped.
bool _HttpEngine::Deliver(std::uint64_t id, Call call, long long arg) {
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
}

// Each transaction's events come in a fixed order: an abort first, then the header, then body
// chunks, then completion. After each delivery the state is read afresh, and a paused transaction
// gets no events.
void _HttpEngine::PumpOne(std::uint64_t id) {
    for (;;) {
        HttpTransaction* tx = Find(id);
        if (tx == nullptr || tx->__pSession == nullptr) return;
        _HttpTransfer* t = tx->__pTransfer;
        if (t == nullptr || t->finished || tx->__paused) return;

        if (t->abortCode != E_SUCCESS || (t->done && t->doneCode != CURLE_OK)) {
            ReportAbort(id, *t);
            return;
        }
        // The header is reported once headers have arrived, or once the transfer is done without
        // them.
        if (!t->headerReported && (t->headerSeen || t->done)) {
            if (!ReportHeader(id, *tx, *t)) return;
            continue;
        }
        // Body bytes wait in the transfer until a response exists. They then move into the
        // response body, and the listener is told how much is available.
        if (t->headerReported && !t->body.empty() && tx->__pResponse != nullptr) {
            tx->__pResponse->__body.append(t->body);
            t->body.clear();
            if (!Deliver(
                    id,
                    [](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x, long long a) {
                        l.OnTransactionReadyToRead(s, x, static_cast<int>(a));
                    },
                    tx->__pResponse->GetAvailableBodyLength())) {
                return;
            }
            continue;
        }
        if (t->done) {
            // finished is set before the listener runs, so a nested pump skips this transfer. The
            // entry is erased only if the transaction survived the callback.
            t->finished = true;
            StopTimeout(*t);
            if (Deliver(
                    id,
                    [](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x, long long) {
                        l.OnTransactionCompleted(s, x);
                    },
                    0)) {
                __live.erase(id);
            }
        }
        return;
    }
}

void _HttpEngine::ReportAbort(std::uint64_t id, _HttpTransfer& t) {
    result r = t.abortCode;
    // An explicit abortCode wins, then an oversize body, then libcurl's code.
    // CURLE_OPERATION_TIMEDOUT, for example, becomes E_TIMEOUT.
    if (r == E_SUCCESS) r = t.tooLarge ? E_MAX_EXCEEDED : MapError(t.doneCode);
    t.finished = true;
    StopTimeout(t);
    if (Deliver(
            id,
            [](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x, long long a) {
                l.OnTransactionAborted(s, x, static_cast<result>(a));
            },
            static_cast<long long>(r))) {
        __live.erase(id);
    }
}

bool _HttpEngine::ReportHeader(std::uint64_t id, HttpTransaction& tx, _HttpTransfer& t) {
    // A status of 0 keeps any earlier response, and a new one replaces it. Without any response,
    // headerReported is still set but no listener is called.
    if (t.status > 0) {
        auto* pResponse = new HttpResponse();
        pResponse->__status = t.status;
        pResponse->__statusText = t.statusText;
        pResponse->__version = t.version;
        for (const auto& f : t.headerFields) pResponse->__pHeader->AddRawField(f.first, f.second);
        delete tx.__pResponse;
        tx.__pResponse = pResponse;
    }
    t.headerReported = true;
    if (tx.__pResponse == nullptr) return true;
    const bool auth = t.status == 401;
    return Deliver(
        id,
        [](IHttpTransactionEventListener& l, HttpSession& s, HttpTransaction& x, long long a) {
            l.OnTransactionHeaderCompleted(s, x, static_cast<int>(a >> 1), (a & 1) != 0);
        },
        (static_cast<long long>(t.headerBytes) << 1) | (auth ? 1 : 0));
}

}}}  // namespace Tizen::Net::Http

namespace Sim {

// These entry points let simulator code query and prepare connections through the single engine
// instance.
int HttpTransactionsInFlight() { return Tizen::Net::Http::_HttpEngine::Instance().LiveCount(); }

bool PrepareHttpConnection(const std::string& url) {
    return Tizen::Net::Http::_HttpEngine::Instance().PrepareConnection(url);
}

int HttpConnectionsBeingPrepared() { return Tizen::Net::Http::_HttpEngine::Instance().PreparingCount(); }

}  // namespace Sim
