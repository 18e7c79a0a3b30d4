#pragma once

namespace Tizen { namespace Security { namespace Crypto {

// What a cipher is constructed for; the flags may be combined.
enum CipherOperation {
    CIPHER_ENCRYPT = 0x1,
    CIPHER_DECRYPT = 0x2,
};

}}}  // namespace Tizen::Security::Crypto
