#pragma once
// A JSON array in document order. It owns its values and deletes them with itself.
#include <Tizen/Base/Object.h>
#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonEnumerator.h>

#include <vector>

namespace Tizen { namespace Web { namespace Json {

class JsonArray : public IJsonValue, public Tizen::Base::Object {
public:
    JsonArray();
    JsonArray(const JsonArray&) = delete;
    JsonArray& operator=(const JsonArray&) = delete;
    ~JsonArray() override;
    JsonType GetType() const override { return JSON_TYPE_ARRAY; }

    result Construct();
    result Add(IJsonValue* pValue);  // takes it over; E_INVALID_ARG for null
    // E_OUT_OF_RANGE outside 0..count-1 (value untouched).
    result GetAt(int index, IJsonValue*& pValue) const;
    int GetCount() const;
    // A new enumerator that the caller deletes.
    JsonEnumerator* GetEnumeratorN() const;

private:
    std::vector<IJsonValue*> __values;
};

}}}  // namespace Tizen::Web::Json
