// Writes to the registry file collected in a batch: what the batch's thread reads while
// it is open, what other threads and writers see, and the one change of the file when it
// closes (merge, whole replacement after a removal, removal, a write that fails).
#include "UtilTestFixture.h"

#include "CVKAccountManager.h"
#include "CVKRegistryAccess.h"
#include "CVKRegistryBatch.h"
#include "CVKSignInSession.h"
#include "CVKValueCipher.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Io/Registry.h>

#include <filesystem>
#include <string>
#include <thread>

using Tizen::Base::String;

namespace {

const wchar_t* const REG = L"JXRegistry.ini";

// The path the UI program's registry functions use (a batch is for the path as its callers name it).
String RegistryPath() { return Tizen::App::App::GetInstance()->GetAppDataPath() + REG; }

// Another program's write of one key, straight to the file.
void WriteElsewhere(const wchar_t* pSection, const wchar_t* pKey, const wchar_t* pValue) {
    Tizen::Io::Registry reg;
    ASSERT_EQ(E_SUCCESS, reg.Construct(RegistryPath(), "a+"));
    reg.AddSection(pSection);
    ASSERT_EQ(E_SUCCESS, reg.AddValue(pSection, pKey, pValue));
    ASSERT_EQ(E_SUCCESS, reg.Flush());
}

}  // namespace

class RegistryBatchTest : public VarnekTest::UtilTest {
protected:
    void TearDown() override {
        Sim::ClearInjectedFailures();
        VarnekTest::UtilTest::TearDown();
    }
    std::string Read(const wchar_t* pSection, const wchar_t* pKey) {
        return util->RegistryGetValue(REG, pSection, pKey).ToUtf8();
    }
};

// A removal followed by new contents: the batch's thread reads the new contents, the file and
// other threads keep the earlier state until the close, which replaces the whole file (also
// what another writer added meanwhile).
TEST_F(RegistryBatchTest, RemovalAndNewContentsReplaceTheFileWhenTheBatchCloses) {
    WriteDataFile("JXRegistry.ini", "[UserInfo]\nloginId=old@example.com\n[old.Caller]\naccess_token=t\n");
    const std::string before = ReadDataFile("JXRegistry.ini");
    CVKRegistryBatch batch(RegistryPath(), "[test] ");
    EXPECT_EQ(E_SUCCESS, util->RegistryRemove(REG));
    EXPECT_EQ("", Read(L"UserInfo", L"loginId"));
    EXPECT_EQ(E_SUCCESS, util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"new@example.com"));
    EXPECT_EQ(E_KEY_ALREADY_EXIST, util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"again"));
    CVKRegistryAccess::Entries flags{{L"TnCValidation", L"Y"}, {L"loginId", L"new@example.com"}};
    EXPECT_EQ(E_SUCCESS, CVKRegistryAccess::SetValues(RegistryPath(), L"UserInfo", flags, "[test] "));
    EXPECT_EQ(E_SUCCESS, util->RegistrySetValue(REG, L"new.Caller", L"access_token", L"a"));
    WriteElsewhere(L"other", L"key", L"v");

    EXPECT_EQ("new@example.com", Read(L"UserInfo", L"loginId"));
    EXPECT_EQ("Y", Read(L"UserInfo", L"TnCValidation"));
    std::string otherThread;
    std::thread([this, &otherThread] { otherThread = Read(L"UserInfo", L"loginId"); }).join();
    EXPECT_EQ("old@example.com", otherThread);
    EXPECT_NE(std::string::npos, ReadDataFile("JXRegistry.ini").find("loginId=old@example.com"));

    EXPECT_EQ(E_SUCCESS, batch.Close());
    EXPECT_EQ("[UserInfo]\nloginId=new@example.com\nTnCValidation=Y\n[new.Caller]\naccess_token=a\n",
              ReadDataFile("JXRegistry.ini"));
    EXPECT_NE(before, ReadDataFile("JXRegistry.ini"));
    // Closed: the file is written directly again.
    EXPECT_EQ(E_SUCCESS, util->RegistryAddItem(REG, L"UserInfo", L"NameValidation", L"Y"));
    EXPECT_NE(std::string::npos, ReadDataFile("JXRegistry.ini").find("NameValidation=Y"));
}

