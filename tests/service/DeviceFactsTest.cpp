// What the service learns of the device: SIM and network code, the test
// property file (developer mode only), the effective country code, language,
// device ids shared with the UI program, and small caller helpers.
#include "ServiceTestFixture.h"

#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "CVKSvcSizeRepository.h"
#include "PrefixSqelog.h"
#include "VarnekService.h"

#include <filesystem>
#include <fstream>

using Tizen::Base::String;

namespace {
// Drives the service's device readings through the simulator's device facts. Each test sets facts
// and then calls StartStore, calling it again after each change so the repository reads the new
// values. The tests cover the SIM code and its fallbacks, the developer-mode test property file
// with its staging hosts and test id, and registry flags. They also cover the per-request reset,
// lookup tables, the device id that the service utility and the UI program's CJXUtil must derive
// alike, and the screen-size table.
const wchar_t* const REG = L"JXRegistry.ini";
std::string Utf8(const String& s) { return s.ToUtf8(); }
}  // namespace

// Adds a writer for the test property file at the handset path the service reads, plus a sample
// file.
class DeviceFactsTest : public VarnekTest::ServiceTest {
protected:
    void WriteTestProperties(const std::string& content) {
        // device.Path maps the handset path into the simulator's file tree; parent folders are
        // created first because the stream does not create them.
        const std::string path = device.Path("opt/usr/media/Others/zud_service.prop");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Truncates, so each call replaces the whole file.
        std::ofstream(path, std::ios::trunc) << content;
    }
    // Sample with an mcc of 1000 and two servers blocks. Hosts are named by the text before the
    // first colon, one host has no colon, and the second block's auth host must not be picked.
    static constexpr const char* kProperties =
        "<prop>\n <mcc>1000</mcc>\n <servers>\n  <name>Varnek</name>\n  <host>auth:stage-auth.example:8443</host>\n"
        "  <host>license:stage-lic.example</host>\n  <host>profile:stage-prof.example</host>\n"
        "  <host>account:stage-acc.example</host>\n  <host>nocolon</host>\n </servers>\n"
        " <servers>\n  <name>Other</name>\n  <host>auth:other.example</host>\n </servers>\n</prop>\n";
};

TEST_F(DeviceFactsTest, NoSimGivesNoMccAndTheEffectiveMccFallsBack) {
    Sim::Device::SetFact("sim_present", "false");
    StartStore();
    // With no SIM the repository reports no SIM and an empty code.
    EXPECT_FALSE(repo->IsSimCardAvailable());
    EXPECT_EQ(Utf8(repo->GetMcc()), "");
    // Neither SIM nor country zone: the stored code, which may be empty.
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "");
    // With no SIM and no zone, the stored code is used.
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"mobileCountryCode", L"234"), E_SUCCESS);
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "234");
    // The country zone of the server wins over the stored code.
    repo->SetMyCountryZone(L"KR");
    // A two-letter zone maps to its code; the later test shows lower-case zones map too.
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "450");
    repo->SetMyCountryZone(L"KH");
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "456");  // the first "kh" row
}

TEST_F(DeviceFactsTest, SimNetworkCodeKnownAndUnknown) {
    Sim::Device::SetFact("sim_present", "true");
    Sim::Device::SetFact("mcc", "001");
    StartStore();
    EXPECT_TRUE(repo->IsSimCardAvailable());
    EXPECT_EQ(Utf8(repo->GetMcc()), "1");  // decimal text, no padding

    Sim::Device::SetFact("mcc", "999");  // not a country's code
    StartStore();
    EXPECT_EQ(Utf8(repo->GetMcc()), "999");
    // The SIM code is kept as read even though the lookup rejects it.
    EXPECT_FALSE(util->IsValidMcc(L"999"));
    repo->SetMyCountryZone(L"mq");
    // An unknown SIM code gives way to the zone's code.
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "340");

    Sim::Device::SetFact("mcc", "450");
    StartStore();
    repo->SetMyCountryZone(L"gb");
    // A known SIM code wins over the zone: 450 stays with the zone gb.
    EXPECT_EQ(Utf8(util->GetEffectiveMcc()), "450");
}

