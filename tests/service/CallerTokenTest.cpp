// A calling client's access token: stored encrypted in the section named by
// its client id with a salted hash of its secret, and handed out only to a
// caller presenting that secret.
#include "ServiceTestFixture.h"

#include "CVKClientSecretHash.h"

#include <Sim/Log.h>

using Tizen::Base::String;

namespace {
// Checks the caller token store through the service utility. StoreCallerAccessToken writes an
// encrypted token with a salted secret hash under the client's section, and GetCallerAccessToken
// and IsCallerSecretValid check a presented secret against that hash. ParseJsonAndAddRegistry
// feeds a token reply into the same store, using the client id and secret set on the repository,
// so those must be set before a reply is parsed. The registry file is also read as raw text to
// show that neither the token nor the secret appears in it.
const wchar_t* const REG = L"JXRegistry.ini";
const wchar_t* const CLIENT = L"abc1234567";
// Converts to UTF-8 so gtest compares and prints std::string; a withheld token shows up as an
// empty string.
std::string Utf8(const String& s) { return s.ToUtf8(); }
}  // namespace

class CallerTokenTest : public VarnekTest::ServiceTest {};

TEST_F(CallerTokenTest, TokenGoesOnlyToTheSecretItWasIssuedFor) {
    // ASSERT, not EXPECT: every later check reads what this write stored.
    ASSERT_EQ(util->StoreCallerAccessToken(CLIENT, L"right-secret", L"AT-1"), E_SUCCESS);

    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"right-secret")), "AT-1");
    EXPECT_TRUE(util->IsCallerSecretValid(CLIENT, L"right-secret"));
    // A wrong secret, an empty secret and another client id with the right secret each give empty
    // text, not an error, so callers must test for emptiness.
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"wrong-secret")), "");
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"")), "");
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(L"otherclient", L"right-secret")), "");

    // Neither the secret nor the token is stored in the clear; the salt is
    // new at every write, so the same secret gives a different hash.
    const std::string salt = StoredValue(CLIENT, CVKClientSecretHash::KEY_SALT);
    // The raw salt and hash are kept to compare after the second write; only their lengths are
    // checked here.
    const std::string hash = StoredValue(CLIENT, CVKClientSecretHash::KEY_HASH);
    EXPECT_EQ(salt.size(), 32u);
    EXPECT_EQ(hash.size(), 64u);
    // Searches the whole file text, so no section or key may hold either string in the clear.
    EXPECT_EQ(ReadDataFile("JXRegistry.ini").find("right-secret"), std::string::npos);
    EXPECT_EQ(ReadDataFile("JXRegistry.ini").find("AT-1"), std::string::npos);
    // Rewriting with the same secret must succeed and replace both the token and its salt and
    // hash.
    ASSERT_EQ(util->StoreCallerAccessToken(CLIENT, L"right-secret", L"AT-2"), E_SUCCESS);
    EXPECT_NE(StoredValue(CLIENT, CVKClientSecretHash::KEY_SALT), salt);
    EXPECT_NE(StoredValue(CLIENT, CVKClientSecretHash::KEY_HASH), hash);
    // The new hash still matches the same secret, and the newer token is returned.
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"right-secret")), "AT-2");
}

TEST_F(CallerTokenTest, TokenWithoutSecretHashIsWithheld) {
    // A token written without a hash (an older file, or the UI program's own
    // write) is never handed out: the caller goes the renewal road.
    String cipher;
    // Encrypted by hand and added as a plain item, so access_token has no salt or hash beside it.
    ASSERT_EQ(util->AesEncrypt(L"AT-old", cipher), E_SUCCESS);
    ASSERT_EQ(util->RegistryAddItem(REG, CLIENT, L"access_token", cipher), E_SUCCESS);
    // The cipher text decrypts fine, so the token is withheld below only because the hash is
    // absent.
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, CLIENT, L"access_token")), "AT-old");
    EXPECT_FALSE(util->IsCallerSecretValid(CLIENT, L"any"));
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"any")), "");
}

TEST_F(CallerTokenTest, TokenReplyBindsTheTokenToTheCallersSecretAndIsRemoved) {
    // The caller id and secret on the repository decide the section the reply's token goes to and
    // the secret it is bound to.
    repo->SetCallerAppId(CLIENT);
    repo->SetCallerAppSecret(L"caller-secret");
    WriteDataFile("Result.json", R"({"access_token":"AT-9","token_type":"bearer","expires_in":3600})");
    ASSERT_EQ(util->ParseJsonAndAddRegistry(L"Result.json"), E_SUCCESS);
    EXPECT_FALSE(DataFileExists("Result.json"));  // token-bearing reply removed once read
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"caller-secret")), "AT-9");
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"someone-else")), "");
    // The parsed token also becomes the repository's current access token.
    EXPECT_EQ(Utf8(repo->GetAccessToken()), "AT-9");
}

