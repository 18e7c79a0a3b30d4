#pragma once
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Runtime/IEventListener.h>

namespace Tizen { namespace Io {

class RemoteMessagePort;

// Hears the messages sent to a local message port, on the main loop. The listener owns
// pMessage (String keys and values; deleting the map deletes them).
class IMessagePortListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~IMessagePortListener() override = default;
    // pRemoteMessagePort names the sender's app and port (platform-owned). The default
    // passes the message on to the one-argument form.
    virtual void OnMessageReceivedN(RemoteMessagePort* pRemoteMessagePort, Tizen::Base::Collection::IMap* pMessage);
    // The default deletes the message.
    virtual void OnMessageReceivedN(Tizen::Base::Collection::IMap* pMessage);
};

}}  // namespace Tizen::Io
