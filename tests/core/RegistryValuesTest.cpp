// The registry file of the signed-in state: its add/replace/read rules, which
// keys are encrypted, the value cipher, and the sign-in replies written into it.
#include "UtilTestFixture.h"

#include "CVKRegistryAccess.h"

#include <Sim/Faults.h>
#include <Sim/Log.h>

#include <openssl/evp.h>

#include <algorithm>
#include <string>
#include <vector>

using Tizen::Base::String;

namespace {

// A relative name that the util functions resolve in the data folder, where ReadDataFile and
// DataFileMode look.
const wchar_t* const REG = L"JXRegistry.ini";

std::string Utf8(const String& s) { return s.ToUtf8(); }

// Independent decryption of a stored value (what the service program does).
std::string OpenSslDecrypt(const std::string& base64, const std::string& key) {
    // DecodeBlock writes three bytes per four characters, so the input length is always enough
    // room.
    std::vector<unsigned char> raw(base64.size());
    // It returns -1 on characters outside the Base64 alphabet, and otherwise counts the padding as
    // zero bytes.
    int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                            static_cast<int>(base64.size()));
    if (n < 0) {
        return "<bad base64>";
    }
    // One byte is dropped per trailing '=': 24 characters ending in "==" decode to 18 bytes, of
    // which 16 are data, one AES block.
    size_t pad = 0;
    if (!base64.empty() && base64.back() == '=') ++pad;
    if (base64.size() > 1 && base64[base64.size() - 2] == '=') ++pad;
    raw.resize(static_cast<size_t>(n) - pad);

    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Decryption may write up to one block more than its input before the final step strips the
    // padding.
    std::vector<unsigned char> out(raw.size() + 16);
    int len1 = 0;
    int len2 = 0;
    // AES-128-CBC reads exactly 16 key bytes and 16 IV bytes, so the key passed must be at least
    // 16 bytes; the IV is the fixed text taken as raw bytes.
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>("5C1E9A07D3B8F264"));
    EVP_DecryptUpdate(ctx, out.data(), &len1, raw.data(), static_cast<int>(raw.size()));
    // The final step checks the block padding, so a wrong key or damaged data normally fails here
    // instead of returning garbage.
    int ok = EVP_DecryptFinal_ex(ctx, out.data() + len1, &len2);
    EVP_CIPHER_CTX_free(ctx);
    if (ok != 1) {
        return "<bad padding>";
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(len1 + len2));
}

}  // namespace

class RegistryValuesTest : public VarnekTest::UtilTest {};

// Mixed scripts and an emoji make the plain text multibyte UTF-8, so any lossy conversion between
// wide and narrow text would show as a mismatch.
TEST_F(RegistryValuesTest, Utf8ValueSurvivesTheCipherAndMatchesStandardAes) {
    const String plain(L"Grüße, 東京 \U0001F642 token-123");
    String cipher;
    ASSERT_EQ(util->AesEncrypt(plain, cipher), E_SUCCESS);
    EXPECT_NE(Utf8(cipher), Utf8(plain));
    // Decrypting with OpenSSL under the default key shows the stored form is plain AES-128-CBC in
    // Base64, which the other program can read.
    EXPECT_EQ(OpenSslDecrypt(Utf8(cipher), "Pelmora7Quist/xv"), Utf8(plain));

    String back(L"untouched");
    ASSERT_EQ(util->AesDecrypt(cipher, back), E_SUCCESS);
    EXPECT_EQ(Utf8(back), Utf8(plain));

    // Each failing call below must leave the output string as it was.
    String out(L"untouched");
    // Empty plain text is refused.
    EXPECT_EQ(util->AesEncrypt(L"", out), E_FAILURE);
    EXPECT_NE(util->AesDecrypt(L"not base64!", out), E_SUCCESS);
    EXPECT_NE(util->AesDecrypt(L"QUJDRA==", out), E_SUCCESS);  // not a whole block
    EXPECT_EQ(Utf8(out), "untouched");
}

