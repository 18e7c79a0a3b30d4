#pragma once
// Conversions between String, UTF-8 bytes and Base64 text.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base { namespace Utility {

class StringUtil {
public:
    // New buffer holding the UTF-8 bytes of the string followed by one 0x00:
    // capacity = limit = byte count + 1, position 0. The caller deletes it.
    // Null + E_INVALID_ARG when the string holds a value that is not a Unicode
    // scalar value (a lone surrogate, or beyond U+10FFFF).
    static ByteBuffer* StringToUtf8N(const String& unicodeString);

    // Decodes zero-terminated UTF-8. E_INVALID_ARG for a null pointer or
    // malformed UTF-8 (overlong, surrogate, out of range, truncated), and
    // unicodeString is untouched then.
    static result Utf8ToString(const char* pUtf8String, String& unicodeString);

    // RFC 4648 Base64 (standard alphabet, "=" padding) of the bytes between the
    // buffer's position and limit. E_INVALID_ARG (output untouched) when that
    // range is empty.
    static result EncodeToBase64String(const ByteBuffer& byteBuffer, String& base64String);

    // New buffer holding the decoded bytes: position 0, limit = capacity =
    // byte count. Null + E_INVALID_ARG for empty or malformed Base64: a
    // character outside the alphabet (white space included), a length that is
    // not a multiple of 4, misplaced or excess "=", or non-zero padding bits.
    static ByteBuffer* DecodeBase64StringN(const String& base64String);

    StringUtil() = delete;
};

}}}  // namespace Tizen::Base::Utility
