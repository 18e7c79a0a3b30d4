#pragma once
// The transport of the HTTP client: one libcurl multi handle for the process,
// driven from the main loop (its sockets are loop fd watches, its timer a loop
// timer). Transfers only buffer what curl hands over; the program's listeners
// are called afterwards from Pump, outside every curl call, so a listener may
// delete its transaction or session (or start another one) safely.
#include <Sim/ReplyLimit.h>
#include <Tizen/Net/Http/HttpTransaction.h>
#include "_EasyHandles.h"
#include "_HttpTransfer.h"
#include "_HttpUrls.h"
#include "_KeptConnections.h"
#include "_PreparedConnections.h"

#include <curl/curl.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

class _CurlLibrary;
struct _HttpRequestContent;

class _HttpEngine {
public:
    static _HttpEngine& Instance();

    // Response bodies beyond this are refused: the transaction is aborted.
    static constexpr long long kMaxBodyBytes = Sim::kMaxReplyBytes;
    // A request that is not safe to resend (a POST) takes a kept connection only when it has been
    // idle less than this and its server sent nothing since its last answer; else a fresh one. A
    // server, proxy or network on the way may drop an idle connection at any moment without a
    // word, and such a request, once sent over it, is never sent again.
    static constexpr std::int64_t kMaxIdleBeforeUnsafeRequestMs = 1000;

    // Builds and starts the transfer of a transaction (see HttpTransaction::Submit).
    result Start(HttpTransaction& tx);
    // Stops and frees the transfer; no callback follows. Safe for any transaction.
    void Cancel(HttpTransaction& tx);
    void SetPaused(HttpTransaction& tx, bool paused);
    // Submitted transactions that have not ended (see Sim/HttpActivity.h).
    int LiveCount() const { return static_cast<int>(__live.size()); }

    // Opens a connection to the server of url ahead of the first request to it (see
    // Sim/HttpConnections.h): an "OPTIONS *" exchange over a new connection, made with the
    // options every request uses, so the connection it leaves in the pool is one a request
    // to that server takes. False when nothing was started (not an absolute http(s) URL, no
    // libcurl, one being made to that server already).
    bool PrepareConnection(const std::string& url);
    // Connections being prepared that are neither ready nor given up.
    int PreparingCount() const { return __preparations != nullptr ? __preparations->Count() : 0; }
    // Delivers the pending events of every transaction (soon, from the loop).
    void SchedulePump();

    // The CA bundle the client trusts: the bytes of <device>/ca/ca.pem when it is a regular file
    // of at most kMaxCaBundleBytes, else "" (the system's bundle).
    static std::string CaBundle();
    static constexpr std::size_t kMaxCaBundleBytes = std::size_t(1) << 20;
    static result MapError(CURLcode code);

    // Takes one header line as the server sent it (line end included): a status line
    // starts a new block, a blank line ends one, others are fields (a line starting with
    // a blank continues the last field).
    static void ReadHeaderLine(_HttpTransfer& transfer, const char* data, std::size_t len);

private:
    _HttpEngine();
    static int OnSocket(CURL* easy, curl_socket_t s, int what, void* userp, void* socketp);
    static int OnTimer(CURLM* multi, long timeoutMs, void* userp);
    // The parts of Start: the options of the request's handle (its header block, connection,
    // callbacks, method and body, cookies), and its sending.
    void SetRequestOptions(const HttpTransaction& tx, _HttpTransfer& t, const _HttpRequestContent& content);
    void SetMethodOptions(CURL* e, const _HttpTransfer& t, bool hasBody);
    result Send(HttpTransaction& tx);
    static size_t OnHeader(char* data, size_t size, size_t n, void* userp);
    static size_t OnBody(char* data, size_t size, size_t n, void* userp);
    // Called by libcurl each time the request is about to go out on a connection; stops a
    // request that is not safe to resend from going out a second time with no answer between.
    static int OnRequestGoingOut(void* userp, char* remoteIp, char* localIp, int remotePort, int localPort);
    // libcurl's sockets are noted when made and forgotten when closed, to look at the one a
    // request goes out on (see _KeptConnections).
    static int OnSocketMade(void* userp, curl_socket_t s, curlsocktype purpose);
    static int OnSocketClosing(void* userp, curl_socket_t s);
    // The exchange of handle e (to url's server) ended: the connection libcurl keeps from it
    // waits idle for the next request.
    void NoteKept(CURL* e, const std::string& url);

    // The options that decide which pooled connection a transfer may use (protocol, TLS
    // verification and CA bundle, shared TLS sessions): the same for requests and for the
    // connections prepared for them.
    void SetConnectionOptions(CURL* e, const std::string& url, bool https) const;
    // Notes the idle time-out the server of a finished transfer (or of a prepared connection)
    // announced for its connections ("Keep-Alive: timeout=N").
    void NoteKeepAlive(const _HttpTransfer& t);
    // A request that is not safe to resend takes no kept connection that has been idle so long
    // that its server may be closing it (one second short of the time-out it announced), nor
    // one unfit for it (see _KeptConnections::RetireUnfit): it then connects afresh.
    void KeepOffUnfitConnections(CURL* e, const std::string& url);
    // A prepared connection's exchange ended: its handle goes back, the outcome is logged.
    void EndPreparation(CURL* e, CURLcode code);
    void Drive(curl_socket_t s, int flags);
    // The transaction's time-out fell due: the transfer stops and is reported aborted
    // (E_TIMEOUT), unless it has ended already.
    void OnTimedOut(std::uint64_t id);
    static void StopTimeout(_HttpTransfer& t);
    void CollectDone();
    void Pump();
    // Delivers events of one transaction until it has nothing more or is gone.
    void PumpOne(std::uint64_t id);
    // Calls every listener of transaction id still registered, as long as the transaction
    // lives; false when it is gone afterwards.
    using Call = void (*)(IHttpTransactionEventListener&, HttpSession&, HttpTransaction&, long long);
    bool Deliver(std::uint64_t id, Call call, long long arg);
    // The transfer ended without an answer (or with one too large): its abort is reported.
    void ReportAbort(std::uint64_t id, _HttpTransfer& t);
    // The answer's header block is complete: the response is made and reported; false when the
    // transaction is gone afterwards.
    bool ReportHeader(std::uint64_t id, HttpTransaction& tx, _HttpTransfer& t);
    HttpTransaction* Find(std::uint64_t id) const;

    const _CurlLibrary* __pCurl = nullptr;  // null: libcurl could not be loaded
    CURLM* __pMulti = nullptr;
    CURLSH* __pShare = nullptr;
    std::map<curl_socket_t, int> __watches;  // socket -> loop watch id
    int __timerId = 0;
    bool __pumping = false;
    bool __pumpAgain = false;
    std::map<std::uint64_t, HttpTransaction*> __live;      // submitted, by id
    std::unique_ptr<_PreparedConnections> __preparations;  // null without libcurl
    _KeptConnections __kept;                               // libcurl's connections
    std::unique_ptr<_HttpUrls> __urls;                     // null without libcurl
    std::unique_ptr<_EasyHandles> __easy;                  // null without libcurl
    friend class HttpTransaction;
};

}}}  // namespace Tizen::Net::Http