TEST_F(RegistryValuesTest, CipherKeyIsAPackageSettingReadableByThePackageOnly) {
    String cipher;
    ASSERT_EQ(util->AesEncrypt(L"value", cipher), E_SUCCESS);
    // The first encryption writes the default key to the setting file, readable and writable by
    // its owner only (0600).
    EXPECT_EQ(ReadDataFile(".registry_value_key"), "Pelmora7Quist/xv");
    EXPECT_EQ(DataFileMode(".registry_value_key"), 0600);

    // Another key setting: values written under the default no longer decrypt.
    WriteDataFile(".registry_value_key", "0123456789abcdef\n");
    // The new key is used without its trailing newline, since OpenSSL decrypts the result with the
    // bare 16 characters.
    String other;
    ASSERT_EQ(util->AesEncrypt(L"value", other), E_SUCCESS);
    EXPECT_NE(Utf8(other), Utf8(cipher));
    EXPECT_EQ(OpenSslDecrypt(Utf8(other), "0123456789abcdef"), "value");
    String back;
    // The earlier cipher text was made under the default key and must not decrypt under the new
    // one.
    EXPECT_NE(util->AesDecrypt(cipher, back), E_SUCCESS);

    // A key setting too short for AES-128 encrypts nothing.
    WriteDataFile(".registry_value_key", "short");
    // Five characters cannot fill a 16-byte key.
    EXPECT_NE(util->AesEncrypt(L"value", other), E_SUCCESS);
}

// Whether a read decrypts depends on both names, case-sensitively: userId and userauth_token only
// in UserInfo, access_token in any section; every other value comes back as stored.
TEST_F(RegistryValuesTest, WhichKeysAreDecryptedOnRead) {
    String stored;
    ASSERT_EQ(util->AesEncrypt(L"secret-value", stored), E_SUCCESS);
    const struct {
        const wchar_t* section;
        const wchar_t* key;
        bool decrypted;
    } cases[] = {
        {L"UserInfo", L"userId", true},        {L"UserInfo", L"userauth_token", true},
        {L"UserInfo", L"access_token", true},  {L"clientA", L"access_token", true},
        {L"clientA", L"userId", false},        {L"clientA", L"userauth_token", false},
        {L"UserInfo", L"loginId", false},      {L"userinfo", L"userId", false},
        {L"UserInfo", L"Access_Token", false},
    };
    for (const auto& c : cases) {
        // Add stores the cipher text as given; only the read decides whether to decrypt it.
        ASSERT_EQ(util->RegistryAddItem(REG, c.section, c.key, stored), E_SUCCESS);
        EXPECT_EQ(Utf8(util->RegistryGetValue(REG, c.section, c.key)), c.decrypted ? "secret-value" : Utf8(stored))
            << Utf8(c.section) << "/" << Utf8(c.key);
    }
    // An encrypted key whose value does not decrypt reads as empty.
    ASSERT_EQ(util->RegistrySetValue(REG, L"UserInfo", L"userId", L"plain-not-cipher"), E_SUCCESS);
    // A plain value under a decrypted key fails decryption and reads as empty, not as the raw
    // text.
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "");
}

TEST_F(RegistryValuesTest, AddKeepsTheFirstValueSetReplacesOrAdds) {
    EXPECT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"deviceID", L"first"), E_SUCCESS);
    // Add refuses an existing key and keeps the first value; Set replaces it, and adds the key and
    // its section when they are missing.
    EXPECT_NE(util->RegistryAddItem(REG, L"UserInfo", L"deviceID", L"second"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"deviceID")), "first");

    EXPECT_EQ(util->RegistrySetValue(REG, L"UserInfo", L"deviceID", L"third"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"deviceID")), "third");

    EXPECT_EQ(util->RegistrySetValue(REG, L"Other", L"mobileCountryCode", L"450"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"Other", L"mobileCountryCode")), "450");
    // Writes leave the registry file readable by its owner only.
    EXPECT_EQ(DataFileMode("JXRegistry.ini"), 0600);
}