// Without a removal the batch's changes merge into the file as it is at the close.
TEST_F(RegistryBatchTest, ChangesWithoutARemovalKeepWhatOthersWrote) {
    WriteDataFile("JXRegistry.ini", "[UserInfo]\nloginId=a@example.com\nTnCValidation=N\n");
    {
        CVKRegistryBatch batch(RegistryPath(), "[test] ");
        EXPECT_EQ(E_SUCCESS,
                  CVKRegistryAccess::SetValue(RegistryPath(), L"UserInfo", L"TnCValidation", L"Y", "[test] "));
        EXPECT_EQ(E_SUCCESS, CVKRegistryAccess::RemoveValue(RegistryPath(), L"UserInfo", L"loginId", "[test] "));
        WriteElsewhere(L"svc.Caller", L"access_token", L"s");
        EXPECT_NE(std::string::npos, ReadDataFile("JXRegistry.ini").find("loginId=a@example.com"));
    }  // closed by its end
    EXPECT_EQ("[UserInfo]\nTnCValidation=Y\n[svc.Caller]\naccess_token=s\n", ReadDataFile("JXRegistry.ini"));
}

// A batch that ends in a removal (a rolled-back sign-in) leaves no file, whether or not one was
// there before; a write that fails at the close leaves the file as it was.
TEST_F(RegistryBatchTest, RollbackLeavesNoFileAndAFailedWriteChangesNothing) {
    for (const bool earlier : {false, true}) {
        if (earlier) WriteDataFile("JXRegistry.ini", "[UserInfo]\nloginId=old@example.com\n");
        CVKRegistryBatch batch(RegistryPath(), "[test] ");
        util->RegistryRemove(REG);
        EXPECT_EQ(E_SUCCESS, util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"half@example.com"));
        util->RegistryRemove(REG);
        EXPECT_EQ("", Read(L"UserInfo", L"loginId"));
        EXPECT_EQ(E_SUCCESS, batch.Close());
        EXPECT_FALSE(DataFileExists("JXRegistry.ini")) << earlier;
    }

    WriteDataFile("JXRegistry.ini", "[UserInfo]\nloginId=old@example.com\n");
    CVKRegistryBatch batch(RegistryPath(), "[test] ");
    util->RegistryRemove(REG);
    EXPECT_EQ(E_SUCCESS, util->RegistryAddItem(REG, L"UserInfo", L"loginId", L"new@example.com"));
    Sim::InjectFailure("Registry::Flush", E_IO);
    EXPECT_EQ(E_IO, batch.Close());
    EXPECT_EQ(E_IO, batch.Close());
    EXPECT_EQ("[UserInfo]\nloginId=old@example.com\n", ReadDataFile("JXRegistry.ini"));
}

namespace {

// The UserInfo lines of a sign-in, its user id and token stored encrypted as the programs store them.
std::string SignInLines(const wchar_t* pLoginId, const wchar_t* pUserId, const wchar_t* pToken, const char* pDeviceId) {
    String userId;
    String token;
    EXPECT_EQ(E_SUCCESS, CVKValueCipher::Encrypt(pUserId, userId, "[test] "));
    EXPECT_EQ(E_SUCCESS, CVKValueCipher::Encrypt(pToken, token, "[test] "));
    return "[UserInfo]\nloginId=" + String(pLoginId).ToUtf8() + "\nuserId=" + userId.ToUtf8() +
           "\nuserauth_token=" + token.ToUtf8() + "\ndeviceID=" + pDeviceId + "\n";
}

std::string HandedOver(const Tizen::Base::Collection::HashMap& extra, const wchar_t* pKey) {
    const String* pValue = dynamic_cast<const String*>(extra.GetValue(String(pKey)));
    return pValue != nullptr ? pValue->ToUtf8() : "<absent>";
}

}  // namespace

