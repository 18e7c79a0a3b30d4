#pragma once
// CRC-64 accumulator of the device-id derivation: table-driven, bit-reflected,
// ISO 3309 polynomial (reflected constant 0xD800000000000000), initial value 0,
// no final XOR. Over "123456789" the value is 0x46A5A9388A5BEFFE.
// Shared by both programs so that they derive the same device id.
#include <Tizen/Base/ByteBuffer.h>

class CVKCrc64 {
public:
    CVKCrc64();
    ~CVKCrc64();

    void update(byte b);
    void update(int b);  // uses the low 8 bits
    long long getValue() const;
    // New buffer of capacity 9: the value's 8 bytes, most significant first,
    // then one zero byte; flipped (position 0, limit 9). Null when it cannot
    // be allocated. The caller deletes it.
    Tizen::Base::ByteBuffer* getByteBuffer() const;

private:
    unsigned long long __value;
};
