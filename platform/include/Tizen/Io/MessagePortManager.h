#pragma once
// Message ports between running apps of the device. The ports are platform-owned:
// asking twice for the same port gives the same object.
#include <Tizen/App/AppTypes.h>
#include <Tizen/Base/String.h>
#include <Tizen/Io/LocalMessagePort.h>
#include <Tizen/Io/RemoteMessagePort.h>

namespace Sim {
struct IncomingMessage;
}

namespace Tizen { namespace Io {

class MessagePortManager {
public:
    // This app's port named name, made on first use; this process starts to listen as
    // its app id when it does not already. Null (E_INVALID_STATE) when the process has
    // no app id or device; E_INVALID_ARG for an empty name.
    static LocalMessagePort* RequestLocalMessagePort(const Tizen::Base::String& name);
    // Null with E_OBJ_NOT_FOUND when appId does not run or has no port of that name.
    static RemoteMessagePort* RequestRemoteMessagePort(const Tizen::App::AppId& appId, const Tizen::Base::String& name);

private:
    MessagePortManager() = delete;
    // The platform-owned object for a remote port (made on first use).
    static RemoteMessagePort* RemotePort(const Tizen::App::AppId& appId, const Tizen::Base::String& name);
    // Hands a message that arrived for a local port to the port's listeners.
    static void Deliver(const Sim::IncomingMessage& message);
};

}}  // namespace Tizen::Io
