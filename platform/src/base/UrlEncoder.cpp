/*
 * Encodes text as form-style URL text with the UTF-8 scheme only. Letters, digits and ".-*_" are
 * kept, a space becomes "+", and every other UTF-8 byte becomes "%XX" in uppercase hex.
 */
#include <Tizen/Base/Utility/UrlEncoder.h>

#include <Sim/Utf8.h>

namespace Tizen { namespace Base { namespace Utility {

namespace {

bool IsScalarValue(wchar_t ch) {
    const auto cp = static_cast<unsigned long>(static_cast<unsigned int>(ch));
    return cp <= 0x10FFFFul && (cp < 0xD800ul || cp > 0xDFFFul);
}

// Works on single UTF-8 bytes, so bytes of multi-byte characters (0x80 and above) are never kept.
bool IsKept(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '.' || b == '-' ||
           b == '*' || b == '_';
}

}  // namespace

result UrlEncoder::Encode(const String& str, const String& encodingScheme, String& encodedStr) {
    if (!encodingScheme.Equals(String(L"UTF-8"), false)) {
        return E_UNSUPPORTED_FORMAT;
    }
    const std::wstring& text = str.ToStdWString();
    // Surrogates and out-of-range values are refused here; otherwise WideToUtf8 would quietly turn
    // them into U+FFFD.
    for (wchar_t ch : text) {
        if (!IsScalarValue(ch)) {
            return E_INVALID_ARG;
        }
    }
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    const std::string bytes = Sim::WideToUtf8(text);
    std::wstring out;
    out.reserve(bytes.size() * 3);
    // For example, "a b/é" encodes as "a+b%2F%C3%A9".
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (IsKept(b)) {
            out.push_back(static_cast<wchar_t>(b));
        } else if (b == ' ') {
            out.push_back(L'+');
        } else {
            out.push_back(L'%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0x0F]);
        }
    }
    encodedStr = String(out.c_str());
    return E_SUCCESS;
}

}}}  // namespace Tizen::Base::Utility
