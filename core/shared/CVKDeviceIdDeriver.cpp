/*
 * Turns a handset identity text into a 13-character id in five steps: parse, XOR with a salt,
 * CRC-64 over the 8 salted bytes, Base32 of the 8 CRC bytes, then truncate. The helpers choose the
 * input: the platform device id, or a fallback identity kept as a package setting, and IsCdmaPhone
 * decides between the MEID and IMEI variants. Derive returns an empty String when an allocation or
 * the encoder is unavailable. Every buffer is held by a unique_ptr, so each early return frees
 * what was already allocated.
 */
#include "CVKDeviceIdDeriver.h"

#include "CVKBase32.h"
#include "CVKCrc64.h"
#include "CVKPackageSetting.h"

#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/LongLong.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/System/SystemInfo.h>
#include <Tizen/System/SystemTime.h>

#include <memory>
#include <new>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

namespace {

// Salts of the derivation, as 32-bit halves; the same in both programs.
const unsigned int kImeiMaskHigh = 0x5A17C3E9u;
const unsigned int kImeiMaskLow = 0x2B6D9F04u;
const unsigned int kMeidMaskHigh = 0x3C8E51A7u;
const unsigned int kMeidMaskLow = 0xD4027B6Fu;

const int kDuidLength = 13;
const int kMaxIdentityLength = 40;
const int kCrcBytes = 8;

const wchar_t* const FEATURE_CDMA = L"http://tizen.org/feature/network.telephony.service.cdma";
const wchar_t* const SYSTEM_DUID = L"http://tizen.org/system/duid";

// Lets unique_ptr release the byte arrays held below with delete[]; LongLongToByte allocates its
// array with new[].
struct ArrayDeleter {
    void operator()(byte* p) const { delete[] p; }
};

}  // namespace

byte* CVKDeviceIdDeriver::LongLongToByte(long long value, const char* pTag) {
    byte* pResult = new (std::nothrow) byte[9];
    if (pResult == nullptr) {
        return nullptr;
    }
    // Shifting an unsigned copy keeps the byte split well defined for negative values: -1 gives
    // eight 0xFF bytes.
    unsigned long long v = static_cast<unsigned long long>(value);
    for (int i = 0; i < 8; ++i) {
        pResult[i] = static_cast<byte>((v >> (56 - 8 * i)) & 0xFFULL);
        // The bytes are the salted identity: only their presence is logged.
        AppLog("%s longToByte result[%d] = %s", pTag, i, pResult[i] != 0 ? "exist" : "empty");
    }
    // The ninth byte is a terminator only; Derive feeds just the first 8 bytes to the CRC.
    pResult[8] = 0;
    return pResult;
}

String CVKDeviceIdDeriver::FallbackIdentityText() {
    Tizen::Base::DateTime now;
    Tizen::System::SystemTime::GetCurrentTime(now);
    // A new candidate is built on every call, from the current ticks with "1" appended. The
    // package setting decides whether it is used or an already kept value is returned.
    String generated = Tizen::Base::LongLong::ToString(now.GetTicks());
    generated.Append(L"1");
    return CVKPackageSetting::GetOrCreate(CVKPackageSetting::FALLBACK_DEVICE_IDENTITY, generated);
}

String CVKDeviceIdDeriver::UsableIdentityText(const String& identityText) {
    // A 15-digit IMEI passes unchanged; an empty text, or one of 41 characters or more, is
    // replaced by the fallback identity.
    if (identityText.IsEmpty() || identityText.GetLength() > kMaxIdentityLength) {
        return FallbackIdentityText();
    }
    return identityText;
}

String CVKDeviceIdDeriver::PlatformDeviceIdText() {
    String duid;
    // The result of GetValue is not checked: when the query fails, duid stays empty and
    // UsableIdentityText substitutes the fallback identity.
    Tizen::System::SystemInfo::GetValue(SYSTEM_DUID, duid);
    return UsableIdentityText(duid);
}

