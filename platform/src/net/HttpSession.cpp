/*
 * Owns an HTTP session's settings and the transactions opened on it. Construct must succeed once
 * before OpenTransactionN hands out transactions. Each new transaction gets the next process-wide
 * id and is recorded in the session's list. A transaction's destructor removes it from that list
 * through Forget, so CloseTransaction, CloseAllTransactions and the session destructor close
 * transactions just by deleting them.
 */
#include <Tizen/Net/Http/HttpSession.h>

#include <Sim/Faults.h>

#include <algorithm>
#include <cstdint>

using namespace Tizen::Base;

namespace Tizen { namespace Net { namespace Http {

namespace {
std::uint64_t NextTransactionId() {
    // Ids start at 1 and grow by one for each transaction opened in any session.
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

HttpSession::HttpSession() = default;

HttpSession::~HttpSession() {
    CloseAllTransactions();
    delete __pCommonHeader;
}

// The proxy address is ignored. Arguments are checked before the injected failure is taken, so an
// invalid call uses up no injected failure.
result HttpSession::Construct(NetHttpSessionMode sessionMode, const String* /*pProxyAddr*/, const String& hostAddr,
                              const HttpHeader* pCommonHeader, NetHttpCookieFlag flag) {
    if (__constructed) return E_INVALID_STATE;
    if (hostAddr.IsEmpty()) return E_INVALID_ARG;
    if (sessionMode < NET_HTTP_SESSION_MODE_NORMAL || sessionMode > NET_HTTP_SESSION_MODE_MULTIPLE_HOST) {
        return E_INVALID_ARG;
    }
    if (flag < NET_HTTP_COOKIE_FLAG_NONE || flag > NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL) return E_INVALID_ARG;
    result injected = Sim::TakeInjectedFailure("HttpSession::Construct");
    if (IsFailed(injected)) return injected;
    __mode = sessionMode;
    __hostAddr = hostAddr;
    __cookieFlag = flag;
    // The session keeps and owns its own copy of the common header.
    if (pCommonHeader != nullptr) __pCommonHeader = new HttpHeader(*pCommonHeader);
    __constructed = true;
    return E_SUCCESS;
}

HttpTransaction* HttpSession::OpenTransactionN() {
    if (!__constructed) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    result injected = Sim::TakeInjectedFailure("HttpSession::OpenTransactionN");
    if (IsFailed(injected)) {
        SetLastResult(injected);
        return nullptr;
    }
    auto* pTransaction = new HttpTransaction(*this, NextTransactionId());
    __transactions.push_back(pTransaction);
    SetLastResult(E_SUCCESS);
    return pTransaction;
}

result HttpSession::CloseTransaction(HttpTransaction& httpTransaction) {
    auto it = std::find(__transactions.begin(), __transactions.end(), &httpTransaction);
    if (it == __transactions.end()) return E_OBJ_NOT_FOUND;
    delete &httpTransaction;  // cancels it and takes it off the list
    return E_SUCCESS;
}

result HttpSession::CloseAllTransactions() {
    // Each delete shrinks the list through Forget, which is what lets this loop end.
    while (!__transactions.empty()) {
        delete __transactions.back();
    }
    return E_SUCCESS;
}

int HttpSession::GetActiveTransactionCount() const { return static_cast<int>(__transactions.size()); }

result HttpSession::SetAutoRedirectionEnabled(bool enable) {
    __autoRedirect = enable;
    return E_SUCCESS;
}

// Called from a transaction's destructor; a pointer not in the list is ignored.
void HttpSession::Forget(HttpTransaction* pTransaction) {
    auto it = std::find(__transactions.begin(), __transactions.end(), pTransaction);
    if (it != __transactions.end()) __transactions.erase(it);
}

}}}  // namespace Tizen::Net::Http
