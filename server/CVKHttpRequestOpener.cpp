/*
 * Opens the client's HTTP requests in a fixed order. EnsureSession comes first, then OpenRequest
 * for each request, and DropSession last. EnsureSession builds the session on first use and hands
 * it to the caller's pointer only once Construct has succeeded. OpenRequest opens a transaction on
 * that session and sets its timeout, listener, URI and method. On any failure it closes the
 * transaction again, so the caller gets either a ready request with its open transaction or
 * nothing. DropSession closes all of the session's transactions before deleting it.
 */
#include "CVKHttpRequestOpener.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Net/Http/HttpRequest.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Net/Http/HttpTransaction.h>

#include <memory>
#include <new>

using Tizen::Base::String;
using namespace Tizen::Net::Http;

result CVKHttpRequestOpener::EnsureSession(HttpSession*& pSession, const String& baseHost,
                                           NetHttpCookieFlag cookieFlag) {
    if (pSession != nullptr) {
        return E_SUCCESS;
    }
    // The unique_ptr deletes the session if Construct fails, so pSession stays null and the next
    // call tries again from scratch.
    std::unique_ptr<HttpSession> pNew(new (std::nothrow) HttpSession());
    if (pNew == nullptr) {
        return E_OUT_OF_MEMORY;
    }
    result r = pNew->Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, baseHost, nullptr, cookieFlag);
    if (IsFailed(r)) {
        return r;
    }
    // Ownership passes to the caller only here, after construction has succeeded.
    pSession = pNew.release();
    return E_SUCCESS;
}

HttpRequest* CVKHttpRequestOpener::OpenRequest(HttpSession& session, IHttpTransactionEventListener& listener,
                                               int timeoutSec, const String& url, NetHttpMethod method,
                                               const char* pTag, bool logSteps, HttpTransaction*& pTransaction,
                                               result& r) {
    pTransaction = session.OpenTransactionN();
    if (pTransaction == nullptr) {
        AppLogException("%s Fail to create transaction", pTag);
        r = E_FAILURE;
        return nullptr;
    }
    // Every failure after the transaction opens goes through this lambda. It closes the
    // transaction and nulls pTransaction, so no half-configured transaction stays open on the
    // session.
    auto fail = [&session, &pTransaction, &r](result failure) -> HttpRequest* {
        session.CloseTransaction(*pTransaction);
        pTransaction = nullptr;
        r = failure;
        return nullptr;
    };
    // The listener is added only if the timeout was accepted, and the single check below covers
    // both steps. Only a listener failure is logged.
    r = pTransaction->SetTimeout(timeoutSec);
    if (!IsFailed(r)) {
        r = pTransaction->AddHttpTransactionListener(listener);
        if (IsFailed(r) && logSteps) {
            AppLogException("%s Fail to add listener reason = %s", pTag, GetErrorMessage(r));
        }
    }
    if (IsFailed(r)) {
        return fail(r);
    }
    HttpRequest* pRequest = pTransaction->GetRequest();
    if (pRequest == nullptr) {
        if (logSteps) {
            AppLogException("%s Fail to get HTTP Request reason = %s", pTag, GetErrorMessage(GetLastResult()));
        }
        // GetRequest reports its reason only through GetLastResult, so r becomes E_FAILURE
        // instead.
        return fail(E_FAILURE);
    }
    r = pRequest->SetUri(url);
    if (IsFailed(r)) {
        if (logSteps) {
            AppLogException("%s Fail to Set URL reason = %s", pTag, GetErrorMessage(r));
        }
        return fail(r);
    }
    r = pRequest->SetMethod(method);
    if (IsFailed(r)) {
        if (logSteps) {
            AppLogException("%s Fail to Set Method reason = %s", pTag, GetErrorMessage(r));
        }
        return fail(r);
    }
    return pRequest;
}

void CVKHttpRequestOpener::DropSession(HttpSession*& pSession) {
    if (pSession != nullptr) {
        HttpSession* pDropped = pSession;
        // The caller's pointer is cleared before the transactions close, so a callback fired by
        // their closing finds no session.
        pSession = nullptr;
        pDropped->CloseAllTransactions();
        delete pDropped;
    }
}
