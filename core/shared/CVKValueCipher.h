#pragma once
// The cipher of the registry file's encrypted values, shared by both programs
// so that each reads what the other wrote: AES-128-CBC with PKCS#7 padding
// ("CBC/128/PKCS7PADDING"), a fixed 16-byte IV, the UTF-8 bytes of the value
// as plaintext and standard Base64 text as the stored form.
//
// The key is the package setting CVKPackageSetting::REGISTRY_VALUE_KEY (16
// ASCII characters), created with the default text when missing.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Security {
class ISecretKey;
}}  // namespace Tizen::Security

class CVKValueCipher {
public:
    // New key from the key setting; null when the setting does not give 16 bytes.
    static Tizen::Security::ISecretKey* KeyGeneratorN();
    // pHead is written directly before each log line: the caller's tag followed by a blank
    // where its program writes one ("[VKApp][VKU] ", "[VKService][VKSU]").
    //
    // out receives the Base64 ciphertext. Failures are logged as
    // "<head>AesEncrypt ERROR(%s)" with the platform's error text, a cipher that cannot be
    // constructed as "<head><constructName> ERROR(%s)" (the service's line names it
    // "esEncrypt"); out is untouched then. 0x80000000 for an empty plaintext or no output.
    static result Encrypt(const Tizen::Base::String& plainText, Tizen::Base::String& out, const char* pHead,
                          const char* pConstructName = "AesEncrypt");
    // out receives the plaintext (the bytes before the first zero byte, as
    // UTF-8). Failures ("<head>AesDecrypt ERROR(%s)") leave out untouched.
    static result Decrypt(const Tizen::Base::String& cipherText, Tizen::Base::String& out, const char* pHead);

    // Whether a registry value is stored encrypted: userId, userauth_token and
    // access_token in section UserInfo, and access_token in any section (a
    // calling client's token). Names are compared case-sensitively.
    static bool IsEncryptedRegistryKey(const Tizen::Base::String& section, const Tizen::Base::String& key);

    CVKValueCipher() = delete;
};