TEST_F(CallerTokenTest, TokenReaderReturnsTheAccessTokenOfTheReply) {
    repo->SetCallerAppId(CLIENT);
    repo->SetCallerAppSecret(L"caller-secret");
    struct Case {
        const char* reply;
        result expected;
        const char* accessToken;
    };
    const Case cases[] = {
        {R"({"userauth_token":"UAT-3","access_token":"AT-3"})", E_SUCCESS, "AT-3"},
        {R"({"userauth_token":"UAT-4"})", E_SUCCESS, ""},  // no access token: none returned
        {"<html>502</html>", E_FAILURE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        WriteDataFile("Result.xml", c.reply);
        // Starts non-empty to show the reader overwrites the out value on every path, failure
        // included.
        String accessToken(L"left from before");
        EXPECT_EQ(util->ParseJsonAndAddRegistry(L"Result.xml", accessToken), c.expected);
        EXPECT_EQ(Utf8(accessToken), c.accessToken);
        // The reply file is removed whether the parse succeeded or failed.
        EXPECT_FALSE(DataFileExists("Result.xml"));
    }
    // A reply with no access token and a failed parse both leave the stored AT-3 in place, while
    // the user auth token was replaced by UAT-4.
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"caller-secret")), "AT-3");
    EXPECT_EQ(Utf8(util->RegistryGetValue(REG, L"UserInfo", L"userauth_token")), "UAT-4");
}

TEST_F(CallerTokenTest, FailedEncryptionNeverOverwritesTheStoredToken) {
    ASSERT_EQ(util->StoreCallerAccessToken(CLIENT, L"s3cret", L"AT-kept"), E_SUCCESS);
    // Byte-for-byte snapshot; the final comparison shows neither failed write touched the file.
    const std::string before = ReadDataFile("JXRegistry.ini");

    // An empty token cannot be encrypted: nothing is written.
    EXPECT_NE(util->StoreCallerAccessToken(CLIENT, L"s3cret", L""), E_SUCCESS);
    repo->SetCallerAppId(CLIENT);
    repo->SetCallerAppSecret(L"s3cret");
    // Valid JSON carrying only empty tokens: the parse reports failure.
    WriteDataFile("Result.xml", R"({"access_token":"","userauth_token":""})");
    EXPECT_NE(util->ParseJsonAndAddRegistry(L"Result.xml"), E_SUCCESS);

    EXPECT_EQ(ReadDataFile("JXRegistry.ini"), before);
    EXPECT_EQ(Utf8(util->GetCallerAccessToken(CLIENT, L"s3cret")), "AT-kept");
}

TEST_F(CallerTokenTest, ReplyThatIsNotJsonChangesNothing) {
    repo->SetCallerAppId(CLIENT);
    repo->SetCallerAppSecret(L"s3cret");
    repo->SetAccessToken(L"before");
    // An empty file, HTML, and JSON cut off inside a string.
    for (const char* reply : {"", "<html><body>502</body></html>", "{\"access_token\":\"AT-"}) {
        WriteDataFile("Result.xml", reply);
        EXPECT_EQ(util->ParseJsonAndAddRegistry(L"Result.xml"), E_FAILURE) << reply;
    }
    EXPECT_EQ(Utf8(repo->GetAccessToken()), "before");
    // No registry file exists afterwards, so a failed parse creates nothing on disk.
    EXPECT_FALSE(DataFileExists("JXRegistry.ini"));
}

TEST_F(CallerTokenTest, NoTokenOrSecretReachesTheLog) {
    Sim::StartLogCapture();
    repo->SetCallerAppId(CLIENT);
    repo->SetCallerAppSecret(L"VerySecret77");
    WriteDataFile("Result.xml", R"({"userauth_token":"UAT-LEAK","access_token":"AT-LEAK"})");
    ASSERT_EQ(util->ParseJsonAndAddRegistry(L"Result.xml"), E_SUCCESS);
    // Both the right and a wrong secret are presented so lines from a match and a mismatch are
    // both captured.
    util->GetCallerAccessToken(CLIENT, L"VerySecret77");
    util->GetCallerAccessToken(CLIENT, L"WrongSecret88");
    Sim::StopLogCapture();
    // A non-empty capture keeps the negative checks below from passing just because nothing was
    // logged.
    EXPECT_FALSE(Sim::CapturedLog().empty());
    // Both tokens contain LEAK, so one search covers the user auth token and the access token.
    EXPECT_FALSE(Sim::LogContains("LEAK"));
    EXPECT_FALSE(Sim::LogContains("VerySecret77"));
    EXPECT_FALSE(Sim::LogContains("WrongSecret88"));
}
