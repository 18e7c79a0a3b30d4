#pragma once
// Decides whether a text is a dotted-quad IPv4 address.
#include <Tizen/Base/String.h>

extern const Tizen::Base::String IPV4_REGEX;

class InetAddressValidator {
public:
    InetAddressValidator();
    ~InetAddressValidator();

    bool isValid(Tizen::Base::String inetAddress);
    bool isValidInet4Address(Tizen::Base::String inet4Address);
};
