// CRC-64 and Base32, the shared building blocks of the device unique id.
#include "CVKBase32.h"
#include "CVKCrc64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Bit-at-a-time reference of the reflected ISO 3309 CRC-64 (init 0, no final XOR).
unsigned long long ReferenceCrc64(const unsigned char* p, size_t n) {
    // Starting from zero with no final XOR, it shifts each input byte through the register one bit
    // at a time, sharing no table or code with CVKCrc64, so the two can check each other.
    unsigned long long crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xD800000000000000ULL : crc >> 1;
        }
    }
    return crc;
}

std::string Encode(const std::string& input) {
    // encode reads a zero-terminated input and returns an array the caller releases, hence
    // unique_ptr<byte[]>; a null result becomes "<null>" so a failure shows as a mismatch rather
    // than a crash.
    std::unique_ptr<byte[]> out(CVKBase32::getInstance()->encode(reinterpret_cast<const byte*>(input.c_str())));
    return out ? std::string(reinterpret_cast<const char*>(out.get())) : std::string("<null>");
}

}  // namespace

TEST(Crc64Test, CheckValueOfTheStandardInput) {
    CVKCrc64 crc;
    const char* check = "123456789";
    for (size_t i = 0; i < std::strlen(check); ++i) {
        crc.update(static_cast<byte>(check[i]));
    }
    // The value is pinned as a literal and also recomputed bit by bit, so a change in CVKCrc64
    // fails both checks.
    EXPECT_EQ(static_cast<unsigned long long>(crc.getValue()), 0x46A5A9388A5BEFFEULL);
    EXPECT_EQ(static_cast<unsigned long long>(crc.getValue()),
              ReferenceCrc64(reinterpret_cast<const unsigned char*>(check), 9));
}

TEST(Crc64Test, IntOverloadUsesTheLowByteAndBufferIsBigEndianWithTrailingZero) {
    CVKCrc64 a;
    CVKCrc64 b;
    // Only the low byte may count: 0x131 and 0x2FF must hash as 0x31 and 0xFF.
    for (int v : {0x131, 0x2FF, 0x100, 0x7A}) {
        a.update(v);
        b.update(static_cast<byte>(v & 0xFF));
    }
    ASSERT_EQ(a.getValue(), b.getValue());

    std::unique_ptr<Tizen::Base::ByteBuffer> buffer(a.getByteBuffer());
    ASSERT_TRUE(buffer);
    // Nine bytes are read back from position 0: the eight CRC bytes, most significant first, then
    // a zero.
    EXPECT_EQ(buffer->GetCapacity(), 9);
    EXPECT_EQ(buffer->GetPosition(), 0);
    EXPECT_EQ(buffer->GetLimit(), 9);
    unsigned long long rebuilt = 0;
    for (int i = 0; i < 8; ++i) {
        byte v = 0;
        buffer->GetByte(i, v);
        rebuilt = (rebuilt << 8) | v;
    }
    byte last = 1;
    buffer->GetByte(8, last);
    EXPECT_EQ(rebuilt, static_cast<unsigned long long>(a.getValue()));
    EXPECT_EQ(last, 0);
}

TEST(Base32Test, Rfc4648Vectors) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"f", "MY======"},
        {"fo", "MZXQ===="},
        {"foo", "MZXW6==="},
        {"foob", "MZXW6YQ="},
        {"fooba", "MZXW6YTB"},
        {"foobar", "MZXW6YTBOI======"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.in), c.out) << "input \"" << c.in << "\"";
    }
}

TEST(Base32Test, ZeroTerminatedInputStopsAtTheFirstZeroButCountedInputDoesNot) {
    const byte bytes[] = {0x66, 0x00, 0x6F, 0x6F, 0x00, 0x00, 0x01, 0xFF, 0x00};
    std::unique_ptr<byte[]> cut(CVKBase32::getInstance()->encode(bytes));
    // The first call stops at bytes[1] and encodes only 0x66: 01100 gives M, and 110 padded with
    // 00 gives Y. With a count of 8 the zeros are encoded too; 64 bits make 13 characters, and 3
    // '=' bring that to a multiple of 8.
    std::unique_ptr<byte[]> whole(CVKBase32::getInstance()->encode(bytes, 8));
    ASSERT_TRUE(cut);
    ASSERT_TRUE(whole);
    EXPECT_STREQ(reinterpret_cast<const char*>(cut.get()), "MY======");
    EXPECT_STREQ(reinterpret_cast<const char*>(whole.get()), "MYAG63YAAAA76===");
}

TEST(Base32Test, SingletonIsRecreatedAfterDestroy) {
    CVKBase32* first = CVKBase32::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CVKBase32::getInstance(), first);
    CVKBase32::Destroy();
    // Destroy must reset the static pointer, so that getInstance builds a new instance instead of
    // returning the deleted one.
    EXPECT_EQ(CVKBase32::mCVKBase32, nullptr);
    EXPECT_NE(CVKBase32::getInstance(), nullptr);
}
