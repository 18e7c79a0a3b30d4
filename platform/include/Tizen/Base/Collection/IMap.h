#pragma once
// A map from key objects to value objects. Keys are matched with
// Object::Equals and Object::GetHashCode, so String keys match by content,
// case-sensitively. The map deletes keys and values only through its deleter.
// GetEnumeratorN() enumerates MapEntry objects.
#include <Tizen/Base/Collection/Deleter.h>
#include <Tizen/Base/Collection/ICollection.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

namespace Tizen { namespace Base { namespace Collection {

class IList;

class IMap : public ICollection {
public:
    ~IMap() override {}

    // Adds the pair. E_INVALID_ARG for a null key or value. E_OBJ_ALREADY_EXIST
    // when an equal key is present: nothing changes, the first value stays and
    // the caller keeps both refused objects.
    virtual result Add(Object* pKey, Object* pValue) = 0;

    // The value for key, or null with E_OBJ_NOT_FOUND (last result).
    virtual const Object* GetValue(const Object& key) const = 0;
    virtual Object* GetValue(const Object& key) = 0;

    virtual result ContainsKey(const Object& key, bool& out) const = 0;
    virtual result ContainsValue(const Object& value, bool& out) const = 0;

    // New lists (no-op deleter, items shared with the map) in enumeration order.
    virtual IList* GetKeysN() const = 0;
    virtual IList* GetValuesN() const = 0;

    // A new map enumerator that the caller deletes.
    virtual IMapEnumerator* GetMapEnumeratorN() const = 0;

    // Removes the pair through the deleter (key and value). E_OBJ_NOT_FOUND when absent.
    virtual result Remove(const Object& key) = 0;
    // Replaces the value of an existing key; the old value goes through the
    // deleter. E_OBJ_NOT_FOUND when absent, E_INVALID_ARG for a null value.
    virtual result SetValue(const Object& key, Object* pValue) = 0;
    virtual void RemoveAll() = 0;

    // Legacy forms: true deletes keys and values whatever the deleter is.
    virtual result Remove(const Object& key, bool deallocate) = 0;
    virtual void RemoveAll(bool deallocate) = 0;

    virtual void SetDeleter(DeleterFunctionType deleter) = 0;
    virtual DeleterFunctionType GetDeleter() const = 0;
};

}}}  // namespace Tizen::Base::Collection
