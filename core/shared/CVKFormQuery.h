#pragma once
// A list of key=value pairs joined by "&", in the order they were added: the
// application/x-www-form-urlencoded text of a form body, or the query of a URL.
// Both programs build their form bodies and request queries with it; each pair
// says how its value is encoded (CVKRequestEncoding). There is no "&" before the
// first pair nor after the last; an empty value gives "key=".
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {
class ByteBuffer;
}}  // namespace Tizen::Base

class CVKFormQuery {
public:
    // The value form-encoded with "@" kept (CVKRequestEncoding::FormValue).
    CVKFormQuery& Value(const wchar_t* pKey, const Tizen::Base::String& value);
    // The value form-encoded with "@" encoded too (CVKRequestEncoding::FormValueStrict).
    CVKFormQuery& StrictValue(const wchar_t* pKey, const Tizen::Base::String& value);
    // The value as given: a fixed text, or one encoded already.
    CVKFormQuery& Add(const wchar_t* pKey, const Tizen::Base::String& encodedValue);

    // The pairs: "k1=v1&k2=v2".
    const Tizen::Base::String& Text() const { return __text; }
    // The query part of a URL: "?" followed by the pairs.
    Tizen::Base::String QueryText() const;
    // A form body: a new buffer of the pairs' UTF-8 bytes followed by one zero byte
    // (StringUtil::StringToUtf8N); the caller owns it; null when the text cannot be converted.
    Tizen::Base::ByteBuffer* BodyN() const;

private:
    Tizen::Base::String __text;
};
