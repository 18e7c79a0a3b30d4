#pragma once
// A port of another running app (MessagePortManager owns it).
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Io {

class LocalMessagePort;

class RemoteMessagePort : public Tizen::Base::Object {
public:
    RemoteMessagePort(const RemoteMessagePort&) = delete;
    RemoteMessagePort& operator=(const RemoteMessagePort&) = delete;

    // Sends the String entries of pMessage without waiting for the receiving app: this app's
    // end waits until the receiver has taken it (a few seconds at most), and its listener runs
    // later on its own main loop (also after this app has ended). pLocalMessagePort (may be
    // null) is the port the receiver sees as the sender. E_OBJ_NOT_FOUND: the app no longer
    // runs (or takes no connection now).
    result SendMessage(const LocalMessagePort* pLocalMessagePort, const Tizen::Base::Collection::IMap* pMessage);

    Tizen::App::AppId GetAppId() const { return __appId; }
    Tizen::Base::String GetName() const { return __name; }

private:
    friend class MessagePortManager;
    RemoteMessagePort(const Tizen::App::AppId& appId, const Tizen::Base::String& name);
    ~RemoteMessagePort() override;

    Tizen::App::AppId __appId;
    Tizen::Base::String __name;
};

}}  // namespace Tizen::Io
