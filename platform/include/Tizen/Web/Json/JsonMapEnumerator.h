#pragma once
// The entries of a JsonObject in order. Stands before the first entry: call
// MoveNext() first. Valid while the object lives and is not changed.
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/Collection/MapEntry.h>
#include <Tizen/Base/String.h>
#include <Tizen/Web/Json/IJsonValue.h>

#include <utility>
#include <vector>

namespace Tizen { namespace Web { namespace Json {

class JsonMapEnumerator : public Tizen::Base::Collection::IMapEnumerator {
public:
    explicit JsonMapEnumerator(std::vector<std::pair<Tizen::Base::String*, IJsonValue*>> entries);
    ~JsonMapEnumerator() override;

    result MoveNext() override;  // E_OUT_OF_RANGE past the last entry
    result Reset() override;

    // Typed access: E_INVALID_OPERATION when not on an entry.
    result GetKey(const Tizen::Base::String*& pKey) const;
    result GetValue(IJsonValue*& pValue) const;

    // Object access (IMapEnumerator): the current MapEntry / key / value, or null.
    Tizen::Base::Object* GetCurrent() const override;
    Tizen::Base::Object* GetKey() const override;
    Tizen::Base::Object* GetValue() const override;

private:
    std::vector<std::pair<Tizen::Base::String*, IJsonValue*>> __entries;
    int __index = -1;
    mutable Tizen::Base::Collection::MapEntry __entry;
};

}}}  // namespace Tizen::Web::Json
