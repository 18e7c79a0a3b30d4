#pragma once
// The check that binds a calling client's stored access token to the client
// secret it was issued for: beside the token, the client's registry section
// keeps a random salt and the SHA-256 of salt + secret (both hex). The secret
// itself is never stored.
#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>

class CVKClientSecretHash {
public:
    // Registry keys of the client's section.
    static const wchar_t* const KEY_SALT;  // "client_secret_salt"
    static const wchar_t* const KEY_HASH;  // "client_secret_hash"

    // New random salt (16 bytes, 32 hex digits) and the hash of salt + secret.
    // 0x80000000 when no random bytes can be had (outputs untouched then).
    static result Make(const Tizen::Base::String& secret, Tizen::Base::String& salt, Tizen::Base::String& hash);
    // True when the hash of salt + secret equals hash; false for an empty
    // secret, salt or hash.
    static bool Matches(const Tizen::Base::String& secret, const Tizen::Base::String& salt,
                        const Tizen::Base::String& hash);
    // Lower-case hex SHA-256 of the UTF-8 bytes of salt + secret.
    static Tizen::Base::String Hash(const Tizen::Base::String& salt, const Tizen::Base::String& secret);

    CVKClientSecretHash() = delete;
};
