#pragma once
// KS C 5601 as EUC-KR (ASCII plus two-byte KS X 1001 characters), through iconv,
// strictly: byte pairs outside the table fail. Pure ASCII is valid.
#include <Tizen/Text/Encoding.h>

namespace Tizen { namespace Text {

class Ksc5601Encoding : public Encoding {
public:
    Ksc5601Encoding();
    ~Ksc5601Encoding() override;
    Tizen::Base::String GetEncodingType() const override;  // "KSC5601"

protected:
    bool Decode(const char* p, std::size_t n, std::wstring& out) const override;
    bool Encode(const std::wstring& text, std::string& out) const override;
};

}}  // namespace Tizen::Text
