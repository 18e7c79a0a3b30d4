// An injected failure reaches the caller of the value-cipher, encoding, JSON and
// Base64 calls the programs check: the chosen code comes back (as the result or,
// for an ...N call, as null plus the last result), once, and the next call works.
#include <Sim/Faults.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Security/Crypto/AesCipher.h>
#include <Tizen/Security/SecretKeyGenerator.h>
#include <Tizen/Text/Encoding.h>
#include <Tizen/Web/Json/JsonParser.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;
using namespace Tizen::Security;
using namespace Tizen::Security::Crypto;
using namespace Tizen::Text;
using namespace Tizen::Web::Json;

namespace {

// Copies the text's bytes into a new buffer without its terminating NUL, then flips the buffer so
// reads start at 0 and stop after the last copied byte. For "text" the buffer holds 4 bytes, with
// position 0 and limit 4.
std::unique_ptr<ByteBuffer> Bytes(const char* text) {
    auto b = std::make_unique<ByteBuffer>();
    const int n = static_cast<int>(std::strlen(text));
    b->Construct(n);
    b->SetArray(reinterpret_cast<const byte*>(text), 0, n);
    b->Flip();
    return b;
}

// Returns the code the caller sees: the result, or for a null ...N answer the last result.
template <typename T>
result OfN(T* p) {
    // Taking ownership frees a non-null answer. A null answer is the failure, and its code is read
    // from the last result. A non-null answer counts as success whatever the last result holds.
    std::unique_ptr<T> owned(p);
    return owned ? E_SUCCESS : GetLastResult();
}

// A cipher ready to encrypt and decrypt, with the key and IV the way the programs set them.
struct ReadyCipher {
    AesCipher cipher;
    // The key and the IV are built in the order the calls need them: the key generator, then the
    // key, then Construct with the mode, then SetKey and then SetInitialVector. The key and the IV
    // are 16 bytes each, which matches the 128 in the transformation and the AES block size.
    explicit ReadyCipher(int mode) {
        SecretKeyGenerator generator;
        EXPECT_EQ(E_SUCCESS, generator.Construct(*Bytes("0123456789abcdef")));
        std::unique_ptr<ISecretKey> key(generator.GenerateKeyN());
        // The mode is a bit set. The DecryptN case passes CIPHER_ENCRYPT | CIPHER_DECRYPT, so one
        // cipher can seal the text and then open it again.
        EXPECT_EQ(E_SUCCESS, cipher.Construct(L"CBC/128/PKCS7PADDING", mode));
        EXPECT_EQ(E_SUCCESS, cipher.SetKey(*key));
        EXPECT_EQ(E_SUCCESS, cipher.SetInitialVector(*Bytes("fedcba9876543210")));
    }
};

// call is both the label SCOPED_TRACE prints and the name the injected failure is keyed on. run
// performs the call and returns the code its caller would see.
struct Case {
    const char* call;
    std::function<result()> run;
};

TEST(InjectedFailureTest, EveryCheckedCallGivesTheChosenCodeOnce) {
    const Case cases[] = {
        {"AesCipher::Construct",
         [] {
             AesCipher c;
             return c.Construct(L"CBC/128/PKCS7PADDING", CIPHER_ENCRYPT);
         }},
        {"AesCipher::SetKey",
         [] {
             SecretKeyGenerator g;
             g.Construct(*Bytes("0123456789abcdef"));
             std::unique_ptr<ISecretKey> key(g.GenerateKeyN());
             AesCipher c;
             c.Construct(L"CBC/128/PKCS7PADDING", CIPHER_ENCRYPT);
             return c.SetKey(*key);
         }},
        {"AesCipher::SetInitialVector",
         [] {
             AesCipher c;
             c.Construct(L"CBC/128/PKCS7PADDING", CIPHER_ENCRYPT);
             return c.SetInitialVector(*Bytes("fedcba9876543210"));
         }},
        {"AesCipher::EncryptN",
         [] {
             ReadyCipher r(CIPHER_ENCRYPT);
             return OfN(r.cipher.EncryptN(*Bytes("text")));
         }},
        {"AesCipher::DecryptN",
         [] {
             ReadyCipher r(CIPHER_ENCRYPT | CIPHER_DECRYPT);
             std::unique_ptr<ByteBuffer> sealed(r.cipher.EncryptN(*Bytes("text")));
             // EncryptN is not the injected call in this case. If it still returns null, the case
             // reports E_INVALID_STATE, which is neither success nor either injected code.
             return sealed ? OfN(r.cipher.DecryptN(*sealed)) : E_INVALID_STATE;
         }},
        {"SecretKeyGenerator::Construct",
         [] {
             SecretKeyGenerator g;
             return g.Construct(*Bytes("0123456789abcdef"));
         }},
        {"SecretKeyGenerator::GenerateKeyN",
         [] {
             SecretKeyGenerator g;
             g.Construct(*Bytes("0123456789abcdef"));
             return OfN(g.GenerateKeyN());
         }},
        {"Encoding::GetEncodingN", [] { return OfN(Encoding::GetEncodingN(L"KSC5601")); }},
        {"Encoding::GetBytesN",
         [] {
             std::unique_ptr<Encoding> e(Encoding::GetEncodingN(L"UTF-8"));
             return OfN(e->GetBytesN(L"abc"));
         }},
        {"Encoding::GetString",
         [] {
             std::unique_ptr<Encoding> e(Encoding::GetEncodingN(L"KSC5601"));
             String out;
             return e->GetString(*Bytes("abc"), out);
         }},
        {"Encoding::ConvertN",
         [] {
             std::unique_ptr<Encoding> from(Encoding::GetEncodingN(L"KSC5601"));
             std::unique_ptr<Encoding> to(Encoding::GetEncodingN(L"UTF-8"));
             return OfN(Encoding::ConvertN(*from, *to, *Bytes("abc")));
         }},
        {"JsonParser::ParseN", [] { return OfN(JsonParser::ParseN(*Bytes("{\"a\":1}"))); }},
        {"StringUtil::StringToUtf8N", [] { return OfN(StringUtil::StringToUtf8N(L"abc")); }},
        {"StringUtil::Utf8ToString",
         [] {
             String out;
             return StringUtil::Utf8ToString("abc", out);
         }},
        {"StringUtil::EncodeToBase64String",
         [] {
             String out;
             return StringUtil::EncodeToBase64String(*Bytes("abc"), out);
         }},
        {"StringUtil::DecodeBase64StringN", [] { return OfN(StringUtil::DecodeBase64StringN(L"YWJj")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Each case starts with nothing injected, so a failure left over from the previous case
        // cannot make the baseline run fail.
        Sim::ClearInjectedFailures();
        // The run without an injection must succeed first. Otherwise the later match with the
        // injected code would not show that the injection caused it.
        ASSERT_EQ(E_SUCCESS, c.run());
        // Two different codes show that the chosen code is passed through, not replaced by one
        // fixed failure.
        for (result code : {E_FAILURE, E_OUT_OF_MEMORY}) {
            // The failure is injected with no count, and the next two expectations show it is
            // spent after one call. Other calls made inside run, such as GetEncodingN before
            // GetBytesN, are keyed by other names and still succeed.
            Sim::InjectFailure(c.call, code);
            EXPECT_EQ(code, c.run());
            EXPECT_EQ(E_SUCCESS, c.run());  // spent after one use
        }
    }
    // Clears the table so no injected failure is left for later tests.
    Sim::ClearInjectedFailures();
}

}  // namespace
