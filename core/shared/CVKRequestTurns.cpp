/*
 * Queues waiting requests so that caller groups take turns, within what __bound allows per caller
 * and for all callers together. Add gives each request the next turn of its group. TakeNext serves
 * the group whose oldest slot has the lowest turn, and inside a group it serves callers in
 * rotation. __bound is changed in step with every queue change, in Add, TakeNewest and TakeNext.
 * When only the all-callers bound is passed, PlanRoom chooses the newest requests of the callers
 * holding most, and Add hands those back through pGivenWay.
 */
#include "CVKRequestTurns.h"

#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

// The string keys and values of extra, for a request kept for later (null when it cannot be
// made).
std::unique_ptr<IMap> CopyTexts(const IMap& extra) {
    // The copy owns its keys and values, which SingleObjectDeleter frees with the map. A pair
    // whose key or value is not a String is skipped. Null is returned when the map cannot be made
    // or constructed.
    std::unique_ptr<HashMap> pCopy(new (std::nothrow) HashMap(SingleObjectDeleter));
    if (!pCopy || IsFailed(pCopy->Construct(16, 0.75f))) return nullptr;
    std::unique_ptr<IMapEnumerator> pEnum(extra.GetMapEnumeratorN());
    while (pEnum && pEnum->MoveNext() == E_SUCCESS) {
        const String* pKey = dynamic_cast<const String*>(pEnum->GetKey());
        const String* pValue = dynamic_cast<const String*>(pEnum->GetValue());
        if (pKey != nullptr && pValue != nullptr) pCopy->Add(new String(*pKey), new String(*pValue));
    }
    return std::unique_ptr<IMap>(pCopy.release());
}

// A measure of extra data as an int, past every bound where it is: a request that large is
// refused all the same.
int Clamped(long long measure, long long bound) { return static_cast<int>(std::min(measure, bound + 1)); }

}  // namespace

int CVKRequestTurns::TextLength(const IMap* pExtraData) {
    const long long length = CVKWaitingBound::SizeOf(pExtraData).text;
    return static_cast<int>(std::min<long long>(length, std::numeric_limits<int>::max()));
}

// Every caller starting with "process:" falls into the single group "process:" and shares its turn
// sequence; any other caller is a group of its own.
std::string CVKRequestTurns::GroupOf(const std::string& caller) {
    static const std::string unnamed = "process:";
    return caller.compare(0, unnamed.size(), unnamed) == 0 ? unnamed : caller;
}

// Answers without changing anything. A request that fits is admitted, and one over the caller's
// own bound is refused. One over only the all-callers bound is admitted when PlanRoom finds other
// callers' requests that could give way.
bool CVKRequestTurns::Admits(const std::string& caller, int textLength, int entries) const {
    const CVKWaitingBound::Size size{textLength, entries};
    switch (__bound.Check(caller, size)) {
        case CVKWaitingBound::FITS: return true;
        case CVKWaitingBound::OVER_CALLER: return false;
        case CVKWaitingBound::OVER_ALL: break;
    }
    std::vector<std::string> givers;
    return PlanRoom(caller, size, givers);
}

