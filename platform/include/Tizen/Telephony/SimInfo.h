#pragma once
// What the SIM card tells: whether one is usable, its network codes (MCC/MNC)
// and the subscriber's phone number. Filled by SimStateManager::GetSimInfo.
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Telephony {

class SimStateManager;

class SimInfo : public Tizen::Base::Object {
public:
    SimInfo();
    SimInfo(const SimInfo& other);
    SimInfo& operator=(const SimInfo& other);
    ~SimInfo() override;

    bool IsAvailable() const;
    int GetMcc() const;                          // -1 when no SIM is available
    int GetMnc() const;                          // -1 when no SIM is available; "05" gives 5
    Tizen::Base::String GetPhoneNumber() const;  // empty when no SIM is available

    bool Equals(const Tizen::Base::Object& obj) const override;
    int GetHashCode() const override;

private:
    friend class SimStateManager;
    bool __available;
    int __mcc;
    int __mnc;
    Tizen::Base::String __phoneNumber;
};

}}  // namespace Tizen::Telephony
