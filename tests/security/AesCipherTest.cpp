// AES-128-CBC with PKCS#7 as the registry's value cipher uses it: known answers
// computed with OpenSSL, a UTF-8 round trip, and clean failures.
#include <Tizen/Security.h>
#include <Tizen/Security/Crypto.h>

#include <gtest/gtest.h>

#include <Sim/Utf8.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Security;
using namespace Tizen::Security::Crypto;

namespace {

// Reads two hex digits per byte and ignores a trailing odd digit because of the i + 1 < size test.
// For example, "0f0" gives the single byte 0x0f. std::stoi throws on a pair that is not hex.
std::vector<byte> FromHex(const std::string& hex) {
    std::vector<byte> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<byte>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Prints only the bytes from position to limit, high nibble first, in lowercase. So a buffer
// already read part-way prints only its unread rest.
std::string ToHex(const ByteBuffer& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = b.GetPosition(); i < b.GetLimit(); ++i) {
        out += digits[b.GetPointer()[i] >> 4];
        out += digits[b.GetPointer()[i] & 15];
    }
    return out;
}

// Capacity equals the byte count, and Flip then sets the limit to what was written and the
// position to 0, so the buffer is ready to be read. Empty input skips SetArray and yields a buffer
// whose limit is 0.
std::unique_ptr<ByteBuffer> Buffer(const std::vector<byte>& bytes) {
    std::unique_ptr<ByteBuffer> b(new ByteBuffer());
    b->Construct(static_cast<int>(bytes.size()));
    if (!bytes.empty()) b->SetArray(bytes.data(), 0, static_cast<int>(bytes.size()));
    b->Flip();
    return b;
}

std::unique_ptr<ByteBuffer> Buffer(const std::string& bytes) {
    // Uses the string's bytes as they are, with no terminating zero.
    return Buffer(std::vector<byte>(bytes.begin(), bytes.end()));
}

// Each constant is 16 bytes of hex, which matches the 128-bit key and the block-sized vector that
// the transformation needs.
const char* kKey = "000102030405060708090a0b0c0d0e0f";
const char* kIv = "0f0e0d0c0b0a09080706050403020100";

// Sets up a cipher the way the programs do: generator on the key bytes, then key, then vector.
std::unique_ptr<AesCipher> MakeCipher(const char* keyHex, int mode,
                                      const char* transformation = "CBC/128/PKCS7PADDING") {
    // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. A failed
    // step is reported, and the cipher is still returned to the caller.
    SecretKeyGenerator gen;
    EXPECT_EQ(E_SUCCESS, gen.Construct(*Buffer(FromHex(keyHex))));
    std::unique_ptr<ISecretKey> key(gen.GenerateKeyN());
    EXPECT_NE(nullptr, key);
    std::unique_ptr<AesCipher> cipher(new AesCipher());
    EXPECT_EQ(E_SUCCESS, cipher->Construct(String(transformation), mode));
    EXPECT_EQ(E_SUCCESS, cipher->SetKey(*key));
    EXPECT_EQ(E_SUCCESS, cipher->SetInitialVector(*Buffer(FromHex(kIv))));
    return cipher;
}

TEST(AesCipherTest, KnownAnswersMatchOpenSsl) {
    struct Case {
        std::string plain;
        const char* cipherHex;  // openssl enc -aes-128-cbc -K <kKey> -iv <kIv>
    } cases[] = {
        {"plain text", "f01ab86ef3d87f549f684207dd2052bc"},
        {"", "efddc425a6fa0c5f25e444092eb0f503"},
        {"\xed\x95\x9c\xea\xb8\x80 \xc3\xa9t\xc3\xa9 test",
         "ada20483fa90aabf9a7c6fa06509031abd9dba3116e5d370db914d5b20959305"},
    };
    // One cipher serves all three cases. The known answers therefore hold only if each EncryptN
    // starts again from the vector set in MakeCipher instead of chaining on from the previous
    // call.
    auto cipher = MakeCipher(kKey, CIPHER_ENCRYPT | CIPHER_DECRYPT);
    for (const auto& c : cases) {
        // The padding rounds lengths up to whole 16-byte blocks. The 10 bytes of "plain text" give
        // one block. The empty text still gives one block, made wholly of padding. The 17-byte
        // third text gives two blocks, which is 64 hex digits.
        std::unique_ptr<ByteBuffer> enc(cipher->EncryptN(*Buffer(c.plain)));
        ASSERT_NE(nullptr, enc);
        EXPECT_EQ(E_SUCCESS, GetLastResult());
        // The result comes back ready to read: its position is 0 and its limit equals its
        // capacity, so ToHex sees every byte.
        EXPECT_EQ(0, enc->GetPosition());
        EXPECT_EQ(enc->GetCapacity(), enc->GetLimit());
        EXPECT_EQ(c.cipherHex, ToHex(*enc));

        std::unique_ptr<ByteBuffer> dec(cipher->DecryptN(*enc));
        ASSERT_NE(nullptr, dec);
        // The limit of the decrypted buffer gives the plain length after the padding is removed.
        // An empty plain text comes back with a limit of 0.
        EXPECT_EQ(c.plain, std::string(reinterpret_cast<const char*>(dec->GetPointer()), dec->GetLimit()));
    }
}

TEST(AesCipherTest, EncryptsOnlyPositionToLimitAndRoundTripsUtf8Text) {
    const String text(L"\xD55C\xAE00 \x00E9t\x00E9 test");
    const std::string utf8 = text.ToUtf8();
    // The programs pass a buffer whose limit leaves out a terminating zero.
    auto input = Buffer(std::string("XX") + utf8 + std::string(1, '\0'));
    input->SetPosition(2);
    input->SetLimit(2 + static_cast<int>(utf8.size()));

    auto enc = std::unique_ptr<ByteBuffer>(MakeCipher(kKey, CIPHER_ENCRYPT)->EncryptN(*input));
    ASSERT_NE(nullptr, enc);
    // This equals the third known answer above. That proves the "XX" prefix and the zero after the
    // limit were left out.
    EXPECT_EQ("ada20483fa90aabf9a7c6fa06509031abd9dba3116e5d370db914d5b20959305", ToHex(*enc));
    // Separate encrypt-only and decrypt-only ciphers, each built from the same key and vector,
    // still agree with each other.
    auto dec = std::unique_ptr<ByteBuffer>(MakeCipher(kKey, CIPHER_DECRYPT)->DecryptN(*enc));
    ASSERT_NE(nullptr, dec);
    std::wstring wide;
    // The decrypted bytes must be valid UTF-8, and the conversion is told the exact length instead
    // of relying on a terminator.
    ASSERT_TRUE(Sim::Utf8ToWide(reinterpret_cast<const char*>(dec->GetPointer()), dec->GetLimit(), wide));
    EXPECT_EQ(text, String(wide.c_str()));
}

TEST(AesCipherTest, NistVectorWithoutPadding) {
    // SP 800-38A F.2.1, first block.
    SecretKeyGenerator gen;
    ASSERT_EQ(E_SUCCESS, gen.Construct(*Buffer(FromHex("2b7e151628aed2a6abf7158809cf4f3c"))));
    std::unique_ptr<ISecretKey> key(gen.GenerateKeyN());
    AesCipher cipher;
    // The transformation is given in lowercase here and is still accepted. With no padding, one
    // block of input gives exactly one block of output.
    ASSERT_EQ(E_SUCCESS, cipher.Construct(L"cbc/128/nopadding", CIPHER_ENCRYPT));
    ASSERT_EQ(E_SUCCESS, cipher.SetKey(*key));
    ASSERT_EQ(E_SUCCESS, cipher.SetInitialVector(*Buffer(FromHex("000102030405060708090a0b0c0d0e0f"))));
    std::unique_ptr<ByteBuffer> enc(cipher.EncryptN(*Buffer(FromHex("6bc1bee22e409f96e93d7e117393172a"))));
    ASSERT_NE(nullptr, enc);
    EXPECT_EQ("7649abac8119b246cee98e9b12e9197d", ToHex(*enc));
}

TEST(AesCipherTest, FailuresGiveNullAndAResult) {
    auto good = MakeCipher(kKey, CIPHER_ENCRYPT | CIPHER_DECRYPT);
    std::unique_ptr<ByteBuffer> enc(good->EncryptN(*Buffer(std::string("plain text"))));
    ASSERT_NE(nullptr, enc);

    // The wrong key: the padding does not check out.
    auto wrongKey = MakeCipher("ffeeddccbbaa99887766554433221100", CIPHER_DECRYPT);
    // The last result is cleared first, so the check below sees the result this DecryptN sets and
    // not one left over from an earlier call.
    SetLastResult(E_SUCCESS);
    EXPECT_EQ(nullptr, wrongKey->DecryptN(*enc));
    EXPECT_EQ(E_INVALID_ARG, GetLastResult());

    struct Case {
        const char* name;
        std::string input;
    } bad[] = {
        {"not whole blocks", std::string(15, 'x')},
        {"empty", ""},
        {"damaged padding", std::string(reinterpret_cast<const char*>(enc->GetPointer()), 15) + "\x01"},
    };
    for (const auto& c : bad) {
        SetLastResult(E_SUCCESS);
        // Each bad input must give a null buffer and a failed last result. The length cases (15
        // bytes and 0 bytes) fail before any padding check.
        EXPECT_EQ(nullptr, good->DecryptN(*Buffer(c.input))) << c.name;
        EXPECT_TRUE(IsFailed(GetLastResult())) << c.name;
    }

    // Wrong set-up.
    AesCipher notSetUp;
    EXPECT_EQ(E_INVALID_ARG, notSetUp.Construct(L"GCM/128/PKCS7PADDING", CIPHER_ENCRYPT));
    ASSERT_EQ(E_SUCCESS, notSetUp.Construct(L"CBC/128/PKCS7PADDING", CIPHER_ENCRYPT));
    // Construct succeeded, but the cipher has no key or vector, so encryption is refused with
    // E_INVALID_STATE rather than E_INVALID_ARG.
    EXPECT_EQ(nullptr, notSetUp.EncryptN(*Buffer(std::string("x"))));
    EXPECT_EQ(E_INVALID_STATE, GetLastResult());
    // A 15-byte vector is one byte short of the block size and is refused.
    EXPECT_EQ(E_INVALID_ARG, notSetUp.SetInitialVector(*Buffer(std::string(15, 'v'))));
    SecretKeyGenerator shortGen;
    ASSERT_EQ(E_SUCCESS, shortGen.Construct(*Buffer(std::string(8, 'k'))));
    std::unique_ptr<ISecretKey> shortKey(shortGen.GenerateKeyN());
    // An 8-byte key does not fit the 128-bit transformation, so SetKey refuses it.
    EXPECT_EQ(E_INVALID_ARG, notSetUp.SetKey(*shortKey));

    auto encryptOnly = MakeCipher(kKey, CIPHER_ENCRYPT);
    // A cipher built with CIPHER_ENCRYPT alone refuses to decrypt, even on a valid ciphertext.
    EXPECT_EQ(nullptr, encryptOnly->DecryptN(*enc));
    EXPECT_EQ(E_INVALID_OPERATION, GetLastResult());
}

}  // namespace
