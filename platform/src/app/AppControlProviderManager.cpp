/*
 * Connects the app-control provider API to the app's endpoint. Incoming requests are turned into
 * platform strings and maps and handed to the registered listener, while results and client ids go
 * back through the endpoint. Setting a null listener removes the endpoint's handler. The Sim
 * functions at the end expose the endpoint's request counts and caller state.
 */
#include <Tizen/App/AppControlProviderManager.h>

#include "AppEndpoint.h"
#include "Wire.h"

#include <Sim/AppHooks.h>
#include <Sim/Faults.h>
#include <Sim/LockWait.h>

#include <memory>

namespace Tizen { namespace App {

using Tizen::Base::String;

AppControlProviderManager* AppControlProviderManager::GetInstance() {
    // The manager is allocated and never deleted, so it stays usable during static destruction.
    static AppControlProviderManager* instance = new AppControlProviderManager();
    return instance;
}

result AppControlProviderManager::SetAppControlProviderEventListener(IAppControlProviderEventListener* pListener) {
    __pListener = pListener;
    if (pListener == nullptr) {
        Sim::AppEndpoint::Instance().SetRequestHandler(nullptr);
        return E_SUCCESS;
    }
    Sim::AppEndpoint::Instance().SetRequestHandler([this](const Sim::IncomingRequest& request) {
        // The listener is read again at delivery because it may change after the handler was
        // installed; with none, the request is dropped and its connection closed.
        if (__pListener == nullptr) {
            Sim::AppEndpoint::Instance().DropRequest(request.requestId);
            return;
        }
        Sim::LockWait::RequestHanded();  // a road begins (Sim/LockWait.h)
        const String operation(request.operation.c_str());
        const String uri(request.uri.c_str()), mime(request.mime.c_str());
        std::unique_ptr<Tizen::Base::Collection::IMap> extra(Sim::Wire::JsonToMapN(request.extra));
        // Uri and mime are passed only when the frame carried them as strings, so an empty string
        // differs from an absent one; the extra map is deleted after the listener returns.
        __pListener->OnAppControlRequestReceived(request.requestId, operation, request.hasUri ? &uri : nullptr,
                                                 request.hasMime ? &mime : nullptr, extra.get());
    });
    return E_SUCCESS;
}

result AppControlProviderManager::SendAppControlResult(RequestId reqId, AppCtrlResult appControlResult,
                                                       const Tizen::Base::Collection::IMap* pExtraData) {
    const result injected = Sim::TakeInjectedFailure("AppControlProviderManager::SendAppControlResult");
    if (injected != E_SUCCESS) return injected;
    // The endpoint forgets a request once it is answered or dropped, so a second result gets
    // E_OBJ_NOT_FOUND.
    return Sim::AppEndpoint::Instance().SendResult(reqId, static_cast<int>(appControlResult),
                                                   Sim::Wire::MapToJson(pExtraData));
}

AppId AppControlProviderManager::GetClientAppId(RequestId reqId) const {
    std::string client;
    if (!Sim::AppEndpoint::Instance().GetClientAppId(reqId, client)) {
        // An unknown or already answered request gives an empty AppId and E_OBJ_NOT_FOUND.
        SetLastResult(E_OBJ_NOT_FOUND);
        return AppId();
    }
    SetLastResult(E_SUCCESS);
    return AppId(client.c_str());
}

}}  // namespace Tizen::App

namespace Sim {

// Counts only open requests that still hold a caller connection, not local requests or callers
// that did not wait.
int AppControlCallersWaiting() { return AppEndpoint::Instance().WaitingCallerCount(); }

std::string AppControlCaller(Tizen::App::RequestId reqId) {
    std::string key;
    // Empty when the request id is unknown.
    return AppEndpoint::Instance().GetCallerKey(static_cast<int>(reqId), key) ? key : std::string();
}

bool AppControlCallerGone(Tizen::App::RequestId reqId) {
    return AppEndpoint::Instance().CallerGone(static_cast<int>(reqId));
}

int AppControlRequestsOnTheirWay() { return AppEndpoint::Instance().QueuedRequestCount(); }

}  // namespace Sim
