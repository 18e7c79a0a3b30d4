#pragma once
// The two request bodies the service does not build itself: the XML body of the
// terms-checklist request and the form-encoded body of the auth-token sign-in
// (renewal of the access token). Both speak for the calling application: they
// carry its client id (and, in the form body, its client secret) as the state
// store keeps them.
//
// Every body is a new ByteBuffer of UTF-8 text followed by one zero byte
// (StringUtil::StringToUtf8N); the caller owns it, null when the text cannot be
// converted. Values are escaped for their syntax, with the code both programs
// build their bodies with (CVKXmlBody, CVKFormQuery): XML text escapes &, < and
// >, form values are percent-encoded, "@" included; ordinary ids, tokens and
// codes come out unchanged.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>

class CVKSvcHttpBodyFactory {
public:
    CVKSvcHttpBodyFactory();
    virtual ~CVKSvcHttpBodyFactory();
    CVKSvcHttpBodyFactory(const CVKSvcHttpBodyFactory&) = delete;
    CVKSvcHttpBodyFactory& operator=(const CVKSvcHttpBodyFactory&) = delete;

    // <?xml version="1.0" standalone="yes"?><TncMandatoryRequestVO>...</TncMandatoryRequestVO>
    // on one line: loginID, tncAccepted N, privacyAccepted N, checkCountryCode Y,
    // checkNameCheck Y, checkEmailValidation Y, mandatoryServiceID, langCode,
    // mobileCountryCode.
    Tizen::Base::ByteBuffer* MakeRequestTnc();
    // client_id, client_secret, userauth_token, signin_client_id,
    // signin_client_secret, scope (empty), physical_address_text, service_type=M,
    // with the user authentication token stored in the registry file.
    Tizen::Base::ByteBuffer* MakeRequestOsp2AuthTokenSignInFieldBody();
    // The same body with the user authentication token the caller has read already.
    Tizen::Base::ByteBuffer* MakeRequestOsp2AuthTokenSignInFieldBody(const Tizen::Base::String& userAuthToken);

private:
    // The user authentication token the last form body was built from.
    Tizen::Base::String __userAuthToken;
};
