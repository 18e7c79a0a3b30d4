/*
 * Holds an ordered list of owned JSON value pointers. Add appends, GetAt reads by position, and
 * the destructor deletes every value, so pointers from GetAt or an enumerator last only as long as
 * the array.
 */
#include <Tizen/Web/Json/JsonArray.h>

namespace Tizen { namespace Web { namespace Json {

JsonArray::JsonArray() = default;

JsonArray::~JsonArray() {
    for (IJsonValue* v : __values) delete v;
}

result JsonArray::Construct() { return E_SUCCESS; }

result JsonArray::Add(IJsonValue* pValue) {
    // A null value is refused, so every stored pointer is non-null.
    if (!pValue) return E_INVALID_ARG;
    __values.push_back(pValue);
    return E_SUCCESS;
}

result JsonArray::GetAt(int index, IJsonValue*& pValue) const {
    if (index < 0 || index >= static_cast<int>(__values.size())) return E_OUT_OF_RANGE;
    pValue = __values[static_cast<std::size_t>(index)];
    return E_SUCCESS;
}

int JsonArray::GetCount() const { return static_cast<int>(__values.size()); }

JsonEnumerator* JsonArray::GetEnumeratorN() const {
    SetLastResult(E_SUCCESS);
    return new JsonEnumerator(__values);
}

}}}  // namespace Tizen::Web::Json
