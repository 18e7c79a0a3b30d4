#pragma once
// Raw key bytes as an ISecretKey.
#include <Tizen/Security/ISecretKey.h>

#include <vector>

namespace Tizen { namespace Security {

class SecretKey : public ISecretKey {
public:
    SecretKey();
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    ~SecretKey() override;  // wipes the key bytes

    // Takes the bytes from position to limit. E_INVALID_ARG when there are none.
    result SetKey(const Tizen::Base::ByteBuffer& keyBytes);

    Tizen::Base::String GetAlgorithm() const override;
    Tizen::Base::String GetFormat() const override;
    Tizen::Base::ByteBuffer* GetEncodedN() const override;

private:
    std::vector<unsigned char> __key;
};

}}  // namespace Tizen::Security
