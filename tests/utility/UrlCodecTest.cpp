/*
 * Tests UrlEncoder and UrlDecoder in form style, where UTF-8 is the only charset name accepted, in
 * any letter case. A table of plain and encoded pairs must round-trip through Encode and then
 * Decode. Spaces become "+", and letters, digits and ".-*_" pass through unchanged. Broken
 * escapes, invalid UTF-8 sequences, an embedded NUL and a lone surrogate fail with E_INVALID_ARG,
 * and a different charset fails with E_UNSUPPORTED_FORMAT. In every failing call the output String
 * is left exactly as it was.
 */
#include "CaseName.h"
#include <Tizen/Base/Utility/UrlDecoder.h>
#include <Tizen/Base/Utility/UrlEncoder.h>

#include <gtest/gtest.h>

#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;

namespace {

// The shared charset name. Lower-case "utf-8" is accepted as well, as two of the tests show.
const String kUtf8(L"UTF-8");

struct FormCase {
    const wchar_t* plain;
    const wchar_t* encoded;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << String(c.encoded).ToUtf8(); }

class FormEncodingTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormEncodingTest, EncodesAndDecodesBack) {
    const FormCase& c = GetParam();
    // The output starts as "old", so the check also proves that Encode replaces the output rather
    // than appending to it.
    String encoded(L"old");
    ASSERT_EQ(E_SUCCESS, UrlEncoder::Encode(String(c.plain), kUtf8, encoded));
    EXPECT_EQ(std::wstring(c.encoded), encoded.ToStdWString());

    String decoded(L"old");
    ASSERT_EQ(E_SUCCESS, UrlDecoder::Decode(encoded, kUtf8, decoded));
    EXPECT_EQ(std::wstring(c.plain), decoded.ToStdWString());
}

// The rows cover the unreserved characters, "+" for a space, and the reserved characters plus "%"
// itself escaped. "~!'()" are escaped too. Multi-byte characters become one escape per UTF-8 byte,
// so the character above U+FFFF turns into four escapes.
INSTANTIATE_TEST_SUITE_P(Cases, FormEncodingTest,
                         ::testing::Values(FormCase{L"abcXYZ019", L"abcXYZ019"}, FormCase{L".-*_", L".-*_"},
                                           FormCase{L"a b", L"a+b"}, FormCase{L"a&b=c", L"a%26b%3Dc"},
                                           FormCase{L"p@ss w0rd/+%", L"p%40ss+w0rd%2F%2B%25"},
                                           FormCase{L"~!'()", L"%7E%21%27%28%29"}, FormCase{L"\u00e9", L"%C3%A9"},
                                           FormCase{L"\ud55c\uae00", L"%ED%95%9C%EA%B8%80"},
                                           FormCase{L"\U0001F600", L"%F0%9F%98%80"}, FormCase{L"\r\n", L"%0D%0A"},
                                           FormCase{L"", L""}),
                         VarnekTest::CaseName());

TEST(UrlDecoderTest, AcceptsLowerCaseHexAndRawCharacters) {
    String decoded;
    // Decode accepts lower-case hex digits and maps "+" to a space. It copies an unescaped
    // non-ASCII character through unchanged.
    ASSERT_EQ(E_SUCCESS, UrlDecoder::Decode(String(L"%c3%a9+\u00fc-x"), String(L"utf-8"), decoded));
    EXPECT_EQ(L"\u00e9 \u00fc-x", decoded.ToStdWString());
}

TEST(UrlDecoderTest, MalformedInputFailsAndLeavesTheOutput) {
    const wchar_t* const bad[] = {
        L"%",
        L"%4",
        L"a%G1",
        L"%zz",
        L"abc%",          // broken escapes
        L"%C3",           // truncated sequence
        L"%C0%AF",        // overlong "/"
        L"%ED%A0%80",     // surrogate
        L"%F4%90%80%80",  // beyond U+10FFFF
        L"%FF",           // never valid
        L"a%00b",         // NUL would cut the text
    };
    // Each input gets a fresh "untouched" output, so any partial result written before the error
    // would show up.
    for (const wchar_t* text : bad) {
        String decoded(L"untouched");
        EXPECT_EQ(E_INVALID_ARG, UrlDecoder::Decode(String(text), kUtf8, decoded)) << String(text).ToUtf8();
        EXPECT_EQ(L"untouched", decoded.ToStdWString());
    }
}

TEST(UrlCodecTest, OnlyUtf8IsSupported) {
    String out(L"untouched");
    EXPECT_EQ(E_UNSUPPORTED_FORMAT, UrlEncoder::Encode(String(L"a b"), String(L"ISO-8859-1"), out));
    EXPECT_EQ(E_UNSUPPORTED_FORMAT, UrlDecoder::Decode(String(L"a+b"), String(L"EUC-KR"), out));
    EXPECT_EQ(L"untouched", out.ToStdWString());
    EXPECT_EQ(E_SUCCESS, UrlEncoder::Encode(String(L"a b"), String(L"utf-8"), out));
    EXPECT_EQ(L"a+b", out.ToStdWString());
}

// A wchar_t set to a lone low surrogate has no UTF-8 form, so Encode must refuse the whole text
// and keep the output untouched.
TEST(UrlEncoderTest, LoneSurrogateIsRefused) {
    std::wstring text = L"ab";
    text[1] = static_cast<wchar_t>(0xDC00);
    String out(L"untouched");
    EXPECT_EQ(E_INVALID_ARG, UrlEncoder::Encode(String(text.c_str()), kUtf8, out));
    EXPECT_EQ(L"untouched", out.ToStdWString());
}

}  // namespace