TEST_F(RegistryValuesTest, ReplaceAndRemoveLogWhichStepTheyTook) {
    // Looks for an exact message among the captured lines.
    auto logged = [](const char* text) {
        for (const auto& line : Sim::CapturedLog()) {
            if (line.message == text) {
                return true;
            }
        }
        return false;
    };
    Sim::StartLogCapture();
    // The first Set adds the missing key and the second replaces it, so both step names must be
    // logged.
    ASSERT_EQ(util->RegistrySetValue(REG, L"UserInfo", L"TnCValidation", L"N"), E_SUCCESS);
    ASSERT_EQ(util->RegistrySetValue(REG, L"UserInfo", L"TnCValidation", L"Y"), E_SUCCESS);
    ASSERT_EQ(util->RegistryRemove(REG), E_SUCCESS);
    Sim::StopLogCapture();
    EXPECT_TRUE(logged("[VKApp][VKU] RegistrySetValue() AddValue"));
    EXPECT_TRUE(logged("[VKApp][VKU] RegistrySetValue() SetValue"));
    EXPECT_TRUE(logged("[VKApp][VKU] RegistrySetValue() Succeed!!"));

    // A registry path that cannot be opened: every step of the removal says so.
    Sim::StartLogCapture();
    // A path in a folder that does not exist cannot be opened; Remove still logs its remove step
    // after the failed open.
    EXPECT_NE(util->RegistrySetValue(L"no/such/dir/x.ini", L"UserInfo", L"k", L"v"), E_SUCCESS);
    EXPECT_NE(util->RegistryRemove(L"no/such/dir/x.ini"), E_SUCCESS);
    Sim::StopLogCapture();
    EXPECT_TRUE(logged("[VKApp][VKU] RegistrySetValue() Construct Failed"));
    EXPECT_TRUE(logged("[VKApp][VKU] RegistryRemove reg.Construct==error"));
    EXPECT_TRUE(logged("[VKApp][VKU] RegistryRemove reg.Remove==error"));
}

