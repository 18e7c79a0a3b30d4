/*
 * Builds the request bodies the service POSTs: an XML document for the terms request and a
 * form-encoded body for the token sign-in. Both are filled from CVKSvcAppRepository and
 * CVKSvcUtil. Each builder returns null when a singleton it needs is missing, and otherwise the
 * buffer from its builder's BodyN.
 */
#include "CVKSvcHttpBodyFactory.h"

#include "CVKFormQuery.h"
#include "CVKRegistryAccess.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "CVKXmlBody.h"
#include "PrefixSqelog.h"

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

CVKSvcHttpBodyFactory::CVKSvcHttpBodyFactory() { VK_LOG_ENTRY(); }

CVKSvcHttpBodyFactory::~CVKSvcHttpBodyFactory() { VK_LOG_ENTRY(); }

ByteBuffer* CVKSvcHttpBodyFactory::MakeRequestTnc() {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pRepository == nullptr || pUtil == nullptr) return nullptr;

    // The two accepted flags are fixed at N and the three check flags at Y; login id, service id,
    // language code and MCC come from the repository and util.
    CVKXmlBody body(L"<?xml version=\"1.0\" standalone=\"yes\"?>");
    body.Open(L"TncMandatoryRequestVO")
        .Element(L"loginID", pRepository->GetSignInTryId())
        .Element(L"tncAccepted", L"N")
        .Element(L"privacyAccepted", L"N")
        .Element(L"checkCountryCode", L"Y")
        .Element(L"checkNameCheck", L"Y")
        .Element(L"checkEmailValidation", L"Y")
        .Element(L"mandatoryServiceID", pRepository->GetCallerAppId())
        .Element(L"langCode", pUtil->GetDeviceLanguageCodeToISO639_1())
        .Element(L"mobileCountryCode", pUtil->GetEffectiveMcc())
        .Close(L"TncMandatoryRequestVO");
    return body.BodyN();
}

// Reads the token from the same registry key that makeNimbraUri uses and delegates to the overload
// below; it returns null when the util singleton is missing.
ByteBuffer* CVKSvcHttpBodyFactory::MakeRequestOsp2AuthTokenSignInFieldBody() {
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pUtil == nullptr) return nullptr;
    return MakeRequestOsp2AuthTokenSignInFieldBody(
        pUtil->RegistryGetValue(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"userauth_token"));
}

ByteBuffer* CVKSvcHttpBodyFactory::MakeRequestOsp2AuthTokenSignInFieldBody(const String& userAuthToken) {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pRepository == nullptr || pUtil == nullptr) return nullptr;

    // The token is kept in __userAuthToken, so it outlives this call.
    __userAuthToken = userAuthToken;
    const String deviceId = pUtil->GetDeviceUniquID();
    const String clientId = pRepository->GetCallerAppId();
    const String clientSecret = pRepository->GetCallerAppSecret();

    CVKFormQuery body;
    // The caller's id and secret are sent twice, as client and as sign-in client, and scope is
    // sent with an empty value.
    body.StrictValue(L"client_id", clientId)
        .StrictValue(L"client_secret", clientSecret)
        .StrictValue(L"userauth_token", __userAuthToken)
        .StrictValue(L"signin_client_id", clientId)
        .StrictValue(L"signin_client_secret", clientSecret)
        .StrictValue(L"scope", String())
        .StrictValue(L"physical_address_text", deviceId)
        .StrictValue(L"service_type", L"M");
    return body.BodyN();
}
