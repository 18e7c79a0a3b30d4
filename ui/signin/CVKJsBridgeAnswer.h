#pragma once
// One call of the JavaScript bridge "MyJsBridge" from an account web page,
// read against the table of keys that page answers with.
//
// The page hands one JSON object; every key of the table is read as a JSON
// string. A key that is missing, or whose value is not a string, reads as
// empty; keys outside the table are ignored. Each value must pass the check of
// its kind before the forms use it: an answer with one value that fails is
// refused as a whole, so that nothing of it is stored.
#include <Tizen/Base/Result.h>
#include <Tizen/Base/String.h>

#include <vector>

namespace Tizen { namespace Web { namespace Json {
class IJsonValue;
}}}  // namespace Tizen::Web::Json

// What a key of an answer holds, and so how its value is checked. Every kind
// refuses control characters.
enum CVKBridgeValueKind {
    BRIDGE_VALUE_WORD,        // a short word the forms compare ("Y", "true", "KOR", "NameCheckSuccess")
    BRIDGE_VALUE_NAME,        // a person's name
    BRIDGE_VALUE_EMAIL,       // empty, or an address the e-mail validator accepts
    BRIDGE_VALUE_BIRTH_DATE,  // empty, or eight digits: year, month, day
    BRIDGE_VALUE_TOKEN,       // an opaque identity token
};

struct CVKBridgeKey {
    const wchar_t* pName;
    CVKBridgeValueKind kind;
};

class CVKJsBridgeAnswer {
public:
    // Longest value of each kind, in characters.
    static const int MAX_WORD_LENGTH = 32;
    static const int MAX_NAME_LENGTH = 50;   // as long as the sign-up form's name fields
    static const int MAX_EMAIL_LENGTH = 50;  // as long as the sign-up form's e-mail field
    static const int MAX_TOKEN_LENGTH = 256;
    static const int BIRTH_DATE_LENGTH = 8;

    // pKeys: the answer's table (not copied; a static table).
    CVKJsBridgeAnswer(const CVKBridgeKey* pKeys, int keyCount);

    // Reads the argument of one call (not taken over). E_INVALID_ARG: null or
    // not a JSON object, nothing read. E_INVALID_DATA: a value failed its check
    // (GetRefusedKey names the first such key) and every value reads empty.
    result Read(const Tizen::Web::Json::IJsonValue* pArg);

    // The value of a key of the table, empty for any other name.
    Tizen::Base::String GetValue(const wchar_t* pKey) const;
    Tizen::Base::String GetRefusedKey() const { return __refusedKey; }

    // The check of one kind, on its own.
    static bool IsValidValue(CVKBridgeValueKind kind, const Tizen::Base::String& value);

private:
    const CVKBridgeKey* __pKeys;
    int __keyCount;
    std::vector<Tizen::Base::String> __values;
    Tizen::Base::String __refusedKey;
};
