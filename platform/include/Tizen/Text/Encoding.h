#pragma once
// A character encoding: String <-> bytes. Decoding is strict: bytes that are not
// valid in the encoding make the call fail (E_INVALID_ARG) and leave the output
// untouched, so a successful decode can serve as a detector.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>

#include <string>

namespace Tizen { namespace Text {

class Encoding : public Tizen::Base::Object {
public:
    ~Encoding() override;

    // The text's bytes followed by one 0x00; position 0, limit = capacity = count + 1.
    // Null + E_INVALID_ARG when a character has no form in the encoding.
    virtual Tizen::Base::ByteBuffer* GetBytesN(const Tizen::Base::String& str) const;
    // Decodes bytes position..limit.
    virtual result GetString(const Tizen::Base::ByteBuffer& bytes, Tizen::Base::String& str) const;
    virtual result GetCharCount(const Tizen::Base::ByteBuffer& bytes, int& charCount) const;
    virtual result GetByteCount(const Tizen::Base::String& str, int& byteCount) const;  // without the 0x00
    virtual Tizen::Base::String GetEncodingType() const = 0;

    // "UTF-8" or "KSC5601" (any letter case; "EUC-KR" is taken for KSC5601).
    // Null + E_UNSUPPORTED_FORMAT for others.
    static Encoding* GetEncodingN(const Tizen::Base::String& encodingType);
    // Bytes position..limit decoded with src and encoded with dst; a new buffer without a
    // terminator (position 0, limit = length), or null + E_INVALID_ARG when either step fails.
    static Tizen::Base::ByteBuffer* ConvertN(const Encoding& src, const Encoding& dst,
                                             const Tizen::Base::ByteBuffer& srcBytes);

protected:
    Encoding() = default;
    // Strict conversions the encodings supply; false on invalid input.
    virtual bool Decode(const char* p, std::size_t n, std::wstring& out) const = 0;
    virtual bool Encode(const std::wstring& text, std::string& out) const = 0;
};

}}  // namespace Tizen::Text