TEST_F(DeviceFactsTest, SimManagerFailureCountsAsNoSim) {
    Sim::Device::SetFact("sim_present", "true");
    // A SIM is present, but a failing info call makes the repository report no SIM and an empty
    // code.
    Sim::InjectFailure("SimStateManager::GetSimInfo", E_SYSTEM);
    StartStore();
    EXPECT_FALSE(repo->IsSimCardAvailable());
    EXPECT_EQ(Utf8(repo->GetMcc()), "");
}

TEST_F(DeviceFactsTest, TestPropertiesHonouredOnlyInDeveloperMode) {
    Sim::Device::SetFact("sim_present", "false");
    WriteTestProperties(kProperties);

    // The property file is there in both halves; only the developer-mode fact changes.
    Sim::Device::SetFact("developer_mode", "false");
    StartStore();
    EXPECT_FALSE(repo->IsSimCardAvailable());
    EXPECT_EQ(Utf8(repo->GetAuthStagingServerHost()), "");

    Sim::Device::SetFact("developer_mode", "true");
    StartStore();
    // In developer mode the file's mcc makes the repository report a SIM although the SIM fact is
    // false.
    EXPECT_TRUE(repo->IsSimCardAvailable());
    EXPECT_EQ(Utf8(repo->GetMcc()), "1000");
    // The test code 1000 passes the lookup too.
    EXPECT_TRUE(util->IsValidMcc(repo->GetMcc()));
    // The host text after the first colon is kept whole, port included.
    EXPECT_EQ(Utf8(repo->GetAuthStagingServerHost()), "stage-auth.example:8443");
    EXPECT_EQ(Utf8(repo->GetLicenseStagingServerHost()), "stage-lic.example");
    EXPECT_EQ(Utf8(repo->GetProfileStagingServerHost()), "stage-prof.example");
    EXPECT_EQ(Utf8(repo->GetAccountStagingServerHost()), "stage-acc.example");
}

TEST_F(DeviceFactsTest, TestIdReadOnlyInDeveloperMode) {
    WriteTestProperties("<prop>\n <testid>T-9</testid>\n</prop>\n");
    // Both prefixes are globals that outlive a test, so they are cleared before and after.
    PREFIX_SQELOG.Clear();
    PREFIX_SQELOG_TESTID.Clear();

    Sim::Device::SetFact("developer_mode", "false");
    // LoadServiceTestId reads the file directly; no StartStore is needed.
    LoadServiceTestId();
    EXPECT_EQ(Utf8(PREFIX_SQELOG_TESTID), "");
    EXPECT_EQ(Utf8(PREFIX_SQELOG), "");

    Sim::Device::SetFact("developer_mode", "true");
    LoadServiceTestId();
    EXPECT_EQ(Utf8(PREFIX_SQELOG_TESTID), "T-9");
    EXPECT_EQ(Utf8(PREFIX_SQELOG), "[SQELOG] T-9]");
    PREFIX_SQELOG.Clear();
    PREFIX_SQELOG_TESTID.Clear();
}

TEST_F(DeviceFactsTest, ValidationFlagsAreExactY) {
    // Only an exact upper-case Y counts as set; a lower-case y reads as false.
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"EmailValidation", L"y"), E_SUCCESS);
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"AllValidation", L"Y"), E_SUCCESS);
    StartStore();
    EXPECT_FALSE(repo->IsEmailVerify());
    EXPECT_TRUE(repo->IsAllValidation());
    ASSERT_EQ(util->RegistryAddItem(REG, L"UserInfo", L"EmailValidation", L"Y"), E_SUCCESS);
    StartStore();
    EXPECT_TRUE(repo->IsEmailVerify());
}

