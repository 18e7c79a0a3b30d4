// Connections opened ahead of the first request to a server (see _PreparedConnections.h).
#include "_PreparedConnections.h"

#include "_CurlLibrary.h"
#include "_HttpEngine.h"

#include <Tizen/Base/Log.h>

#include <utility>

namespace Tizen { namespace Net { namespace Http {

namespace {

// How long a prepared connection's "OPTIONS *" exchange may take before libcurl gives up.
constexpr long kPrepareTimeoutMs = 15000;

size_t DiscardBody(char*, size_t size, size_t n, void*) { return size * n; }

size_t ReadHeader(char* data, size_t size, size_t n, void* userp) {
    const std::size_t len = size * n;
    static_cast<_HttpTransfer*>(userp)->ReadHeaderLine(data, len);
    return len;
}

}  // namespace

bool _PreparedConnections::Has(const std::string& origin) const {
    for (const auto& entry : __preparing) {
        if (entry.second->origin == origin) return true;
    }
    return false;
}

void _PreparedConnections::Begin(CURL* e, const std::string& origin) {
    auto preparation = std::make_unique<Preparation>();
    preparation->origin = origin;
    preparation->answer.url = origin + "/";
    // "OPTIONS *" asks about the server itself, not about any of its resources: the one
    // request that has no effect on the server's state. Its answer is read and dropped; a
    // server that closes the connection after it leaves nothing in the pool, and the first
    // request then connects as it would have anyway.
    __curl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, "OPTIONS");
    __curl.easy_setopt(e, CURLOPT_REQUEST_TARGET, "*");
    __curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &DiscardBody);
    // Its header block is read as a request's: the idle time-out the server announces holds for
    // the connection it leaves.
    __curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, &ReadHeader);
    __curl.easy_setopt(e, CURLOPT_HEADERDATA, &preparation->answer);
    // libcurl's own limit on the machine clock: the exchange is no transaction of the
    // program, and a server that never answers must not keep the handle.
    __curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, kPrepareTimeoutMs);
    __preparing[e] = std::move(preparation);
}

bool _PreparedConnections::End(CURL* e, CURLcode code, _HttpTransfer& answer) {
    auto it = __preparing.find(e);
    if (it == __preparing.end()) return false;
    const Preparation& preparation = *it->second;
    long status = 0;
    __curl.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        AppLog("HTTP client: connection to %s ready (answer %ld)", preparation.origin.c_str(), status);
    } else {
        // Nothing else depends on it: the first request connects itself and reports its own failure.
        AppLog("HTTP client: connection to %s not prepared (%s)", preparation.origin.c_str(),
               GetErrorMessage(_HttpEngine::MapError(code)));
    }
    answer = std::move(it->second->answer);
    __preparing.erase(it);
    return true;
}

}}}  // namespace Tizen::Net::Http
