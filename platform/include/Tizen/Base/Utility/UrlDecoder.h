#pragma once
// Decoding of HTML form encoding (application/x-www-form-urlencoded).
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {

class UrlDecoder {
public:
    // Reverses UrlEncoder::Encode: "+" becomes a space, "%XX" (either case)
    // becomes the byte XX, any other character stands for its own UTF-8 bytes;
    // the bytes are then read as encodingScheme (only "UTF-8").
    // E_INVALID_ARG for a malformed escape, bytes that are not valid UTF-8 or a
    // decoded NUL (it would cut the zero-terminated text short),
    // E_UNSUPPORTED_FORMAT for another scheme; decodedStr is untouched on failure.
    static result Decode(const String& str, const String& encodingScheme, String& decodedStr);

    UrlDecoder() = delete;
};

}}}  // namespace Tizen::Base::Utility
