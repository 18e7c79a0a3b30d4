#pragma once
// What the service's sign-outs (CVKSvcSignOut) ask of the request engine that runs them.
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/String.h>

class ISvcSignOutEngine {
public:
    virtual ~ISvcSignOutEngine() = default;

    // Starts one of a sign-out's server requests on a new server client, for the user, device
    // and client pair the state store holds: the deauthentication (SVC_REQUEST_DEL_AUTHENTICATE,
    // its body made of userAuthToken) or the device deletion (SVC_REQUEST_DEL_USER_DEVICE). Its
    // report comes to the engine's reply step. 0 when submitted.
    virtual result StartSignOutRequest(int requestState, const Tizen::Base::String& userAuthToken) = 0;
    // The HTTP status of the reply the current server client received; 0 when none came.
    virtual int GetReplyHttpStatus() const = 0;
    // Deletes the current server client: its request is cancelled without a report.
    virtual void CutShortServerRequest() = 0;
    // The bound of the UI program's sign-out reqId has passed.
    virtual void OnSignOutBoundPassed(Tizen::App::RequestId reqId) = 0;
    // The servers have been told of the sessions earlier runs left (or could not be): the run
    // goes on as after a request that is done with.
    virtual void OnLeftSignOutsEnded() = 0;
    // Tells every listening program that the device holds no sign-in ("SignOut").
    virtual void BroadcastSignOut() = 0;
};