bool CVKRequestTurns::PlanRoom(const std::string& caller, const CVKWaitingBound::Size& size,
                               std::vector<std::string>& givers) const {
    const CVKWaitingBound::Limits& all = CVKWaitingBound::ALL_CALLERS;
    // What each caller would still hold, and all together, as requests are planned to go.
    std::map<std::string, std::pair<int, CVKWaitingBound::Size>> left;  // callers planned from
    std::map<std::string, std::size_t> taken;
    int count = __bound.Count() + 1;
    CVKWaitingBound::Size held = __bound.Held();
    held.text += size.text;
    held.entries += size.entries;
    CVKWaitingBound::Size mine = __bound.HeldBy(caller);
    mine.text += size.text;
    mine.entries += size.entries;
    const int myCount = __bound.CountOf(caller) + 1;
    // Each round takes the first measure still over the bound: requests, then text, then entries.
    // It plans to take one not-yet-planned newest request from the other caller holding the most
    // of that measure, which must be strictly more than the caller would hold. Among givers with
    // equal amounts, the one whose next newest request arrived later gives. Example: requests over
    // by one, the caller at 2 and A and B at 4 each: the one of A and B with the later newest
    // request gives, and the loop ends.
    while (count > all.requests || held.text > all.text || held.entries > all.entries) {
        // The measure of the bound passed: requests, characters or entries.
        const int which = count > all.requests ? 0 : held.text > all.text ? 1 : 2;
        auto measure = [which](int n, const CVKWaitingBound::Size& s) {
            return which == 0 ? n : which == 1 ? s.text : s.entries;
        };
        const std::string* pGiver = nullptr;
        const Entry* pEntry = nullptr;
        long long most = measure(myCount, mine);
        for (const auto& group : __groups) {
            for (const auto& member : group.second.members) {
                if (member.first == caller) continue;
                // The count in taken is how many of this member's entries are already planned. Its
                // next newest entry is at index size-1-gone, which is the order TakeNewest will
                // later take them in.
                const std::size_t gone = taken.count(member.first) ? taken.at(member.first) : 0;
                if (gone >= member.second.waiting.size()) continue;
                int n = __bound.CountOf(member.first);
                CVKWaitingBound::Size s = __bound.HeldBy(member.first);
                const auto planned = left.find(member.first);
                if (planned != left.end()) {
                    n = planned->second.first;
                    s = planned->second.second;
                }
                const Entry& newest = member.second.waiting[member.second.waiting.size() - 1 - gone];
                if (measure(n, s) > most ||
                    (pGiver != nullptr && measure(n, s) == most && newest.arrival > pEntry->arrival)) {
                    most = measure(n, s);
                    pGiver = &member.first;
                    pEntry = &newest;
                }
            }
        }
        if (pGiver == nullptr) return false;  // nobody holds more than the caller would
        auto& rest =
            left.emplace(*pGiver, std::make_pair(__bound.CountOf(*pGiver), __bound.HeldBy(*pGiver))).first->second;
        --rest.first;
        rest.second.text -= pEntry->size.text;
        rest.second.entries -= pEntry->size.entries;
        ++taken[*pGiver];
        --count;
        held.text -= pEntry->size.text;
        held.entries -= pEntry->size.entries;
        givers.push_back(*pGiver);
    }
    return true;
}

// A group already waiting gets the turn after its last slot. An empty group gets the turn being
// served, or the one after it if it was the group just served. Example: after turn 5 of group A
// was served, a new group B gets 5 and A's next request gets 6.
unsigned long long CVKRequestTurns::NextTurn(const std::string& group) const {
    auto it = __groups.find(group);
    if (it != __groups.end()) return it->second.slots.back().turn + 1;
    return group == __servedGroup ? __servedTurn + 1 : __servedTurn;
}

CVKRequestTurns::Admission CVKRequestTurns::Add(const std::string& caller, Request request, int textLength, int entries,
                                                std::vector<Request>* pGivenWay) {
    const CVKWaitingBound::Size size{textLength, entries};
    const std::string groupName = GroupOf(caller);
    const CVKWaitingBound::Verdict verdict = __bound.Check(caller, size);
    // A caller with nothing waiting is refused plainly. A caller with requests waiting is marked,
    // and its later refusals report REFUSED_AGAIN until its member is dropped, which happens when
    // its waiting list empties.
    if (verdict == CVKWaitingBound::OVER_CALLER) {
        auto group = __groups.find(groupName);
        if (group == __groups.end()) return REFUSED;  // a request larger than the bound alone
        auto member = group->second.members.find(caller);
        if (member == group->second.members.end()) return REFUSED;
        const bool before = member->second.refused;
        member->second.refused = true;
        return before ? REFUSED_AGAIN : REFUSED;
    }
    // Without pGivenWay nothing may give way. __allRefused makes a repeated refusal
    // REFUSED_ALL_AGAIN until TakeNext serves a request.
    if (verdict == CVKWaitingBound::OVER_ALL) {
        std::vector<std::string> givers;
        if (pGivenWay == nullptr || !PlanRoom(caller, size, givers)) {
            const bool before = __allRefused;
            __allRefused = true;
            return before ? REFUSED_ALL_AGAIN : REFUSED_ALL;
        }
        for (const std::string& giver : givers) pGivenWay->push_back(TakeNewest(giver));
    }
    // The turn must be found before operator[] below can create an empty group, because NextTurn
    // reads slots.back() of any group it finds.
    const unsigned long long turn = NextTurn(groupName);
    const bool known = __groups.count(groupName) != 0;
    Group& group = __groups[groupName];
    // A group made anew just after being served starts at the current serve count. At an equal
    // turn it therefore goes after groups with a lower servedAt.
    if (!known && groupName == __servedGroup) group.servedAt = __serves;
    auto member = group.members.find(caller);
    if (member == group.members.end()) {
        member = group.members.emplace(caller, Member()).first;
        group.rotation.push_back(caller);
    }
    member->second.waiting.push_back(Entry{std::move(request), size, ++__arrivals});
    group.slots.push_back(Slot{turn, __arrivals});
    __bound.Add(caller, size);
    return ADMITTED;
}

