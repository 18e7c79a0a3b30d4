#pragma once
// A server answer held back: the next request of a kind waits at the local account servers until
// the test lets it go with AccountServers::ReleaseDelayed, never timed against the clock.
//
// Header only: the test programs that use it link the account servers.
#include <AccountServers.h>
#include <FailureRule.h>

#include <string>

namespace VarnekTest {

// The next request of kind waits at servers until servers.ReleaseDelayed.
inline void HoldNextReply(Servers::AccountServers& servers, const std::string& kind) {
    Servers::FailureRule rule;
    rule.kind = kind;
    rule.delayMs = 600000;  // far past any bound of a test: only ReleaseDelayed ends it
    rule.times = 1;
    servers.AddFailure(rule);
}

}  // namespace VarnekTest
