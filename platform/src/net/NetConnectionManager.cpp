/*
 * Lists the device's connections from the simulated device facts. If the local_address fact parses
 * as an IP address, the list has one entry, with NET_BEARER_WIFI when the wifi fact is "on" and
 * NET_BEARER_PS otherwise. If it does not parse, an empty list is still returned with E_SUCCESS.
 */
#include <Tizen/Net/NetConnectionManager.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Tizen/Base/Collection/ArrayList.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace Tizen { namespace Net {

NetConnectionManager::NetConnectionManager() = default;
NetConnectionManager::~NetConnectionManager() = default;

result NetConnectionManager::Construct() { return E_SUCCESS; }

IList* NetConnectionManager::GetAllNetConnectionInfoN() {
    result injected = Sim::TakeInjectedFailure("NetConnectionManager::GetAllNetConnectionInfoN");
    if (IsFailed(injected)) {
        SetLastResult(injected);
        return nullptr;
    }
    auto* pList = new ArrayList(SingleObjectDeleter);
    pList->Construct();
    IpAddress address;
    if (address.Construct(String(Sim::Device::GetFact("local_address").c_str())) == E_SUCCESS) {
        auto* pInfo = new NetConnectionInfo();
        pInfo->SetBearerType(Sim::Device::GetFact("wifi") == "on" ? NET_BEARER_WIFI : NET_BEARER_PS);
        // The info keeps its own copy, so the local IpAddress may go out of scope.
        pInfo->SetLocalAddress(&address);
        pList->Add(pInfo);
    }
    SetLastResult(E_SUCCESS);
    return pList;
}

}}  // namespace Tizen::Net
