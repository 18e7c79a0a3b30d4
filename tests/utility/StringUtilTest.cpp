/*
 * Tests StringUtil's conversions between String, UTF-8 bytes in a ByteBuffer and Base64 text.
 * StringToUtf8N returns a new buffer holding the UTF-8 and a terminating zero, which Base64
 * encoding then includes. Encoding reads only the source's position-to-limit range and leaves its
 * position alone. Utf8ToString and DecodeBase64StringN refuse malformed input with E_INVALID_ARG
 * and leave any output untouched. Two helpers move bytes between std::string and ByteBuffer so
 * tables can be written as strings.
 */
#include "CaseName.h"
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Utility/StringUtil.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;

namespace {

// Reads the whole capacity from the start, ignoring position and limit, so the terminating zero of
// StringToUtf8N buffers is part of the result.
std::string Bytes(const ByteBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetPointer()),
                       static_cast<std::size_t>(buffer.GetCapacity()));
}

// Capacity equals the byte count; SetArray writes and advances the position, and Flip sets limit
// to that position and position to 0, so the bytes are ready to read. Empty input skips SetArray
// and ends with limit 0.
std::unique_ptr<ByteBuffer> BufferOf(const std::string& bytes) {
    auto pBuffer = std::make_unique<ByteBuffer>();
    EXPECT_EQ(E_SUCCESS, pBuffer->Construct(static_cast<int>(bytes.size())));
    if (!bytes.empty()) {
        EXPECT_EQ(E_SUCCESS,
                  pBuffer->SetArray(reinterpret_cast<const byte*>(bytes.data()), 0, static_cast<int>(bytes.size())));
    }
    pBuffer->Flip();
    return pBuffer;
}

TEST(StringUtilTest, Utf8BufferEndsWithOneZeroThatBase64Includes) {
    SetLastResult(E_FAILURE);
    std::unique_ptr<ByteBuffer> pBuffer(StringUtil::StringToUtf8N(String(L"abc:")));
    ASSERT_NE(nullptr, pBuffer);
    EXPECT_EQ(E_SUCCESS, GetLastResult());
    // Four characters plus the terminating zero give 5, and the limit includes the zero.
    EXPECT_EQ(5, pBuffer->GetCapacity());
    EXPECT_EQ(5, pBuffer->GetLimit());
    EXPECT_EQ(0, pBuffer->GetPosition());
    EXPECT_EQ(std::string("abc:\0", 5), Bytes(*pBuffer));

    String base64(L"old");
    ASSERT_EQ(E_SUCCESS, StringUtil::EncodeToBase64String(*pBuffer, base64));
    // Five bytes "abc:\0" are one full group of 3 and a group of 2, so the text ends in one "=".
    EXPECT_EQ(L"YWJjOgA=", base64.ToStdWString());
}

TEST(StringUtilTest, Utf8BufferOfWideAndEmptyText) {
    std::unique_ptr<ByteBuffer> pWide(StringUtil::StringToUtf8N(String(L"\u00e9\ud55c\U0001F600")));
    ASSERT_NE(nullptr, pWide);
    // Two bytes for U+00E9, three for U+D55C, four for U+1F600 and one zero byte make 10.
    EXPECT_EQ(std::string("\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80\0", 10), Bytes(*pWide));
    EXPECT_EQ(10, pWide->GetLimit());

    std::unique_ptr<ByteBuffer> pEmpty(StringUtil::StringToUtf8N(String()));
    ASSERT_NE(nullptr, pEmpty);
    // Empty text still gets the zero, so capacity and limit are 1.
    EXPECT_EQ(std::string("\0", 1), Bytes(*pEmpty));
    EXPECT_EQ(1, pEmpty->GetLimit());
}

TEST(StringUtilTest, Utf8BufferRefusesALoneSurrogate) {
    std::wstring text = L"ab";
    // 0xD834 is a high surrogate with no low one after it, so no buffer is made and E_INVALID_ARG
    // is set.
    text[1] = static_cast<wchar_t>(0xD834);
    SetLastResult(E_SUCCESS);
    EXPECT_EQ(nullptr, StringUtil::StringToUtf8N(String(text.c_str())));
    EXPECT_EQ(E_INVALID_ARG, GetLastResult());
}

TEST(StringUtilTest, Utf8ToStringDecodesStrictly) {
    String text(L"untouched");
    ASSERT_EQ(E_SUCCESS, StringUtil::Utf8ToString("h\xC3\xA9llo \xF0\x9F\x98\x80", text));
    EXPECT_EQ(L"h\u00e9llo \U0001F600", text.ToStdWString());

    const char* const bad[] = {
        "\xC3\x28",          // bad continuation
        "\xC0\xAF",          // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "ab\xE2\x82",        // truncated
        "\xFF",
    };
    for (const char* p : bad) {
        String out(L"untouched");
        // Each refused input leaves the output String as it was, so no partial decoding leaks out.
        EXPECT_EQ(E_INVALID_ARG, StringUtil::Utf8ToString(p, out));
        EXPECT_EQ(L"untouched", out.ToStdWString());
    }
    String out(L"untouched");
    EXPECT_EQ(E_INVALID_ARG, StringUtil::Utf8ToString(nullptr, out));
    EXPECT_EQ(L"untouched", out.ToStdWString());
}

