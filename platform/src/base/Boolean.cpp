/*
 * Wraps a bool as an Object and converts it to and from the texts "true" and "false".
 */
#include <Tizen/Base/Boolean.h>

namespace Tizen { namespace Base {

Boolean::Boolean(bool v) : value(v) {}

Boolean::Boolean(const String& text) : value(Parse(text)) {}

Boolean::~Boolean() = default;

// Only another Boolean with the same value is equal.
bool Boolean::Equals(const Object& obj) const {
    const auto* pOther = dynamic_cast<const Boolean*>(&obj);
    return pOther != nullptr && pOther->value == value;
}

int Boolean::GetHashCode() const { return value ? 1 : 0; }

// Any text but "true" in some case, empty text included, gives false.
bool Boolean::Parse(const String& s) { return s.Equals(String(L"true"), false); }

result Boolean::Parse(const String& s, bool caseSensitive, bool& ret) {
    if (s.Equals(String(L"true"), caseSensitive)) {
        ret = true;
        return E_SUCCESS;
    }
    if (s.Equals(String(L"false"), caseSensitive)) {
        ret = false;
        return E_SUCCESS;
    }
    // ret keeps its old value when neither word matches.
    return E_NUM_FORMAT;
}

String Boolean::ToString() const { return ToString(value); }

String Boolean::ToString(bool v) { return String(v ? L"true" : L"false"); }

}}  // namespace Tizen::Base