// Each outcome of the UI program's two writes: what it returns and the registry lines it
// logs, in order (level letter first). Adding never replaces and says nothing of a failed
// step; replacing names the step it took and the one that failed.
TEST_F(RegistryValuesTest, WritesReturnAndLogEachOutcome) {
    enum Write { ADD, SET };
    const struct {
        const char* name;
        Write write;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
        const char* pFailure;  // the platform call made to fail, or null
        result expected;
        std::vector<std::string> lines;
    } cases[] = {
        // clang-format off
        {"add: new key", ADD, L"UserInfo", L"deviceID", L"d", nullptr, E_SUCCESS, {"I RegistryAddItem() Succeed!!"}},
        {"add: key there", ADD, L"UserInfo", L"loginId", L"x", nullptr, E_KEY_ALREADY_EXIST, {}},
        {"add: new section", ADD, L"client", L"access_token", L"t", nullptr, E_SUCCESS,
         {"I RegistryAddItem() Succeed!!"}},
        {"add: line break", ADD, L"UserInfo", L"deviceID", L"a\nb", nullptr, E_INVALID_ARG,
         {"E RegistryAddItem() line break refused"}},
        {"add: key with =", ADD, L"UserInfo", L"a=b", L"x", nullptr, E_INVALID_ARG, {}},
        {"add: section with ]", ADD, L"User]Info", L"k", L"x", nullptr, E_INVALID_ARG, {}},
        {"add: cannot open", ADD, L"UserInfo", L"deviceID", L"d", "Registry::Construct", E_ILLEGAL_ACCESS, {}},
        {"add: cannot write", ADD, L"UserInfo", L"deviceID", L"d", "Registry::Flush", E_ILLEGAL_ACCESS, {}},
        {"set: new key", SET, L"UserInfo", L"deviceID", L"d", nullptr, E_SUCCESS,
         {"I RegistrySetValue() AddValue", "I RegistrySetValue() Succeed!!"}},
        {"set: key there", SET, L"UserInfo", L"loginId", L"x", nullptr, E_SUCCESS,
         {"I RegistrySetValue() SetValue", "I RegistrySetValue() Succeed!!"}},
        {"set: new section", SET, L"client", L"access_token", L"t", nullptr, E_SUCCESS,
         {"I RegistrySetValue() AddValue", "I RegistrySetValue() Succeed!!"}},
        {"set: line break", SET, L"UserInfo", L"loginId", L"a\rb", nullptr, E_INVALID_ARG,
         {"E RegistrySetValue() line break refused"}},
        {"set: key with =", SET, L"UserInfo", L"a=b", L"x", nullptr, E_INVALID_ARG,
         {"I RegistrySetValue() AddValue", "E RegistrySetValue() AddValue Failed!"}},
        {"set: section with ]", SET, L"User]Info", L"k", L"x", nullptr, E_INVALID_ARG,
         {"I RegistrySetValue() AddValue", "E RegistrySetValue() AddValue Failed!"}},
        {"set: cannot open", SET, L"UserInfo", L"loginId", L"x", "Registry::Construct", E_ILLEGAL_ACCESS,
         {"E RegistrySetValue() Construct Failed"}},
        {"set: cannot write", SET, L"UserInfo", L"loginId", L"x", "Registry::Flush", E_ILLEGAL_ACCESS,
         {"I RegistrySetValue() SetValue", "E RegistrySetValue() Flush Failed"}},
        // clang-format on
    };
    const std::string seeded = "[UserInfo]\nloginId=a@b.example\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same one-key file, so "key there" means loginId and "new key"
        // means anything else.
        WriteDataFile("JXRegistry.ini", seeded);
        // The named platform call is made to return E_ILLEGAL_ACCESS, and both writes pass that
        // on.
        if (c.pFailure != nullptr) Sim::InjectFailure(c.pFailure, E_ILLEGAL_ACCESS);
        Sim::StartLogCapture();
        const result r = c.write == ADD ? util->RegistryAddItem(REG, c.section, c.key, c.value)
                                        : util->RegistrySetValue(REG, c.section, c.key, c.value);
        Sim::StopLogCapture();
        // Cleared right after the call, so the failure cannot reach the file reads below or the
        // next case.
        Sim::ClearInjectedFailures();
        EXPECT_EQ(r, c.expected) << GetErrorMessage(r);
        std::vector<std::string> lines;
        const std::string head = "[VKApp][VKU] Registry";
        for (const auto& line : Sim::CapturedLog()) {
            // Only registry lines are kept, so other lines logged during the write do not disturb
            // the comparison.
            if (line.message.compare(0, head.size(), head) == 0) {
                // head.size() - 8 is 13, the length of "[VKApp][VKU] ", so "[VKApp][VKU]
                // RegistryAddItem() Succeed!!" becomes "I RegistryAddItem() Succeed!!";
                // exception-level lines get "E " instead.
                lines.push_back(std::string(line.level == Sim::LogLevel::Exception ? "E " : "I ") +
                                line.message.substr(head.size() - 8));
            }
        }
        EXPECT_EQ(lines, c.lines);
        if (r != E_SUCCESS) {
            // Compared byte for byte with the seed, so a failed write must leave no partial
            // change.
            EXPECT_EQ(ReadDataFile("JXRegistry.ini"), seeded) << "a failed write changes nothing";
        }
    }
}

// The shared registry, cipher, reply and device-id code writes the UI program's lines with a
// blank after its tag (the service writes its own without one).
TEST_F(RegistryValuesTest, SharedHelpersWriteTheProgramsLines) {
    // Each call is steered onto a logged path: a read, an injected cipher failure, a reply with no
    // tokens, and identities with letters that LongLong::Parse rejects.
    Sim::StartLogCapture();
    util->RegistryGetValue(REG, L"UserInfo", L"loginId");
    String out;
    Sim::InjectFailure("AesCipher::Construct", E_INVALID_ARG);
    util->AesEncrypt(L"token", out);
    WriteDataFile("Authentication.json", "{\"result\":\"ok\"}");
    util->ParseJsonAndAddRegistry(L"Authentication.json");
    util->getDUIDfromIMEI(L"35693803564380X");
    util->getDUIDfromMEID(L"XYZ");
    Sim::StopLogCapture();
    std::vector<std::string> messages;
    for (const auto& line : Sim::CapturedLog()) {
        messages.push_back(line.message);
    }
    // The 15 in the size line is the length of {"result":"ok"}; the IMEI path logs as
    // "getDUIDfrom" with no suffix.
    for (const char* expected : {"[VKApp][VKU] RegistryGetValue()1", "[VKApp][VKU] AesEncrypt ERROR(E_INVALID_ARG)",
                                 "[VKApp][VKU] ParseJsonAndAddRegistry Size file [15]",
                                 "[VKApp][VKU] getDUIDfrom LongLong::Parse error message E_NUM_FORMAT",
                                 "[VKApp][VKU] getDUIDfromMEID LongLong::Parse error message E_NUM_FORMAT"}) {
        // Each line only has to occur somewhere among the captured messages, in any order.
        EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end()) << expected;
    }
}

