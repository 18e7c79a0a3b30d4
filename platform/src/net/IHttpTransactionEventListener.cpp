/*
 * Default answer to a certificate verification request: the handler takes ownership of the
 * certificate list, empties and frees it, and returns false.
 */
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>

namespace Tizen { namespace Net { namespace Http {

bool IHttpTransactionEventListener::OnTransactionCertVerificationRequestedN(HttpSession& /*httpSession*/,
                                                                            HttpTransaction& /*httpTransaction*/,
                                                                            Tizen::Base::Collection::IList* pCertList) {
    if (pCertList != nullptr) {
        pCertList->RemoveAll();
        delete pCertList;
    }
    return false;
}

}}}  // namespace Tizen::Net::Http
