/*
 * A JSON string that is also a platform String, built from wide text, UTF-8 text or another
 * String, so String operations apply to it directly.
 */
#pragma once
#include <Tizen/Base/String.h>
#include <Tizen/Web/Json/IJsonValue.h>

namespace Tizen { namespace Web { namespace Json {

class JsonString : public IJsonValue, public Tizen::Base::String {
public:
    JsonString();
    JsonString(const wchar_t* pValue);
    JsonString(const char* pValue);  // UTF-8
    JsonString(const Tizen::Base::String& value);
    ~JsonString() override;
    JsonType GetType() const override { return JSON_TYPE_STRING; }
};

}}}  // namespace Tizen::Web::Json
