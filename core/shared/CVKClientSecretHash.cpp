/*
 * Makes and checks salted SHA-256 hashes of client secrets with OpenSSL. Make draws a random salt
 * and hashes it. Hash digests the UTF-8 of salt followed by secret. Matches recomputes that hash
 * and compares it with the stored one. Salt and hash are both kept as lower-case hex text.
 */
#include "CVKClientSecretHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>

using Tizen::Base::String;

const wchar_t* const CVKClientSecretHash::KEY_SALT = L"client_secret_salt";
const wchar_t* const CVKClientSecretHash::KEY_HASH = L"client_secret_hash";

namespace {

String Hex(const unsigned char* pBytes, size_t length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        // The high nibble comes first, so byte 0x3A becomes "3a".
        text.push_back(kDigits[pBytes[i] >> 4]);
        text.push_back(kDigits[pBytes[i] & 0x0F]);
    }
    return String(text.c_str());
}

}  // namespace

String CVKClientSecretHash::Hash(const String& salt, const String& secret) {
    const std::string input = salt.ToUtf8() + secret.ToUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // If the digest fails, the empty text returned here makes Make fail, and it fails Matches'
    // length check.
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return String();
    }
    return Hex(digest, length);
}

result CVKClientSecretHash::Make(const String& secret, String& salt, String& hash) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        return E_FAILURE;
    }
    String newSalt = Hex(bytes, sizeof(bytes));
    String newHash = Hash(newSalt, secret);
    if (newHash.IsEmpty()) {
        return E_FAILURE;
    }
    salt = newSalt;
    hash = newHash;
    return E_SUCCESS;
}

bool CVKClientSecretHash::Matches(const String& secret, const String& salt, const String& hash) {
    if (secret.IsEmpty() || salt.IsEmpty() || hash.IsEmpty()) {
        return false;
    }
    const std::string expected = hash.ToUtf8();
    const std::string actual = Hash(salt, secret).ToUtf8();
    if (expected.size() != actual.size()) {
        return false;
    }
    // CRYPTO_memcmp takes the same time wherever the texts differ, so timing does not show how
    // much of the hash matched.
    return CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}
