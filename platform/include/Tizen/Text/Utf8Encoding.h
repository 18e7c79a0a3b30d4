#pragma once
// UTF-8: malformed sequences (overlong, surrogates, beyond U+10FFFF, truncated) fail.
#include <Tizen/Text/Encoding.h>

namespace Tizen { namespace Text {

class Utf8Encoding : public Encoding {
public:
    Utf8Encoding();
    ~Utf8Encoding() override;
    Tizen::Base::String GetEncodingType() const override;  // "UTF-8"

protected:
    bool Decode(const char* p, std::size_t n, std::wstring& out) const override;
    bool Encode(const std::wstring& text, std::string& out) const override;
};

}}  // namespace Tizen::Text
