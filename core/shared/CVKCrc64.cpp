/*
 * Builds the CRC-64 lookup table at compile time and folds bytes into a running value one at a
 * time. The value can be read as a signed number, or as a new big-endian byte buffer with a
 * trailing zero. The static_asserts pin three table entries, so any change to the table generation
 * fails the build.
 */
#include "CVKCrc64.h"

#include <new>

namespace {

struct Crc64Table {
    unsigned long long entry[256];
    // Entry i is the byte i shifted right eight times, with the reflected polynomial XORed in
    // whenever a 1 bit drops out. For example, i = 128 shifts seven times with nothing dropped,
    // then drops its single 1 and becomes the polynomial itself, which is what the second assert
    // checks.
    constexpr Crc64Table() : entry() {
        const unsigned long long reflectedPoly = 0xD800000000000000ULL;
        for (int i = 0; i < 256; ++i) {
            unsigned long long v = static_cast<unsigned long long>(i);
            for (int bit = 0; bit < 8; ++bit) {
                bool dropped = (v & 1ULL) != 0;
                v >>= 1;
                if (dropped) {
                    v ^= reflectedPoly;
                }
            }
            entry[i] = v;
        }
    }
};

constexpr Crc64Table kTable;
static_assert(kTable.entry[1] == 0x01B0000000000000ULL, "CRC-64 table entry 1");
static_assert(kTable.entry[128] == 0xD800000000000000ULL, "CRC-64 table entry 128");
static_assert(kTable.entry[255] == 0x9090000000000000ULL, "CRC-64 table entry 255");

}  // namespace

CVKCrc64::CVKCrc64() : __value(0) {}

CVKCrc64::~CVKCrc64() = default;

// The value starts at 0 and has no final XOR, so feeding zero bytes into a zero value keeps it at
// 0 (entry 0 is 0). The order of the bytes fed in changes the result.
void CVKCrc64::update(byte b) { __value = kTable.entry[(__value ^ b) & 0xFFULL] ^ (__value >> 8); }

// Only the low byte is used: 0x1FF feeds 0xFF.
void CVKCrc64::update(int b) { update(static_cast<byte>(b & 0xFF)); }

long long CVKCrc64::getValue() const { return static_cast<long long>(__value); }

Tizen::Base::ByteBuffer* CVKCrc64::getByteBuffer() const {
    Tizen::Base::ByteBuffer* pBuffer = new (std::nothrow) Tizen::Base::ByteBuffer();
    if (pBuffer == nullptr) {
        return nullptr;
    }
    // A capacity of 9 leaves room for the zero byte after the 8 value bytes. Flip then sets
    // position 0 and limit 9.
    if (IsFailed(pBuffer->Construct(9))) {
        delete pBuffer;
        return nullptr;
    }
    for (int i = 0; i < 8; ++i) {
        pBuffer->SetByte(static_cast<byte>((__value >> (56 - 8 * i)) & 0xFFULL));
    }
    pBuffer->SetByte(static_cast<byte>(0));
    pBuffer->Flip();
    return pBuffer;
}
