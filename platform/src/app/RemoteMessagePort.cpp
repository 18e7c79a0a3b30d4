#include <Tizen/Io/RemoteMessagePort.h>

#include "MessageSender.h"
#include "Wire.h"

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Tizen/Io/LocalMessagePort.h>

namespace Tizen { namespace Io {

RemoteMessagePort::RemoteMessagePort(const Tizen::App::AppId& appId, const Tizen::Base::String& name)
    : __appId(appId), __name(name) {}

RemoteMessagePort::~RemoteMessagePort() = default;

result RemoteMessagePort::SendMessage(const LocalMessagePort* pLocalMessagePort,
                                      const Tizen::Base::Collection::IMap* pMessage) {
    const result injected = Sim::TakeInjectedFailure("RemoteMessagePort::SendMessage");
    if (injected != E_SUCCESS) return injected;
    nlohmann::json message = Sim::Wire::MapToJson(pMessage);
    if (message.is_null()) message = nlohmann::json::object();
    const nlohmann::json hello = {{"kind", "message"},
                                  {"caller", Sim::Device::CurrentAppId()},
                                  {"port", __name.ToUtf8()},
                                  {"from_port", pLocalMessagePort ? pLocalMessagePort->GetName().ToUtf8() : ""},
                                  {"message", message}};
    // Handed over without waiting for the receiver; the app's end waits until the receiver
    // has taken it (Sim::MessageSender), so it arrives even when this app ends right after.
    return Sim::MessageSender::Instance().Send(Sim::Device::Root(), __appId.ToUtf8(), hello) ? E_SUCCESS
                                                                                             : E_OBJ_NOT_FOUND;
}

}}  // namespace Tizen::Io
