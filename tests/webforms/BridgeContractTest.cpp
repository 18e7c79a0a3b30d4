// The contract of the two account web pages: their addresses, the keys of their
// bridge answers with the check of each value, the method table, and which
// pages the web forms trust.
#include "CVKAccountWebPage.h"
#include "CVKJsBridgeAnswer.h"
#include "StringPrinter.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Web/Json/JsonParser.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Web::Json;

namespace {

std::unique_ptr<IJsonValue> Parse(const char* pText) {
    ByteBuffer buffer;
    const int length = static_cast<int>(std::strlen(pText));
    buffer.Construct(length + 1);
    buffer.SetArray(reinterpret_cast<const byte*>(pText), 0, length);
    buffer.SetByte(0);
    return std::unique_ptr<IJsonValue>(JsonParser::ParseN(buffer));
}

std::vector<std::string> Names(const CVKBridgeKey* pKeys, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(String(pKeys[i].pName).ToUtf8());
    }
    return names;
}

TEST(BridgeContractTest, PageAddresses) {
    struct Case {
        const wchar_t* pBase;
        const wchar_t* pLanguage;
        const wchar_t* pCountry;
        const char* pMakerPage;
        const char* pIdentityPage;
    };
    const Case cases[] = {
        {L"https://account.dravik.example", L"en", L"GB",
         "https://account.dravik.example/mobile/account/check.do?serviceID=k2wq8v5n1d&actionID=withJXOAuth2"
         "&languageCode=en&countryCode=GB&osVer=tizen",
         "https://account.dravik.example/mobile/account/check.do?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2"
         "&countryCode=GB&languageCode=en&osVer=tizen"},
        {L"https://localhost:8443", L"ko", L"KR",
         "https://localhost:8443/mobile/account/check.do?serviceID=k2wq8v5n1d&actionID=withJXOAuth2"
         "&languageCode=ko&countryCode=KR&osVer=tizen",
         "https://localhost:8443/mobile/account/check.do?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2"
         "&countryCode=KR&languageCode=ko&osVer=tizen"},
        // A value that could change the query is encoded.
        {L"https://h", L"en&x=1", L"G B",
         "https://h/mobile/account/check.do?serviceID=k2wq8v5n1d&actionID=withJXOAuth2"
         "&languageCode=en%26x%3D1&countryCode=G+B&osVer=tizen",
         "https://h/mobile/account/check.do?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2"
         "&countryCode=G+B&languageCode=en%26x%3D1&osVer=tizen"},
        // A refused base gives no page.
        {L"", L"en", L"GB", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.pBase).ToUtf8());
        const String page = CVKAccountWebPage::GetPageAddress(c.pBase);
        EXPECT_EQ(c.pMakerPage, CVKAccountWebPage::MakeMakerAccountPageUrl(page, c.pLanguage, c.pCountry).ToUtf8());
        EXPECT_EQ(c.pIdentityPage, CVKAccountWebPage::MakeIdentityPageUrl(page, c.pCountry, c.pLanguage).ToUtf8());
    }
    EXPECT_EQ("MyJsBridge", String(CVKAccountWebPage::BRIDGE_NAME).ToUtf8());
    EXPECT_TRUE(String(CVKAccountWebPage::MAKER_ACCOUNT_PRODUCTION_BASE).StartsWith(L"https://"));
    EXPECT_TRUE(String(CVKAccountWebPage::IDENTITY_PRODUCTION_BASE).StartsWith(L"https://"));
}

