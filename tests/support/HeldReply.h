#pragma once
// A server answer held back: the next request of a kind waits at the local account servers until
// the test lets it go with AccountServers::ReleaseDelayed, never timed against the clock.
//
// Header only: the test programs that use it link the account servers.
#include <AccountServers.h>
#include <FailureRule.h>

#include <Sim/EventLoop.h>

#include <cstddef>
#include <fstream>
#include <iterator>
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

// The server replies a program has taken, by its log at programLog. Each reply taken is logged
// ("]svapi complete") before it is handled, in the same turn of the program's loop.
inline std::size_t RepliesTaken(const std::string& programLog) {
    std::ifstream in(programLog);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (std::size_t at = text.find("]svapi complete"); at != std::string::npos;
         at = text.find("]svapi complete", at + 1))
        ++count;
    return count;
}

// Lets the held answers go and runs this process's loop until the program (logging to
// programLog) has taken count more replies; true when it took exactly that many. The program's
// next idle screen then shows what the replies did. timeoutMs only bounds a failure.
inline bool ReleaseAndWaitForReplies(Servers::AccountServers& servers, const std::string& programLog, std::size_t count,
                                     int timeoutMs = 20000) {
    const std::size_t target = RepliesTaken(programLog) + count;
    servers.ReleaseDelayed();
    Sim::EventLoop::Main().RunUntil([&] { return RepliesTaken(programLog) >= target; }, timeoutMs);
    return RepliesTaken(programLog) == target;
}

}  // namespace VarnekTest
