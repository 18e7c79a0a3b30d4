/*
 * Walks a vector of JSON value pointers that it holds but does not own, using Reset, MoveNext and
 * GetCurrent.
 */
#include <Tizen/Web/Json/JsonEnumerator.h>

#include <Tizen/Base/Object.h>

#include <utility>

namespace Tizen { namespace Web { namespace Json {

JsonEnumerator::JsonEnumerator(std::vector<IJsonValue*> values) : __values(std::move(values)) {}

JsonEnumerator::~JsonEnumerator() = default;

result JsonEnumerator::MoveNext() {
    // Past the last value the index is pinned at the count, so GetCurrent fails and further calls
    // return E_OUT_OF_RANGE until Reset. With two values, the third call sets the index to 2.
    if (__index + 1 >= static_cast<int>(__values.size())) {
        __index = static_cast<int>(__values.size());
        return E_OUT_OF_RANGE;
    }
    ++__index;
    return E_SUCCESS;
}

result JsonEnumerator::Reset() {
    __index = -1;
    return E_SUCCESS;
}

result JsonEnumerator::GetCurrent(IJsonValue*& pValue) const {
    if (__index < 0 || __index >= static_cast<int>(__values.size())) return E_INVALID_OPERATION;
    pValue = __values[static_cast<std::size_t>(__index)];
    return E_SUCCESS;
}

Tizen::Base::Object* JsonEnumerator::GetCurrent() const {
    IJsonValue* value = nullptr;
    if (GetCurrent(value) != E_SUCCESS) {
        SetLastResult(E_INVALID_OPERATION);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    // A value whose class does not derive from Object gives null here, yet with E_SUCCESS.
    return dynamic_cast<Tizen::Base::Object*>(value);
}

}}}  // namespace Tizen::Web::Json
