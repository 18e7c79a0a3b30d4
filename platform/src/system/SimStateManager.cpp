/*
 * Fills SimInfo from device facts. Construct must succeed once before GetSimInfo, which otherwise
 * returns E_INVALID_STATE.
 */
#include <Tizen/Telephony/SimStateManager.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>

namespace Tizen { namespace Telephony {

namespace {

// A network code from the device facts: decimal digits only, so "05" reads as 5; -1 otherwise.
int ParseCode(const std::string& text) {
    // Allowing at most six digits keeps the value within 999999, so it cannot overflow int.
    if (text.empty() || text.size() > 6) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // "310" gives 310. Any sign, space or other non-digit gives -1.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

SimStateManager::SimStateManager() : __constructed(false) {}
SimStateManager::~SimStateManager() = default;

result SimStateManager::Construct() {
    if (const result r = Sim::TakeInjectedFailure("SimStateManager::Construct")) return r;
    if (__constructed) return E_INVALID_STATE;
    __constructed = true;
    return E_SUCCESS;
}

result SimStateManager::GetSimInfo(SimInfo& simInfo) const {
    if (!__constructed) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("SimStateManager::GetSimInfo")) return r;
    if (Sim::Device::GetFact("sim_present") != "true") {
        // Without a SIM, the caller's SimInfo is reset to unavailable and the call returns
        // E_SYSTEM.
        simInfo = SimInfo();
        return E_SYSTEM;
    }
    SimInfo info;
    info.__available = true;
    // An unparsable code is stored as -1, but the SIM still counts as available.
    info.__mcc = ParseCode(Sim::Device::GetFact("mcc"));
    info.__mnc = ParseCode(Sim::Device::GetFact("mnc"));
    info.__phoneNumber = Tizen::Base::String(Sim::Device::GetFact("phone_number").c_str());
    simInfo = info;
    return E_SUCCESS;
}

}}  // namespace Tizen::Telephony
