/*
 * Holds a private copy of raw key bytes. SetKey copies the readable span, from position to limit,
 * of a ByteBuffer. GetEncodedN returns a new flipped buffer with those bytes. Before old bytes are
 * dropped, by the destructor or by a replacing SetKey, they are wiped with OPENSSL_cleanse.
 */
#include <Tizen/Security/SecretKey.h>

#include <openssl/crypto.h>

#include <memory>

using namespace Tizen::Base;

namespace Tizen { namespace Security {

SecretKey::SecretKey() = default;

SecretKey::~SecretKey() {
    if (!__key.empty()) OPENSSL_cleanse(__key.data(), __key.size());
}

result SecretKey::SetKey(const ByteBuffer& keyBytes) {
    const int len = keyBytes.GetLimit() - keyBytes.GetPosition();
    // An empty span or a buffer without storage gives E_INVALID_ARG and leaves any stored key as
    // it was.
    if (len <= 0 || !keyBytes.GetPointer()) return E_INVALID_ARG;
    const byte* p = keyBytes.GetPointer() + keyBytes.GetPosition();
    if (!__key.empty()) OPENSSL_cleanse(__key.data(), __key.size());
    __key.assign(p, p + len);
    return E_SUCCESS;
}

String SecretKey::GetAlgorithm() const { return String(L"SECRET"); }

String SecretKey::GetFormat() const { return String(L"RAW"); }

ByteBuffer* SecretKey::GetEncodedN() const {
    if (__key.empty()) {
        SetLastResult(E_INVALID_STATE);
        return nullptr;
    }
    std::unique_ptr<ByteBuffer> out(new ByteBuffer());
    out->Construct(static_cast<int>(__key.size()));
    out->SetArray(__key.data(), 0, static_cast<int>(__key.size()));
    out->Flip();
    SetLastResult(E_SUCCESS);
    return out.release();
}

}}  // namespace Tizen::Security
