#pragma once
// The transport of the HTTP client: one libcurl multi handle for the process,
// driven from the main loop (its sockets are loop fd watches, its timer a loop
// timer). Transfers only buffer what curl hands over; the program's listeners
// are called afterwards from Pump, outside every curl call, so a listener may
// delete its transaction or session (or start another one) safely.
#include <Sim/ReplyLimit.h>
#include <Tizen/Net/Http/HttpTransaction.h>
#include "_KeptConnections.h"

#include <curl/curl.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

class _CurlLibrary;

// Transport state of one submitted transaction.
struct _HttpTransfer {
    CURL* pEasy = nullptr;
    curl_slist* pHeaders = nullptr;
    std::string url;
    std::string sendBody;
    std::string method;
    char errorText[CURL_ERROR_SIZE] = {};

    // What curl delivered, not yet reported.
    int status = 0;
    std::string version;
    std::string statusText;
    std::vector<std::pair<std::string, std::string>> headerFields;
    int headerBytes = 0;
    bool headerSeen = false;  // a final header block is complete
    bool headerReported = false;
    std::string body;  // bytes not yet handed to the response
    long long bodyTotal = 0;
    bool tooLarge = false;
    bool done = false;  // curl finished (doneCode says how)
    CURLcode doneCode = CURLE_OK;
    result abortCode = E_SUCCESS;  // set: abort with this code at the next pump
    bool finished = false;         // completion or abort was reported
    bool inMulti = false;
    bool followRedirects = false;
    // How often the request went out, and how many answers (header blocks) began: libcurl
    // sends a request again on a fresh connection when the kept one it took closed before
    // any byte of the answer, which a request that is not safe to resend must not be.
    bool resendable = true;
    int sends = 0;
    int answersBegun = 0;
    bool closedBeforeSending = false;  // the server had shut the connection when the request went out
    int timeoutId = 0;                 // the transaction's time-out (Sim::TestClock::AddTimeout)
};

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
    int PreparingCount() const { return static_cast<int>(__preparing.size()); }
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

    // Easy handles are reused from transaction to transaction (reset, cookie engine off): a
    // new one costs more than a request on a kept connection.
    CURL* TakeEasy();
    void ReturnEasy(CURL* e);
    // Whether url is an absolute http(s) URL (the last answer is kept for the next request).
    bool IsHttpUrl(const std::string& url);
    // "scheme://host[:port]" of an absolute http(s) URL; false for anything else.
    bool OriginOf(const std::string& url, std::string& origin) const;
    // The options that decide which pooled connection a transfer may use (protocol, TLS
    // verification and CA bundle, shared TLS sessions): the same for requests and for the
    // connections prepared for them.
    void SetConnectionOptions(CURL* e, const std::string& url, bool https) const;
    // Notes the idle time-out the server of a finished transfer (or of a prepared connection)
    // announced for its connections ("Keep-Alive: timeout=N").
    void NoteKeepAlive(const _HttpTransfer& t);
    // A request that is not safe to resend takes no kept connection that has been idle so long
    // that its server may be closing it (one second short of the time-out it announced).
    void LimitConnectionAge(CURL* e, const std::string& url) const;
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
    HttpTransaction* Find(std::uint64_t id) const;

    const _CurlLibrary* __pCurl = nullptr;  // null: libcurl could not be loaded
    CURLM* __pMulti = nullptr;
    CURLSH* __pShare = nullptr;
    std::map<curl_socket_t, int> __watches;  // socket -> loop watch id
    int __timerId = 0;
    bool __pumping = false;
    bool __pumpAgain = false;
    std::map<std::uint64_t, HttpTransaction*> __live;  // submitted, by id
    std::vector<CURL*> __spareEasy;                    // reset, without cookies
    // A connection being prepared: its server and the answer's header block.
    struct Preparation {
        std::string origin;
        _HttpTransfer answer;
    };
    std::map<CURL*, std::unique_ptr<Preparation>> __preparing;  // by handle
    _KeptConnections __kept;                                    // libcurl's connections
    std::map<std::string, long> __keepAliveSec;                 // origin -> the idle time-out its server announced
    std::string __lastCheckedUrl;
    bool __lastUrlOk = false;
    friend class HttpTransaction;
};

}}}  // namespace Tizen::Net::Http
