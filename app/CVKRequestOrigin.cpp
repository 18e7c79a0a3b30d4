// Where the request in hand was asked for (see CVKRequestOrigin.h).
#include "CVKRequestOrigin.h"

using Tizen::Base::String;

CVKRequestOrigin::CVKRequestOrigin()
    : __followingEvent(NO_EVENT), __inReply(false), __inFollowingEvent(false), __left(false) {}

void CVKRequestOrigin::OnRequestBegun(const String& currentScene) {
    if (!Follows()) __scene = currentScene;
}

void CVKRequestOrigin::OnPosted(int requestId) {
    if (Follows()) __followingEvent = requestId;
}

bool CVKRequestOrigin::IsUserThere(const String& currentScene) const {
    return __scene.IsEmpty() || __scene == currentScene;
}

void CVKRequestOrigin::Clear() {
    __scene.Clear();
    __followingEvent = NO_EVENT;
    __left = false;
}

CVKRequestOrigin::ReplyScope::ReplyScope(CVKRequestOrigin& origin, const String& currentScene)
    : __origin(origin), __was(origin.__inReply), __wasLeft(origin.__left) {
    __origin.__inReply = true;
    __origin.__left = !__origin.IsUserThere(currentScene);
}

CVKRequestOrigin::ReplyScope::~ReplyScope() {
    __origin.__inReply = __was;
    __origin.__left = __wasLeft;
}

CVKRequestOrigin::EventScope::EventScope(CVKRequestOrigin& origin, int requestId, const String& currentScene)
    : __origin(origin), __was(origin.__inFollowingEvent), __wasLeft(origin.__left) {
    // Events from the screens may come between: only the event posted is the road's.
    const bool follows = requestId != NO_EVENT && requestId == __origin.__followingEvent;
    if (follows) __origin.__followingEvent = NO_EVENT;
    __origin.__inFollowingEvent = follows;
    __origin.__left = follows && !__origin.IsUserThere(currentScene);
}

CVKRequestOrigin::EventScope::~EventScope() {
    __origin.__inFollowingEvent = __was;
    __origin.__left = __wasLeft;
}
