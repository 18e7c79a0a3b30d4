#pragma once
// HTML form encoding (application/x-www-form-urlencoded).
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {

class UrlEncoder {
public:
    // Encodes str as the bytes of encodingScheme (only "UTF-8" is supported,
    // compared without case). [A-Za-z0-9] and ".-*_" stay as they are, a space
    // becomes "+", every other byte becomes "%XX" in upper-case hex.
    // E_UNSUPPORTED_FORMAT for another scheme, E_INVALID_ARG when str holds a
    // value that is not a Unicode scalar value; encodedStr is untouched on failure.
    static result Encode(const String& str, const String& encodingScheme, String& encodedStr);

    UrlEncoder() = delete;
};

}}}  // namespace Tizen::Base::Utility
