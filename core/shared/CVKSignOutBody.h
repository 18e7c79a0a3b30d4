#pragma once
// The form body of the sign-out at the account server, as both programs send it:
// "userauth_token=<token>", the token form-encoded with "@" encoded too
// (CVKFormQuery::StrictValue).
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {
class ByteBuffer;
}}  // namespace Tizen::Base

class CVKSignOutBody {
public:
    // A new buffer of the body's UTF-8 bytes followed by one zero byte; the caller owns it.
    // Null when the text cannot be converted.
    static Tizen::Base::ByteBuffer* MakeN(const Tizen::Base::String& userAuthToken);

    CVKSignOutBody() = delete;
};
