#pragma once
// The AppControl request intake of the UI program: one request's operation and extra data turned
// into why the program runs (the ServiceCategory of CVKAppRepository), the caller's client pair,
// and the case, network code and login ids of a notification road, or refused at once: the caller
// hears result 1 and the refusal's message, and the program's end is asked for
// (CVKAppControlManager, which keeps it while another request is in hand). An opened "e-mail
// verified" notification starts the store application and asks for the end here too.
//
// VarnekApp takes each request through an intake of its own before the request's first scene
// (a request to the running program on a state store of its own, CVKRequestAside). Main event
// loop only.
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

#include <functional>

// The caller parameters the intake checks (IsValidParams).
enum TypeCaller {
    TYPE_CALLER_CLIENT_ID = 0,      // 3 to 10 characters
    TYPE_CALLER_CLIENT_SECRET = 1,  // 3 to 32 characters
};

class CVKRequestIntake {
public:
    // launchStore starts the store application at its main page.
    explicit CVKRequestIntake(std::function<void()> launchStore);

    // Takes the request reqId (operationId, pExtraData: as the platform delivered them).
    void Take(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
              const Tizen::Base::Collection::IMap* pExtraData);
    // Whether Take refused the request (its caller has been answered).
    bool IsRefused() const { return __refused; }

    // 0 when value's length lies within type's bounds, else 0x80000000.
    static result IsValidParams(TypeCaller type, const Tizen::Base::String& value);

private:
    CVKRequestIntake(const CVKRequestIntake&) = delete;
    CVKRequestIntake& operator=(const CVKRequestIntake&) = delete;

    void TakeAccountAdd();
    void TakeAccountConfigure(const Tizen::Base::Collection::IMap* pExtraData);
    bool TakeClientParams(const Tizen::Base::Collection::IMap& extra);
    void TakeNotificationLaunch(const Tizen::Base::String& launchData);
    void TakeView(Tizen::App::RequestId reqId, const Tizen::Base::Collection::IMap& extra);
    void TakeNotificationRequest(const Tizen::Base::Collection::IMap& extra,
                                 const Tizen::Base::String& notificationCase);
    // The program's own client pair as the caller's (it acts for itself).
    static void StoreOwnClient();
    // Answers the request with ResultCode 1 and message, and asks for the end (which does not
    // come while another request is in hand).
    void Refuse(const Tizen::Base::String& message);

    std::function<void()> __launchStore;
    bool __refused;
};
