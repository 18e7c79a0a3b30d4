#include "CVKCountryGate.h"

#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKFlowLink.h"
#include "EJXERRORStatus.h"
#include "TextIds.h"

CVKCountryGate::Verdict CVKCountryGate::Check() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pRepository->IsSimCardAvailable() && pUtil->IsValidMcc(pRepository->GetMcc())) {
        return pUtil->IsSeviceAvailabledMcc(pRepository->GetMcc()) ? SIM_COUNTRY_OFFERED : SIM_COUNTRY_NOT_OFFERED;
    }
    return pRepository->GetMyCountryZone().IsEmpty() ? NETWORK_ZONE_UNKNOWN : NETWORK_ZONE_KNOWN;
}

void CVKCountryGate::ShowNotOffered() {
    CVKFlowLink::GetFormFlow()->StartErrorInfoPopUP(
        TextId::IDS_QELMAC_BODY_VARNEK, TextId::IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY,
        EJX_ERROR_STATUS_BACK_TO_SIGN_INUP, TextId::IDS_QELMAC_BUTTON_OK, false);
}
