#pragma once
// One request and its response on a session. Made by
// HttpSession::OpenTransactionN; the program may delete it at any time (also
// inside its own callbacks), which cancels it without further callbacks.
// HttpSession::CloseTransaction / CloseAllTransactions and deleting the
// session delete it as well.
#include <Tizen/Base/Object.h>
#include <Tizen/Net/Http/HttpRequest.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>
#include <cstdint>
#include <vector>

namespace Tizen { namespace Net { namespace Http {

class HttpSession;
class _HttpEngine;
struct _HttpTransfer;

class HttpTransaction : public Tizen::Base::Object {
public:
    ~HttpTransaction() override;
    HttpTransaction(const HttpTransaction&) = delete;
    HttpTransaction& operator=(const HttpTransaction&) = delete;

    // Listeners are called in the order added; the transaction does not own them.
    // E_OBJ_ALREADY_EXIST when added twice.
    result AddHttpTransactionListener(const IHttpTransactionEventListener& listener);
    // E_OBJ_NOT_FOUND when it was not added.
    result RemoveHttpTransactionListener(const IHttpTransactionEventListener& listener);

    HttpRequest* GetRequest() const;
    // Null (E_INVALID_STATE last result) until the response header has arrived.
    HttpResponse* GetResponse() const;

    // Whole-transaction time limit in seconds (> 0); on expiry the transaction
    // is aborted with E_TIMEOUT. E_INVALID_ARG for seconds <= 0.
    result SetTimeout(int timeout);

    // Sends the request; the events follow on the main loop. A failure is
    // returned here and no callback follows: E_INVALID_STATE (already
    // submitted, or the session is gone), E_INVALID_ARG (no URI, or a
    // "Content-Length" field that is not a count of at most the body's bytes),
    // E_SYSTEM.
    result Submit();

    // Holds back this transaction's transfer and events until Resume. Resume
    // only continues a paused transfer; it never accepts a certificate that
    // failed verification. E_INVALID_STATE when not submitted / not paused.
    result Pause();
    result Resume();

    bool IsSubmitted() const { return __submitted; }

    // A pointer the program may keep with the transaction (not owned).
    void SetUserObject(const Tizen::Base::Object* pUserData) { __pUserObject = pUserData; }
    const Tizen::Base::Object* GetUserObject() const { return __pUserObject; }

private:
    friend class HttpSession;
    friend class _HttpEngine;
    HttpTransaction(HttpSession& session, std::uint64_t id);

    HttpSession* __pSession;
    std::uint64_t __id;
    HttpRequest* __pRequest;
    HttpResponse* __pResponse = nullptr;
    std::vector<IHttpTransactionEventListener*> __listeners;
    int __timeoutSec = 0;
    bool __submitted = false;
    bool __paused = false;
    const Tizen::Base::Object* __pUserObject = nullptr;
    _HttpTransfer* __pTransfer = nullptr;  // the transport state, while submitted
};

}}}  // namespace Tizen::Net::Http