// Tools write the signed-in state through the programs' own rules: plain values in, each
// stored encrypted where the programs encrypt it.
TEST_F(RegistryValuesTest, PlainValuesAreStoredAsTheProgramsStoreThem) {
    // The tool writes by full path into the data folder, to the same file that REG names for the
    // util reads below.
    const String path((device.DataPath() + "JXRegistry.ini").c_str());
    const CVKRegistryAccess::Entries entries = {
        {L"loginId", L"a@b.example"}, {L"userId", L"U-7"}, {L"userauth_token", L"UAT-1"}, {L"deviceID", L"D-1"}};
    // SetPlainValues takes plain text and encrypts userId and userauth_token itself; loginId and
    // deviceID stay readable in the file.
    ASSERT_EQ(CVKRegistryAccess::SetPlainValues(path, L"UserInfo", entries, "[test] "), E_SUCCESS);
    const std::string text = ReadDataFile("JXRegistry.ini");
    EXPECT_NE(text.find("loginId=a@b.example"), std::string::npos);
    EXPECT_NE(text.find("deviceID=D-1"), std::string::npos);
    EXPECT_EQ(text.find("U-7"), std::string::npos) << "the user id is stored encrypted";
    EXPECT_EQ(text.find("UAT-1"), std::string::npos) << "the token is stored encrypted";
    // The util read decrypts them back, so both sides use the same cipher and key.
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "U-7");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userauth_token")), "UAT-1");
}

TEST_F(RegistryValuesTest, LineBreaksAreRefusedAndNothingIsInjected) {
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example"), E_SUCCESS);
    // A value with a line break could start a new key or section; both writes refuse it, and the
    // checks below confirm the file gained neither.
    EXPECT_NE(util->RegistryAddItem(REG, L"UserInfo", L"deviceID", L"x\nTnCValidation=Y"), E_SUCCESS);
    EXPECT_NE(util->RegistrySetValue(REG, L"UserInfo", L"loginId", L"x\r\n[Injected]"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "a@b.example");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"TnCValidation")), "");
    EXPECT_EQ(ReadDataFile("JXRegistry.ini").find("Injected"), std::string::npos);
}

TEST_F(RegistryValuesTest, MissingEmptyOrDamagedFileReadsEmpty) {
    // With no file at all, every read is empty.
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "");
    // Empty text, binary garbage, a key without '=' and an unclosed section header all read as
    // empty and never count as validated.
    for (const char* content : {"", "garbage without sections\n\xff\xfe", "[UserInfo]\nloginId", "[UserInfo"}) {
        WriteDataFile("JXRegistry.ini", content);
        EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "") << content;
        EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "") << content;
        EXPECT_FALSE(util->GetAllValidation());
    }
}

TEST_F(RegistryValuesTest, RemoveDeletesTheWholeFileAndLeavesNoneBehind) {
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example"), E_SUCCESS);
    ASSERT_EQ(util->RegistryAddItem(REG, L"client", L"access_token", L"x"), E_SUCCESS);
    EXPECT_EQ(util->RegistryRemove(REG), E_SUCCESS);
    EXPECT_FALSE(DataFileExists("JXRegistry.ini"));
    // Removing a file that is not there: the result is not checked, only that no file appears.
    util->RegistryRemove(REG);  // on a missing file
    EXPECT_FALSE(DataFileExists("JXRegistry.ini"));
}

