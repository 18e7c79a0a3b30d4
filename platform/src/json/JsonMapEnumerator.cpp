/*
 * Walks key/value pointer pairs, taken from a JsonObject's entries, without owning them. MoveNext,
 * Reset and the key and value getters follow the same index rules as JsonEnumerator. GetCurrent
 * wraps the current pair as a MapEntry for callers that see only Object.
 */
#include <Tizen/Web/Json/JsonMapEnumerator.h>

using namespace Tizen::Base;

namespace Tizen { namespace Web { namespace Json {

JsonMapEnumerator::JsonMapEnumerator(std::vector<std::pair<String*, IJsonValue*>> entries)
    : __entries(std::move(entries)) {}

JsonMapEnumerator::~JsonMapEnumerator() = default;

result JsonMapEnumerator::MoveNext() {
    if (__index + 1 >= static_cast<int>(__entries.size())) {
        __index = static_cast<int>(__entries.size());
        return E_OUT_OF_RANGE;
    }
    ++__index;
    return E_SUCCESS;
}

result JsonMapEnumerator::Reset() {
    __index = -1;
    return E_SUCCESS;
}

result JsonMapEnumerator::GetKey(const String*& pKey) const {
    if (__index < 0 || __index >= static_cast<int>(__entries.size())) return E_INVALID_OPERATION;
    pKey = __entries[static_cast<std::size_t>(__index)].first;
    return E_SUCCESS;
}

result JsonMapEnumerator::GetValue(IJsonValue*& pValue) const {
    if (__index < 0 || __index >= static_cast<int>(__entries.size())) return E_INVALID_OPERATION;
    pValue = __entries[static_cast<std::size_t>(__index)].second;
    return E_SUCCESS;
}

Object* JsonMapEnumerator::GetCurrent() const {
    Object* key = GetKey();
    Object* value = GetValue();
    // A failing getter has already set the last result.
    if (!key || !value) return nullptr;
    // The MapEntry lives in the enumerator itself, so the returned pointer is overwritten by the
    // next GetCurrent and lasts no longer than the enumerator.
    __entry = Tizen::Base::Collection::MapEntry(*key, *value);
    return &__entry;
}

Object* JsonMapEnumerator::GetKey() const {
    const String* key = nullptr;
    if (GetKey(key) != E_SUCCESS) {
        SetLastResult(E_INVALID_OPERATION);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    // The key is handed out as a mutable Object, although the enumerator holds it through a const
    // pointer.
    return const_cast<String*>(key);
}

Object* JsonMapEnumerator::GetValue() const {
    IJsonValue* value = nullptr;
    if (GetValue(value) != E_SUCCESS) {
        SetLastResult(E_INVALID_OPERATION);
        return nullptr;
    }
    SetLastResult(E_SUCCESS);
    // A value not derived from Object gives null with E_SUCCESS.
    return dynamic_cast<Object*>(value);
}

}}}  // namespace Tizen::Web::Json
