#include <Tizen/Io/RemoteMessagePort.h>

#include "AppLauncher.h"
#include "Wire.h"

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Tizen/Io/LocalMessagePort.h>

#include <unistd.h>

namespace Tizen { namespace Io {

namespace {
constexpr int kAckTimeoutMs = 5000;
}

RemoteMessagePort::RemoteMessagePort(const Tizen::App::AppId& appId, const Tizen::Base::String& name)
    : __appId(appId), __name(name) {}

RemoteMessagePort::~RemoteMessagePort() = default;

result RemoteMessagePort::SendMessage(const LocalMessagePort* pLocalMessagePort,
                                      const Tizen::Base::Collection::IMap* pMessage) {
    const result injected = Sim::TakeInjectedFailure("RemoteMessagePort::SendMessage");
    if (injected != E_SUCCESS) return injected;
    const int fd = Sim::AppLauncher::ConnectRunning(Sim::Device::Root(), __appId.ToUtf8());
    if (fd < 0) return E_OBJ_NOT_FOUND;
    nlohmann::json message = Sim::Wire::MapToJson(pMessage);
    if (message.is_null()) message = nlohmann::json::object();
    const nlohmann::json hello = {{"kind", "message"},
                                  {"caller", Sim::Device::CurrentAppId()},
                                  {"port", __name.ToUtf8()},
                                  {"from_port", pLocalMessagePort ? pLocalMessagePort->GetName().ToUtf8() : ""},
                                  {"message", message}};
    nlohmann::json ack;
    // Returns once the receiving app holds the message, so it arrives even when this
    // app ends right after.
    const bool sent = Sim::Wire::WriteFrame(fd, hello) && Sim::Wire::ReadFrame(fd, ack, kAckTimeoutMs);
    ::close(fd);
    if (!sent) return E_OBJ_NOT_FOUND;
    return Sim::Wire::Text(ack, "kind") == "ack" ? E_SUCCESS : E_OBJ_NOT_FOUND;
}

}}  // namespace Tizen::Io
