#pragma once
// The values of a JsonArray in order. Stands before the first value: call
// MoveNext() first. Valid while the array lives and is not changed.
#include <Tizen/Base/Collection/IEnumerator.h>
#include <Tizen/Web/Json/IJsonValue.h>

#include <vector>

namespace Tizen { namespace Web { namespace Json {

class JsonEnumerator : public Tizen::Base::Collection::IEnumerator {
public:
    explicit JsonEnumerator(std::vector<IJsonValue*> values);
    ~JsonEnumerator() override;

    result MoveNext() override;  // E_OUT_OF_RANGE past the last value
    result Reset() override;
    result GetCurrent(IJsonValue*& pValue) const;  // E_INVALID_OPERATION when not on a value
    Tizen::Base::Object* GetCurrent() const override;

private:
    std::vector<IJsonValue*> __values;
    int __index = -1;
};

}}}  // namespace Tizen::Web::Json
