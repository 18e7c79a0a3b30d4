#pragma once
// Where the request in hand was asked for: the scene the user was on when its road began. A
// reply opens its screen only while the user is still there (CVKFormManager::IsUserWhereAsked),
// and a reply that comes after the user left shows and closes no popup there
// (CVKFormManager::IsOnTheUsersScreen): a user who went back during "Connecting..." stays where
// the back key led, on the screen as it was.
//
// A road is what one action of the user starts: a request, and the requests its replies start
// in turn (the confirmed password's profile, the only document of the special terms, ...). Such
// a following request keeps the scene the road began on, so that a user who left during the
// first request is not taken to the last one's screen either. The form manager tells it when a
// request begins, when a reply is being handled, which events it posts to itself and which
// event it is handling; a following request is one begun while a reply, or an event a reply
// posted, is being handled.
//
// Main event loop only.
#include <Tizen/Base/String.h>

class CVKRequestOrigin {
public:
    CVKRequestOrigin();

    // A request begins while the user is on currentScene: the road's scene, unless the
    // request follows a reply of the road in hand.
    void OnRequestBegun(const Tizen::Base::String& currentScene);
    // The form manager posts the event requestId to itself: while a reply (or an event a reply
    // posted) is being handled, the event follows the road.
    void OnPosted(int requestId);
    // Whether the user is on the scene the road began on (true before any road, and once the
    // road has forgotten its scene).
    bool IsUserThere(const Tizen::Base::String& currentScene) const;
    // Whether the reply being handled (or the event a reply posted) belongs to a road whose scene
    // the user had left when it came: it shows no popup, and closes none, on the screen the user
    // is on.
    bool IsLeft() const { return __left; }
    // What the road did stands whatever the user did meanwhile (an account made, a sign-in
    // stored): the screens it goes on to open wherever the user is.
    void ForgetScene() {
        __scene.Clear();
        __left = false;
    }
    const Tizen::Base::String& GetScene() const { return __scene; }
    // The flow in hand is dropped: no road goes on.
    void Clear();

    // While a reply of the road in hand is being handled; currentScene: where the user is as it
    // comes.
    class ReplyScope {
    public:
        ReplyScope(CVKRequestOrigin& origin, const Tizen::Base::String& currentScene);
        ~ReplyScope();
        ReplyScope(const ReplyScope&) = delete;
        ReplyScope& operator=(const ReplyScope&) = delete;

    private:
        CVKRequestOrigin& __origin;
        bool __was;
        bool __wasLeft;
    };
    // While the form manager handles the event requestId (it follows the road when a reply
    // posted it); currentScene: where the user is as it comes.
    class EventScope {
    public:
        EventScope(CVKRequestOrigin& origin, int requestId, const Tizen::Base::String& currentScene);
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

    Tizen::Base::String __scene;
    int __followingEvent;  // the event a reply posted that has not been handled yet
    bool __inReply;
    bool __inFollowingEvent;
    bool __left;  // what is being handled belongs to a road the user had left (IsLeft)
};
