/*
 * Decodes form-style URL text: "+" becomes a space, "%XX" becomes a byte, and other characters
 * become their own UTF-8 bytes. The bytes are then read back as strict UTF-8. Only the UTF-8
 * scheme is accepted, and the whole call fails with no partial output on any bad input.
 */
#include <Tizen/Base/Utility/UrlDecoder.h>

#include <Sim/Utf8.h>

namespace Tizen { namespace Base { namespace Utility {

namespace {

int HexValue(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
    return -1;
}

bool IsScalarValue(wchar_t ch) {
    const auto cp = static_cast<unsigned long>(static_cast<unsigned int>(ch));
    return cp <= 0x10FFFFul && (cp < 0xD800ul || cp > 0xDFFFul);
}

}  // namespace

result UrlDecoder::Decode(const String& str, const String& encodingScheme, String& decodedStr) {
    // The second argument false makes the comparison ignore case, so "utf-8" is accepted too.
    if (!encodingScheme.Equals(String(L"UTF-8"), false)) {
        return E_UNSUPPORTED_FORMAT;
    }
    const std::wstring& text = str.ToStdWString();
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        // A literal "+" cannot be written unescaped; it has to arrive as "%2B".
        if (ch == L'+') {
            bytes.push_back(' ');
        } else if (ch == L'%') {
            // An escape needs two characters after "%", so a trailing "%4" or "%" gives
            // E_INVALID_ARG.
            if (i + 2 >= text.size()) {
                return E_INVALID_ARG;
            }
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) {
                return E_INVALID_ARG;
            }
            bytes.push_back(static_cast<char>((hi << 4) | lo));
            i += 2;
        } else if (static_cast<unsigned int>(ch) < 0x80u) {
            bytes.push_back(static_cast<char>(ch));
        } else if (IsScalarValue(ch)) {
            // A character outside ASCII stands for its own UTF-8 bytes.
            bytes += Sim::WideToUtf8(&text[i], 1);
        } else {
            return E_INVALID_ARG;
        }
    }
    std::wstring decoded;
    // Escapes must form whole valid sequences: "%C3%A9" becomes "é", but "%C3" alone or "%FF" is
    // rejected.
    if (!Sim::Utf8ToWide(bytes.data(), bytes.size(), decoded)) {
        return E_INVALID_ARG;
    }
    // A decoded NUL could not survive the zero-terminated text: refuse it
    // rather than cut the value short.
    if (decoded.find(L'\0') != std::wstring::npos) {
        return E_INVALID_ARG;
    }
    decodedStr = String(decoded.c_str());
    return E_SUCCESS;
}

}}}  // namespace Tizen::Base::Utility