CVKRequestTurns::Admission CVKRequestTurns::AddCopy(const std::string& caller, RequestId reqId,
                                                    const String& operationId, const IMap* pExtraData,
                                                    std::vector<Request>* pGivenWay) {
    const CVKWaitingBound::Size size = CVKWaitingBound::SizeOf(pExtraData);
    // Sizes past an int are clamped to one past the all-callers bound, so they still fail Check.
    // Example: with a bound of 1000 characters, a text of 5,000,000,000 characters counts as 1001.
    const int text = Clamped(size.text, CVKWaitingBound::ALL_CALLERS.text);
    const int entries = Clamped(size.entries, CVKWaitingBound::ALL_CALLERS.entries);
    Request request;
    request.reqId = reqId;
    request.operationId = operationId;
    // The extra data is copied only when the request would be admitted, so a refused request costs
    // no copy. Add checks again and does the admitting.
    const bool kept = pGivenWay != nullptr ? Admits(caller, text, entries)
                                           : __bound.Check(caller, {text, entries}) == CVKWaitingBound::FITS;
    if (pExtraData != nullptr && kept) request.pExtraData = CopyTexts(*pExtraData);
    return Add(caller, std::move(request), text, entries, pGivenWay);
}

// Returns an empty Request when the caller has nothing waiting. The member is dropped once it
// holds nothing, and the group once it has no slots.
CVKRequestTurns::Request CVKRequestTurns::TakeNewest(const std::string& caller) {
    auto group = __groups.find(GroupOf(caller));
    if (group == __groups.end()) return Request();
    auto member = group->second.members.find(caller);
    if (member == group->second.members.end()) return Request();
    Entry taken = std::move(member->second.waiting.back());
    member->second.waiting.pop_back();
    // The group's newest turn goes with it: its other requests keep theirs.
    group->second.slots.pop_back();
    __bound.Remove(caller, taken.size);
    if (member->second.waiting.empty()) {
        auto& rotation = group->second.rotation;
        rotation.erase(std::find(rotation.begin(), rotation.end(), caller));
        group->second.members.erase(member);
    }
    if (group->second.slots.empty()) __groups.erase(group);
    return std::move(taken.request);
}

CVKRequestTurns::Request CVKRequestTurns::TakeNext() {
    auto next = __groups.end();
    // The lowest front turn wins. At equal turns the group with the lower servedAt goes first,
    // then the one whose front slot arrived first.
    for (auto it = __groups.begin(); it != __groups.end(); ++it) {
        const Slot& head = it->second.slots.front();
        if (next == __groups.end()) {
            next = it;
            continue;
        }
        const Slot& best = next->second.slots.front();
        if (head.turn != best.turn) {
            if (head.turn < best.turn) next = it;
        } else if (it->second.servedAt != next->second.servedAt) {
            if (it->second.servedAt < next->second.servedAt) next = it;
        } else if (head.arrival < best.arrival) {
            next = it;
        }
    }
    if (next == __groups.end()) return Request();
    Group& group = next->second;
    // Inside the group, the caller at the front of the rotation gives its oldest request. It moves
    // to the back of the rotation if it still has more waiting.
    const std::string caller = group.rotation.front();
    group.rotation.pop_front();
    auto member = group.members.find(caller);
    Entry taken = std::move(member->second.waiting.front());
    member->second.waiting.pop_front();
    if (member->second.waiting.empty())
        group.members.erase(member);
    else
        group.rotation.push_back(caller);
    // The served group and turn decide what turn NextTurn gives new groups. Clearing __allRefused
    // makes the next all-callers refusal report as new.
    __servedGroup = next->first;
    __servedTurn = group.slots.front().turn;
    group.slots.pop_front();
    group.servedAt = ++__serves;
    __bound.Remove(caller, taken.size);
    __allRefused = false;
    if (group.slots.empty()) __groups.erase(next);
    return std::move(taken.request);
}

// For a request served without queueing, the served turn becomes this group's next turn and the
// group becomes the served group, as TakeNext would leave them. The serve count also advances.
void CVKRequestTurns::ServedAtOnce(const std::string& caller) {
    const std::string group = GroupOf(caller);
    __servedTurn = NextTurn(group);
    __servedGroup = group;
    ++__serves;
}