// The signed-in session the service compares requests with, and the hand-over of the UI
// program's sign-out, read from the file: user id and token decrypted (the hand-over keeps
// them as stored), nothing from a missing file, and a file that cannot be read matches no
// session. Inside an open batch both read what the batch holds, as every other read does.
TEST_F(RegistryBatchTest, TheSignInSessionReadsThroughTheOpenBatch) {
    ASSERT_EQ(E_SUCCESS, CVKAccountManager::CreateInstance());
    struct Ended {
        ~Ended() { CVKAccountManager::Destroy(); }
    } ended;
    int accountId = -1;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Insert(Sim::kUiAppId, "a@example.com", accountId));
    const std::string first = SignInLines(L"a@example.com", L"user-a", L"token-a", "dev-a");
    WriteDataFile("JXRegistry.ini", first);
    CVKSignInSession session = CVKSignInSession::Read(RegistryPath());
    EXPECT_TRUE(session.IsKnown());
    EXPECT_TRUE(session.IsSignedIn());
    EXPECT_TRUE(session.IsSameSignIn(session));
    EXPECT_EQ("user-a", session.GetUserId().ToUtf8());
    EXPECT_EQ("token-a", session.GetUserAuthToken().ToUtf8());
    EXPECT_EQ("dev-a", session.GetDeviceId().ToUtf8());
    Tizen::Base::Collection::HashMap extra(Tizen::Base::Collection::SingleObjectDeleter);
    ASSERT_EQ(E_SUCCESS, extra.Construct());
    CVKSignInSession::AddToHandOver(RegistryPath(), extra);
    EXPECT_NE(std::string::npos, first.find("userId=" + HandedOver(extra, CVKSignInSession::HANDOVER_USER_ID)));
    EXPECT_NE(std::string::npos,
              first.find("userauth_token=" + HandedOver(extra, CVKSignInSession::HANDOVER_USER_AUTH_TOKEN)));
    EXPECT_EQ("dev-a", HandedOver(extra, CVKSignInSession::HANDOVER_DEVICE_ID));
    CVKSignInSession fromHandOver;
    ASSERT_TRUE(CVKSignInSession::FromHandOver(extra, fromHandOver));
    EXPECT_EQ("user-a", fromHandOver.GetUserId().ToUtf8());
    EXPECT_EQ("token-a", fromHandOver.GetUserAuthToken().ToUtf8());

    {
        // Another user signs in within a batch: the batch's thread sees the new session.
        CVKRegistryBatch batch(RegistryPath(), "[test] ");
        EXPECT_EQ(E_SUCCESS, util->RegistryRemove(REG));
        EXPECT_EQ("", CVKSignInSession::Read(RegistryPath()).GetUserId().ToUtf8());
        const CVKRegistryAccess::Entries second{{L"loginId", L"b@example.com"},
                                                {L"userId", L"user-b"},
                                                {L"userauth_token", L"token-b"},
                                                {L"deviceID", L"dev-b"}};
        ASSERT_EQ(E_SUCCESS, CVKRegistryAccess::SetPlainValues(RegistryPath(), L"UserInfo", second, "[test] "));
        session = CVKSignInSession::Read(RegistryPath());
        EXPECT_FALSE(session.IsSignedIn());  // the platform account still names the first user
        EXPECT_EQ("user-b", session.GetUserId().ToUtf8());
        EXPECT_EQ("token-b", session.GetUserAuthToken().ToUtf8());
        EXPECT_EQ("dev-b", session.GetDeviceId().ToUtf8());
        Tizen::Base::Collection::HashMap inBatch(Tizen::Base::Collection::SingleObjectDeleter);
        ASSERT_EQ(E_SUCCESS, inBatch.Construct());
        CVKSignInSession::AddToHandOver(RegistryPath(), inBatch);
        EXPECT_EQ("dev-b", HandedOver(inBatch, CVKSignInSession::HANDOVER_DEVICE_ID));
        CVKSignInSession named;
        ASSERT_TRUE(CVKSignInSession::FromHandOver(inBatch, named));
        EXPECT_EQ("user-b", named.GetUserId().ToUtf8());
        // Another thread still reads the file as it was.
        std::string otherThread;
        std::thread([&otherThread] {
            otherThread = CVKSignInSession::Read(RegistryPath()).GetUserId().ToUtf8();
        }).join();
        EXPECT_EQ("user-a", otherThread);
    }

    ASSERT_TRUE(std::filesystem::remove(DataFile("JXRegistry.ini")));
    session = CVKSignInSession::Read(RegistryPath());
    EXPECT_EQ("", session.GetUserId().ToUtf8());
    EXPECT_FALSE(session.IsSignedIn());
    // A folder at the file's name cannot be read: the session matches none, not even itself.
    ASSERT_TRUE(std::filesystem::create_directory(DataFile("JXRegistry.ini")));
    session = CVKSignInSession::Read(RegistryPath());
    EXPECT_FALSE(session.IsKnown());
    EXPECT_FALSE(session.IsSameSignIn(session));
}
