#pragma once
// Where the request in hand was asked for: the visit of the scene the user was on when its road
// began (a scene id and the number of that visit, CVKSceneVisits). A reply opens its screen only
// while the user is still there (CVKFormManager::IsUserWhereAsked), and a reply that comes after
// the user left shows and closes no popup there (CVKFormManager::IsOnTheUsersScreen): a user who
// went back during "Connecting..." stays where the back key led, on the screen as it was. A new
// visit of the same scene is another place: a reply asked on an earlier visit opens nothing there.
//
// A road is what one action of the user starts: a request, and the requests its replies start
// in turn (the confirmed password's profile, the only document of the special terms, ...). Such
// a following request keeps the place the road began on, so that a user who left during the
// first request is not taken to the last one's screen either. The form manager tells it when a
// request begins, when a reply is being handled, which events it posts to itself and which
// event it is handling; a following request is one begun while a reply, or an event a reply
// posted, is being handled.
//
// Main event loop only.
#include <Tizen/Base/String.h>

class CVKRequestOrigin {
public:
    // A visit of a scene: the scene's id and the number of the visit.
    struct Place {
        Tizen::Base::String scene;
        unsigned long visit = 0;

        bool IsSameAs(const Place& other) const { return scene == other.scene && visit == other.visit; }
    };

    CVKRequestOrigin();

    // A request begins while the user is at current: the road's place, unless the request
    // follows a reply of the road in hand.
    void OnRequestBegun(const Place& current);
    // The form manager posts the event requestId to itself: while a reply (or an event a reply
    // posted) is being handled, the event follows the road.
    void OnPosted(int requestId);
    // Whether the user is at the place the road began on (true before any road, and once what
    // the road did stands: Settle).
    bool IsUserThere(const Place& current) const;
    // Whether the user is still on the visit of the screen the road began on, whatever the road
    // did meanwhile (false before any road).
    bool IsOnTheRoadsScreen(const Place& current) const {
        return !__place.scene.IsEmpty() && __place.IsSameAs(current);
    }
    // Whether the reply being handled (or the event a reply posted) belongs to a road whose place
    // the user had left when it came: it shows no popup, and closes none, on the screen the user
    // is on.
    bool IsLeft() const { return __left; }
    // What the road did stands whatever the user did meanwhile (an account made, a sign-in
    // stored): the screens it goes on to open wherever the user is, and so do its popups.
    void Settle() {
        __settled = true;
        __left = false;
    }
    bool IsSettled() const { return __settled; }
    const Tizen::Base::String& GetScene() const { return __place.scene; }
    // The flow in hand is dropped: no road goes on.
    void Clear();

    // While a reply of the road in hand is being handled; current: where the user is as it comes.
    class ReplyScope {
    public:
        ReplyScope(CVKRequestOrigin& origin, const Place& current);
        ~ReplyScope();
        ReplyScope(const ReplyScope&) = delete;
        ReplyScope& operator=(const ReplyScope&) = delete;

    private:
        CVKRequestOrigin& __origin;
        bool __was;
        bool __wasLeft;
    };
    // While the form manager handles the event requestId (it follows the road when a reply
    // posted it); current: where the user is as it comes.
    class EventScope {
    public:
        EventScope(CVKRequestOrigin& origin, int requestId, const Place& current);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        CVKRequestOrigin& __origin;
        bool __was;
        bool __wasLeft;
    };

private:
    static const int NO_EVENT = -1;

    bool Follows() const { return __inReply || __inFollowingEvent; }

    Place __place;
    int __followingEvent;  // the event a reply posted that has not been handled yet
    bool __inReply;
    bool __inFollowingEvent;
    bool __settled;  // what the road did stands (Settle)
    bool __left;     // what is being handled belongs to a road the user had left (IsLeft)
};
