// The registry file as both programs use it: a value one program writes, the
// other reads back, encrypted where the rules say so and plain elsewhere.
#include "ServiceTestFixture.h"

#include "CJXUtil.h"
#include "CVKAppRepository.h"

using Tizen::Base::String;

namespace {
// Runs the service utility and the UI program's CJXUtil against one registry file. SetUp creates
// the app repository and CJXUtil singletons after the base fixture, and TearDown destroys them in
// reverse order before the base teardown. Values written by one side are read back by the other,
// and raw stored values show which keys are kept as cipher text. Decryption on read depends on
// section and key: token keys and the user id are decrypted, and other keys come back as stored.
const wchar_t* const REG = L"JXRegistry.ini";
std::string Utf8(const String& s) { return s.ToUtf8(); }
}  // namespace

class RegistryAcrossProgramsTest : public VarnekTest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_EQ(CVKAppRepository::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CJXUtil::CreateInstance(), E_SUCCESS);
        ui = CJXUtil::GetInstance();
    }
    void TearDown() override {
        CJXUtil::Destroy();
        CVKAppRepository::Destroy();
        ServiceTest::TearDown();
    }
    // Set in SetUp and not deleted here; CJXUtil::Destroy in TearDown ends the object.
    CJXUtil* ui = nullptr;
};

TEST_F(RegistryAcrossProgramsTest, ValuesTheUiProgramWroteReadTheSameInTheService) {
    // What the UI program writes at sign-in: tokens and user id encrypted.
    const String token(L"AT-ü東京-42");
    String encrypted;
    ASSERT_EQ(ui->AesEncrypt(token, encrypted), E_SUCCESS);
    ASSERT_EQ(ui->RegistrySetValue(REG, L"UserInfo", L"userauth_token", encrypted), E_SUCCESS);
    ASSERT_EQ(ui->RegistrySetValue(REG, L"UserInfo", L"userId", encrypted), E_SUCCESS);
    // loginId and the country code are written in the clear.
    ASSERT_EQ(ui->RegistrySetValue(REG, L"UserInfo", L"loginId", L"ann@example.com"), E_SUCCESS);
    ASSERT_EQ(ui->RegistrySetValue(REG, L"UserInfo", L"mobileCountryCode", L"450"), E_SUCCESS);
    // A caller's token lives in the section named by its client id, not in UserInfo.
    ASSERT_EQ(ui->RegistrySetValue(REG, L"abc1234567", L"access_token", encrypted), E_SUCCESS);

    // RegistryGetValue decrypts the token keys, so the service reads the plain token the UI
    // program encrypted.
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userauth_token")), Utf8(token));
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), Utf8(token));
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"abc1234567", L"access_token")), Utf8(token));
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "ann@example.com");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"mobileCountryCode")), "450");
}

TEST_F(RegistryAcrossProgramsTest, TokensTheServiceStoredReadTheSameInTheUiProgram) {
    repo->SetCallerAppId(L"abc1234567");
    repo->SetCallerAppSecret(L"caller-secret");
    WriteDataFile("Result.xml", R"({"userauth_token":"UAT-1","access_token":"AT-2","result":"ok"})");
    ASSERT_EQ(util->ParseJsonAndAddRegistry(L"Result.xml"), E_SUCCESS);

    // The UI program decrypts what the service's reply parse encrypted.
    EXPECT_EQ(Utf8(ui->RegistryGetValue(REG, L"UserInfo", L"userauth_token")), "UAT-1");
    EXPECT_EQ(Utf8(ui->RegistryGetValue(REG, L"abc1234567", L"access_token")), "AT-2");
    // Stored as cipher text, never in the clear.
    EXPECT_NE(StoredValue(L"UserInfo", L"userauth_token"), "UAT-1");
    EXPECT_NE(StoredValue(L"abc1234567", L"access_token"), "AT-2");
    // The parse also sets both tokens on the repository.
    EXPECT_EQ(Utf8(repo->GetUserAuthToken()), "UAT-1");
    EXPECT_EQ(Utf8(repo->GetAccessToken()), "AT-2");
}

TEST_F(RegistryAcrossProgramsTest, OnlyTokensAndUserIdAreDecryptedOnRead) {
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        bool encrypted;
    };
    // access_token is decrypted in both sections, but userId only in UserInfo, and other UserInfo
    // keys come back as stored.
    const Case cases[] = {
        {L"UserInfo", L"userId", true},       {L"UserInfo", L"userauth_token", true},
        {L"UserInfo", L"access_token", true}, {L"abc1234567", L"access_token", true},
        {L"UserInfo", L"loginId", false},     {L"UserInfo", L"deviceID", false},
        {L"abc1234567", L"userId", false},    {L"UserInfo", L"EmailValidation", false},
    };
    String cipher;
    // One cipher text goes under every key; keys that are not decrypted return it unchanged.
    ASSERT_EQ(util->AesEncrypt(L"plain-value", cipher), E_SUCCESS);
    for (const Case& c : cases) {
        ASSERT_EQ(util->RegistryAddItem(REG, c.section, c.key, cipher), E_SUCCESS);
        const std::string read = Utf8(util->RegistryGetValue(REG, c.section, c.key));
        EXPECT_EQ(read, c.encrypted ? "plain-value" : Utf8(cipher))
            << Utf8(String(c.section)) << "/" << Utf8(String(c.key));
        // Both programs must give the same result for each case.
        EXPECT_EQ(read, Utf8(ui->RegistryGetValue(REG, c.section, c.key)));
    }
}

TEST_F(RegistryAcrossProgramsTest, AddItemCreatesReplacesAndRefusesLineBreaks) {
    // A missing file reads as empty text, with no error.
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"TnCValidation")), "");  // no file yet
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"TnCValidation", L"N"), E_SUCCESS);
    // A second add to the same key replaces the value instead of adding a duplicate.
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"TnCValidation", L"Y"), E_SUCCESS);
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"NameValidation", L"Y"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"TnCValidation")), "Y");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"NameValidation")), "Y");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"missing")), "");

    // A value holding a line break followed by a section header is refused, and the key stays
    // absent.
    EXPECT_NE(util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.c\n[abc1234567]"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"loginId")), "");

    // Removing the device path deletes the whole file, so the UI program then reads empty text
    // too.
    EXPECT_EQ(util->RegistryRemove(CVKRegistryAccess::DEVICE_PATH), E_SUCCESS);
    EXPECT_FALSE(DataFileExists("JXRegistry.ini"));
    EXPECT_EQ(Utf8(ui->RegistryGetValue(REG, L"UserInfo", L"TnCValidation")), "");
}

TEST_F(RegistryAcrossProgramsTest, CipherRoundTripAndBadInput) {
    String cipher;
    // Accented letters, CJK and an emoji outside the basic plane survive the round trip.
    ASSERT_EQ(util->AesEncrypt(L"Grüße 東京 \U0001F642", cipher), E_SUCCESS);
    String plain(L"untouched");
    ASSERT_EQ(util->AesDecrypt(cipher, plain), E_SUCCESS);
    EXPECT_EQ(Utf8(plain), "Grüße 東京 \U0001F642");

    String out(L"untouched");
    // Text that is not base64 fails and leaves the out value untouched.
    EXPECT_EQ(util->AesDecrypt(L"%%% not base64 %%%", out), E_FAILURE);
    EXPECT_EQ(Utf8(out), "untouched");
    // An undecryptable stored token reads as empty text.
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"userId", L"QUJD"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userId")), "");
}
