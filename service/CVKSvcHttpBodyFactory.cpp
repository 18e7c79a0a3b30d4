#include "CVKSvcHttpBodyFactory.h"

#include "CVKFormQuery.h"
#include "CVKRequestEncoding.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Utility/StringUtil.h>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using Tizen::Base::Utility::StringUtil;

namespace {

void AppendElement(String& body, const wchar_t* pName, const String& value) {
    body.Append(L"<");
    body.Append(pName);
    body.Append(L">");
    body.Append(CVKRequestEncoding::XmlText(value));
    body.Append(L"</");
    body.Append(pName);
    body.Append(L">");
}

}  // namespace

CVKSvcHttpBodyFactory::CVKSvcHttpBodyFactory() { VK_LOG_ENTRY(); }

CVKSvcHttpBodyFactory::~CVKSvcHttpBodyFactory() { VK_LOG_ENTRY(); }

ByteBuffer* CVKSvcHttpBodyFactory::MakeRequestTnc() {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pRepository == nullptr || pUtil == nullptr) return nullptr;

    String body(L"<?xml version=\"1.0\" standalone=\"yes\"?><TncMandatoryRequestVO>");
    AppendElement(body, L"loginID", pRepository->GetSignInTryId());
    AppendElement(body, L"tncAccepted", L"N");
    AppendElement(body, L"privacyAccepted", L"N");
    AppendElement(body, L"checkCountryCode", L"Y");
    AppendElement(body, L"checkNameCheck", L"Y");
    AppendElement(body, L"checkEmailValidation", L"Y");
    AppendElement(body, L"mandatoryServiceID", pRepository->GetCallerAppId());
    AppendElement(body, L"langCode", pUtil->GetDeviceLanguageCodeToISO639_1());
    AppendElement(body, L"mobileCountryCode", pUtil->GetEffectiveMcc());
    body.Append(L"</TncMandatoryRequestVO>");
    return StringUtil::StringToUtf8N(body);
}

ByteBuffer* CVKSvcHttpBodyFactory::MakeRequestOsp2AuthTokenSignInFieldBody() {
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pUtil == nullptr) return nullptr;
    return MakeRequestOsp2AuthTokenSignInFieldBody(
        pUtil->RegistryGetValue(CVKSvcUtil::REGISTRY_FILE, L"UserInfo", L"userauth_token"));
}

ByteBuffer* CVKSvcHttpBodyFactory::MakeRequestOsp2AuthTokenSignInFieldBody(const String& userAuthToken) {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pRepository == nullptr || pUtil == nullptr) return nullptr;

    __userAuthToken = userAuthToken;
    const String deviceId = pUtil->GetDeviceUniquID();
    const String clientId = pRepository->GetCallerAppId();
    const String clientSecret = pRepository->GetCallerAppSecret();

    CVKFormQuery body;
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