TEST_F(DeviceFactsTest, NewRequestStartsClean) {
    Tizen::Base::Collection::ArrayList facts;
    repo->SetCallerAppId(L"abc1234567");
    repo->SetCallerAppSecret(L"s");
    repo->SetAccessToken(L"t");
    repo->SetOtherAction(OTHER_ACTION_SIGN_OUT);
    repo->SetAdditionalPrams(&facts);
    repo->SetExpiredAccessToken(true);
    repo->SetNimbraAuthorizeStatus(true);
    repo->SetMyCountryZone(L"KR");
    // Clears the caller values, token, extra parameters and flags, and puts the action back to a
    // token request; the zone is the only value set here that survives.
    repo->ResetRequestState();
    EXPECT_EQ(Utf8(repo->GetCallerAppId()), "");
    EXPECT_EQ(Utf8(repo->GetCallerAppSecret()), "");
    EXPECT_EQ(Utf8(repo->GetAccessToken()), "");
    EXPECT_EQ(repo->GetOtherAction(), OTHER_ACTION_TOKEN_REQUEST);
    // Only the pointer is dropped; the list is this test's own local.
    EXPECT_EQ(repo->GetAdditionalPrams(), nullptr);
    EXPECT_FALSE(repo->IsExpiredAccessToken());
    EXPECT_FALSE(repo->IsNimbraAuthorize());
    EXPECT_EQ(Utf8(repo->GetMyCountryZone()), "KR");  // a device fact, kept
}

TEST_F(DeviceFactsTest, CountryAndLanguageLookups) {
    // The test code 1000 passes alongside real codes, and empty text fails.
    EXPECT_TRUE(util->IsValidMcc(L"1000"));
    EXPECT_TRUE(util->IsValidMcc(L"450"));
    EXPECT_FALSE(util->IsValidMcc(L""));
    EXPECT_EQ(Utf8(util->GetMccToCountryName(L"340")), "Guadeloupe (France)");
    EXPECT_EQ(Utf8(util->GetMccToCountryName(L"999")), "");
    EXPECT_EQ(Utf8(util->CountryCode2LetterToCountryullName(L"KR")), "Korea, South");
    // An unknown two-letter code gives a dash, unlike the empty text for an unknown mcc.
    EXPECT_EQ(Utf8(util->CountryCode2LetterToCountryullName(L"zz")), "-");

    struct Case {
        const char* language;
        const char* code;
    };
    // A known language fact gives its two-letter code in upper case, and an unknown one falls back
    // to lower-case en.
    for (const Case& c : {Case{"kor_KR", "KO"}, Case{"ger_DE", "DE"}, Case{"fra_FR", "FR"}, Case{"qqq_QQ", "en"}}) {
        Sim::Device::SetFact("language", c.language);
        EXPECT_EQ(Utf8(util->GetDeviceLanguageCodeToISO639_1()), c.code) << c.language;
    }
}

TEST_F(DeviceFactsTest, DeviceIdIsTheSameInBothPrograms) {
    // This test creates both singletons itself and destroys them at the end, so the UI program's
    // utility reads the same handset facts as the service's.
    ASSERT_EQ(CVKAppRepository::CreateInstance(), E_SUCCESS);
    CVKAppRepository::GetInstance()->Initialize();
    ASSERT_EQ(CJXUtil::CreateInstance(), E_SUCCESS);
    CJXUtil* ui = CJXUtil::GetInstance();

    Sim::Device::SetFact("cdma", "false");
    Sim::Device::SetFact("imei", "356938035643809");
    const String id = util->GetDeviceUniquID();
    // An IMEI gives a 13-character id that equals the direct IMEI derivation and the UI program's
    // result.
    EXPECT_EQ(id.GetLength(), 13);
    EXPECT_EQ(Utf8(id), Utf8(ui->GetDeviceUniquID()));
    EXPECT_EQ(Utf8(id), Utf8(util->getDUIDfromIMEI(L"356938035643809")));

    Sim::Device::SetFact("cdma", "true");
    Sim::Device::SetFact("meid", "A0000012345678");
    // With the cdma fact set, the id comes from the MEID instead.
    EXPECT_EQ(Utf8(util->GetDeviceUniquID()), Utf8(util->getDUIDfromMEID(L"A0000012345678")));
    EXPECT_EQ(Utf8(util->GetDeviceUniquID()), Utf8(ui->GetDeviceUniquID()));

    // No identity from the handset: one kept fallback, the same in both programs and runs.
    Sim::Device::SetFact("cdma", "false");
    Sim::Device::SetFact("imei", "");
    CVKAppRepository::Destroy();  // a new run of the UI program on this handset
    ASSERT_EQ(CVKAppRepository::CreateInstance(), E_SUCCESS);
    CVKAppRepository::GetInstance()->Initialize();
    // With no IMEI and no CDMA, a non-empty fallback is produced. Reading it again and from the UI
    // program gives the same text, so it is kept rather than made anew per call.
    const String fallback = util->GetDeviceUniquID();
    EXPECT_FALSE(fallback.IsEmpty());
    EXPECT_EQ(Utf8(fallback), Utf8(util->GetDeviceUniquID()));
    EXPECT_EQ(Utf8(fallback), Utf8(ui->GetDeviceUniquID()));

    // With an empty duid fact, GetDeviceID still gives non-empty text, the same in both programs.
    Sim::Device::SetFact("duid", "");
    EXPECT_EQ(Utf8(util->GetDeviceID()), Utf8(ui->GetDeviceID()));
    EXPECT_FALSE(util->GetDeviceID().IsEmpty());

    CJXUtil::Destroy();
    CVKAppRepository::Destroy();
}

