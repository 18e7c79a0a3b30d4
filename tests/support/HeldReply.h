#pragma once
// A server answer held back: the next request of a kind waits at the local account servers until
// the test lets it go with AccountServers::ReleaseDelayed, never timed against the clock.
//
// Header only: the test programs that use it link the account servers.
#include <AccountServers.h>
#include <FailureRule.h>

#include <cstddef>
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

// How many server replies the UI program has taken, read from its log text: each reply it takes
// is logged before it is handled, in the same turn of its loop, so a count past the one before
// ReleaseDelayed shows the released reply taken.
inline std::size_t RepliesTaken(const std::string& programLog) {
    const std::string line = "]svapi complete";
    std::size_t count = 0;
    for (std::size_t at = programLog.find(line); at != std::string::npos; at = programLog.find(line, at + 1)) ++count;
    return count;
}

}  // namespace VarnekTest
