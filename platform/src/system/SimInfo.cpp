/*
 * A value saying whether a SIM is present, with its network codes and phone number. While the SIM
 * is not available, the getters return -1 or empty text instead of the stored fields. Equality and
 * hashing use every stored field, including those the getters hide.
 */
#include <Tizen/Telephony/SimInfo.h>

namespace Tizen { namespace Telephony {

using Tizen::Base::String;

SimInfo::SimInfo() : __available(false), __mcc(-1), __mnc(-1) {}

SimInfo::SimInfo(const SimInfo& other)
    : Object(),
      __available(other.__available),
      __mcc(other.__mcc),
      __mnc(other.__mnc),
      __phoneNumber(other.__phoneNumber) {}

SimInfo& SimInfo::operator=(const SimInfo& other) {
    __available = other.__available;
    __mcc = other.__mcc;
    __mnc = other.__mnc;
    __phoneNumber = other.__phoneNumber;
    return *this;
}

SimInfo::~SimInfo() = default;

bool SimInfo::IsAvailable() const { return __available; }
int SimInfo::GetMcc() const { return __available ? __mcc : -1; }
int SimInfo::GetMnc() const { return __available ? __mnc : -1; }
String SimInfo::GetPhoneNumber() const { return __available ? __phoneNumber : String(); }

bool SimInfo::Equals(const Object& obj) const {
    const auto* other = dynamic_cast<const SimInfo*>(&obj);
    return other && other->__available == __available && other->__mcc == __mcc && other->__mnc == __mnc &&
           other->__phoneNumber == __phoneNumber;
}

int SimInfo::GetHashCode() const {
    // With mcc 450 and mnc 5, the middle term is 450005 before the XORs.
    return (__available ? 1 : 0) ^ (__mcc * 1000 + __mnc) ^ __phoneNumber.GetHashCode();
}

}}  // namespace Tizen::Telephony
