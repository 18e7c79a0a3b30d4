/*
 * Represents one HTTP exchange in a session. It owns its request and, once one exists, its
 * response, and keeps a list of listeners it does not own. Submit hands the transaction to the
 * shared _HttpEngine. Only if the engine starts it are the transaction and its request marked
 * submitted, after which the request can no longer change. Pause and Resume pass the state to the
 * engine. The destructor cancels a submitted transfer and removes the transaction from its
 * session.
 */
#include <Tizen/Net/Http/HttpTransaction.h>

#include <Tizen/Net/Http/HttpSession.h>

#include <algorithm>

#include "_HttpEngine.h"

namespace Tizen { namespace Net { namespace Http {

HttpTransaction::HttpTransaction(HttpSession& session, std::uint64_t id)
    : __pSession(&session), __id(id), __pRequest(new HttpRequest()) {}

HttpTransaction::~HttpTransaction() {
    if (__submitted) _HttpEngine::Instance().Cancel(*this);
    if (__pSession != nullptr) __pSession->Forget(this);
    delete __pRequest;
    delete __pResponse;
}

result HttpTransaction::AddHttpTransactionListener(const IHttpTransactionEventListener& listener) {
    // Listeners are kept by address and not owned; adding the same one twice gives
    // E_OBJ_ALREADY_EXIST.
    auto* p = const_cast<IHttpTransactionEventListener*>(&listener);
    if (std::find(__listeners.begin(), __listeners.end(), p) != __listeners.end()) return E_OBJ_ALREADY_EXIST;
    __listeners.push_back(p);
    return E_SUCCESS;
}

result HttpTransaction::RemoveHttpTransactionListener(const IHttpTransactionEventListener& listener) {
    auto it = std::find(__listeners.begin(), __listeners.end(), &listener);
    if (it == __listeners.end()) return E_OBJ_NOT_FOUND;
    __listeners.erase(it);
    return E_SUCCESS;
}

HttpRequest* HttpTransaction::GetRequest() const {
    SetLastResult(E_SUCCESS);
    return __pRequest;
}

HttpResponse* HttpTransaction::GetResponse() const {
    // Gives null with E_INVALID_STATE while no response exists.
    SetLastResult(__pResponse != nullptr ? E_SUCCESS : E_INVALID_STATE);
    return __pResponse;
}

result HttpTransaction::SetTimeout(int timeout) {
    // The argument is checked before the state, so a non-positive timeout gives E_INVALID_ARG even
    // after submission.
    if (timeout <= 0) return E_INVALID_ARG;
    if (__submitted) return E_INVALID_STATE;
    __timeoutSec = timeout;
    return E_SUCCESS;
}

result HttpTransaction::Submit() {
    if (__submitted || __pSession == nullptr) return E_INVALID_STATE;
    result r = _HttpEngine::Instance().Start(*this);
    // A failed start leaves the transaction unsubmitted, so Submit may be tried again.
    if (IsFailed(r)) return r;
    __submitted = true;
    __pRequest->SetSubmitted();
    return E_SUCCESS;
}

result HttpTransaction::Pause() {
    // Valid only after Submit; a second Pause gives E_INVALID_STATE.
    if (!__submitted || __paused) return E_INVALID_STATE;
    __paused = true;
    _HttpEngine::Instance().SetPaused(*this, true);
    return E_SUCCESS;
}

result HttpTransaction::Resume() {
    // Only a paused transfer continues: a transaction aborted for its
    // certificate has ended and stays ended.
    if (!__submitted || !__paused) return E_INVALID_STATE;
    __paused = false;
    _HttpEngine::Instance().SetPaused(*this, false);
    return E_SUCCESS;
}

}}}  // namespace Tizen::Net::Http