// A stored staging host decides the page's host; without one the production base does, and a
// refused staging host gives no page (not the production one).
TEST(BridgeContractTest, StagingOrProductionPageAddress) {
    struct Case {
        const wchar_t* pStaging;
        const char* pPage;
    };
    const Case cases[] = {
        {L"", "https://prod.example/mobile/account/check.do"},
        {L"localhost:8443", "https://localhost:8443/mobile/account/check.do"},
        {L"https://stg.example/", "https://stg.example/mobile/account/check.do"},
        {L"http://stg.example", ""},
        {L"https://stg.example/?q=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.pStaging).ToUtf8());
        EXPECT_EQ(c.pPage,
                  CVKAccountWebPage::GetStagingOrProductionPageAddress(c.pStaging, L"https://prod.example").ToUtf8());
    }
}

TEST(BridgeContractTest, ConfiguredHostsBecomeHttpsBasesOrAreRefused) {
    struct Case {
        const wchar_t* pConfigured;
        const char* pBase;
    };
    const Case cases[] = {
        {L"https://localhost:8443", "https://localhost:8443"},
        {L"https://localhost:8443/", "https://localhost:8443"},
        {L"HTTPS://Stg.Example", "HTTPS://Stg.Example"},
        {L"stg-account.example", "https://stg-account.example"},
        {L"localhost:8443", "https://localhost:8443"},
        {L"http://stg-account.example", ""},
        {L"ftp://stg-account.example", ""},
        {L"javascript:alert(1)", ""},
        {L"https://user@stg-account.example", ""},
        {L"https://stg-account.example?x=1", ""},
        {L"https://", ""},
        {L"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pBase, CVKAccountWebPage::MakeHttpsBase(c.pConfigured).ToUtf8()) << String(c.pConfigured).ToUtf8();
    }
}

TEST(BridgeContractTest, TrustedPagesAreHttpsPagesOfTheSameHostAndPort) {
    const String trusted(L"https://localhost:8443/mobile/account/check.do?serviceID=q7rm21vx9k");
    struct Case {
        const wchar_t* pUrl;
        bool trusted;
    };
    const Case cases[] = {
        {L"https://localhost:8443/mobile/account/check.do?x=1", true},
        {L"https://LOCALHOST:8443/other/page", true},
        {L"https://127.0.0.1:8443/mobile/account/check.do", false},
        {L"https://localhost:9443/mobile/account/check.do", false},
        {L"https://localhost/mobile/account/check.do", false},
        {L"http://localhost:8443/mobile/account/check.do", false},
        {L"https://localhost:8443@evil.example/", false},
        {L"https://evil.example/?https://localhost:8443/", false},
        {L"file:///opt/usr/page.html", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.trusted, CVKAccountWebPage::IsSameHttpsOrigin(c.pUrl, trusted)) << String(c.pUrl).ToUtf8();
    }
    // The default port of https counts as 443 on both sides.
    EXPECT_TRUE(CVKAccountWebPage::IsSameHttpsOrigin(L"https://a.example:443/x", L"https://a.example/y"));

    EXPECT_TRUE(CVKAccountWebPage::IsWebAddress(L"http://www.example.com"));
    EXPECT_TRUE(CVKAccountWebPage::IsWebAddress(L"HTTPS://mail.example.com/inbox"));
    EXPECT_FALSE(CVKAccountWebPage::IsWebAddress(L"javascript:alert(1)"));
    EXPECT_FALSE(CVKAccountWebPage::IsWebAddress(L"file:///etc/passwd"));
    EXPECT_FALSE(CVKAccountWebPage::IsWebAddress(L"www.example.com"));
    EXPECT_FALSE(CVKAccountWebPage::IsWebAddress(L""));
}

TEST(BridgeContractTest, AnswerKeyTables) {
    EXPECT_EQ((std::vector<std::string>{"myEmail", "birthday", "firstName", "lastName", "countryCode", "checkNameCheck",
                                        "checkEmailValidation"}),
              Names(CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS, CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEY_COUNT));
    EXPECT_EQ((std::vector<std::string>{"close", "result", "familyName", "givenName", "birthDate", "nameCheckMethod",
                                        "CI", "DI", "closedAction"}),
              Names(CVKAccountWebPage::IDENTITY_ANSWER_KEYS, CVKAccountWebPage::IDENTITY_ANSWER_KEY_COUNT));
    // Each value is checked by what it holds.
    const CVKBridgeValueKind makerKinds[] = {BRIDGE_VALUE_EMAIL, BRIDGE_VALUE_BIRTH_DATE, BRIDGE_VALUE_NAME,
                                             BRIDGE_VALUE_NAME,  BRIDGE_VALUE_WORD,       BRIDGE_VALUE_WORD,
                                             BRIDGE_VALUE_WORD};
    for (int i = 0; i < CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEY_COUNT; ++i) {
        EXPECT_EQ(makerKinds[i], CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS[i].kind) << i;
    }
    const CVKBridgeValueKind identityKinds[] = {BRIDGE_VALUE_WORD,  BRIDGE_VALUE_WORD,       BRIDGE_VALUE_NAME,
                                                BRIDGE_VALUE_NAME,  BRIDGE_VALUE_BIRTH_DATE, BRIDGE_VALUE_WORD,
                                                BRIDGE_VALUE_TOKEN, BRIDGE_VALUE_TOKEN,      BRIDGE_VALUE_WORD};
    for (int i = 0; i < CVKAccountWebPage::IDENTITY_ANSWER_KEY_COUNT; ++i) {
        EXPECT_EQ(identityKinds[i], CVKAccountWebPage::IDENTITY_ANSWER_KEYS[i].kind) << i;
    }
}

TEST(BridgeContractTest, MethodTable) {
    const struct {
        const wchar_t* pMethod;
        const char* pDigit;
    } cases[] = {
        {L"SSN", "1"}, {L"IPIN", "2"}, {L"CARD", "3"}, {L"PHONE", "4"}, {L"KPI", "5"},
        {L"ipin", ""}, {L"Phone", ""}, {L"", ""},      {L"SSN ", ""},   {L"OTHER", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pDigit, CVKAccountWebPage::GetNameCheckMethodDigit(c.pMethod).ToUtf8())
            << String(c.pMethod).ToUtf8();
    }
}

TEST(BridgeContractTest, ValueChecks) {
    const std::wstring fiftyOne(51, L'x');
    const std::wstring fifty(50, L'x');
    const struct {
        CVKBridgeValueKind kind;
        std::wstring value;
        bool valid;
    } cases[] = {
        {BRIDGE_VALUE_EMAIL, L"", true},
        {BRIDGE_VALUE_EMAIL, L"kim@example.com", true},
        {BRIDGE_VALUE_EMAIL, L"kim@", false},
        {BRIDGE_VALUE_EMAIL, L"kim@example.com\n", false},
        {BRIDGE_VALUE_EMAIL, L"not an address", false},
        {BRIDGE_VALUE_EMAIL, std::wstring(40, L'a') + L"@example.com", false},  // longer than the field
        {BRIDGE_VALUE_BIRTH_DATE, L"", true},
        {BRIDGE_VALUE_BIRTH_DATE, L"19900131", true},
        {BRIDGE_VALUE_BIRTH_DATE, L"1990-01-31", false},
        {BRIDGE_VALUE_BIRTH_DATE, L"1990013", false},
        {BRIDGE_VALUE_BIRTH_DATE, L"199001311", false},
        {BRIDGE_VALUE_BIRTH_DATE, L"1990O131", false},
        {BRIDGE_VALUE_NAME, L"", true},
        {BRIDGE_VALUE_NAME, L"김민준", true},
        {BRIDGE_VALUE_NAME, fifty, true},
        {BRIDGE_VALUE_NAME, fiftyOne, false},
        {BRIDGE_VALUE_NAME, L"Kim\rLee", false},
        {BRIDGE_VALUE_WORD, L"KOR", true},
        {BRIDGE_VALUE_WORD, std::wstring(33, L'Y'), false},
        {BRIDGE_VALUE_TOKEN, std::wstring(256, L'+'), true},
        {BRIDGE_VALUE_TOKEN, std::wstring(257, L'+'), false},
        {BRIDGE_VALUE_TOKEN,
         L"ab\x01"
         L"cd",
         false},
        {BRIDGE_VALUE_WORD, L"Y\x85", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, CVKJsBridgeAnswer::IsValidValue(c.kind, String(c.value.c_str())))
            << c.kind << " " << String(c.value.c_str()).ToUtf8();
    }
}

TEST(BridgeContractTest, ReadingAnswers) {
    CVKJsBridgeAnswer identity(CVKAccountWebPage::IDENTITY_ANSWER_KEYS, CVKAccountWebPage::IDENTITY_ANSWER_KEY_COUNT);

    // A whole answer; a key outside the table is ignored.
    auto value = Parse(R"({"close":"Y","result":"TRUE","familyName":"Kim","givenName":"Minjun","birthDate":"19900131",
        "nameCheckMethod":"IPIN","CI":"ci+/=","DI":"di","closedAction":"NameCheckSuccess","extra":"x"})");
    ASSERT_NE(nullptr, value);
    ASSERT_EQ(E_SUCCESS, identity.Read(value.get()));
    EXPECT_EQ("TRUE", identity.GetValue(L"result").ToUtf8());
    EXPECT_EQ("19900131", identity.GetValue(L"birthDate").ToUtf8());
    EXPECT_EQ("ci+/=", identity.GetValue(L"CI").ToUtf8());
    EXPECT_EQ("", identity.GetValue(L"extra").ToUtf8());
    EXPECT_EQ("", identity.GetValue(L"Result").ToUtf8());

    // Missing keys and values that are not strings read as empty.
    value = Parse(R"({"result":true,"familyName":null,"givenName":["x"],"birthDate":{"y":1},"closedAction":"cancel"})");
    ASSERT_EQ(E_SUCCESS, identity.Read(value.get()));
    for (const wchar_t* pKey : {L"close", L"result", L"familyName", L"givenName", L"birthDate", L"CI"}) {
        EXPECT_EQ("", identity.GetValue(pKey).ToUtf8()) << String(pKey).ToUtf8();
    }
    EXPECT_EQ("cancel", identity.GetValue(L"closedAction").ToUtf8());

    // A null argument, or one that is not an object, is not read.
    EXPECT_EQ(E_INVALID_ARG, identity.Read(nullptr));
    for (const char* pText : {"null", "[]", "\"text\"", "12", "true"}) {
        value = Parse(pText);
        ASSERT_NE(nullptr, value) << pText;
        EXPECT_EQ(E_INVALID_ARG, identity.Read(value.get())) << pText;
        EXPECT_EQ("", identity.GetValue(L"closedAction").ToUtf8());
    }

    // One value that fails its check refuses the whole answer.
    value = Parse(R"({"result":"true","familyName":"Kim","birthDate":"31.01.1990","closedAction":"NameCheckSuccess"})");
    EXPECT_EQ(E_INVALID_DATA, identity.Read(value.get()));
    EXPECT_EQ("birthDate", identity.GetRefusedKey().ToUtf8());
    EXPECT_EQ("", identity.GetValue(L"familyName").ToUtf8());
    EXPECT_EQ("", identity.GetValue(L"closedAction").ToUtf8());

    CVKJsBridgeAnswer maker(CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS,
                            CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEY_COUNT);
    value = Parse(R"({"myEmail":"kim@example.com","birthday":"19900131","firstName":"Minjun","lastName":"Kim",
        "countryCode":"KOR","checkNameCheck":"Y","checkEmailValidation":"Y"})");
    ASSERT_EQ(E_SUCCESS, maker.Read(value.get()));
    EXPECT_EQ("kim@example.com", maker.GetValue(L"myEmail").ToUtf8());
    EXPECT_EQ("KOR", maker.GetValue(L"countryCode").ToUtf8());
    value = Parse(R"({"myEmail":"kim@example.com<script>","countryCode":"KOR"})");
    EXPECT_EQ(E_INVALID_DATA, maker.Read(value.get()));
    EXPECT_EQ("myEmail", maker.GetRefusedKey().ToUtf8());
    EXPECT_EQ("", maker.GetValue(L"countryCode").ToUtf8());
}

}  // namespace
