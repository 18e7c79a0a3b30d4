/*
 * Encrypts and decrypts whole buffers with AES in CBC or ECB mode through OpenSSL's EVP interface.
 * Construct fixes the mode, key size, padding and allowed directions once. SetKey then stores the
 * key, and SetInitialVector a 16-byte IV, which CBC needs. EncryptN and DecryptN both go through
 * Run, which builds a fresh cipher context on each call, so no chaining state carries over between
 * buffers. Run returns a new buffer, or nullptr with the last result set. The key and IV are wiped
 * when the object is destroyed.
 */
#include <Tizen/Security/Crypto/AesCipher.h>

#include <Sim/Faults.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

using namespace Tizen::Base;

namespace Tizen { namespace Security { namespace Crypto {

namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

const EVP_CIPHER* CipherFor(bool cbc, int keyBytes) {
    switch (keyBytes) {
        case 16: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24: return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default: return nullptr;
    }
}

}  // namespace

AesCipher::AesCipher() = default;

AesCipher::~AesCipher() {
    if (!__key.empty()) OPENSSL_cleanse(__key.data(), __key.size());
    if (!__iv.empty()) OPENSSL_cleanse(__iv.data(), __iv.size());
}

result AesCipher::Construct(const String& transformation, int opMode) {
    if (__constructed) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("AesCipher::Construct")) return r;
    // opMode needs at least one of CIPHER_ENCRYPT and CIPHER_DECRYPT and no other bit.
    if (opMode == 0 || (opMode & ~(CIPHER_ENCRYPT | CIPHER_DECRYPT)) != 0) return E_INVALID_ARG;
    std::string t = transformation.ToUtf8();
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
    // "cbc/256/pkcs7padding" upper-cased gives a=3 and b=7, so mode "CBC", bits "256" and padding
    // "PKCS7PADDING". Fewer than two slashes fails, and extra slashes stay in the padding part and
    // fail its check.
    const std::size_t a = t.find('/');
    const std::size_t b = a == std::string::npos ? a : t.find('/', a + 1);
    if (b == std::string::npos) return E_INVALID_ARG;
    const std::string mode = t.substr(0, a), bits = t.substr(a + 1, b - a - 1), padding = t.substr(b + 1);
    if (mode != "CBC" && mode != "ECB") return E_INVALID_ARG;
    if (bits != "128" && bits != "192" && bits != "256") return E_INVALID_ARG;
    if (padding != "PKCS7PADDING" && padding != "NOPADDING") return E_INVALID_ARG;
    __cbc = mode == "CBC";
    // 128, 192 or 256 bits give 16, 24 or 32 key bytes, the lengths CipherFor and SetKey expect.
    __keyBytes = std::stoi(bits) / 8;
    __padding = padding == "PKCS7PADDING";
    __opMode = opMode;
    __constructed = true;
    return E_SUCCESS;
}

result AesCipher::SetKey(const ISecretKey& key) {
    if (!__constructed) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("AesCipher::SetKey")) return r;
    std::unique_ptr<ByteBuffer> bytes(key.GetEncodedN());
    if (!bytes) return E_INVALID_ARG;
    // Only the bytes between position and limit count, so a 24-byte key fails after constructing
    // with 256 bits.
    const int len = bytes->GetLimit() - bytes->GetPosition();
    const result r = len == __keyBytes ? E_SUCCESS : E_INVALID_ARG;
    if (r == E_SUCCESS) {
        const byte* p = bytes->GetPointer() + bytes->GetPosition();
        // The previous key is wiped before it is overwritten; a rejected key leaves it as it was.
        if (!__key.empty()) OPENSSL_cleanse(__key.data(), __key.size());
        __key.assign(p, p + len);
    }
    // The encoded copy is wiped over its whole capacity whether or not the key was taken.
    OPENSSL_cleanse(bytes->GetPointer(), static_cast<std::size_t>(bytes->GetCapacity()));
    return r;
}

