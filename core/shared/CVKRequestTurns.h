#pragma once
// The requests a program keeps waiting for their turn, kept by caller (VarnekService's while it
// serves another request; Varnek's while a sign-in is at the servers or others wait): the
// callers take turns, each caller's requests keep their own order, and one caller cannot make
// the others wait behind a pile of its own.
//
// Turns. Each waiting request gets a turn number when it comes. A caller's first waiting
// request gets the turn of the request served last, so it goes before every further request
// of a caller that has been served in that turn already; each further request of the same
// caller gets the turn after its previous one. The request with the lowest turn is served
// next; among equal turns, the one of the caller served longest ago (a caller not served
// while it waited counts as never served), then the one that came first. So the callers
// with requests waiting are served one request each in rotation, a caller with many
// requests waiting is served once for each request of another caller, and a request that
// only repeats the one being served waits behind every caller that has not had its turn.
// The processes the platform cannot name ("process:" callers) take these turns together,
// as one caller, and among themselves in rotation, one request each: any number of them
// make another application wait for one of their requests at most.
//
// Bound (CVKWaitingBound). One caller has at most MAX_WAITING requests waiting, holding at
// most MAX_WAITING_TEXT characters and MAX_WAITING_ENTRIES entries of extra data between
// them; all callers together at most CVKWaitingBound::ALL_CALLERS. A request past its
// caller's bound is not kept (the program refuses it at once). A request within its caller's
// bound but past the bound of all is not kept, unless the program lets waiting requests give
// way (the service does, Varnek does not) and a caller holds more than its caller would with
// it: then the newest request of the caller holding the most (of equals, the one that came
// last) gives way (answered with the refusal of a caller that has too many waiting), as many
// as make room. Memory is kept only for callers that have requests waiting, and for the one
// served last.
#include "CVKWaitingBound.h"

#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CVKRequestTurns {
public:
    static constexpr int MAX_WAITING = CVKWaitingBound::PER_CALLER.requests;
    static constexpr int MAX_WAITING_TEXT = static_cast<int>(CVKWaitingBound::PER_CALLER.text);
    static constexpr int MAX_WAITING_ENTRIES = static_cast<int>(CVKWaitingBound::PER_CALLER.entries);

    struct Request {
        Tizen::App::RequestId reqId = -1;
        Tizen::Base::String operationId;
        std::unique_ptr<Tizen::Base::Collection::IMap> pExtraData;  // null when the request had none
    };

    // What became of a request handed to Add.
    enum Admission {
        ADMITTED,           // it waits for its turn
        REFUSED,            // its caller has as many waiting as it may: not kept
        REFUSED_AGAIN,      // the same, and the caller was refused before while its requests waited
        REFUSED_ALL,        // all callers together have as many waiting as they may: not kept
        REFUSED_ALL_AGAIN,  // the same, and nothing has been served since the last such refusal
    };

    // The characters of a request's extra data (keys and values), as the bound counts them.
    static int TextLength(const Tizen::Base::Collection::IMap* pExtraData);
    // Whether a request of caller with textLength characters in entries entries would be kept
    // where waiting requests may give way to it.
    bool Admits(const std::string& caller, int textLength, int entries = 0) const;
    // Keeps request of caller (caller: the platform's name for it, see Sim::AppControlCaller)
    // unless Admits says no. pGivenWay receives the waiting requests that gave way to it (to be
    // answered by the program); without it none gives way.
    Admission Add(const std::string& caller, Request request, int textLength, int entries = 0,
                  std::vector<Request>* pGivenWay = nullptr);
    // Add for request reqId as it reached the program: its extra data measured, and its texts
    // (string keys and values, all the programs read of it) copied only when it is kept.
    Admission AddCopy(const std::string& caller, Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                      const Tizen::Base::Collection::IMap* pExtraData, std::vector<Request>* pGivenWay = nullptr);

    bool IsEmpty() const { return __groups.empty(); }
    // The number of requests waiting, all callers together.
    int Count() const { return __bound.Count(); }

    // Takes the request whose turn is next (IsEmpty must be false); its caller counts as the
    // one served last.
    Request TakeNext();
    // A request of caller is served without having waited (nothing else waited).
    void ServedAtOnce(const std::string& caller);

private:
    struct Entry {
        Request request;
        CVKWaitingBound::Size size;
        unsigned long long arrival;
    };
    struct Member {
        std::deque<Entry> waiting;
        bool refused = false;  // a request was refused while these waited
    };
    struct Slot {
        unsigned long long turn;
        unsigned long long arrival;
    };
    // Callers that take their turns together (one caller alone, or the unnamed processes).
    struct Group {
        std::map<std::string, Member> members;  // callers with requests waiting
        std::deque<std::string> rotation;       // the member served next first
        std::deque<Slot> slots;                 // the turns of its waiting requests, as they came
        unsigned long long servedAt = 0;        // when it was served last (0: not while it waited)
    };
    static std::string GroupOf(const std::string& caller);
    // The turn a new request of caller's group gets.
    unsigned long long NextTurn(const std::string& group) const;
    // The callers whose newest requests give way to a request of caller holding size, one
    // name per request (newest first); false when no room can be made so.
    bool PlanRoom(const std::string& caller, const CVKWaitingBound::Size& size, std::vector<std::string>& givers) const;
    // Takes the newest waiting request of caller out.
    Request TakeNewest(const std::string& caller);

    std::map<std::string, Group> __groups;  // only groups with requests waiting
    CVKWaitingBound __bound;
    std::string __servedGroup;            // the group served last
    unsigned long long __servedTurn = 0;  // the turn it was served in
    unsigned long long __serves = 0;      // requests served so far (the clock of servedAt)
    unsigned long long __arrivals = 0;
    bool __allRefused = false;  // a request was refused for the bound of all since the last serve
};
