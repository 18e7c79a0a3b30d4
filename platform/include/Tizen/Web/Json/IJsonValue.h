#pragma once
// A JSON value. Each concrete value is also an Object (JsonString is a String,
// JsonNumber a Double, JsonBool a Boolean), so values sit in collections;
// dynamic_cast<IJsonValue*>(pObject) gives the JSON view back.
#include <Tizen/Web/Json/JsonType.h>

namespace Tizen { namespace Web { namespace Json {

class IJsonValue {
public:
    virtual ~IJsonValue() {}
    virtual JsonType GetType() const = 0;
};

}}}  // namespace Tizen::Web::Json
