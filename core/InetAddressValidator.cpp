/*
 * Checks a dotted-quad IPv4 address in two steps. A regular expression first captures four groups
 * of one to three digits. Each group is then parsed and held to at most 255. isValid covers IPv4
 * only.
 */
#include "InetAddressValidator.h"

#include "PrefixSqelog.h"
#include "RegexValidator.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

const String IPV4_REGEX = LR"re(^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$)re";

InetAddressValidator::InetAddressValidator() { VK_LOG_ENTRY(); }

InetAddressValidator::~InetAddressValidator() { VK_LOG_ENTRY(); }

bool InetAddressValidator::isValid(String inetAddress) {
    VK_LOG_ENTRY();
    return isValidInet4Address(inetAddress);
}

bool InetAddressValidator::isValidInet4Address(String inet4Address) {
    VK_LOG_ENTRY();
    // The pattern is compiled again on every call, and a failed compile counts as invalid.
    RegexValidator ipv4(IPV4_REGEX);
    if (IsFailed(ipv4.Construct())) {
        return false;
    }
    ArrayList groups(SingleObjectDeleter);
    if (!ipv4.match(inet4Address, groups) || groups.GetCount() != 4) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const String* pGroup = dynamic_cast<const String*>(groups.GetAt(i));
        if (pGroup == nullptr || pGroup->IsEmpty()) {
            return false;
        }
        int value = 0;
        if (IsFailed(Integer::Parse(*pGroup, value))) {
            return false;
        }
        if (value > 255) {
            return false;
        }
    }
    return true;
}
