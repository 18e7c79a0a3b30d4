#pragma once
#include <Tizen/Base/Double.h>
#include <Tizen/Web/Json/IJsonValue.h>

namespace Tizen { namespace Web { namespace Json {

class JsonNumber : public IJsonValue, public Tizen::Base::Double {
public:
    JsonNumber(double value = 0);
    // An integer keeps its exact digits for ToString, beyond a double's precision too.
    JsonNumber(long long value);
    JsonNumber(unsigned long long value);
    JsonNumber(int value);
    ~JsonNumber() override;
    JsonType GetType() const override { return JSON_TYPE_NUMBER; }

    // Integers without a fraction ("14", "-3", "12345678901234567890"); other numbers in the
    // shortest form that reads back to the same double ("0.5", "1e+300").
    Tizen::Base::String ToString() const;

private:
    bool __isInteger = false;
    bool __negative = false;
    unsigned long long __magnitude = 0;
};

}}}  // namespace Tizen::Web::Json
