/*
 * Encrypts and decrypts single registry values with AES through the Tizen crypto classes. Each
 * call builds a fresh AesCipher and hands it to SetUpCipher. That takes its key from
 * KeyGeneratorN, which uses the first 16 UTF-8 bytes of the package setting, and its vector from
 * the constant, so one program reads what the other wrote as long as both see the same setting.
 * Encrypt turns the value's UTF-8 bytes into Base64 text, and Decrypt reverses each step back to a
 * wide string. IsEncryptedRegistryKey is the separate rule for which registry entries take this
 * path.
 */
#include "CVKValueCipher.h"

#include "CVKPackageSetting.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Security/Crypto/AesCipher.h>
#include <Tizen/Security/ISecretKey.h>
#include <Tizen/Security/SecretKeyGenerator.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using Tizen::Base::Utility::StringUtil;
using Tizen::Security::ISecretKey;
using Tizen::Security::SecretKeyGenerator;
using Tizen::Security::Crypto::AesCipher;

namespace {

const wchar_t* const kDefaultKeyText = L"Pelmora7Quist/xv";
const char kInitialVector[] = "5C1E9A07D3B8F264";
// One AES block: the length of the vector and the number of key bytes taken from the setting.
const int kBlockBytes = 16;
const wchar_t* const kTransformation = L"CBC/128/PKCS7PADDING";

// The step of setting up a cipher that failed.
enum SetUpStep { STEP_NONE, STEP_CONSTRUCT, STEP_KEY_OR_VECTOR };

// Sets up a cipher for one direction: vector, key, construction, key, vector. The failing
// step's result is returned and the step named in failedStep.
result SetUpCipher(AesCipher& cipher, Tizen::Security::Crypto::CipherOperation operation, SetUpStep& failedStep) {
    // Starts as STEP_KEY_OR_VECTOR, so every early return before construction (vector buffer,
    // missing key) reports that step. Only a failed Construct changes it to STEP_CONSTRUCT, and
    // only full success to STEP_NONE.
    failedStep = STEP_KEY_OR_VECTOR;
    ByteBuffer iv;
    result r = iv.Construct(kBlockBytes);
    if (IsFailed(r)) {
        return r;
    }
    iv.SetArray(reinterpret_cast<const byte*>(kInitialVector), 0, kBlockBytes);
    // SetArray leaves the position at 16; Flip sets the limit to 16 and the position back to 0, so
    // the cipher sees all 16 bytes.
    iv.Flip();

    // The key object is owned here and deleted on every return path, success included.
    std::unique_ptr<ISecretKey> pKey(CVKValueCipher::KeyGeneratorN());
    if (!pKey) {
        return E_FAILURE;
    }
    r = cipher.Construct(kTransformation, operation);
    if (IsFailed(r)) {
        failedStep = STEP_CONSTRUCT;
        return r;
    }
    r = cipher.SetKey(*pKey);
    if (IsFailed(r)) {
        return r;
    }
    r = cipher.SetInitialVector(iv);
    if (!IsFailed(r)) {
        failedStep = STEP_NONE;
    }
    return r;
}

}  // namespace

// All names compare case-sensitively. The first test covers the two UserInfo-only names, and
// access_token is caught by the second test in every section, UserInfo included.
bool CVKValueCipher::IsEncryptedRegistryKey(const String& section, const String& key) {
    if (section.Equals(L"UserInfo", true) && (key.Equals(L"userId", true) || key.Equals(L"userauth_token", true))) {
        return true;
    }
    return key.Equals(L"access_token", true);
}

// The caller owns the returned key. Null comes back when the setting's UTF-8 form is shorter than
// 16 bytes or any platform step fails. Only the first 16 bytes are used, so a 20-character setting
// gives the same key as its 16-character prefix.
ISecretKey* CVKValueCipher::KeyGeneratorN() {
    String keyText = CVKPackageSetting::GetOrCreate(CVKPackageSetting::REGISTRY_VALUE_KEY, kDefaultKeyText);
    std::string keyBytes = keyText.ToUtf8();
    if (keyBytes.size() < static_cast<size_t>(kBlockBytes)) {
        return nullptr;
    }
    ByteBuffer keyBuffer;
    if (IsFailed(keyBuffer.Construct(kBlockBytes))) {
        return nullptr;
    }
    keyBuffer.SetArray(reinterpret_cast<const byte*>(keyBytes.data()), 0, kBlockBytes);
    keyBuffer.Flip();

    // The generator is needed only to make the key. It is deleted before returning whatever
    // GenerateKeyN gave, which may be null.
    SecretKeyGenerator* pGenerator = new (std::nothrow) SecretKeyGenerator();
    if (pGenerator == nullptr) {
        return nullptr;
    }
    ISecretKey* pKey = nullptr;
    if (!IsFailed(pGenerator->Construct(keyBuffer))) {
        pKey = pGenerator->GenerateKeyN();
    }
    delete pGenerator;
    return pKey;
}