struct Base64Case {
    std::string bytes;
    const wchar_t* text;
};

void PrintTo(const Base64Case& c, std::ostream* os) { *os << String(c.text).ToUtf8(); }

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

// Encodes, checks the text, then decodes it back; the decoded buffer must start at position 0 with
// its limit at the byte count.
TEST_P(Base64Test, EncodesAndDecodesBack) {
    const Base64Case& c = GetParam();
    std::unique_ptr<ByteBuffer> pBuffer = BufferOf(c.bytes);
    String text;
    ASSERT_EQ(E_SUCCESS, StringUtil::EncodeToBase64String(*pBuffer, text));
    EXPECT_EQ(std::wstring(c.text), text.ToStdWString());
    EXPECT_EQ(0, pBuffer->GetPosition());  // the source is only read

    SetLastResult(E_FAILURE);
    std::unique_ptr<ByteBuffer> pDecoded(StringUtil::DecodeBase64StringN(text));
    ASSERT_NE(nullptr, pDecoded);
    EXPECT_EQ(E_SUCCESS, GetLastResult());
    EXPECT_EQ(c.bytes, Bytes(*pDecoded));
    EXPECT_EQ(0, pDecoded->GetPosition());
    EXPECT_EQ(static_cast<int>(c.bytes.size()), pDecoded->GetLimit());
}

// The RFC 4648 vectors cover the 1-, 2- and 0-byte remainders; the last two rows produce '/' and
// '+' and include a zero byte.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Test,
                         ::testing::Values(Base64Case{"f", L"Zg=="}, Base64Case{"fo", L"Zm8="},
                                           Base64Case{"foo", L"Zm9v"}, Base64Case{"foob", L"Zm9vYg=="},
                                           Base64Case{"fooba", L"Zm9vYmE="}, Base64Case{"foobar", L"Zm9vYmFy"},
                                           Base64Case{std::string("\0\xFF\xFE", 3), L"AP/+"},
                                           Base64Case{"\xFB\xEF\xBE", L"++++"}),
                         VarnekTest::CaseName());

// Position 2 to limit 8 covers only "foobar", so the surrounding "xx" and "yy" do not appear.
TEST(StringUtilTest, Base64CoversPositionToLimitOnly) {
    std::unique_ptr<ByteBuffer> pBuffer = BufferOf("xxfoobaryy");
    pBuffer->SetLimit(8);
    pBuffer->SetPosition(2);
    String text;
    ASSERT_EQ(E_SUCCESS, StringUtil::EncodeToBase64String(*pBuffer, text));
    EXPECT_EQ(L"Zm9vYmFy", text.ToStdWString());

    // Position equal to limit leaves nothing to encode, which is refused with the output kept.
    pBuffer->SetPosition(8);
    String untouched(L"untouched");
    EXPECT_EQ(E_INVALID_ARG, StringUtil::EncodeToBase64String(*pBuffer, untouched));
    EXPECT_EQ(L"untouched", untouched.ToStdWString());
}

// 256 bytes make 85 full groups and one byte left over, so the text ends with "=="; Bytes compares
// the full capacity, so the decoded buffer must be exactly 256 bytes.
TEST(StringUtilTest, Base64RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    std::unique_ptr<ByteBuffer> pBuffer = BufferOf(all);
    String text;
    ASSERT_EQ(E_SUCCESS, StringUtil::EncodeToBase64String(*pBuffer, text));
    std::unique_ptr<ByteBuffer> pDecoded(StringUtil::DecodeBase64StringN(text));
    ASSERT_NE(nullptr, pDecoded);
    EXPECT_EQ(all, Bytes(*pDecoded));
}

TEST(StringUtilTest, MalformedBase64GivesNull) {
    const wchar_t* const bad[] = {
        L"",     // nothing to decode
        L"Zg",   // length not a multiple of 4
        L"Zg=",  // short padding
        L"Zm9vY",
        L"Z===",  // too much padding
        L"====",
        L"Zg==Zg==",  // padding in the middle
        L"Zg=a",
        L"Zm9v\n",  // white space is not part of the alphabet
        L"Zm 9v",
        L"Zm9-",  // URL-safe alphabet is not accepted
        L"Zm9_",
        L"Zh==",  // non-zero padding bits
        L"Zm9=",     L"Zm9\u00e9",
    };
    for (const wchar_t* text : bad) {
        // Resetting to E_SUCCESS makes the next check see the decoder's own error, not one left
        // from the previous row.
        SetLastResult(E_SUCCESS);
        EXPECT_EQ(nullptr, StringUtil::DecodeBase64StringN(String(text))) << String(text).ToUtf8();
        EXPECT_EQ(E_INVALID_ARG, GetLastResult()) << String(text).ToUtf8();
    }
}

}  // namespace
