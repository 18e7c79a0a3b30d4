#include "CJXUtil.h"
#include "CVKAppRepository.h"

#include <Sim/Device.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/LinkedList.h>

#include "StringPrinter.h"
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

class AppRepositoryTest : public VarnekTest::DeviceTest {
protected:
    void SetUp() override {
        Sim::Device::RegisterXmlPathMapping();
        ASSERT_EQ(E_SUCCESS, CJXUtil::CreateInstance());
        ASSERT_EQ(E_SUCCESS, CVKAppRepository::CreateInstance());
    }
    void TearDown() override {
        CVKAppRepository::Destroy();
        CJXUtil::Destroy();
    }
    void WritePropertyFile(const std::string& xml) {
        std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop")) << xml;
    }
    CVKAppRepository& Repo() { return *CVKAppRepository::GetInstance(); }
};

TEST_F(AppRepositoryTest, SimFactsAreUnpaddedDecimalText) {
    Sim::Device::SetFact("sim_present", "true");
    Sim::Device::SetFact("mcc", "450");
    Sim::Device::SetFact("mnc", "05");
    Sim::Device::SetFact("phone_number", "01099998888");
    Repo().Initialize();
    EXPECT_TRUE(Repo().IsSimCardAvailable());
    EXPECT_EQ(String(L"450"), Repo().GetMcc());
    EXPECT_EQ(String(L"5"), Repo().GetMnc());
    EXPECT_EQ(String(L"01099998888"), Repo().GetPhoneNumber());
}

TEST_F(AppRepositoryTest, NoSimGivesEmptyFactsUnlessTheTestFileNamesAnMcc) {
    Sim::Device::SetFact("sim_present", "false");
    Repo().Initialize();
    EXPECT_FALSE(Repo().IsSimCardAvailable());
    EXPECT_TRUE(Repo().GetMcc().IsEmpty());
    EXPECT_TRUE(Repo().GetMnc().IsEmpty());
    EXPECT_TRUE(Repo().GetPhoneNumber().IsEmpty());

    WritePropertyFile("<prop><testid>T1</testid><mcc>234</mcc></prop>");
    Repo().Initialize();
    EXPECT_TRUE(Repo().IsSimCardAvailable());
    EXPECT_EQ(String(L"234"), Repo().GetMcc());
    EXPECT_EQ(String(L"00"), Repo().GetMnc());
    EXPECT_EQ(String(L"00000000000"), Repo().GetPhoneNumber());
}

TEST_F(AppRepositoryTest, StagingHostsFromTheVarnekGroup) {
    WritePropertyFile(
        "<prop>\n"
        "  <group><name>Other</name><host>auth:https://elsewhere</host></group>\n"
        "  <group>\n"
        "    <name>Varnek</name>\n"
        "    <host>auth:https://127.0.0.1:8443</host>\n"
        "    <host>profile:localhost:8443</host>\n"
        "    <host>license</host>\n"
        "    <host>unknown:https://x</host>\n"
        "    <host>account:https://first</host>\n"
        "    <host>account:https://second</host>\n"
        "  </group>\n"
        "</prop>\n");
    Repo().Initialize();
    EXPECT_EQ(String(L"https://127.0.0.1:8443"), Repo().GetAuthStagingServerHost());
    EXPECT_EQ(String(L"localhost:8443"), Repo().GetProfileStagingServerHost());
    EXPECT_TRUE(Repo().GetLicenseStagingServerHost().IsEmpty());                 // no colon: ignored
    EXPECT_EQ(String(L"https://second"), Repo().GetAccountStagingServerHost());  // later wins
}

TEST_F(AppRepositoryTest, TestFileIgnoredOutsideDeveloperMode) {
    Sim::Device::SetFact("developer_mode", "false");
    Sim::Device::SetFact("sim_present", "false");
    WritePropertyFile("<prop><mcc>234</mcc><g><name>Varnek</name><host>auth:https://evil</host></g></prop>");
    Repo().Initialize();
    EXPECT_FALSE(Repo().IsSimCardAvailable());
    EXPECT_TRUE(Repo().GetAuthStagingServerHost().IsEmpty());
}

