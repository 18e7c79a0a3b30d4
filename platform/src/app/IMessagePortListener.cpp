/*
 * Default message handlers: the form that is given a remote port drops the port and passes the
 * message to the one-argument form, which deletes it.
 */
#include <Tizen/Io/IMessagePortListener.h>

namespace Tizen { namespace Io {

void IMessagePortListener::OnMessageReceivedN(RemoteMessagePort* /*pRemoteMessagePort*/,
                                              Tizen::Base::Collection::IMap* pMessage) {
    OnMessageReceivedN(pMessage);
}

void IMessagePortListener::OnMessageReceivedN(Tizen::Base::Collection::IMap* pMessage) { delete pMessage; }

}}  // namespace Tizen::Io
