/*
 * Reads one bridge answer against a static key table and checks each value by its kind. The
 * helpers above the class hold the checks for control characters, birth dates and e-mail
 * addresses, and IsValidValue picks among them by kind. Read first empties every value, then fills
 * them in table order from a JSON object. GetValue later looks a name up in the same table and
 * returns the value at that index.
 */
#include "CVKJsBridgeAnswer.h"

#include "EmailValidator.h"
#include "PrefixSqelog.h"

#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonObject.h>
#include <Tizen/Web/Json/JsonString.h>

using namespace Tizen::Base;
using namespace Tizen::Web::Json;

namespace {

// Refuses the C0 controls below 0x20, tab and newline included, and the range 0x7F to 0x9F.
bool HasControlCharacter(const String& value) {
    const wchar_t* p = value.GetPointer();
    for (int i = 0; i < value.GetLength(); ++i) {
        if (p[i] < 0x20 || (p[i] >= 0x7F && p[i] < 0xA0)) {
            return true;
        }
    }
    return false;
}

// Only the length and the ASCII digits are checked, with no calendar check, so "99999999" passes.
bool IsEightDigits(const String& value) {
    if (value.GetLength() != CVKJsBridgeAnswer::BIRTH_DATE_LENGTH) {
        return false;
    }
    const wchar_t* p = value.GetPointer();
    for (int i = 0; i < value.GetLength(); ++i) {
        if (p[i] < L'0' || p[i] > L'9') {
            return false;
        }
    }
    return true;
}

// Empty is accepted. A value longer than 50 characters is refused before the validator is built,
// and a validator that cannot be built refuses the value.
bool IsValidEmail(const String& value) {
    if (value.IsEmpty()) {
        return true;
    }
    if (value.GetLength() > CVKJsBridgeAnswer::MAX_EMAIL_LENGTH) {
        return false;
    }
    EmailValidator validator;
    if (IsFailed(validator.Construct())) {
        AppLogException("[VKApp][VKJSB] The e-mail validator cannot be built");
        return false;
    }
    return validator.isValid(value);
}

}  // namespace

CVKJsBridgeAnswer::CVKJsBridgeAnswer(const CVKBridgeKey* pKeys, int keyCount)
    : __pKeys(pKeys), __keyCount(pKeys != nullptr && keyCount > 0 ? keyCount : 0), __values(__keyCount) {}

// The control-character check runs first for every kind. A kind outside the enum leaves the switch
// and is refused.
bool CVKJsBridgeAnswer::IsValidValue(CVKBridgeValueKind kind, const String& value) {
    if (HasControlCharacter(value)) {
        return false;
    }
    switch (kind) {
        case BRIDGE_VALUE_WORD: return value.GetLength() <= MAX_WORD_LENGTH;
        case BRIDGE_VALUE_NAME: return value.GetLength() <= MAX_NAME_LENGTH;
        case BRIDGE_VALUE_EMAIL: return IsValidEmail(value);
        case BRIDGE_VALUE_BIRTH_DATE: return value.IsEmpty() || IsEightDigits(value);
        case BRIDGE_VALUE_TOKEN: return value.GetLength() <= MAX_TOKEN_LENGTH;
    }
    return false;
}

result CVKJsBridgeAnswer::Read(const IJsonValue* pArg) {
    VK_LOG_ENTRY();
    // Values and the refused key are reset first, so nothing from an earlier call survives a
    // failure or an early return.
    for (String& value : __values) {
        value.Clear();
    }
    __refusedKey.Clear();
    if (pArg == nullptr || pArg->GetType() != JSON_TYPE_OBJECT) {
        AppLogException("[VKApp][VKJSB] The page answered without a JSON object");
        return E_INVALID_ARG;
    }
    const JsonObject* pObject = dynamic_cast<const JsonObject*>(pArg);
    if (pObject == nullptr) {
        return E_INVALID_ARG;
    }
    // A missing or non-string key is skipped and reads empty. The first value that fails stops the
    // loop; keys after it are not examined, and those read before it are cleared.
    for (int i = 0; i < __keyCount; ++i) {
        const String key(__pKeys[i].pName);
        IJsonValue* pValue = nullptr;
        if (IsFailed(pObject->GetValue(&key, pValue)) || pValue == nullptr) {
            AppLog("[VKApp][VKJSB] No value for %ls", key.GetPointer());
            continue;
        }
        if (pValue->GetType() != JSON_TYPE_STRING) {
            AppLog("[VKApp][VKJSB] The value of %ls is not a string", key.GetPointer());
            continue;
        }
        const JsonString* pText = dynamic_cast<const JsonString*>(pValue);
        if (pText == nullptr) {
            continue;
        }
        if (!IsValidValue(__pKeys[i].kind, *pText)) {
            AppLogException("[VKApp][VKJSB] The value of %ls is refused", key.GetPointer());
            __refusedKey = key;
            for (String& value : __values) {
                value.Clear();
            }
            return E_INVALID_DATA;
        }
        __values[i] = *pText;
    }
    return E_SUCCESS;
}

String CVKJsBridgeAnswer::GetValue(const wchar_t* pKey) const {
    if (pKey == nullptr) {
        return String();
    }
    for (int i = 0; i < __keyCount; ++i) {
        // The comparison is case-sensitive and linear; if two entries share a name, the first one
        // wins.
        if (String(__pKeys[i].pName).Equals(String(pKey), true)) {
            return __values[i];
        }
    }
    return String();
}
