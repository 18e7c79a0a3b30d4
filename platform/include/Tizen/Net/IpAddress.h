#pragma once
// An IP address (IPv4 or IPv6) in its text form.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Net {

enum NetAddressFamily {
    NET_AF_IPV4 = 1,
    NET_AF_IPV6 = 2,
};

class IpAddress : public Tizen::Base::Object {
public:
    IpAddress();
    IpAddress(const IpAddress& other);
    IpAddress& operator=(const IpAddress& other);
    ~IpAddress() override;

    // E_INVALID_ARG unless text is a dotted IPv4 address or an IPv6 address.
    result Construct(const Tizen::Base::String& text);

    // The address as text ("" before Construct).
    Tizen::Base::String ToString() const;
    NetAddressFamily GetNetAddressFamily() const { return __family; }

    bool Equals(const Tizen::Base::Object& obj) const override;
    int GetHashCode() const override;

private:
    Tizen::Base::String __text;
    NetAddressFamily __family = NET_AF_IPV4;
};

}}  // namespace Tizen::Net
