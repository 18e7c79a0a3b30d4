/*
 * Holds an IP address as the text it was built from plus its family. Construct tries inet_pton as
 * IPv4 first, then as IPv6, and on E_INVALID_ARG leaves the object unchanged. Equality and hashing
 * use the stored text, so "::1" and "0:0:0:0:0:0:0:1" are unequal.
 */
#include <Tizen/Net/IpAddress.h>

#include <arpa/inet.h>

using namespace Tizen::Base;

namespace Tizen { namespace Net {

IpAddress::IpAddress() = default;
IpAddress::IpAddress(const IpAddress& other) : Object(), __text(other.__text), __family(other.__family) {}
IpAddress& IpAddress::operator=(const IpAddress& other) {
    __text = other.__text;
    __family = other.__family;
    return *this;
}
IpAddress::~IpAddress() = default;

result IpAddress::Construct(const String& text) {
    std::string t = text.ToUtf8();
    // Large enough for an IPv6 address; the parsed bytes serve only to test the syntax.
    unsigned char buf[16];
    if (::inet_pton(AF_INET, t.c_str(), buf) == 1) {
        __family = NET_AF_IPV4;
    } else if (::inet_pton(AF_INET6, t.c_str(), buf) == 1) {
        __family = NET_AF_IPV6;
    } else {
        return E_INVALID_ARG;
    }
    __text = text;
    return E_SUCCESS;
}

String IpAddress::ToString() const { return __text; }

bool IpAddress::Equals(const Object& obj) const {
    const auto* p = dynamic_cast<const IpAddress*>(&obj);
    return p != nullptr && p->__family == __family && p->__text == __text;
}

int IpAddress::GetHashCode() const { return __text.GetHashCode(); }

}}  // namespace Tizen::Net
