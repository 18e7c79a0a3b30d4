#pragma once
// The bounds of the sign-out that Varnek's account screen hands to VarnekService: one road served
// by two programs, one bound inside the other, so that what Varnek's caller hears is what the
// service did.
// - SERVICE_MS: the service's bound for a sign-out, from the moment the request reaches it (it
//   may first wait for a request being served) to its answer: its waits for locks and both of its
//   server requests (the deauthentication and the device deletion) together. A sign-out whose
//   turn comes after its bound has passed is answered "1" without being done; one whose server
//   requests have not both been answered by then has them cut short and is answered as a network
//   time-out ("3"): the session stays on the service's mark, and its next request ends it at the
//   servers. A request of another application that waits behind the sign-out is served once
//   the sign-out has been answered, so within this bound.
// - ANSWER_MS: Varnek's wait for the service's answer: longer than SERVICE_MS together with what
//   comes before the request reaches the service (its start, with one bound for locks at most).
//   Past it Varnek's caller hears "1", and a later answer of the service is dropped.
#include <Sim/LockWithin.h>

class CVKSignOutBound {
public:
    static constexpr int SERVICE_MS = 20000;
    static constexpr int ANSWER_MS = 30000;

    CVKSignOutBound() = delete;
};

// Room for the service's start: the launch, and one bound for the locks it meets on the way.
static_assert(CVKSignOutBound::ANSWER_MS >= CVKSignOutBound::SERVICE_MS + Sim::kLockWaitMs + 5000,
              "Varnek waits longer for the service's sign-out than the service takes for it");
