/*
 * Sets the request in hand aside by swapping both of its states out. The store singleton is
 * released into __pOtherStore and a new one is made, while the answer state is swapped with
 * __other. Exchange swaps both pairs each time it is called, so two calls restore the starting
 * state. The destructor drops the held pair or swaps it back.
 */
#include "CVKRequestAside.h"

#include "CVKAppRepository.h"

#include <Tizen/Base/Log.h>

CVKRequestAside::CVKRequestAside(CVKAppControlManager& answer) : __answer(answer) {
    // Ownership of the in-hand request's store moves here and stays here until Exchange or the
    // destructor.
    __pOtherStore.reset(CVKAppRepository::ReleaseInstanceN());
    __answer.ExchangeRequestState(__other);  // the pending request is a fresh one now
    __answer.SetRequestAside(true);
    // A failed creation leaves the taken request with no store, which HasStore reports as false.
    __hasStore = !IsFailed(CVKAppRepository::CreateInstance());
    if (!__hasStore) AppLogException("[VKApp][VKRA] Failed new CVKAppRepository");
}

CVKRequestAside::~CVKRequestAside() {
    if (__keepTaken) {
        __pOtherStore.reset();
    } else {
        // The taken request's store goes with the one in hand back in place.
        CVKAppRepository::RestoreInstance(__pOtherStore.release());
        __answer.ExchangeRequestState(__other);
    }
    __answer.SetRequestAside(false);
}

void CVKRequestAside::Exchange() {
    CVKAppRepository* pCurrent = CVKAppRepository::ReleaseInstanceN();
    CVKAppRepository::RestoreInstance(__pOtherStore.release());
    __pOtherStore.reset(pCurrent);
    __answer.ExchangeRequestState(__other);
}

void CVKRequestAside::WithRequestInHand(const std::function<void()>& fn) {
    Exchange();
    struct Back {
        CVKRequestAside& aside;
        // Runs even when fn throws, so the taken request is always made current again.
        ~Back() { aside.Exchange(); }
    } back{*this};
    fn();
}
