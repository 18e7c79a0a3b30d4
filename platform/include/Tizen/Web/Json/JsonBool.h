/*
 * A JSON true or false that is also a platform Boolean, so it can sit in collections; false by
 * default.
 */
#pragma once
#include <Tizen/Base/Boolean.h>
#include <Tizen/Web/Json/IJsonValue.h>

namespace Tizen { namespace Web { namespace Json {

class JsonBool : public IJsonValue, public Tizen::Base::Boolean {
public:
    JsonBool(bool value = false);
    ~JsonBool() override;
    JsonType GetType() const override { return JSON_TYPE_BOOL; }
};

}}}  // namespace Tizen::Web::Json
