#pragma once
// The steps both account clients (CVKCommunicateServer and
// CVKAsyncCommunicateServer) take to put a request on the wire: the session
// on the base host, made on first use, and a new transaction with its timeout,
// listener, URI and method. Header fields, body and Submit stay with the client.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Net/Http/HttpTypes.h>

namespace Tizen { namespace Net { namespace Http {
class HttpRequest;
class HttpSession;
class HttpTransaction;
class IHttpTransactionEventListener;
}}}  // namespace Tizen::Net::Http

class CVKHttpRequestOpener {
public:
    // Makes pSession (normal mode, no proxy) on baseHost when it is null.
    // The construction's failure is returned and pSession stays null.
    static result EnsureSession(Tizen::Net::Http::HttpSession*& pSession, const Tizen::Base::String& baseHost,
                                Tizen::Net::Http::NetHttpCookieFlag cookieFlag);

    // Opens a transaction on session and sets its timeout, listener, URI and
    // method. The request, with pTransaction set; or null with r set, the
    // transaction (if any) closed again and pTransaction null. A transaction
    // that cannot be opened is logged after pTag; logSteps also logs which
    // later step failed.
    static Tizen::Net::Http::HttpRequest* OpenRequest(Tizen::Net::Http::HttpSession& session,
                                                      Tizen::Net::Http::IHttpTransactionEventListener& listener,
                                                      int timeoutSec, const Tizen::Base::String& url,
                                                      Tizen::Net::Http::NetHttpMethod method, const char* pTag,
                                                      bool logSteps, Tizen::Net::Http::HttpTransaction*& pTransaction,
                                                      result& r);

    // Deletes the session with its transactions; pSession is null before the
    // transactions close, so nothing reached from their ending sees it.
    static void DropSession(Tizen::Net::Http::HttpSession*& pSession);

    CVKHttpRequestOpener() = delete;
};
