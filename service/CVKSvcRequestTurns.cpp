/*
 * Keeps waiting requests in one deque per caller and picks the next by turn. Add asks Admits, then
 * gives the request the turn from NextTurn and an arrival number. TakeNext scans every caller's
 * oldest request for the lowest (turn, servedAt, arrival) and records its caller and turn as the
 * one served last. ServedAtOnce records the same for a request that never waited. __servedCaller,
 * __servedTurn and the __serves clock tie these steps together.
 */
#include "CVKSvcRequestTurns.h"

#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <limits>
#include <utility>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

// Keys and values that are not Strings add nothing.
int CVKSvcRequestTurns::TextLength(const IMap* pExtraData) {
    if (pExtraData == nullptr) return 0;
    long long length = 0;
    std::unique_ptr<IMapEnumerator> pEnum(pExtraData->GetMapEnumeratorN());
    while (pEnum && pEnum->MoveNext() == E_SUCCESS) {
        const String* pKey = dynamic_cast<const String*>(pEnum->GetKey());
        const String* pValue = dynamic_cast<const String*>(pEnum->GetValue());
        if (pKey != nullptr) length += pKey->GetLength();
        if (pValue != nullptr) length += pValue->GetLength();
        // Capping at INT_MAX while summing lets the result stay an int that Admits can compare
        // without overflow.
        if (length > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(length);
}

bool CVKSvcRequestTurns::Admits(const std::string& caller, int textLength) const {
    auto it = __callers.find(caller);
    const int count = it == __callers.end() ? 0 : static_cast<int>(it->second.waiting.size());
    const int text = it == __callers.end() ? 0 : it->second.text;
    // Writing the test as a subtraction cannot overflow. With 200,000 characters waiting, a
    // 70,000-character request fails, since 70,000 > 262,144 - 200,000 = 62,144.
    return count < MAX_WAITING && textLength <= MAX_WAITING_TEXT - text;
}

unsigned long long CVKSvcRequestTurns::NextTurn(const std::string& caller) const {
    auto it = __callers.find(caller);
    if (it != __callers.end()) return it->second.lastTurn + 1;
    // A caller with nothing waiting shares the last served turn unless it was the one served. If A
    // was served in turn 5, A's new request gets 6 and B's gets 5, so B goes first.
    return caller == __servedCaller ? __servedTurn + 1 : __servedTurn;
}

CVKSvcRequestTurns::Admission CVKSvcRequestTurns::Add(const std::string& caller, Request request, int textLength) {
    if (!Admits(caller, textLength)) {
        auto it = __callers.find(caller);
        // No entry is made for such a caller, so it gets REFUSED each time, never REFUSED_AGAIN.
        if (it == __callers.end()) return REFUSED;  // a request larger than the bound alone
        const bool before = it->second.refused;
        it->second.refused = true;
        // The flag lasts until TakeNext erases the caller's entry.
        return before ? REFUSED_AGAIN : REFUSED;
    }
    const unsigned long long turn = NextTurn(caller);
    const bool known = __callers.count(caller) != 0;
    Caller& entry = __callers[caller];
    // When the caller served last comes back, it takes the current clock value rather than 0.
    // Among equal turns it then goes behind callers served earlier.
    if (!known && caller == __servedCaller) entry.servedAt = __serves;
    // Pre-incrementing makes the first arrival 1.
    entry.waiting.push_back(Entry{std::move(request), turn, ++__arrivals, textLength});
    entry.lastTurn = turn;
    entry.text += textLength;
    ++__count;
    return ADMITTED;
}

CVKSvcRequestTurns::Request CVKSvcRequestTurns::TakeNext() {
    auto next = __callers.end();
    // Every caller in the map has a non-empty deque, because TakeNext erases emptied ones, so
    // front() always has a request.
    for (auto it = __callers.begin(); it != __callers.end(); ++it) {
        const Entry& head = it->second.waiting.front();
        if (next == __callers.end()) {
            next = it;
            continue;
        }
        const Entry& best = next->second.waiting.front();
        if (head.turn != best.turn) {
            if (head.turn < best.turn) next = it;
        } else if (it->second.servedAt != next->second.servedAt) {
            if (it->second.servedAt < next->second.servedAt) next = it;
        } else if (head.arrival < best.arrival) {
            next = it;
        }
    }
    // When nothing waits, a default Request with reqId -1 is returned.
    if (next == __callers.end()) return Request();
    Entry taken = std::move(next->second.waiting.front());
    next->second.waiting.pop_front();
    next->second.text -= taken.text;
    --__count;
    __servedCaller = next->first;
    __servedTurn = taken.turn;
    // The new clock value puts this caller behind all others that share its next turn.
    next->second.servedAt = ++__serves;
    // Erasing the entry also forgets refused and servedAt. __servedCaller keeps the name.
    if (next->second.waiting.empty()) __callers.erase(next);
    return std::move(taken.request);
}

void CVKSvcRequestTurns::ServedAtOnce(const std::string& caller) {
    // This must run before __servedCaller changes, since NextTurn compares against it.
    __servedTurn = NextTurn(caller);
    __servedCaller = caller;
    ++__serves;
}
