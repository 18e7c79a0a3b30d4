// A call of the JavaScript bridge "MyJsBridge" from an account web page, as the UI
// program reads it: the text the page posts, through the platform's JSON parser (the
// way the Web control hands it over), then read against the answer table of each of
// the two pages (sign-up with the maker's account, identity check), and the
// identity-check method looked up.
// Properties: a read that succeeds keeps only values that pass the check of their
// kind; a read that fails leaves every value empty; a method digit is "1" to "5" or
// empty, and only for the five method names.
#include "FuzzDevice.h"

#include "CVKAccountWebPage.h"
#include "CVKJsBridgeAnswer.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonParser.h>

#include <cstring>
#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Web::Json;

namespace {

void ReadAgainst(const IJsonValue* pValue, const CVKBridgeKey* pKeys, int keyCount) {
    CVKJsBridgeAnswer answer(pKeys, keyCount);
    const result r = answer.Read(pValue);
    const bool object = pValue != nullptr && pValue->GetType() == JSON_TYPE_OBJECT;
    if (!object && r != E_INVALID_ARG) Fuzz::FuzzDevice::Fail("a value that is not an object was read");
    for (int i = 0; i < keyCount; ++i) {
        const String value = answer.GetValue(pKeys[i].pName);
        if (r != E_SUCCESS && !value.IsEmpty()) Fuzz::FuzzDevice::Fail("a refused answer kept a value");
        if (!CVKJsBridgeAnswer::IsValidValue(pKeys[i].kind, value)) Fuzz::FuzzDevice::Fail("a value passed unchecked");
    }
    if (r == E_INVALID_DATA && answer.GetRefusedKey().IsEmpty()) Fuzz::FuzzDevice::Fail("a refusal names no key");
    if (!answer.GetValue(L"no such key").IsEmpty()) Fuzz::FuzzDevice::Fail("a key outside the table has a value");

    const String method = answer.GetValue(L"nameCheckMethod");
    const String digit = CVKAccountWebPage::GetNameCheckMethodDigit(method);
    const bool known =
        method == L"SSN" || method == L"IPIN" || method == L"CARD" || method == L"PHONE" || method == L"KPI";
    if (known != !digit.IsEmpty()) Fuzz::FuzzDevice::Fail("a method outside the table has a digit");
    if (!digit.IsEmpty() && (digit.GetLength() != 1 || digit[0] < L'1' || digit[0] > L'5'))
        Fuzz::FuzzDevice::Fail("a method digit outside 1 to 5");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::FuzzDevice::Root();  // the program's log and settings live on a device
    // The Web control hands over no value for empty text or text holding a zero byte.
    if (size == 0 || std::memchr(data, 0, size) != nullptr) return 0;
    ByteBuffer buffer;
    if (buffer.Construct(static_cast<int>(size) + 1) != E_SUCCESS) return 0;
    buffer.SetArray(data, 0, static_cast<int>(size));
    std::unique_ptr<IJsonValue> pValue(JsonParser::ParseN(buffer));
    ReadAgainst(pValue.get(), CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS,
                CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEY_COUNT);
    ReadAgainst(pValue.get(), CVKAccountWebPage::IDENTITY_ANSWER_KEYS, CVKAccountWebPage::IDENTITY_ANSWER_KEY_COUNT);
    return 0;
}
