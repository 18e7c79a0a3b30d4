#pragma once
// Access to the SIM card of the (simulated) device: device facts sim_present, mcc, mnc and
// phone_number, read on every GetSimInfo. Tests can fail the calls with
// Sim::InjectFailure("SimStateManager::Construct" / "SimStateManager::GetSimInfo", code).
#include <Tizen/Base/Object.h>
#include <Tizen/Telephony/SimInfo.h>

namespace Tizen { namespace Telephony {

class SimStateManager : public Tizen::Base::Object {
public:
    SimStateManager();
    ~SimStateManager() override;

    // E_INVALID_STATE when already constructed.
    result Construct();

    // Reads the SIM now. E_INVALID_STATE before Construct; E_SYSTEM when the device has no SIM
    // (simInfo is reset to "not available" then); E_SUCCESS with simInfo filled otherwise.
    result GetSimInfo(SimInfo& simInfo) const;

private:
    SimStateManager(const SimStateManager&) = delete;
    SimStateManager& operator=(const SimStateManager&) = delete;
    bool __constructed;
};

}}  // namespace Tizen::Telephony
