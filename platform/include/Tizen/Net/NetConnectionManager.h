#pragma once
// The device's network connections. The simulated device has at most one, whose
// local address is the device fact "local_address".
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Net/NetConnectionInfo.h>

namespace Tizen { namespace Net {

class NetConnectionManager : public Tizen::Base::Object {
public:
    NetConnectionManager();
    ~NetConnectionManager() override;
    NetConnectionManager(const NetConnectionManager&) = delete;
    NetConnectionManager& operator=(const NetConnectionManager&) = delete;

    result Construct();

    // A new list of NetConnectionInfo that owns its items (the caller deletes
    // the list): one entry when the device has a valid "local_address", else
    // empty. Null (with the failure as last result) only when a test made the
    // call fail ("NetConnectionManager::GetAllNetConnectionInfoN").
    static Tizen::Base::Collection::IList* GetAllNetConnectionInfoN();
};

}}  // namespace Tizen::Net
