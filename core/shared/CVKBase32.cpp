/*
 * Base32-encodes bytes into a new zero-terminated array, and pads text with "=" up to a multiple
 * of 8. getInstance creates the singleton on first use without a lock, and Destroy deletes it. The
 * encoders read no member state.
 */
#include "CVKBase32.h"

#include "CVKLogTags.h"
#include "PrefixSqelog.h"

#include <cstring>
#include <new>

CVKBase32* CVKBase32::mCVKBase32 = nullptr;

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
}

CVKBase32* CVKBase32::getInstance() {
    VK_LOG_ENTRY();
    if (mCVKBase32 == nullptr) {
        mCVKBase32 = new (std::nothrow) CVKBase32();
    }
    return mCVKBase32;
}

void CVKBase32::Destroy() {
    VK_LOG_ENTRY();
    delete mCVKBase32;
    mCVKBase32 = nullptr;
}

byte* CVKBase32::encode(const byte* pInput) {
    VK_LOG_ENTRY();
    int length = 0;
    if (pInput != nullptr) {
        length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(pInput)));
    }
    return encode(pInput, length);
}

byte* CVKBase32::encode(const byte* pInput, int length) {
    VK_LOG_ENTRY();
    if (pInput == nullptr || length < 0) {
        length = 0;
    }
    // Each 5 input bytes become 8 characters. For 7 bytes: groups = 2, padN = 3, outN = 16.
    const int groups = (length + 4) / 5;
    const int padN = groups * 5 - length;
    const int outN = groups * 8;
    AppLog("%s[VKB32] encode inN %d  ,padN %d, outN %d ", GetLogTags().program, length, padN, outN);

    byte* pOut = new (std::nothrow) byte[outN + 1];
    byte* pTemp = new (std::nothrow) byte[5];
    if (pOut == nullptr || pTemp == nullptr) {
        delete[] pOut;
        delete[] pTemp;
        return nullptr;
    }
    std::memset(pOut, 0, outN + 1);

    for (int g = 0; g < groups; ++g) {
        std::memset(pTemp, 0, 5);
        for (int i = 0; i < 5 && g * 5 + i < length; ++i) {
            pTemp[i] = pInput[g * 5 + i];
        }
        // The 5 bytes form a 40-bit number. Character c takes bits 39-5c down to 35-5c, most
        // significant first.
        unsigned long long bits = 0;
        for (int i = 0; i < 5; ++i) {
            bits = (bits << 8) | pTemp[i];
        }
        for (int c = 0; c < 8; ++c) {
            pOut[g * 8 + c] = static_cast<byte>(kAlphabet[(bits >> (35 - 5 * c)) & 0x1F]);
        }
    }
    // padN values 1, 2, 3 and 4 give 1, 3, 4 and 6 "=" signs, replacing characters built only from
    // zero fill. For 7 bytes, the last 4 of the 16 characters become "=".
    const int padChars = (padN * 3) / 2;
    for (int i = 0; i < padChars; ++i) {
        pOut[outN - 1 - i] = '=';
    }

    delete[] pTemp;
    AppLog("%s[VKB32] Delete temp", GetLogTags().program);
    return pOut;
}

byte* CVKBase32::correctInput(const byte* pInput) {
    VK_LOG_ENTRY();
    int length = 0;
    if (pInput != nullptr) {
        length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(pInput)));
    }
    // Length 5 gives size 8, and length 8 gives 16, so a full group still gets eight "=" signs.
    const int size = (length / 8 + 1) * 8;
    byte* pOut = new (std::nothrow) byte[size + 1];
    if (pOut == nullptr) {
        return nullptr;
    }
    std::memset(pOut, 0, size + 1);
    if (length > 0) {
        std::memcpy(pOut, pInput, length);
    }
    for (int i = length; i < size; ++i) {
        pOut[i] = '=';
    }
    return pOut;
}
