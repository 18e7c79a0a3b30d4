#pragma once
// What is known of one network connection of the device.
#include <Tizen/Net/IpAddress.h>

namespace Tizen { namespace Net {

enum NetBearerType {
    NET_BEARER_PS = 1,
    NET_BEARER_CSD = 2,
    NET_BEARER_QCS = 3,
    NET_BEARER_WIFI = 4,
    NET_BEARER_NONE = 5,
    NET_BEARER_WIFI_DIRECT = 6,
    NET_BEARER_USB = 7,
    NET_BEARER_MMS = 8,
};

class NetConnectionInfo : public Tizen::Base::Object {
public:
    NetConnectionInfo();
    NetConnectionInfo(const NetConnectionInfo& other);
    NetConnectionInfo& operator=(const NetConnectionInfo& other);
    ~NetConnectionInfo() override;

    // The device's own address on this connection, or null when it has none.
    const IpAddress* GetLocalAddress() const;
    NetBearerType GetBearerType() const { return __bearer; }

    // The stand-in's own setters (the connection manager fills the infos).
    void SetLocalAddress(const IpAddress* pAddress);
    void SetBearerType(NetBearerType bearer) { __bearer = bearer; }

private:
    IpAddress* __pLocalAddress = nullptr;
    NetBearerType __bearer = NET_BEARER_WIFI;
};

}}  // namespace Tizen::Net