TEST_F(RegistryValuesTest, ValidationFlags) {
    const struct {
        const wchar_t* tnc;
        const wchar_t* name;
        const wchar_t* email;
        bool all;
    } cases[] = {
        {L"Y", L"Y", L"Y", true},  {L"Y", L"Y", L"N", false},    {L"Y", L"y", L"Y", false},
        {L"N", L"Y", L"Y", false}, {nullptr, L"Y", L"Y", false},
    };
    for (const auto& c : cases) {
        // Each case starts from no file; a null flag is simply not written.
        util->RegistryRemove(REG);
        if (c.tnc) util->RegistryAddItem(REG, L"UserInfo", L"TnCValidation", c.tnc);
        if (c.name) util->RegistryAddItem(REG, L"UserInfo", L"NameValidation", c.name);
        if (c.email) util->RegistryAddItem(REG, L"UserInfo", L"EmailValidation", c.email);
        // All three flags must be exactly "Y"; a lower-case "y" or a missing flag makes the
        // combined check false.
        EXPECT_EQ(util->GetAllValidation(), c.all);
        EXPECT_EQ(util->GetTnCValidation(), c.tnc != nullptr && std::wstring(c.tnc) == L"Y");
        EXPECT_EQ(util->GetNameValidation(), std::wstring(c.name) == L"Y");
    }
}

TEST_F(RegistryValuesTest, SignInReplyIsStoredEncryptedAndKeptOutOfTheLog) {
    // The caller's app id names the section that holds its access token, and the sign-in try id
    // becomes the loginId.
    repo->SetCallerAppId(L"clientA");
    repo->SetSignInTryId(L"user@example.com");
    WriteDataFile(
        "Authentication.json",
        R"({"access_token":"AT-1","token_type":"bearer","userauth_token":"UAT-2","userId":"U-3","expires_in":3600})");
    Sim::StartLogCapture();
    // The parse runs under log capture, so the check below can search its lines for the tokens.
    ASSERT_EQ(util->ParseJsonAndAddRegistry(L"Authentication.json"), E_SUCCESS);
    Sim::StopLogCapture();

    EXPECT_EQ(Utf8(repo->GetAccessToken()), "AT-1");
    EXPECT_EQ(Utf8(repo->GetUserAuthToken()), "UAT-2");
    EXPECT_EQ(Utf8(repo->GetUserId()), "U-3");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"clientA", L"access_token")), "AT-1");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userauth_token")), "UAT-2");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "U-3");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "user@example.com");

    // The raw file and every logged line must hold none of the three secrets; the reads above show
    // the secrets were stored, so they were stored encrypted.
    std::string file = ReadDataFile("JXRegistry.ini");
    for (const char* secret : {"AT-1", "UAT-2", "U-3"}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        for (const auto& line : Sim::CapturedLog()) {
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        }
    }

    // The renewal reply replaces only the access token.
    WriteDataFile("Authentication.json", R"({"access_token":"AT-9","userId":"U-other"})");
    // The update takes only access_token; the userId in this reply is ignored and the first one
    // stays.
    ASSERT_EQ(util->ParseJsonAndUpdateRegistry(L"Authentication.json"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"clientA", L"access_token")), "AT-9");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "U-3");

    // Token-bearing replies can be removed once read.
    EXPECT_EQ(util->RemoveReplyFile(L"Authentication.json"), E_SUCCESS);
    EXPECT_FALSE(DataFileExists("Authentication.json"));
}

