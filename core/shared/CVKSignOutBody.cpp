/*
 * Builds the sign-out form body, whose only field is the user authentication token.
 */
#include "CVKSignOutBody.h"

#include "CVKFormQuery.h"

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

ByteBuffer* CVKSignOutBody::MakeN(const String& userAuthToken) {
    return CVKFormQuery().StrictValue(L"userauth_token", userAuthToken).BodyN();
}
