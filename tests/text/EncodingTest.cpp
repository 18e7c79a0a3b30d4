// Encodings: strict KSC5601 (EUC-KR) and UTF-8 decoding used as a detector,
// conversion between them, and the terminating zero of GetBytesN.
#include <Tizen/Text.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Text;

namespace {

// Returns a buffer ready for reading, with position 0 and limit equal to the byte count, because
// Flip turns the written position into the limit.
std::unique_ptr<ByteBuffer> Buffer(const std::string& bytes) {
    std::unique_ptr<ByteBuffer> b(new ByteBuffer());
    b->Construct(static_cast<int>(bytes.size()));
    // Nothing is written for empty input, so flipping gives position 0 and limit 0.
    if (!bytes.empty()) b->SetArray(reinterpret_cast<const byte*>(bytes.data()), 0, static_cast<int>(bytes.size()));
    b->Flip();
    return b;
}

std::string Bytes(const ByteBuffer& b) {
    // Only the readable window from position to limit is copied, so bytes past the limit never
    // show up in comparisons.
    return std::string(reinterpret_cast<const char*>(b.GetPointer()) + b.GetPosition(), b.GetLimit() - b.GetPosition());
}

const char* kKoreanEucKr = "\xc7\xd1\xb1\xb9\xbe\xee text";  // "한국어 text"
const wchar_t* kKorean = L"\xD55C\xAD6D\xC5B4 text";

TEST(EncodingTest, StrictKsc5601Decoding) {
    std::unique_ptr<Encoding> ksc(Encoding::GetEncodingN(L"KSC5601"));
    ASSERT_NE(nullptr, ksc);
    EXPECT_EQ(String(L"KSC5601"), ksc->GetEncodingType());
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* text;  // null: must fail
    } cases[] = {
        {"Korean", kKoreanEucKr, kKorean},
        {"ASCII", "plain <b>ASCII</b>\r\n", L"plain <b>ASCII</b>\r\n"},
        {"empty", "", L""},
        {"UTF-8 Korean", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", nullptr},
        {"UTF-8 syllable ending in a C1 byte", "\xea\xb0\x80", nullptr},
        {"lone C1 byte",
         "a\x81"
         "b",
         nullptr},
        {"pair outside the table", "\xc9\xa1", nullptr},
        {"cut after a lead byte", "ab\xb0", nullptr},
        {"0xFF", "\xff\xa1", nullptr},
    };
    for (const auto& c : cases) {
        String out(L"untouched");
        int count = -1;
        // Each call gets its own fresh buffer, so neither reads one the other may have consumed.
        const result r = ksc->GetString(*Buffer(c.bytes), out);
        const result rc = ksc->GetCharCount(*Buffer(c.bytes), count);
        if (c.text) {
            EXPECT_EQ(E_SUCCESS, r) << c.name;
            EXPECT_EQ(String(c.text), out) << c.name;
            EXPECT_EQ(E_SUCCESS, rc) << c.name;
            // The count is the decoded length in UTF-16 units; for the Korean case that is 3
            // syllables plus 5 for " text", giving 8.
            EXPECT_EQ(String(c.text).GetLength(), count) << c.name;
        } else {
            EXPECT_TRUE(IsFailed(r)) << c.name;
            EXPECT_TRUE(IsFailed(rc)) << c.name;
            // Failing cases keep both sentinels, so a partial decode must not reach the caller's
            // output.
            EXPECT_EQ(String(L"untouched"), out) << c.name;
            EXPECT_EQ(-1, count) << c.name;
        }
    }
}

TEST(EncodingTest, StrictUtf8Decoding) {
    std::unique_ptr<Encoding> utf8(Encoding::GetEncodingN(L"UTF-8"));
    ASSERT_NE(nullptr, utf8);
    String out;
    ASSERT_EQ(E_SUCCESS, utf8->GetString(*Buffer("\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 text"), out));
    EXPECT_EQ(String(kKorean), out);
    // The first input is the start of the KSC5601 Korean bytes, so strict UTF-8 decoding can tell
    // the two encodings apart.
    for (const char* bad : {"\xc7\xd1\xb1\xb9", "\xc0\xaf", "\xed\xa0\x80", "abc\xe2\x82"})
        EXPECT_TRUE(IsFailed(utf8->GetString(*Buffer(bad), out))) << bad;
    EXPECT_EQ(nullptr, Encoding::GetEncodingN(L"ISO-2022-JP"));
    // An unsupported name returns null and leaves its failure in the last result.
    EXPECT_TRUE(IsFailed(GetLastResult()));
}

TEST(EncodingTest, ConvertsKsc5601ToUtf8WithoutATerminator) {
    std::unique_ptr<Encoding> ksc(Encoding::GetEncodingN(L"KSC5601"));
    std::unique_ptr<Encoding> utf8(Encoding::GetEncodingN(L"UTF-8"));
    // The reader hands over a buffer one byte larger than the file; only up to the limit counts.
    auto in = Buffer(std::string(kKoreanEucKr) + std::string(1, '\0'));
    // Lowering the limit hides the trailing zero, so ConvertN must read only up to the limit.
    in->SetLimit(in->GetLimit() - 1);
    std::unique_ptr<ByteBuffer> out(Encoding::ConvertN(*ksc, *utf8, *in));
    ASSERT_NE(nullptr, out);
    // The converted buffer starts at position 0 and carries no terminator, unlike GetBytesN.
    EXPECT_EQ(0, out->GetPosition());
    EXPECT_EQ("\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 text", Bytes(*out));

    std::unique_ptr<ByteBuffer> back(Encoding::ConvertN(*utf8, *ksc, *out));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(kKoreanEucKr, Bytes(*back));

    // The input is rejected as KSC5601, as in the strict decoding cases, so ConvertN gives null.
    EXPECT_EQ(nullptr, Encoding::ConvertN(*ksc, *utf8, *Buffer("\xea\xb0\x80")));
    EXPECT_EQ(nullptr, Encoding::ConvertN(*utf8, *ksc, *Buffer("\xf0\x9f\x98\x80")));  // no KS C 5601 form
    EXPECT_TRUE(IsFailed(GetLastResult()));
}

TEST(EncodingTest, GetBytesNAppendsOneZeroByte) {
    Utf8Encoding utf8;
    std::unique_ptr<ByteBuffer> b(utf8.GetBytesN(String(L"a\x00E9")));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0, b->GetPosition());
    // Limit and capacity are both 4: the three UTF-8 bytes of "a" and the accented letter, plus
    // the appended zero.
    EXPECT_EQ(4, b->GetLimit());
    EXPECT_EQ(4, b->GetCapacity());
    EXPECT_EQ(std::string("a\xc3\xa9\0", 4), Bytes(*b));
    int n = 0;
    ASSERT_EQ(E_SUCCESS, utf8.GetByteCount(String(L"a\x00E9"), n));
    // GetByteCount reports 3, leaving out the zero that GetBytesN adds.
    EXPECT_EQ(3, n);

    Ksc5601Encoding ksc;
    std::unique_ptr<ByteBuffer> k(ksc.GetBytesN(String(kKorean)));
    ASSERT_NE(nullptr, k);
    // The KSC5601 encoder appends the same single zero byte.
    EXPECT_EQ(std::string(kKoreanEucKr) + std::string(1, '\0'), Bytes(*k));
}

}  // namespace
