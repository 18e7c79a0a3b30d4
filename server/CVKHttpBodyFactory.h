#pragma once
// The request bodies: each builder reads its inputs afresh from the state
// store and the utility singleton and returns the body's UTF-8 bytes (with a
// terminating zero byte) in a new buffer that the caller owns; null when the
// text cannot be converted.
//
// XML bodies have no whitespace between elements; values are XML-escaped and
// passwords go in CDATA sections that stay whole whatever they hold. Form
// bodies are key=value pairs joined by "&", values percent-encoded. List
// arguments hold "key:value" Strings, split at the first colon; the list is
// only read.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Collection/IList.h>

namespace Tizen { namespace Base {
class ByteBuffer;
}}  // namespace Tizen::Base

class IAppControlStateSource;

class CVKHttpBodyFactory {
public:
    CVKHttpBodyFactory();
    virtual ~CVKHttpBodyFactory();

    // Where the e-mail domain body reads the flow (not owned; none: not sign-up).
    void SetAppControlStateSource(IAppControlStateSource* pSource) { __pStateSource = pSource; }

    Tizen::Base::ByteBuffer* MakeRequestTnc();
    Tizen::Base::ByteBuffer* MakeUpdateTnc();
    Tizen::Base::ByteBuffer* MakeRequestOsp2SignInFieldBody();
    Tizen::Base::ByteBuffer* MakeRequestOsp2AuthTokenSignInFieldBody();
    Tizen::Base::ByteBuffer* MakeRequestSignUpFieldBody();
    // Null list: null result.
    Tizen::Base::ByteBuffer* MakeRequestSignUpDeviceBody(Tizen::Base::Collection::IList* pList);
    Tizen::Base::ByteBuffer* MakeConfirmPassWord();
    // The sign-in try id and the change-password try password (the new password).
    Tizen::Base::ByteBuffer* MakeCPW();
    Tizen::Base::ByteBuffer* MakeRequesteEmailDoaminBody();
    Tizen::Base::ByteBuffer* MakeSpecialTermsBody();
    Tizen::Base::ByteBuffer* MakeCheckEmailDuplicationBody();

    // Null list: null result.
    Tizen::Base::ByteBuffer* MakeModifyUserInfo(Tizen::Base::Collection::IList* pList);
    Tizen::Base::ByteBuffer* MakeCheckRealNameBody();
    Tizen::Base::ByteBuffer* MakeRegUserDeviceBody();
    Tizen::Base::ByteBuffer* MakeAuthWithUserDevice();
    // Null list: null result (and no log line).
    Tizen::Base::ByteBuffer* MakeCheckPlusMobileBody(Tizen::Base::Collection::IList* pList);

private:
    CVKHttpBodyFactory(const CVKHttpBodyFactory&) = delete;
    CVKHttpBodyFactory& operator=(const CVKHttpBodyFactory&) = delete;

    Tizen::Base::ByteBuffer* MakeTnc(bool accepted);
    Tizen::Base::String DeviceRecord();

    IAppControlStateSource* __pStateSource;
};
