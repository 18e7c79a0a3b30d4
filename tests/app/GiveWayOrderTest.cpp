// Which connection being read gives way to a new caller when the endpoint reads as many as it
// may: a peer that cannot be read first (at once), then the oldest connection of the peer with
// the most waiting, a caller's retry last, and none before it has had its time for its frame.
// The times are the table's own: no clock runs. Likewise which large frames being read give way
// to a new one that does not fit in the budget beside them.
#include "FirstFrameReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Sim::FirstFrameReader;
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

const int kGrace = FirstFrameReader::kGiveWayAfterMs;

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
    std::vector<FirstFrameReader::PendingConnection> pending;
    for (const Waiting& w : c.pending) {
        FirstFrameReader::PendingConnection connection;
        connection.known = *w.peer != '\0';
        connection.peer = w.peer;
        connection.retry = w.retry;
        connection.acceptedAt = now - std::chrono::milliseconds(w.ageMs);
        pending.push_back(connection);
    }
    Clock::time_point until;
    EXPECT_EQ(c.gives, FirstFrameReader::WhichGivesWay(pending, now, until));
    if (c.gives < 0) {
        EXPECT_EQ(now + std::chrono::milliseconds(c.untilMs), until);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GiveWayOrderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct Large {
    const char* peer;  // empty: a peer that could not be read
    std::size_t length;
};

struct LargeCase {
    const char* name;
    std::vector<Large> held;  // oldest first
    Large incoming;
    bool fits;
    std::vector<std::size_t> give;  // indexes of held
};

// Four of these fill the budget.
const std::size_t kLong = 2097000;
static_assert(4 * kLong <= FirstFrameReader::kMaxHeldBytes && 5 * kLong > FirstFrameReader::kMaxHeldBytes, "four fit");

const LargeCase kLargeCases[] = {
    {"OneThatFitsTakesNobodysRoom", {{"a", kLong}, {"a", kLong}, {"a", kLong}}, {"b", kLong}, true, {}},
    {"TheOldestOfTheLargestHolderUntilItFits",
     {{"a", 1000000},
      {"c", 500000},
      {"a", 1000000},
      {"a", 1000000},
      {"a", 1000000},
      {"a", 1000000},
      {"a", 1000000},
      {"a", 1000000}},
     {"b", 2000000},
     true,
     {0, 2}},
    {"AnUnreadablePeersFrameFirst", {{"a", kLong}, {"a", kLong}, {"", kLong}, {"a", kLong}}, {"b", 100000}, true, {2}},
    {"TheOldestAmongEqualHolders", {{"c", kLong}, {"a", kLong}, {"c", kLong}, {"a", kLong}}, {"b", 100000}, true, {0}},
    {"NoneOfThePeersOwn", {{"a", kLong}, {"a", kLong}, {"a", kLong}, {"a", kLong}}, {"a", kLong}, false, {}},
    {"NoneThatWouldHoldLessThanTheNewPeer",
     {{"b", kLong}, {"a", kLong}, {"a", kLong}, {"b", 1000000}},
     {"b", kLong},
     false,
     {}},
    {"NoneForAnUnreadablePeer", {{"a", kLong}, {"a", kLong}, {"a", kLong}, {"a", kLong}}, {"", 100000}, false, {}},
};

class LargeFrameGiveWayTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeFrameGiveWayTest, ChoosesByTheOrder) {
    const LargeCase& c = GetParam();
    auto frame = [](const Large& large) {
        return FirstFrameReader::LargeFrame{*large.peer != '\0', large.peer, large.length};
    };
    std::vector<FirstFrameReader::LargeFrame> held;
    for (const Large& large : c.held) held.push_back(frame(large));
    std::vector<std::size_t> give{99};
    EXPECT_EQ(c.fits, FirstFrameReader::WhichLargeFramesGiveWay(held, frame(c.incoming), give));
    EXPECT_EQ(c.give, give);
}

INSTANTIATE_TEST_SUITE_P(Table, LargeFrameGiveWayTest, ::testing::ValuesIn(kLargeCases),
                         [](const ::testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

}  // namespace
