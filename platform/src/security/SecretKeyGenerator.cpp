/*
 * Keeps the key bytes given to Construct and makes SecretKey objects from them. Construct must
 * succeed before GenerateKeyN, which otherwise sets E_INVALID_STATE and returns null. Each of the
 * two calls first takes any injected fault registered under its own method name.
 */
#include <Tizen/Security/SecretKeyGenerator.h>

#include <Sim/Faults.h>

#include <Tizen/Security/SecretKey.h>

#include <openssl/crypto.h>

#include <memory>

using namespace Tizen::Base;

namespace Tizen { namespace Security {

SecretKeyGenerator::SecretKeyGenerator() = default;

SecretKeyGenerator::~SecretKeyGenerator() {
    if (!__key.empty()) OPENSSL_cleanse(__key.data(), __key.size());
}

result SecretKeyGenerator::Construct(const ByteBuffer& keyBytes) {
    if (const result r = Sim::TakeInjectedFailure("SecretKeyGenerator::Construct")) return r;
    const int len = keyBytes.GetLimit() - keyBytes.GetPosition();
    if (len <= 0 || !keyBytes.GetPointer()) return E_INVALID_ARG;
    const byte* p = keyBytes.GetPointer() + keyBytes.GetPosition();
    __key.assign(p, p + len);
    return E_SUCCESS;
}

ISecretKey* SecretKeyGenerator::GenerateKeyN() {
    if (const result r = Sim::TakeInjectedFailure("SecretKeyGenerator::GenerateKeyN")) {
        SetLastResult(r);
        return nullptr;
    }
    if (__key.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    // The key goes through a temporary buffer because SetKey reads only the position-to-limit
    // span. Flip makes that span cover all the bytes.
    ByteBuffer bytes;
    bytes.Construct(static_cast<int>(__key.size()));
    bytes.SetArray(__key.data(), 0, static_cast<int>(__key.size()));
    bytes.Flip();
    std::unique_ptr<SecretKey> key(new SecretKey());
    const result r = key->SetKey(bytes);
    // The temporary copy is wiped whether SetKey succeeded or not, so only the new SecretKey keeps
    // the bytes.
    OPENSSL_cleanse(bytes.GetPointer(), static_cast<std::size_t>(bytes.GetCapacity()));
    SetLastResult(r);
    return r == E_SUCCESS ? key.release() : nullptr;
}

}}  // namespace Tizen::Security
