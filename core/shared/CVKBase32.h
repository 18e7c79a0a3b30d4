#pragma once
// RFC 4648 Base32 encoder (alphabet "A-Z2-7", "=" padding), a process-wide
// singleton created on first use. Shared by both programs.
#include <Tizen/Base/ByteBuffer.h>

class CVKBase32 {
public:
    static CVKBase32* getInstance();
    static void Destroy();

    // Encodes the bytes before the first zero byte. New zero-terminated
    // array; the caller deletes it with delete[]. Null when out of memory.
    byte* encode(const byte* pInput);
    // Encodes exactly length bytes, zero bytes included (the device id uses
    // this so that every CRC byte counts).
    byte* encode(const byte* pInput, int length);
    // New zero-filled array of the text's length rounded up to the next
    // multiple of 8 (8 more when it already is one), holding the text followed
    // by "=" characters. The caller deletes it with delete[].
    byte* correctInput(const byte* pInput);

    static CVKBase32* mCVKBase32;

private:
    CVKBase32() = default;
    ~CVKBase32() = default;
};
