#pragma once
// A bool as an Object; its text is "true" / "false".
#include <Tizen/Base/String.h>

namespace Tizen { namespace Base {

class Boolean : public Object {
public:
    Boolean(bool value = false);
    // True when value is "true" in any letter case; false for anything else.
    Boolean(const String& value);
    Boolean(const Boolean& value) = default;
    Boolean& operator=(const Boolean& rhs) = default;
    ~Boolean() override;

    bool operator==(const Boolean& rhs) const { return value == rhs.value; }
    bool operator!=(const Boolean& rhs) const { return value != rhs.value; }

    // True only for another Boolean with the same value.
    bool Equals(const Object& obj) const override;
    int GetHashCode() const override;  // 1 for true, 0 for false

    bool ToBool() const { return value; }

    // "true" in any letter case gives true; anything else false.
    static bool Parse(const String& s);
    // "true" / "false" exactly when caseSensitive, else in any letter case.
    // E_NUM_FORMAT for any other text, ret left unchanged.
    static result Parse(const String& s, bool caseSensitive, bool& ret);

    String ToString() const;  // "true" or "false"
    static String ToString(bool value);

    bool value;
};

}}  // namespace Tizen::Base
