#pragma once
// The provider's side of AppControl: who hears the requests, and how they are answered.
#include <Tizen/App/AppTypes.h>
#include <Tizen/App/IAppControlProviderEventListener.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Object.h>

namespace Tizen { namespace App {

class AppControlProviderManager : public Tizen::Base::Object {
public:
    static AppControlProviderManager* GetInstance();  // platform-owned

    // Requests that arrive while no listener is set are closed (their callers hear TERMINATED).
    result SetAppControlProviderEventListener(IAppControlProviderEventListener* pListener);

    // Answers request reqId once; pExtraData (String keys and values) is copied.
    // E_OBJ_NOT_FOUND for an unknown or already answered request. When the caller has
    // gone or did not wait, the answer is dropped and this still succeeds.
    result SendAppControlResult(RequestId reqId, AppCtrlResult appControlResult,
                                const Tizen::Base::Collection::IMap* pExtraData);

    // The requester's app id as the platform established it (never what it claimed):
    // empty for launcher and notification starts, and for a caller whose process does
    // not run the installed executable of the app it named. E_OBJ_NOT_FOUND (last
    // result) for an unknown request.
    AppId GetClientAppId(RequestId reqId) const;

private:
    AppControlProviderManager() = default;
    IAppControlProviderEventListener* __pListener = nullptr;
};

}}  // namespace Tizen::App
