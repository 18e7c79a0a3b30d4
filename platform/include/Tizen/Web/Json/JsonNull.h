/*
 * The JSON null value, an Object with no data of its own so it can sit in collections beside other
 * values.
 */
#pragma once
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Web/Json/IJsonValue.h>

namespace Tizen { namespace Web { namespace Json {

class JsonNull : public IJsonValue, public Tizen::Base::Object {
public:
    JsonNull();
    ~JsonNull() override;
    JsonType GetType() const override { return JSON_TYPE_NULL; }
    Tizen::Base::String ToString() const;  // "null"
};

}}}  // namespace Tizen::Web::Json
