/*
 * UTF-8 encoding built on Sim's UTF-8 helpers: Decode hands its work straight to them, while
 * Encode first checks each character.
 */
#include <Tizen/Text/Utf8Encoding.h>

#include <Sim/Utf8.h>

namespace Tizen { namespace Text {

Utf8Encoding::Utf8Encoding() = default;
Utf8Encoding::~Utf8Encoding() = default;

Tizen::Base::String Utf8Encoding::GetEncodingType() const { return Tizen::Base::String(L"UTF-8"); }

bool Utf8Encoding::Decode(const char* p, std::size_t n, std::wstring& out) const { return Sim::Utf8ToWide(p, n, out); }

bool Utf8Encoding::Encode(const std::wstring& text, std::string& out) const {
    // Refuses negative values, values above 0x10FFFF and surrogates from 0xD800 to 0xDFFF, since
    // none of these is a Unicode scalar value.
    for (wchar_t c : text)
        if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = Sim::WideToUtf8(text);
    return true;
}

}}  // namespace Tizen::Text
