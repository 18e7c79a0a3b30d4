#pragma once
// A server answer held back: the next request of a kind waits at the local account servers until
// the test lets it go with AccountServers::ReleaseDelayed, never timed against the clock.
//
// Header only: the test programs that use it link the account servers.
#include "LogMarks.h"

#include <AccountServers.h>
#include <FailureRule.h>

#include <Sim/EventLoop.h>

#include <cstddef>
#include <string>

namespace VarnekTest {

// How long a held answer waits: far past any bound of a test, so that only
// AccountServers::ReleaseDelayed ends the wait (a rule that holds every request of a kind, not
// only the next, gives it as its delayMs).
constexpr int kHeldReplyMs = 600000;

// The next request of kind waits at servers until servers.ReleaseDelayed, and is then answered
// as late says: by default with the normal answer; late's status, code and message (or drop)
// for a refusal or a cut connection that comes late. Its kind, delay and count are set here.
inline void HoldNextReply(Servers::AccountServers& servers, const std::string& kind,
                          Servers::FailureRule late = Servers::FailureRule()) {
    late.kind = kind;
    late.delayMs = kHeldReplyMs;
    late.times = 1;
    servers.AddFailure(late);
}

// The server replies a program has taken, by its log at programLog. Each reply taken is logged
// ("]svapi complete") before it is handled, in the same turn of the program's loop.
inline std::size_t RepliesTaken(const std::string& programLog) { return MarksInLog(programLog, "]svapi complete"); }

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
