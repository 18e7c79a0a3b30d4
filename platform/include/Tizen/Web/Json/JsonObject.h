#pragma once
// A JSON object: String keys to values, kept in the order they were added (for a
// parsed object: document order). The object owns its keys and values and
// deletes them with itself.
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonMapEnumerator.h>

#include <utility>
#include <vector>

namespace Tizen { namespace Web { namespace Json {

class JsonObject : public IJsonValue, public Tizen::Base::Object {
public:
    JsonObject();
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;
    ~JsonObject() override;
    JsonType GetType() const override { return JSON_TYPE_OBJECT; }

    result Construct();  // kept for the platform's two-phase style; nothing to do

    // Takes over key and value. E_INVALID_ARG for null, E_OBJ_ALREADY_EXIST when the key is
    // present (nothing changes; the caller keeps both).
    result Add(const Tizen::Base::String* pKey, IJsonValue* pValue);
    // The value of key (still owned by the object). E_OBJ_NOT_FOUND when absent
    // (value untouched), E_INVALID_ARG for a null key.
    result GetValue(const Tizen::Base::String* pKey, IJsonValue*& pValue) const;
    result ContainsKey(const Tizen::Base::String* pKey, bool& out) const;
    // Deletes the key's entry. E_OBJ_NOT_FOUND when absent.
    result Remove(const Tizen::Base::String* pKey);
    int GetCount() const;

    // New, caller-owned: an enumerator of the entries, lists of the keys (Strings) and of the
    // values (each an Object; dynamic_cast<IJsonValue*> for the JSON view), all in the same
    // order. The lists do not own their items.
    JsonMapEnumerator* GetMapEnumeratorN() const;
    Tizen::Base::Collection::IList* GetKeysN() const;
    Tizen::Base::Collection::IList* GetValuesN() const;

private:
    std::vector<std::pair<Tizen::Base::String*, IJsonValue*>> __entries;
};

}}}  // namespace Tizen::Web::Json