bool CVKDeviceIdDeriver::IsCdmaPhone(const char* pTag, const char* pLogName) {
    bool cdma = false;
    result r = Tizen::System::SystemInfo::GetValue(FEATURE_CDMA, cdma);
    if (IsFailed(r)) {
        AppLogException("%s %s cdma error message %s", pTag, pLogName, GetErrorMessage(r));
        return false;
    }
    return cdma;
}

String CVKDeviceIdDeriver::Derive(const String& identityText, Variant variant, const char* pTag, const char* pName) {
    const bool meid = (variant == VARIANT_MEID);

    // MEID text is read as hexadecimal and IMEI text as decimal. A parse failure is logged and
    // leaves 0, so an id is still produced, from the salt alone.
    long long parsed = 0;
    result r = meid ? Tizen::Base::LongLong::Parse(identityText, 16, parsed)
                    : Tizen::Base::LongLong::Parse(identityText, parsed);
    if (IsFailed(r)) {
        AppLogException("%s %s LongLong::Parse error message %s", pTag, pName, GetErrorMessage(r));
        parsed = 0;
    }

    const unsigned long long high = meid ? kMeidMaskHigh : kImeiMaskHigh;
    const unsigned long long low = meid ? kMeidMaskLow : kImeiMaskLow;
    unsigned long long value = static_cast<unsigned long long>(parsed);
    // Each 32-bit half is XORed with its own salt half: the high half with the High constant and
    // the low half with the Low constant. For a parsed value of 0, the result is simply the two
    // salt halves joined.
    value = (((value >> 32) ^ high) << 32) | ((value & 0xFFFFFFFFULL) ^ low);

    std::unique_ptr<CVKCrc64> pCrc64(new (std::nothrow) CVKCrc64());
    if (!pCrc64) {
        return String();
    }
    std::unique_ptr<byte, ArrayDeleter> pBuffer(LongLongToByte(static_cast<long long>(value), pTag));
    if (!pBuffer) {
        return String();
    }
    // Only the 8 value bytes are fed in, most significant first; the terminating zero is left out.
    for (int i = 0; i < 8; ++i) {
        pCrc64->update(pBuffer.get()[i]);
    }
    std::unique_ptr<ByteBuffer> pByteBuffer(pCrc64->getByteBuffer());
    if (!pByteBuffer) {
        return String();
    }
    CVKBase32* pBase32 = CVKBase32::getInstance();
    if (pBase32 == nullptr) {
        return String();
    }
    // Only the 8 CRC bytes are encoded, not the buffer's trailing zero. 64 bits at 5 bits per
    // Base32 character need 13 characters, which is the kDuidLength cut applied below.
    std::unique_ptr<byte, ArrayDeleter> pOutByte(pBase32->encode(pByteBuffer->GetPointer(), kCrcBytes));
    if (!pOutByte) {
        return String();
    }

    String text;
    r = Tizen::Base::Utility::StringUtil::Utf8ToString(reinterpret_cast<const char*>(pOutByte.get()), text);
    // When the conversion fails the text is cleared, and the id returned is empty.
    if (IsFailed(r)) {
        AppLogException("%s %s EncodeToBase64String error message %s", pTag, pName, GetErrorMessage(r));
        text.Clear();
    }
    String id;
    // Text shorter than 13 characters is used whole; longer text is cut to its first 13.
    if (text.GetLength() < kDuidLength) {
        id = text;
    } else {
        text.SubString(0, kDuidLength, id);
    }

    // Each buffer is released explicitly, in a fixed order, so every deletion is logged. Without
    // these calls the unique_ptrs would still free the buffers when the method returns.
    pByteBuffer.reset();
    AppLog("%s Delete pByteBuffer", pTag);
    pBuffer.reset();
    AppLog("%s Delete pBuffer", pTag);
    pCrc64.reset();
    AppLog("%s Delete pCrc64", pTag);
    pOutByte.reset();
    AppLog("%s Delete pOutByte", pTag);
    return id;
}
