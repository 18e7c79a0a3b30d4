#pragma once
// AES over OpenSSL EVP. Transformation "<mode>/<key bits>/<padding>": mode CBC or ECB,
// key bits 128, 192 or 256, padding PKCS7PADDING or NOPADDING (case-insensitive),
// e.g. "CBC/128/PKCS7PADDING". Output is byte-identical to OpenSSL's.
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/String.h>
#include <Tizen/Security/Crypto/CipherOperation.h>
#include <Tizen/Security/ISecretKey.h>

#include <vector>

namespace Tizen { namespace Security { namespace Crypto {

class AesCipher : public Tizen::Base::Object {
public:
    AesCipher();
    AesCipher(const AesCipher&) = delete;
    AesCipher& operator=(const AesCipher&) = delete;
    ~AesCipher() override;  // wipes key and vector

    // opMode: CIPHER_ENCRYPT, CIPHER_DECRYPT or both. E_INVALID_ARG for an unknown
    // transformation or mode, E_INVALID_STATE when already constructed.
    result Construct(const Tizen::Base::String& transformation, int opMode = CIPHER_ENCRYPT);
    // E_INVALID_ARG unless the key has the transformation's length.
    result SetKey(const ISecretKey& key);
    // Exactly 16 bytes (position to limit), else E_INVALID_ARG.
    result SetInitialVector(const Tizen::Base::ByteBuffer& initialVector);

    // Over input's position..limit; a new buffer (position 0, limit = length) that the caller
    // deletes, or null with the last result: E_INVALID_STATE (not set up: no key, no vector
    // for CBC), E_INVALID_OPERATION (mode not constructed), E_INVALID_ARG (a length that is
    // not whole blocks, bad padding, which is also what a wrong key gives).
    Tizen::Base::ByteBuffer* EncryptN(const Tizen::Base::ByteBuffer& input);
    Tizen::Base::ByteBuffer* DecryptN(const Tizen::Base::ByteBuffer& input);

private:
    Tizen::Base::ByteBuffer* Run(const Tizen::Base::ByteBuffer& input, bool encrypt);

    bool __constructed = false;
    bool __cbc = true;
    bool __padding = true;
    int __keyBytes = 16;
    int __opMode = 0;
    std::vector<unsigned char> __key;
    std::vector<unsigned char> __iv;
};

}}}  // namespace Tizen::Security::Crypto
