// Where the request in hand was asked for (see CVKRequestOrigin.h).
#include "CVKRequestOrigin.h"

CVKRequestOrigin::CVKRequestOrigin()
    : __followingEvent(NO_EVENT), __inReply(false), __inFollowingEvent(false), __settled(false), __left(false) {}

// A following request keeps the road's place and its settled state; only a request that begins a
// road resets both.
void CVKRequestOrigin::OnRequestBegun(const Place& current) {
    if (Follows()) return;
    __place = current;
    __settled = false;
}

// Only one pending event is kept: a second post during the same reply replaces the first.
void CVKRequestOrigin::OnPosted(int requestId) {
    if (Follows()) __followingEvent = requestId;
}

// An empty scene means no road has begun yet, which counts as the user being there.
bool CVKRequestOrigin::IsUserThere(const Place& current) const {
    return __place.scene.IsEmpty() || __settled || __place.IsSameAs(current);
}

void CVKRequestOrigin::Clear() {
    __place = Place();
    __followingEvent = NO_EVENT;
    __settled = false;
    __left = false;
}

// The previous flags are saved so that nested scopes restore them, and __left is worked out as the
// reply arrives.
CVKRequestOrigin::ReplyScope::ReplyScope(CVKRequestOrigin& origin, const Place& current)
    : __origin(origin), __was(origin.__inReply), __wasLeft(origin.__left) {
    __origin.__inReply = true;
    __origin.__left = !__origin.IsUserThere(current);
}

CVKRequestOrigin::ReplyScope::~ReplyScope() {
    __origin.__inReply = __was;
    __origin.__left = __wasLeft;
}

CVKRequestOrigin::EventScope::EventScope(CVKRequestOrigin& origin, int requestId, const Place& current)
    : __origin(origin), __was(origin.__inFollowingEvent), __wasLeft(origin.__left) {
    // Events from the screens may come between: only the event posted is the road's.
    const bool follows = requestId != NO_EVENT && requestId == __origin.__followingEvent;
    // Clearing the id makes the event follow once; the same id posted again later starts a new
    // road.
    if (follows) __origin.__followingEvent = NO_EVENT;
    __origin.__inFollowingEvent = follows;
    // An event that is not the road's never counts as left, so its popups behave as usual.
    __origin.__left = follows && !__origin.IsUserThere(current);
}

CVKRequestOrigin::EventScope::~EventScope() {
    __origin.__inFollowingEvent = __was;
    __origin.__left = __wasLeft;
}