TEST_F(DeviceFactsTest, CallerAndUriHelpers) {
    // A name is returned only for the exact id and secret pair; changing the secret's last
    // character or the id gives empty text.
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"w3np8zq6hc", L"7B3F0C92E41DA685C03E9F17B2D4A860")), "VarnekStore, Games");
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"w3np8zq6hc", L"7B3F0C92E41DA685C03E9F17B2D4A861")), "");
    EXPECT_EQ(Utf8(util->GetCallerAppName(L"abc1234567", L"7B3F0C92E41DA685C03E9F17B2D4A860")), "");

    String out;
    // Index 0 on a two-item list returns true and sets out to a single comma. Index 2 on one item
    // and index 3 on four items return false and leave out unchanged.
    EXPECT_TRUE(util->CommaAppend(0, L"noti_tnc,noti_email", out));
    EXPECT_EQ(Utf8(out), ",");
    EXPECT_FALSE(util->CommaAppend(2, L"noti_email", out));
    EXPECT_FALSE(util->CommaAppend(3, L"noti_tnc,noti_realname,noti_email,noti_profile", out));
    EXPECT_EQ(Utf8(out), ",");

    String host(L"auth.example/v2/token");
    // AddUriScheme also rewrites its argument in place; 1 chooses https and 0 chooses http.
    EXPECT_EQ(Utf8(util->AddUriScheme(host, 1)), "https://auth.example/v2/token");
    EXPECT_EQ(Utf8(host), "https://auth.example/v2/token");
    String plain(L"auth.example");
    EXPECT_EQ(Utf8(util->AddUriScheme(plain, 0)), "http://auth.example");
    String full(L"https://x.example/a");
    // Text that already has a scheme comes back as it is.
    EXPECT_EQ(Utf8(util->AddUriScheme(full, 1)), "https://x.example/a");
}

TEST_F(DeviceFactsTest, LayoutNumbersOnlyForSupportedWidths) {
    EXPECT_EQ(CVKSvcSizeRepository::DEFAULT_FORM_W, 0);  // nothing initializes them in the service
    Sim::Device::SetFact("screen_width", "480");
    // 480 is a supported width; its row gives 480 by 800 and an animation frame width of 88.
    EXPECT_EQ(CVKSvcSizeRepository::Initialize(), E_SUCCESS);
    EXPECT_EQ(CVKSvcSizeRepository::DEFAULT_FORM_W, 480);
    EXPECT_EQ(CVKSvcSizeRepository::DEFAULT_FORM_H, 800);
    EXPECT_EQ(CVKSvcSizeRepository::DEFAULT_WAIT_ANIMATION_FRAME_W, 88);
    Sim::Device::SetFact("screen_width", "720");
    EXPECT_EQ(CVKSvcSizeRepository::Initialize(), E_FAILURE);
    EXPECT_EQ(CVKSvcSizeRepository::DEFAULT_FORM_W, 480);  // left as it was
    // These statics are shared across tests, so they are reset to 0, the value this test's first
    // check expects.
    CVKSvcSizeRepository::DEFAULT_FORM_W = 0;
    CVKSvcSizeRepository::DEFAULT_FORM_H = 0;
}
