// A caller's extra data as both programs read it (CVKExtraData::GetText): a text value is read
// as it stands; no map, no such key and a value that is not text (a number) are all no value, and leave
// what the reader had.
#include "CVKExtraData.h"

#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/String.h>

#include <gtest/gtest.h>

using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::HashMap;
using Tizen::Base::Collection::SingleObjectDeleter;

TEST(ExtraDataTest, OnlyATextValueIsRead) {
    HashMap extra(SingleObjectDeleter);
    ASSERT_EQ(E_SUCCESS, extra.Construct());
    extra.Add(new String(L"client_id"), new String(L"s2client"));
    extra.Add(new String(L"client_secret"), new String(L""));
    extra.Add(new String(L"count"), new Integer(3));

    const struct {
        const char* name;
        const HashMap* pMap;
        const wchar_t* pKey;
        bool read;
        const wchar_t* pText;  // what the reader has afterwards
    } cases[] = {
        {"text", &extra, L"client_id", true, L"s2client"},
        {"empty text", &extra, L"client_secret", true, L""},
        {"no such key", &extra, L"service_category", false, L"before"},
        {"a number", &extra, L"count", false, L"before"},
        {"no map", nullptr, L"client_id", false, L"before"},
    };
    for (const auto& c : cases) {
        String text(L"before");
        EXPECT_EQ(c.read, CVKExtraData::GetText(c.pMap, c.pKey, text)) << c.name;
        EXPECT_EQ(String(c.pText).ToUtf8(), text.ToUtf8()) << c.name;
    }
}
