#pragma once
// A set of transactions to one host. Transactions run concurrently over the
// process's shared connection pool (HTTP/1.1 over TLS, certificate and host
// name always verified against the device's CA bundle).
//
// Cookies: NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC keeps the cookies the
// server sets in memory for this session and sends them back on its later
// transactions; NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL stores and sends none.
#include <Tizen/Base/String.h>
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpTransaction.h>
#include <Tizen/Net/Http/HttpTypes.h>
#include <string>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

class HttpSession : public Tizen::Base::Object {
public:
    HttpSession();
    // Deletes the transactions still open (without callbacks).
    ~HttpSession() override;
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // hostAddr: "https://host[:port]". pProxyAddr is ignored (no proxy). The
    // common header's fields go before each request's own fields.
    // E_INVALID_ARG for an empty host address or an unknown mode or flag;
    // E_INVALID_STATE when constructed already.
    result Construct(NetHttpSessionMode sessionMode, const Tizen::Base::String* pProxyAddr,
                     const Tizen::Base::String& hostAddr, const HttpHeader* pCommonHeader,
                     NetHttpCookieFlag flag = NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL);

    // A new transaction of this session; the caller may delete it. Null with
    // E_INVALID_STATE (last result) before Construct.
    HttpTransaction* OpenTransactionN();
    // Cancels (no callbacks) and deletes the transaction. E_OBJ_NOT_FOUND when
    // it is not one of this session's.
    result CloseTransaction(HttpTransaction& httpTransaction);
    // Cancels and deletes every open transaction of this session.
    result CloseAllTransactions();
    result CancelTransaction(HttpTransaction& httpTransaction) { return CloseTransaction(httpTransaction); }

    int GetActiveTransactionCount() const;
    int GetMaxTransactionCount() const { return 16; }

    // Off by default: a 3xx answer is then reported as its status.
    result SetAutoRedirectionEnabled(bool enable);
    bool IsAutoRedirectionEnabled() const { return __autoRedirect; }

    NetHttpCookieFlag GetCookieFlag() const { return __cookieFlag; }
    const Tizen::Base::String& GetHostAddress() const { return __hostAddr; }

private:
    friend class HttpTransaction;
    friend class _HttpEngine;
    void Forget(HttpTransaction* pTransaction);

    bool __constructed = false;
    NetHttpSessionMode __mode = NET_HTTP_SESSION_MODE_NORMAL;
    NetHttpCookieFlag __cookieFlag = NET_HTTP_COOKIE_FLAG_ALWAYS_MANUAL;
    Tizen::Base::String __hostAddr;
    HttpHeader* __pCommonHeader = nullptr;
    bool __autoRedirect = false;
    std::vector<HttpTransaction*> __transactions;
    std::vector<std::string> __cookies;  // Netscape cookie lines (automatic cookies)
};

}}}  // namespace Tizen::Net::Http
