/*
 * Decides where a screen takes its country from, reading the SIM's code and the stored network
 * zone through the repository and country table. SimDecidesCountry is the shared first test. Check
 * applies it and then either looks the SIM's code up in the availability table or reports whether
 * the zone is already stored.
 */
#include "CVKCountryGate.h"

#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKFlowLink.h"
#include "EJXERRORStatus.h"
#include "TextIds.h"

CVKCountryGate::Verdict CVKCountryGate::Check() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // With a usable SIM, the network zone is not consulted at all.
    if (SimDecidesCountry()) {
        return CJXUtil::GetInstance()->IsSeviceAvailabledMcc(pRepository->GetMcc()) ? SIM_COUNTRY_OFFERED
                                                                                     : SIM_COUNTRY_NOT_OFFERED;
    }
    // An empty stored zone means it has not been fetched yet.
    return pRepository->GetMyCountryZone().IsEmpty() ? NETWORK_ZONE_UNKNOWN : NETWORK_ZONE_KNOWN;
}

bool CVKCountryGate::SimDecidesCountry() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // A SIM whose code the table rejects counts the same as no SIM.
    return pRepository->IsSimCardAvailable() && CJXUtil::GetInstance()->IsValidMcc(pRepository->GetMcc());
}

void CVKCountryGate::ShowNotOffered() {
    CVKFlowLink::GetFormFlow()->StartErrorInfoPopUP(
        TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY,
        EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, TextId::IDS_QELMAC_BUTTON_OK, false);
}
