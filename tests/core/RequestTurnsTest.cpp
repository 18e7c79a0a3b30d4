// The order in which the waiting requests of either program are served, and their bounds.
#include "CVKRequestTurns.h"

#include <Tizen/Base/Collection/HashMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tizen::Base::String;

CVKRequestTurns::Request RequestOf(int id) {
    CVKRequestTurns::Request request;
    request.reqId = id;
    return request;
}

// Each case: the caller served at once, then the callers of the requests that come while it is
// served (request ids 1, 2, ... in that order), and the ids in the order they are served.
struct TurnCase {
    const char* name;
    std::string servedAtOnce;
    std::vector<std::string> arriving;
    std::vector<int> served;
};

// The ids in the order the case's requests are served, every one admitted and none left.
std::vector<int> ServedOrder(const TurnCase& c) {
    CVKRequestTurns turns;
    turns.ServedAtOnce(c.servedAtOnce);
    for (std::size_t i = 0; i < c.arriving.size(); ++i)
        EXPECT_EQ(CVKRequestTurns::ADMITTED, turns.Add(c.arriving[i], RequestOf(static_cast<int>(i) + 1), 0)) << c.name;
    std::vector<int> served;
    while (!turns.IsEmpty()) served.push_back(turns.TakeNext().reqId);
    EXPECT_EQ(0, turns.Count()) << c.name;
    return served;
}

TEST(RequestTurnsTest, CallersAreServedInRotationEachInItsOwnOrder) {
    const TurnCase cases[] = {
        {"one caller: its own order", "a", {"a", "a", "a"}, {1, 2, 3}},
        {"another caller goes before a pile of the caller served", "a", {"a", "a", "a", "b"}, {4, 1, 2, 3}},
        {"a repeat of the request served takes nobody's turn", "a", {"a", "b"}, {2, 1}},
        {"a repeat comes after the other caller's first", "a", {"b", "b", "b", "a"}, {1, 4, 2, 3}},
        {"three callers in rotation", "a", {"a", "a", "a", "b", "b", "c"}, {4, 6, 1, 5, 2, 3}},
        {"a pile of one caller, then another application", "app:x", {"app:f", "app:f", "app:f", "app:o"}, {1, 4, 2, 3}},
        {"the caller taken at once goes behind a newcomer", "app:f", {"app:f", "app:f", "app:o"}, {3, 1, 2}},
    };
    for (const TurnCase& c : cases) EXPECT_EQ(c.served, ServedOrder(c)) << c.name;
}

TEST(RequestTurnsTest, OneCallersWaitingRequestsAreBoundedInNumberAndText) {
    CVKRequestTurns turns;
    turns.ServedAtOnce("a");
    for (int i = 0; i < CVKRequestTurns::MAX_WAITING; ++i)
        ASSERT_EQ(CVKRequestTurns::ADMITTED, turns.Add("a", RequestOf(i), 0));
    EXPECT_EQ(CVKRequestTurns::REFUSED, turns.Add("a", RequestOf(100), 0));
    EXPECT_EQ(CVKRequestTurns::REFUSED_AGAIN, turns.Add("a", RequestOf(101), 0)) << "told once per pile";
    EXPECT_EQ(CVKRequestTurns::ADMITTED, turns.Add("b", RequestOf(102), 0)) << "another caller has its own bound";
    EXPECT_EQ(CVKRequestTurns::MAX_WAITING + 1, turns.Count());
    EXPECT_EQ(102, turns.TakeNext().reqId);
    EXPECT_EQ(0, turns.TakeNext().reqId);
    EXPECT_EQ(CVKRequestTurns::ADMITTED, turns.Add("a", RequestOf(103), 0)) << "a place came free";

    const int most = CVKRequestTurns::MAX_WAITING_TEXT;
    CVKRequestTurns text;
    text.ServedAtOnce("a");
    EXPECT_EQ(CVKRequestTurns::REFUSED, text.Add("c", RequestOf(1), most + 1)) << "too large alone";
    EXPECT_EQ(CVKRequestTurns::ADMITTED, text.Add("c", RequestOf(2), most / 2));
    EXPECT_EQ(CVKRequestTurns::ADMITTED, text.Add("c", RequestOf(3), most - most / 2));
    EXPECT_EQ(CVKRequestTurns::REFUSED, text.Add("c", RequestOf(4), 1));
    EXPECT_EQ(CVKRequestTurns::ADMITTED, text.Add("d", RequestOf(5), most));

    Tizen::Base::Collection::HashMap extra(Tizen::Base::Collection::SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(L"r\u00e9ader01"));  // counted in characters
    extra.Add(new String(L"additional"), new String(L""));
    EXPECT_EQ(9 + 8 + 10, CVKRequestTurns::TextLength(&extra));
    EXPECT_EQ(0, CVKRequestTurns::TextLength(nullptr));
}