result CVKValueCipher::Encrypt(const String& plainText, String& out, const char* pHead, const char* pConstructName) {
    std::unique_ptr<ByteBuffer> pPlain(StringUtil::StringToUtf8N(plainText));
    // StringToUtf8N's buffer ends in a zero byte, so a limit of 1 means an empty value, which
    // fails without a log line. For "ab" the limit is 3, which is trimmed to 2 bytes of plaintext.
    if (!pPlain || pPlain->GetLimit() <= 1) {
        return E_FAILURE;
    }
    pPlain->SetLimit(pPlain->GetLimit() - 1);  // without the terminating zero

    std::unique_ptr<AesCipher> pCipher(new (std::nothrow) AesCipher());
    if (!pCipher) {
        AppLogException("%s%s ERROR(%s)", pHead, pConstructName, GetErrorMessage(E_OUT_OF_MEMORY));
        return E_OUT_OF_MEMORY;
    }
    SetUpStep failedStep = STEP_NONE;
    result r = SetUpCipher(*pCipher, Tizen::Security::Crypto::CIPHER_ENCRYPT, failedStep);
    if (IsFailed(r)) {
        // The setup failure is logged under pConstructName only when the cipher's Construct
        // failed; key and vector failures are logged under AesEncrypt.
        AppLogException("%s%s ERROR(%s)", pHead, failedStep == STEP_CONSTRUCT ? pConstructName : "AesEncrypt",
                        GetErrorMessage(r));
        return r;
    }
    // EncryptN gives null on failure; the platform's reason comes from GetLastResult for the log,
    // while the function returns E_FAILURE.
    std::unique_ptr<ByteBuffer> pCipherBytes(pCipher->EncryptN(*pPlain));
    if (!pCipherBytes) {
        AppLogException("%sAesEncrypt ERROR(%s)", pHead, GetErrorMessage(GetLastResult()));
        return E_FAILURE;
    }
    String base64;
    r = StringUtil::EncodeToBase64String(*pCipherBytes, base64);
    if (IsFailed(r)) {
        AppLogException("%sAesEncrypt ERROR(%s)", pHead, GetErrorMessage(r));
        return r;
    }
    // out is assigned only after every step succeeded, so any failure leaves the caller's previous
    // value in place.
    out.Clear();
    out = base64;
    return E_SUCCESS;
}

result CVKValueCipher::Decrypt(const String& cipherText, String& out, const char* pHead) {
    std::unique_ptr<ByteBuffer> pCipherBytes(StringUtil::DecodeBase64StringN(cipherText));
    // Text that is not Base64, or that decodes to no bytes, fails without a log line.
    if (!pCipherBytes || pCipherBytes->GetRemaining() == 0) {
        return E_FAILURE;
    }
    std::unique_ptr<AesCipher> pCipher(new (std::nothrow) AesCipher());
    if (!pCipher) {
        AppLogException("%sAesDecrypt ERROR(%s)", pHead, GetErrorMessage(E_OUT_OF_MEMORY));
        return E_OUT_OF_MEMORY;
    }
    SetUpStep failedStep = STEP_NONE;
    result r = SetUpCipher(*pCipher, Tizen::Security::Crypto::CIPHER_DECRYPT, failedStep);
    if (IsFailed(r)) {
        // Unlike Encrypt, every setup failure is logged under AesDecrypt, whichever step failed.
        AppLogException("%sAesDecrypt ERROR(%s)", pHead, GetErrorMessage(r));
        return r;
    }
    std::unique_ptr<ByteBuffer> pPlain(pCipher->DecryptN(*pCipherBytes));
    if (!pPlain) {
        AppLogException("%sAesDecrypt ERROR(%s)", pHead, GetErrorMessage(GetLastResult()));
        return E_FAILURE;
    }
    // The plaintext bytes in a zero-terminated buffer one byte longer.
    const int length = pPlain->GetRemaining();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    for (int i = 0; i < length; ++i) {
        byte b = 0;
        // GetByte with an absolute index reads from the current position onward without moving it.
        // The vector's extra zero byte keeps the text terminated.
        pPlain->GetByte(pPlain->GetPosition() + i, b);
        text[i] = static_cast<char>(b);
    }
    String plain;
    // Utf8ToString reads up to the first zero byte, so a plaintext holding a zero byte comes back
    // cut there. Invalid UTF-8 fails and leaves out unchanged.
    r = StringUtil::Utf8ToString(text.data(), plain);
    if (IsFailed(r)) {
        AppLogException("%sAesDecrypt ERROR(%s)", pHead, GetErrorMessage(r));
        return r;
    }
    out.Clear();
    out = plain;
    return E_SUCCESS;
}
