// Which connection being read gives way to a new caller when the endpoint reads as many as it
// may: a peer that cannot be read first (at once), then the oldest connection of the peer with
// the most waiting, a caller's retry last, and none before it has had its time for its frame.
// The times are the table's own: no clock runs.
#include "AppEndpoint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Sim::AppEndpoint;
using Clock = std::chrono::steady_clock;

struct Waiting {
    const char* peer;  // empty: a peer that could not be read
    int ageMs;         // since its accept
    bool retry = false;
};

struct Case {
    const char* name;
    std::vector<Waiting> pending;  // oldest first
    int gives;                     // index; -1: none yet
    int untilMs = -1;              // when none gives way: from now until one may
};

const int kGrace = AppEndpoint::kGiveWayAfterMs;

const Case kCases[] = {
    {"AnUnreadablePeerFirstAndAtOnce", {{"a", 900}, {"a", 800}, {"", 10}, {"b", 700}}, 2},
    {"TheOldestOfThePeerWithTheMostWaiting", {{"b", 900}, {"a", 800}, {"c", 700}, {"a", 600}}, 1},
    {"TheOldestAmongEquals", {{"b", 900}, {"a", 800}, {"b", 700}, {"a", 600}}, 0},
    {"ARetryLast", {{"a", 900, true}, {"a", 800, true}, {"b", 700}}, 2},
    {"AllRetriesTheOldestOfTheMostWaiting", {{"a", 900, true}, {"b", 800, true}, {"b", 700, true}}, 1},
    {"NoneBeforeItsTimeForItsFrame", {{"a", kGrace - 1}, {"a", kGrace - 5}, {"b", 10}}, -1, 1},
    {"OnceItsTimeHasPassed", {{"a", kGrace}, {"a", kGrace - 5}, {"b", 10}}, 0},
    {"OnesInsideTheirTimeArePassedOver", {{"b", kGrace + 1}, {"a", 100}, {"a", 90}, {"a", 80}}, 0},
    {"AnUnreadablePeerBeforeOnesInsideTheirTime", {{"a", 20}, {"", 10}}, 1},
};

class GiveWayOrderTest : public ::testing::TestWithParam<Case> {};

TEST_P(GiveWayOrderTest, ChoosesByTheOrder) {
    const Case& c = GetParam();
    const Clock::time_point now = Clock::time_point(std::chrono::hours(1));
    std::vector<AppEndpoint::PendingConnection> pending;
    for (const Waiting& w : c.pending) {
        AppEndpoint::PendingConnection connection;
        connection.known = *w.peer != '\0';
        connection.peer = w.peer;
        connection.retry = w.retry;
        connection.acceptedAt = now - std::chrono::milliseconds(w.ageMs);
        pending.push_back(connection);
    }
    Clock::time_point until;
    EXPECT_EQ(c.gives, AppEndpoint::WhichGivesWay(pending, now, until));
    if (c.gives < 0) EXPECT_EQ(now + std::chrono::milliseconds(c.untilMs), until);
}

INSTANTIATE_TEST_SUITE_P(Table, GiveWayOrderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
