#pragma once
// The events of one transaction, on the main loop, in this order:
//   OnTransactionHeaderCompleted, zero or more OnTransactionReadyToRead (read the
//   bytes with HttpResponse::ReadBodyN), then exactly one OnTransactionCompleted
//   (whatever the HTTP status);
// or, at any point after a successful Submit, OnTransactionAborted instead of
// what is left. After OnTransactionCompleted / OnTransactionAborted the client
// touches neither the listener, the transaction nor the session, so a listener
// may delete any of them there.
//
// OnTransactionCertVerificationRequiredN is not raised for a certificate that
// fails verification: such a transaction is aborted with
// E_CERTIFICATE_VERIFICATION_FAILED.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Net { namespace Http {

class HttpSession;
class HttpTransaction;

class IHttpTransactionEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IHttpTransactionEventListener() override {}

    virtual void OnTransactionReadyToRead(HttpSession& httpSession, HttpTransaction& httpTransaction,
                                          int availableBodyLen) = 0;
    virtual void OnTransactionAborted(HttpSession& httpSession, HttpTransaction& httpTransaction, result r) = 0;
    virtual void OnTransactionReadyToWrite(HttpSession& httpSession, HttpTransaction& httpTransaction,
                                           int recommendedChunkSize) = 0;
    virtual void OnTransactionHeaderCompleted(HttpSession& httpSession, HttpTransaction& httpTransaction, int headerLen,
                                              bool bAuthRequired) = 0;
    virtual void OnTransactionCompleted(HttpSession& httpSession, HttpTransaction& httpTransaction) = 0;
    // The listener owns pCert.
    virtual void OnTransactionCertVerificationRequiredN(HttpSession& httpSession, HttpTransaction& httpTransaction,
                                                        Tizen::Base::String* pCert) = 0;
    // Newer form of the above; by default it only deletes the argument.
    virtual bool OnTransactionCertVerificationRequestedN(HttpSession& httpSession, HttpTransaction& httpTransaction,
                                                         Tizen::Base::Collection::IList* pCertList);

protected:
    virtual void IHttpTransactionEventListener_Reserved1() {}
};

}}}  // namespace Tizen::Net::Http
