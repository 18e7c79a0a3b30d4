/*
 * Accumulates key=value pairs in one String. Value and StrictValue encode the value through
 * CVKRequestEncoding, while Add takes it unchanged. The same text then serves as a URL query or as
 * a UTF-8 form body.
 */
#include "CVKFormQuery.h"

#include "CVKRequestEncoding.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Utility/StringUtil.h>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

CVKFormQuery& CVKFormQuery::Value(const wchar_t* pKey, const String& value) {
    return Add(pKey, CVKRequestEncoding::FormValue(value));
}

CVKFormQuery& CVKFormQuery::StrictValue(const wchar_t* pKey, const String& value) {
    return Add(pKey, CVKRequestEncoding::FormValueStrict(value));
}

CVKFormQuery& CVKFormQuery::Add(const wchar_t* pKey, const String& encodedValue) {
    // The separator goes before every pair except the first: adding a=1 then b=2 gives "a=1&b=2".
    if (!__text.IsEmpty()) __text.Append(L"&");
    // Keys are appended exactly as given and are never encoded.
    __text.Append(pKey);
    __text.Append(L"=");
    __text.Append(encodedValue);
    return *this;
}

String CVKFormQuery::QueryText() const {
    // With no pairs added, the query is just "?".
    String query(L"?");
    query.Append(__text);
    return query;
}

ByteBuffer* CVKFormQuery::BodyN() const { return Tizen::Base::Utility::StringUtil::StringToUtf8N(__text); }
