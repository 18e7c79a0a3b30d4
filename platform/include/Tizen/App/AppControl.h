#pragma once
// One operation of one installed app, found with AppManager::FindAppControlN.
#include <Tizen/App/AppTypes.h>
#include <Tizen/App/IAppControlResponseListener.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Object.h>

namespace Tizen { namespace App {

class AppControl : public Tizen::Base::Object {
public:
    ~AppControl() override;
    AppControl(const AppControl&) = delete;
    AppControl& operator=(const AppControl&) = delete;

    // Sends the request (extra data is copied: String keys and values) and returns; the
    // target is started first when it is not running. The answer reaches pListener
    // (may be null) later on this program's main loop, also after this object is deleted.
    // Fails at once (E_OBJ_NOT_FOUND, E_SYSTEM) only when the target cannot be started
    // or reached, with E_TIMEOUT when no instance of it took the request within the caller's
    // time-out (Sim/Launcher.h: an ending instance leaves it to the next one), and with
    // E_INVALID_ARG when a key or value of the extra data (or the uri or mime type) holds
    // NUL, which the target would refuse.
    result Start(const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                 const Tizen::Base::Collection::IMap* pExtraData, IAppControlResponseListener* pListener);

    AppId GetAppId() const { return __appId; }
    Tizen::Base::String GetOperationId() const { return __operationId; }

private:
    friend class AppManager;
    AppControl(const AppId& appId, const Tizen::Base::String& operationId);

    AppId __appId;
    Tizen::Base::String __operationId;
};

}}  // namespace Tizen::App
