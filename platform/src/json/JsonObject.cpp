/*
 * Maps string keys to JSON values in insertion order, as a vector of owned pointer pairs searched
 * linearly. Add takes both key and value and refuses a duplicate key; Remove and the destructor
 * delete both. Enumerators and key or value lists get the same pointers, so they are usable only
 * while the object holds the entry.
 */
#include <Tizen/Web/Json/JsonObject.h>

#include <Tizen/Base/Collection/ArrayList.h>

#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace Tizen { namespace Web { namespace Json {

namespace {

// A value not derived from Object becomes null in the list from GetValuesN.
Object* AsObject(IJsonValue* value) { return dynamic_cast<Object*>(value); }

}  // namespace

JsonObject::JsonObject() = default;

JsonObject::~JsonObject() {
    for (auto& e : __entries) {
        delete e.first;
        delete e.second;
    }
}

result JsonObject::Construct() { return E_SUCCESS; }

result JsonObject::Add(const String* pKey, IJsonValue* pValue) {
    if (!pKey || !pValue) return E_INVALID_ARG;
    // Keys compare by content, and each Add scans every entry.
    for (const auto& e : __entries)
        if (*e.first == *pKey) return E_OBJ_ALREADY_EXIST;
    // On success the object owns the key despite its const pointer and deletes it later. On
    // failure the caller keeps both key and value.
    __entries.emplace_back(const_cast<String*>(pKey), pValue);
    return E_SUCCESS;
}

result JsonObject::GetValue(const String* pKey, IJsonValue*& pValue) const {
    if (!pKey) return E_INVALID_ARG;
    for (const auto& e : __entries) {
        if (*e.first == *pKey) {
            pValue = e.second;
            return E_SUCCESS;
        }
    }
    return E_OBJ_NOT_FOUND;
}

result JsonObject::ContainsKey(const String* pKey, bool& out) const {
    IJsonValue* ignored = nullptr;
    const result r = GetValue(pKey, ignored);
    // A null key is the only failure, and out is left unchanged then.
    if (r == E_INVALID_ARG) return r;
    out = r == E_SUCCESS;
    return E_SUCCESS;
}

result JsonObject::Remove(const String* pKey) {
    if (!pKey) return E_INVALID_ARG;
    for (auto it = __entries.begin(); it != __entries.end(); ++it) {
        if (*it->first == *pKey) {
            delete it->first;
            delete it->second;
            // Both pointers are deleted before erasing, because the vector holds only raw
            // pointers.
            __entries.erase(it);
            return E_SUCCESS;
        }
    }
    return E_OBJ_NOT_FOUND;
}

int JsonObject::GetCount() const { return static_cast<int>(__entries.size()); }

JsonMapEnumerator* JsonObject::GetMapEnumeratorN() const {
    SetLastResult(E_SUCCESS);
    return new JsonMapEnumerator(__entries);
}

IList* JsonObject::GetKeysN() const {
    std::unique_ptr<ArrayList> list(new ArrayList());
    list->Construct(static_cast<int>(__entries.size()));
    for (const auto& e : __entries) list->Add(e.first);
    SetLastResult(E_SUCCESS);
    return list.release();
}

IList* JsonObject::GetValuesN() const {
    std::unique_ptr<ArrayList> list(new ArrayList());
    list->Construct(static_cast<int>(__entries.size()));
    for (const auto& e : __entries) list->Add(AsObject(e.second));
    SetLastResult(E_SUCCESS);
    return list.release();
}

}}}  // namespace Tizen::Web::Json