TEST_F(RegistryValuesTest, SignInReplyWithoutAccessTokenWritesNoLoginIdAndBadRepliesFail) {
    repo->SetCallerAppId(L"clientA");
    repo->SetSignInTryId(L"user@example.com");
    WriteDataFile("AUTHWITHUSERDEVICE.json", R"({"userId":"U-3","deviceID":"D-1"})");
    // A reply with a userId but no access_token still succeeds and stores the user id, but writes
    // no loginId.
    ASSERT_EQ(util->ParseJsonAndAddRegistry(L"AUTHWITHUSERDEVICE.json"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "U-3");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "");

    util->RegistryRemove(REG);
    // Empty text, cut-off JSON and an HTML error page fail both parses, as does a missing file,
    // and none of them creates the registry file.
    for (const char* reply : {"", "{\"access_token\":", "<html>error</html>"}) {
        WriteDataFile("Authentication.json", reply);
        EXPECT_EQ(util->ParseJsonAndAddRegistry(L"Authentication.json"), E_FAILURE) << reply;
        EXPECT_EQ(util->ParseJsonAndUpdateRegistry(L"Authentication.json"), E_FAILURE) << reply;
    }
    EXPECT_EQ(util->ParseJsonAndAddRegistry(L"Missing.json"), E_FAILURE);
    EXPECT_FALSE(DataFileExists("JXRegistry.ini"));
}

TEST_F(RegistryValuesTest, SignUpFieldListFillsTheFieldRegistry) {
    const std::string reply =
        "<joinFields>\n"
        "  <loginId>Y</loginId>\n"
        "  <prefixName selectionElementList=\"Mr|Ms\">N</prefixName>\n"
        "  <birthDate>Y</birthDate>\n"
        "  <empty/>\n"
        "</joinFields>\n";
    WriteDataFile("SignUpField.xml", reply);
    std::string path = DataFile("SignUpField.xml");
    Tizen::Base::Collection::ArrayList names(Tizen::Base::Collection::SingleObjectDeleter);
    int count = -1;
    // Three fields are counted and the empty self-closed element is not; names keep document
    // order, so index 1 is prefixName, and a field's selectionElementList attribute goes to the
    // ListableField section.
    ASSERT_EQ(util->XmlParsingToReg(L"signUpField.ini", path.c_str(), count, names), E_SUCCESS);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(Utf8(*static_cast<String*>(names.GetAt(1))), "prefixName");
    EXPECT_EQ(Utf8(util->RegistryGetValue(L"signUpField.ini", L"Join", L"birthDate")), "Y");
    EXPECT_EQ(Utf8(util->RegistryGetValue(L"signUpField.ini", L"ListableField", L"prefixName")), "Mr|Ms");

    Tizen::Base::Collection::ArrayList modify(Tizen::Base::Collection::SingleObjectDeleter);
    count = -1;
    // Parsing the same reply for modification counts the same three fields.
    ASSERT_EQ(util->XmlParsingToModify(path.c_str(), count, modify), E_SUCCESS);
    EXPECT_EQ(count, 3);

    // The same reply written compactly gives the same result.
    WriteDataFile("SignUpField.xml",
                  "<joinFields><loginId>Y</loginId><prefixName>N</prefixName><birthDate>Y</birthDate></joinFields>");
    Tizen::Base::Collection::ArrayList compact(Tizen::Base::Collection::SingleObjectDeleter);
    count = -1;
    // Without whitespace or line breaks between elements, the count is unchanged.
    ASSERT_EQ(util->XmlParsingToModify(path.c_str(), count, compact), E_SUCCESS);
    EXPECT_EQ(count, 3);

    // No text, an unclosed root, an empty root and a root holding only a line break each fail.
    for (const char* bad : {"", "<joinFields>", "<joinFields/>", "<joinFields>\n</joinFields>"}) {
        WriteDataFile("SignUpField.xml", bad);
        Tizen::Base::Collection::ArrayList none(Tizen::Base::Collection::SingleObjectDeleter);
        EXPECT_EQ(util->XmlParsingToModify(path.c_str(), count, none), E_FAILURE) << bad;
    }
    std::string missing = DataFile("NoSuch.xml");
    Tizen::Base::Collection::ArrayList none(Tizen::Base::Collection::SingleObjectDeleter);
    // A reply file that does not exist fails.
    EXPECT_EQ(util->XmlParsingToReg(L"signUpField.ini", missing.c_str(), count, none), E_FAILURE);
}
