#include <Tizen/Io/MessagePortManager.h>

#include "AppEndpoint.h"
#include "Wire.h"

#include <Sim/Descriptor.h>
#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Sim/PlainFile.h>
#include <Tizen/Base/Log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace Tizen { namespace Io {

using Tizen::Base::String;

namespace {

// The ports live as long as the process (the platform owns them).
std::map<std::wstring, LocalMessagePort*>& LocalPorts() {
    static auto* ports = new std::map<std::wstring, LocalMessagePort*>();
    return *ports;
}

std::map<std::pair<std::wstring, std::wstring>, RemoteMessagePort*>& RemotePorts() {
    static auto* ports = new std::map<std::pair<std::wstring, std::wstring>, RemoteMessagePort*>();
    return *ports;
}

// A ports file lists a few port names; anything larger was not written by the platform.
constexpr off_t kMaxPortsFile = 64 * 1024;

// Whether the ports file of appId lists port. The file is the other app's: only a regular
// file of bounded size is read (Sim::PlainFile: a FIFO is never waited on, a link or a
// device never followed, and one that grows while read is not read on), and anything else
// lists nothing.
bool ListsPort(const std::string& appId, const std::string& port) {
    const Sim::Descriptor fd(Sim::PlainFile::Open(Sim::Wire::PortsPath(Sim::Device::Root(), appId), O_RDONLY));
    struct stat st {};
    std::string text;
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || st.st_size > kMaxPortsFile ||
        !Sim::PlainFile::Read(fd.Get(), static_cast<std::size_t>(kMaxPortsFile), text))
        return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line == port) return true;
    return false;
}

}  // namespace

LocalMessagePort* MessagePortManager::RequestLocalMessagePort(const String& name) {
    if (name.IsEmpty()) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    Sim::AppEndpoint& endpoint = Sim::AppEndpoint::Instance();
    if (!endpoint.IsStarted() && !endpoint.Start(Sim::Device::CurrentAppId())) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    endpoint.SetMessageHandler(&MessagePortManager::Deliver);
    auto& ports = LocalPorts();
    auto it = ports.find(name.ToStdWString());
    if (it == ports.end()) it = ports.emplace(name.ToStdWString(), new LocalMessagePort(name)).first;
    std::string error;
    const result r = endpoint.AddPort(name.ToUtf8(), &error);
    if (IsFailed(r)) {
        AppLogException("MessagePortManager: the port '%ls' cannot be listed: %s", name.GetPointer(), error.c_str());
        SetLastResult(r);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return it->second;
}

RemoteMessagePort* MessagePortManager::RequestRemoteMessagePort(const Tizen::App::AppId& appId, const String& name) {
    const std::string id = appId.ToUtf8();
    if (!Sim::Wire::IsSafeName(id) || !Sim::IsAppRunning(id) || !ListsPort(id, name.ToUtf8())) {
        SetLastResult(E_OBJ_NOT_FOUND);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    return RemotePort(appId, name);
}

RemoteMessagePort* MessagePortManager::RemotePort(const Tizen::App::AppId& appId, const String& name) {
    auto& ports = RemotePorts();
    const auto key = std::make_pair(appId.ToStdWString(), name.ToStdWString());
    auto it = ports.find(key);
    if (it == ports.end()) it = ports.emplace(key, new RemoteMessagePort(appId, name)).first;
    return it->second;
}

void MessagePortManager::Deliver(const Sim::IncomingMessage& message) {
    auto& ports = LocalPorts();
    auto it = ports.find(String(message.port.c_str()).ToStdWString());
    if (it == ports.end()) return;
    RemoteMessagePort* pSender = RemotePort(String(message.senderAppId.c_str()), String(message.senderPort.c_str()));
    // Each listener owns its own copy of the message.
    const std::vector<IMessagePortListener*> listeners = it->second->__listeners;
    for (IMessagePortListener* pListener : listeners)
        pListener->OnMessageReceivedN(pSender, Sim::Wire::JsonToMapN(message.message));
}

}}  // namespace Tizen::Io
