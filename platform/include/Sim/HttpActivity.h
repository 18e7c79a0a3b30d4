#pragma once
// What the process's HTTP client has in flight, for tests: a test runs the loop until the
// client has nothing left to do, rather than for a while, before it checks that nothing
// more came of a request (or that no request went out at all).
namespace Sim {

// The HTTP transactions of this process that were submitted and have not ended yet (no
// completion or abort reported, not closed or deleted). Main-loop thread only.
int HttpTransactionsInFlight();

}  // namespace Sim
