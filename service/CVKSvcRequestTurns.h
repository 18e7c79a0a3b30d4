#pragma once
// The requests that wait while the service serves another one, kept by caller: the callers
// take turns, each caller's requests keep their own order, and one caller cannot make the
// others wait behind a pile of its own.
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
//
// Bound. One caller has at most MAX_WAITING requests waiting, holding at most
// MAX_WAITING_TEXT characters of extra data (keys and values) between them. A request that
// would go past either is not kept (the service refuses it at once). Memory is kept only for
// callers that have requests waiting, and for the one served last.
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

class CVKSvcRequestTurns {
public:
    static constexpr int MAX_WAITING = 32;
    static constexpr int MAX_WAITING_TEXT = 256 * 1024;

    struct Request {
        Tizen::App::RequestId reqId = -1;
        Tizen::Base::String operationId;
        std::unique_ptr<Tizen::Base::Collection::IMap> pExtraData;  // null when the request had none
    };

    // What became of a request handed to Add.
    enum Admission {
        ADMITTED,       // it waits for its turn
        REFUSED,        // its caller has as many waiting as it may: not kept
        REFUSED_AGAIN,  // the same, and the caller was refused before while its requests waited
    };

    // The characters of a request's extra data (keys and values), as the bound counts them.
    static int TextLength(const Tizen::Base::Collection::IMap* pExtraData);
    // Whether a request of caller with textLength characters would be kept.
    bool Admits(const std::string& caller, int textLength) const;
    // Keeps request of caller (caller: the platform's name for it, see Sim::AppControlCaller)
    // unless Admits says no.
    Admission Add(const std::string& caller, Request request, int textLength);

    bool IsEmpty() const { return __callers.empty(); }
    // The number of requests waiting, all callers together.
    int Count() const { return __count; }

    // Takes the request whose turn is next (IsEmpty must be false); its caller counts as the
    // one served last.
    Request TakeNext();
    // A request of caller is served without having waited (nothing else waited).
    void ServedAtOnce(const std::string& caller);

private:
    struct Entry {
        Request request;
        unsigned long long turn;
        unsigned long long arrival;
        int text;
    };
    struct Caller {
        std::deque<Entry> waiting;
        unsigned long long lastTurn = 0;  // the turn of its newest waiting request
        unsigned long long servedAt = 0;  // when it was served last (0: not while it waited)
        int text = 0;
        bool refused = false;  // a request was refused while these waited
    };
    // The turn a new request of caller gets.
    unsigned long long NextTurn(const std::string& caller) const;

    std::map<std::string, Caller> __callers;  // only callers with requests waiting
    std::string __servedCaller;               // the caller served last
    unsigned long long __servedTurn = 0;      // the turn it was served in
    unsigned long long __serves = 0;          // requests served so far (the clock of servedAt)
    unsigned long long __arrivals = 0;
    int __count = 0;
};