result AesCipher::SetInitialVector(const ByteBuffer& initialVector) {
    if (!__constructed) return E_INVALID_STATE;
    if (const result r = Sim::TakeInjectedFailure("AesCipher::SetInitialVector")) return r;
    const int len = initialVector.GetLimit() - initialVector.GetPosition();
    // Exactly 16 bytes are required even for ECB, where Run never passes the IV to OpenSSL.
    if (len != 16 || !initialVector.GetPointer()) return E_INVALID_ARG;
    const byte* p = initialVector.GetPointer() + initialVector.GetPosition();
    __iv.assign(p, p + len);
    return E_SUCCESS;
}

ByteBuffer* AesCipher::EncryptN(const ByteBuffer& input) { return Run(input, true); }

ByteBuffer* AesCipher::DecryptN(const ByteBuffer& input) { return Run(input, false); }

ByteBuffer* AesCipher::Run(const ByteBuffer& input, bool encrypt) {
    auto fail = [](result r) -> ByteBuffer* {
        SetLastResult(r);
        return nullptr;
    };
    if (const result r = Sim::TakeInjectedFailure(encrypt ? "AesCipher::EncryptN" : "AesCipher::DecryptN"))
        return fail(r);
    // A CBC cipher without an IV fails here; ECB needs only the key.
    if (!__constructed || __key.empty() || (__cbc && __iv.empty())) return fail(E_INVALID_STATE);
    if (!(__opMode & (encrypt ? CIPHER_ENCRYPT : CIPHER_DECRYPT))) return fail(E_INVALID_OPERATION);
    const int len = input.GetLimit() - input.GetPosition();
    if (len < 0) return fail(E_INVALID_ARG);
    // Decryption, and encryption without padding, need whole 16-byte blocks. Padded encryption
    // takes any length: 20 bytes give 32, and 0 bytes give one 16-byte block.
    if ((!encrypt || !__padding) && len % 16 != 0) return fail(E_INVALID_ARG);
    // An empty ciphertext is rejected even though 0 is a multiple of 16.
    if (!encrypt && len == 0) return fail(E_INVALID_ARG);

    // A new context per call means each buffer starts again from the stored IV.
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return fail(E_OUT_OF_MEMORY);
    const EVP_CIPHER* cipher = CipherFor(__cbc, __keyBytes);
    if (!cipher || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, __key.data(), __cbc ? __iv.data() : nullptr,
                                     encrypt ? 1 : 0) != 1)
        return fail(E_SYSTEM);
    EVP_CIPHER_CTX_set_padding(ctx.get(), __padding ? 1 : 0);

    // Room for the input plus two blocks covers what CipherUpdate and CipherFinal_ex may write
    // together.
    std::vector<unsigned char> out(static_cast<std::size_t>(len) + 32);
    int outLen = 0, finalLen = 0;
    const unsigned char* in = input.GetPointer() ? input.GetPointer() + input.GetPosition() : nullptr;
    // An empty input with no backing array still hands the update a valid pointer, with length 0.
    static const unsigned char kEmpty[1] = {0};
    if (EVP_CipherUpdate(ctx.get(), out.data(), &outLen, in ? in : kEmpty, len) != 1) return fail(E_INVALID_ARG);
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + outLen, &finalLen) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return fail(E_INVALID_ARG);  // bad padding: a damaged text or the wrong key
    }
    const int total = outLen + finalLen;
    std::unique_ptr<ByteBuffer> result(new ByteBuffer());
    if (result->Construct(total) != E_SUCCESS) return fail(E_OUT_OF_MEMORY);
    if (total > 0) result->SetArray(out.data(), 0, total);
    // SetArray leaves the position at total, and Flip makes the written bytes the readable range
    // from position 0.
    result->Flip();
    // The working copy is wiped, so only the returned buffer holds the output.
    OPENSSL_cleanse(out.data(), out.size());
    SetLastResult(E_SUCCESS);
    return result.release();
}

}}}  // namespace Tizen::Security::Crypto
