/*
 * Describes a connection's bearer and local address, keeping its own copy of the address. Copying
 * and assignment go through SetLocalAddress, and assigning an object to itself changes nothing.
 */
#include <Tizen/Net/NetConnectionInfo.h>

namespace Tizen { namespace Net {

NetConnectionInfo::NetConnectionInfo() = default;

NetConnectionInfo::NetConnectionInfo(const NetConnectionInfo& other) : Object(), __bearer(other.__bearer) {
    SetLocalAddress(other.__pLocalAddress);
}

NetConnectionInfo& NetConnectionInfo::operator=(const NetConnectionInfo& other) {
    if (this != &other) {
        SetLocalAddress(other.__pLocalAddress);
        __bearer = other.__bearer;
    }
    return *this;
}

NetConnectionInfo::~NetConnectionInfo() { delete __pLocalAddress; }

const IpAddress* NetConnectionInfo::GetLocalAddress() const { return __pLocalAddress; }

void NetConnectionInfo::SetLocalAddress(const IpAddress* pAddress) {
    // The copy is made before the old address is deleted, so passing the current address still
    // leaves a valid copy.
    IpAddress* pCopy = pAddress != nullptr ? new IpAddress(*pAddress) : nullptr;
    delete __pLocalAddress;
    __pLocalAddress = pCopy;
}

}}  // namespace Tizen::Net
