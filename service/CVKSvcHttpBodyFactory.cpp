#include "CVKSvcHttpBodyFactory.h"

#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Base/Utility/UrlEncoder.h>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using Tizen::Base::Utility::StringUtil;
using Tizen::Base::Utility::UrlEncoder;

namespace {

void AppendElement(String& body, const wchar_t* pName, const String& value) {
    body.Append(L"<");
    body.Append(pName);
    body.Append(L">");
    body.Append(CVKSvcHttpBodyFactory::EscapeXml(value));
    body.Append(L"</");
    body.Append(pName);
    body.Append(L">");
}

void AppendPair(String& body, const wchar_t* pKey, const String& value) {
    if (!body.IsEmpty()) body.Append(L"&");
    body.Append(pKey);
    body.Append(L"=");
    body.Append(CVKSvcHttpBodyFactory::EncodeFormValue(value));
}

}  // namespace

CVKSvcHttpBodyFactory::CVKSvcHttpBodyFactory() { VK_LOG_ENTRY(); }

CVKSvcHttpBodyFactory::~CVKSvcHttpBodyFactory() { VK_LOG_ENTRY(); }

String CVKSvcHttpBodyFactory::EscapeXml(const String& text) {
    String out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'&') {
            out.Append(L"&amp;");
        } else if (ch == L'<') {
            out.Append(L"&lt;");
        } else if (ch == L'>') {
            out.Append(L"&gt;");
        } else {
            out.Append(ch);
        }
    }
    return out;
}

String CVKSvcHttpBodyFactory::EncodeFormValue(const String& value) {
    String encoded;
    if (value.IsEmpty()) return encoded;
    if (UrlEncoder::Encode(value, L"UTF-8", encoded) != E_SUCCESS) encoded.Clear();
    return encoded;
}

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
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    CVKSvcUtil* pUtil = CVKSvcUtil::GetInstance();
    if (pRepository == nullptr || pUtil == nullptr) return nullptr;

    __userAuthToken = pUtil->RegistryGetValue(L"JXRegistry.ini", L"UserInfo", L"userauth_token");
    const String deviceId = pUtil->GetDeviceUniquID();
    const String clientId = pRepository->GetCallerAppId();
    const String clientSecret = pRepository->GetCallerAppSecret();

    String body;
    AppendPair(body, L"client_id", clientId);
    AppendPair(body, L"client_secret", clientSecret);
    AppendPair(body, L"userauth_token", __userAuthToken);
    AppendPair(body, L"signin_client_id", clientId);
    AppendPair(body, L"signin_client_secret", clientSecret);
    AppendPair(body, L"scope", String());
    AppendPair(body, L"physical_address_text", deviceId);
    AppendPair(body, L"service_type", L"M");
    return StringUtil::StringToUtf8N(body);
}