// The processes the platform cannot name take their turns as one caller, one request of each
// in rotation: however many they are, another application waits for one of theirs at most.
TEST(RequestTurnsTest, UnnamedProcessesTakeTheirTurnsTogether) {
    const TurnCase cases[] = {
        {"three processes and an application",
         "app:a",
         {"process:1:1", "process:1:1", "process:2:2", "process:3:3", "app:b"},
         {1, 5, 3, 4, 2}},
        {"one process's pile does not hold another's",
         "app:a",
         {"process:1:1", "process:1:1", "process:1:1", "process:2:2"},
         {1, 4, 2, 3}},
        {"processes and an application, a process's second in its rotation",
         "app:x",
         {"process:1:1", "process:2:1", "process:1:1", "app:o", "process:3:1"},
         {1, 4, 2, 5, 3}},
    };
    for (const TurnCase& c : cases) EXPECT_EQ(c.served, ServedOrder(c)) << c.name;
}

// All callers together: past their bound a request is kept only when a caller holds more
// than its own caller would, whose newest request gives way; when none does, it is refused
// (once as REFUSED_ALL, then as REFUSED_ALL_AGAIN until one is served).
TEST(RequestTurnsTest, AllCallersTogetherAreBoundedAndTheCallerHoldingMostGivesWay) {
    std::vector<CVKRequestTurns::Request> givenWay;
    CVKRequestTurns even;  // every caller one request: nobody holds more than a newcomer would
    even.ServedAtOnce("a");
    for (int c = 0; c < CVKWaitingBound::ALL_CALLERS.requests; ++c)
        ASSERT_EQ(CVKRequestTurns::ADMITTED, even.Add("c" + std::to_string(c), RequestOf(c + 1), 0, 0, &givenWay));
    EXPECT_EQ(CVKRequestTurns::REFUSED_ALL, even.Add("new", RequestOf(1000), 0, 0, &givenWay)) << "none may give way";
    EXPECT_EQ(CVKRequestTurns::REFUSED_ALL_AGAIN, even.Add("c0", RequestOf(1001), 0, 0, &givenWay)) << "told once";
    EXPECT_TRUE(givenWay.empty());
    EXPECT_EQ(1, even.TakeNext().reqId);
    EXPECT_EQ(CVKRequestTurns::ADMITTED, even.Add("new", RequestOf(1002), 0, 0, &givenWay)) << "room again";

    const int callers = CVKWaitingBound::ALL_CALLERS.requests / CVKRequestTurns::MAX_WAITING;
    CVKRequestTurns turns;
    turns.ServedAtOnce("a");
    int id = 0;
    for (int c = 0; c < callers; ++c)
        for (int i = 0; i < CVKRequestTurns::MAX_WAITING; ++i)
            ASSERT_EQ(CVKRequestTurns::ADMITTED, turns.Add("c" + std::to_string(c), RequestOf(++id), 0, 0, &givenWay));
    const int newest = id;
    EXPECT_EQ(CVKRequestTurns::ADMITTED, turns.Add("new", RequestOf(1002), 0, 0, &givenWay));
    ASSERT_EQ(1u, givenWay.size());
    EXPECT_EQ(newest, givenWay[0].reqId) << "the newest of the callers holding most";
    EXPECT_EQ(CVKWaitingBound::ALL_CALLERS.requests, turns.Count());

    // Entries count as well as characters: many short keys are refused as a long text is.
    CVKRequestTurns entries;
    entries.ServedAtOnce("a");
    EXPECT_FALSE(entries.Admits("b", 2 * 131072, 131072));
    EXPECT_EQ(CVKRequestTurns::REFUSED, entries.Add("b", RequestOf(1), 2 * 131072, 131072));
    EXPECT_EQ(CVKRequestTurns::ADMITTED, entries.Add("b", RequestOf(2), 2 * 4096, 4096));
}

}  // namespace