TEST_F(AppRepositoryTest, SecondCreateKeepsTheStore) {
    Repo().SetSignInTryId(L"user@example.com");
    EXPECT_EQ(E_SUCCESS, CVKAppRepository::CreateInstance());
    EXPECT_EQ(String(L"user@example.com"), Repo().GetSignInTryId());
    EXPECT_TRUE(Repo().GetCsc().IsEmpty());
    EXPECT_TRUE(Repo().GetRequestId().IsEmpty());
    EXPECT_FALSE(Repo().IsUpgradeStatus());
    EXPECT_EQ(0, Repo().GetServiceCategory());
}

TEST_F(AppRepositoryTest, SignUpListHasOneOwner) {
    // The sign-up screen hands over a list whose deleter does not delete;
    // the store deletes the texts and the list when it replaces or drops it
    // (the sanitizer's leak check shows a list left behind).
    ArrayList* pFirst = new ArrayList(NoOpDeleter);
    pFirst->Construct();
    pFirst->Add(new String(L"loginId:user@example.com"));
    pFirst->Add(new String(L"password:Secret-12"));
    Repo().SetSignUpList(pFirst);
    Repo().SetSignUpList(pFirst);  // the same list again stays
    EXPECT_EQ(pFirst, Repo().GetSignUpList());
    EXPECT_EQ(2, pFirst->GetCount());

    // Once the request is sent, the password text is gone; its key stays.
    Repo().ClearSignUpListPassword();
    EXPECT_EQ(String(L"loginId:user@example.com"), *static_cast<String*>(pFirst->GetAt(0)));
    EXPECT_EQ(String(L"password:"), *static_cast<String*>(pFirst->GetAt(1)));

    LinkedList* pSecond = new LinkedList();
    pSecond->Add(new String(L"loginId:other@example.com"));
    Repo().SetSignUpList(pSecond);  // deletes the first
    EXPECT_EQ(pSecond, Repo().GetSignUpList());

    Repo().RefreshValue();  // empties the kept list and deletes its items
    EXPECT_EQ(0, pSecond->GetCount());
    EXPECT_EQ(NoOpDeleter, pSecond->GetDeleter());
    pSecond->Add(new String(L"x"));
    Repo().Initialize();  // start-up state: no list (the old one deleted)
    EXPECT_EQ(nullptr, Repo().GetSignUpList());

    ArrayList* pLast = new ArrayList(NoOpDeleter);
    pLast->Construct();
    pLast->Add(new String(L"password:Secret-12"));
    Repo().SetSignUpList(pLast);  // deleted with the store in TearDown

    // A copy of the list elsewhere: the same clearing.
    ArrayList copy(SingleObjectDeleter);
    copy.Construct();
    copy.Add(new String(L"password:Secret-12:with-colon"));
    copy.Add(new String(L"passwordHint:kept"));
    CVKAppRepository::ClearSignUpListPassword(&copy);
    CVKAppRepository::ClearSignUpListPassword(nullptr);
    EXPECT_EQ(String(L"password:"), *static_cast<String*>(copy.GetAt(0)));
    EXPECT_EQ(String(L"passwordHint:kept"), *static_cast<String*>(copy.GetAt(1)));
}

TEST_F(AppRepositoryTest, InfoPopupMessageKeepsItsArguments) {
    // An id without a resource text formats the empty text; the record is kept whole.
    Repo().SetInfoPopupMessage(L"IDS_NOT_THERE", 255, 14, 0, 0, 0, 0);
    EXPECT_EQ(String(L"IDS_NOT_THERE"), Repo().GetInfoPopupMessageId());
    EXPECT_EQ(14, Repo().GetInfoPopupMessageValue());
    Repo().SetInfoPopupMessage(L"IDS_NOT_THERE", 255, 0, 2, 8, 15, 0);
    EXPECT_EQ(0, Repo().GetInfoPopupMessageValue());
    EXPECT_EQ(2, Repo().GetInfoPopupMessageArgCount());
    EXPECT_EQ(8, Repo().GetInfoPopupMessageArg1());
    EXPECT_EQ(15, Repo().GetInfoPopupMessageArg2());
    EXPECT_EQ(255, Repo().GetInfoPopupMessageMaxLength());
}

}  // namespace
