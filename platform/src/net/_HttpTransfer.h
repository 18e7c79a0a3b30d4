#pragma once
// Transport state of one submitted transaction: what goes out, and what libcurl delivered that
// the engine has not reported yet (see _HttpEngine.h).
#include <Tizen/Base/Result.h>
#include <curl/curl.h>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Sim {
struct HttpScriptedAnswer;
}

namespace Tizen { namespace Net { namespace Http {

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

    // Takes one header line as the server sent it (line end included): a status line
    // starts a new block, a blank line ends one, others are fields (a line starting with
    // a blank continues the last field).
    void ReadHeaderLine(const char* data, std::size_t len);
    // Takes body bytes; false (tooLarge set, nothing kept) once the body passes maxBytes.
    bool TakeBody(const char* data, std::size_t len, long long maxBytes);
    // Stands for what a transfer of the scripted answer delivers (nothing sent).
    void TakeScriptedAnswer(const Sim::HttpScriptedAnswer& scripted);
    // The idle time-out in seconds the server announced for its connection in the last header
    // block ("Keep-Alive: timeout=N"); -1 when it announced none.
    long AnnouncedKeepAliveSeconds() const;

    // Whether field names a and b are the same (letter case aside).
    static bool FieldNameIs(const std::string& a, const char* b);
    // A non-empty run of decimal digits that fits a long long.
    static bool ParseCount(const std::string& text, long long& out);
};

}}}  // namespace Tizen::Net::Http
