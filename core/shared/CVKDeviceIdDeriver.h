#pragma once
// The device unique id of both programs: the IMEI (decimal) or MEID
// (hexadecimal) is parsed into 64 bits, XORed with the variant's fixed salt,
// run through CRC-64, and the 8 CRC bytes are written in Base32; the id is
// the first 13 characters. Every CRC byte counts, zero bytes included.
//
// When the handset gives no usable identity text, one fallback identity
// (current ticks followed by "1") is generated once and kept as a package
// setting, so both programs and every run send the same id.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/String.h>

class CVKDeviceIdDeriver {
public:
    enum Variant { VARIANT_IMEI, VARIANT_MEID };

    // The id derived from one identity text. pTag is the caller's log tag
    // ("[VKApp][VKU]") and pLogName the name its failure lines carry
    // ("<tag> <logName> LongLong::Parse error message %s"; each program names
    // its two derivations in its own way). Empty when an allocation fails.
    static Tizen::Base::String Derive(const Tizen::Base::String& identityText, Variant variant, const char* pTag,
                                      const char* pLogName);
    // New 9-byte array: value most significant byte first, then 0 (delete[]).
    static byte* LongLongToByte(long long value, const char* pTag);
    // identityText when it has 1 to 40 characters, else the kept fallback identity.
    static Tizen::Base::String UsableIdentityText(const Tizen::Base::String& identityText);
    // The kept fallback identity text (created on first use).
    static Tizen::Base::String FallbackIdentityText();
    // The platform's device id ("http://tizen.org/system/duid") when usable,
    // else the kept fallback identity.
    static Tizen::Base::String PlatformDeviceIdText();
    // True when the handset is a CDMA phone (MEID variant). A failed query
    // counts as not CDMA and is logged as "<tag> <logName> cdma error message <error>".
    static bool IsCdmaPhone(const char* pTag, const char* pLogName);

    CVKDeviceIdDeriver() = delete;
};
