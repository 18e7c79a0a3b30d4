#pragma once
// Makes an ISecretKey from given key bytes.
#include <Tizen/Security/ISecretKey.h>

#include <vector>

namespace Tizen { namespace Security {

class SecretKeyGenerator : public Tizen::Base::Object {
public:
    SecretKeyGenerator();
    SecretKeyGenerator(const SecretKeyGenerator&) = delete;
    SecretKeyGenerator& operator=(const SecretKeyGenerator&) = delete;
    ~SecretKeyGenerator() override;

    // The key bytes are those from position to limit. E_INVALID_ARG when there are none.
    result Construct(const Tizen::Base::ByteBuffer& keyBytes);
    // A new key that the caller deletes; null + E_INVALID_STATE before Construct.
    ISecretKey* GenerateKeyN();

private:
    std::vector<unsigned char> __key;
};

}}  // namespace Tizen::Security
