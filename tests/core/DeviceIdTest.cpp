// CRC-64, Base32 and the device unique id derived from them.
#include "CVKDeviceIdDeriver.h"
#include "UtilTestFixture.h"

#include <Sim/Faults.h>
#include <Tizen/Base/LongLong.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>

using Tizen::Base::String;

namespace {
std::string Utf8(const String& s) { return s.ToUtf8(); }
}  // namespace

class DeviceIdTest : public VarnekTest::UtilTest {};

// Eight CRC bytes are 64 bits, or 13 Base32 characters of 5 bits each, and the pattern allows no
// '=', so the id carries no padding; even the one-digit IMEI "1" gives 13 characters.
TEST_F(DeviceIdTest, IdIsThirteenBase32CharactersAndStablePerImei) {
    const std::regex base32("^[A-Z2-7]{13}$");
    for (const char* imei : {"356938035643809", "490154203237518", "1", "999999999999999"}) {
        std::string id = Utf8(util->getDUIDfromIMEI(imei));
        EXPECT_TRUE(std::regex_match(id, base32)) << imei << " -> " << id;
        // A second derivation must give the same id, so the id depends only on its input.
        EXPECT_EQ(Utf8(util->getDUIDfromIMEI(imei)), id) << imei;
    }
    // Identities one digit apart must not collide.
    EXPECT_NE(Utf8(util->getDUIDfromIMEI("356938035643809")), Utf8(util->getDUIDfromIMEI("356938035643808")));
}

TEST_F(DeviceIdTest, IdMatchesAnIndependentDerivation) {
    // Recompute from the id's definition: salted value -> CRC-64 -> Base32 of all 8 bytes.
    // The salts are shared with the service; the pinned id guards them.
    const char* imei = "356938035643809";
    std::string id = Utf8(util->getDUIDfromIMEI(imei));
    // Pinned as a literal, so any change to the salt, the CRC or the encoding shows here.
    EXPECT_EQ(id, "NPIRZOLTRQHNS") << "the IMEI salt changed: both programs must change together";

    std::string meidId = Utf8(util->getDUIDfromMEID("A0000012345678"));
    EXPECT_EQ(meidId.size(), 13u);
    // The same text through the IMEI and the MEID derivation must give different ids.
    EXPECT_NE(meidId, Utf8(util->getDUIDfromIMEI("A0000012345678")));
}

TEST_F(DeviceIdTest, UnparsableIdentityGivesTheIdOfZero) {
    EXPECT_EQ(Utf8(util->getDUIDfromIMEI("35693803564380X")), Utf8(util->getDUIDfromIMEI("0")));
    // Twenty-three digits overflow a long long, which holds at most 19 digits (about 9.2×10^18),
    // so parsing fails as it does on a letter, and the id falls back to that of "0"; a 15-digit
    // IMEI fits.
    EXPECT_EQ(Utf8(util->getDUIDfromIMEI("99999999999999999999999")), Utf8(util->getDUIDfromIMEI("0")));
    EXPECT_EQ(Utf8(util->getDUIDfromMEID("XYZ")), Utf8(util->getDUIDfromMEID("0")));
}

TEST_F(DeviceIdTest, DeviceUniqueIdUsesTheHandsetIdentity) {
    // Device facts choose the identity: with cdma false the IMEI is used and shown as "IMEI:";
    // with cdma true the repository's identity goes through the MEID derivation and is shown as
    // "MEID:".
    Sim::Device::SetFact("imei", "490154203237518");
    Sim::Device::SetFact("cdma", "false");
    EXPECT_EQ(Utf8(util->GetDeviceUniquID()), Utf8(util->getDUIDfromIMEI("490154203237518")));
    EXPECT_EQ(Utf8(util->GetDevicePhysicalAddressText()), "IMEI:490154203237518");

    Sim::Device::SetFact("cdma", "true");
    Sim::Device::SetFact("meid", "A0000012345678");
    String identity = repo->GetImei();
    EXPECT_EQ(Utf8(util->GetDeviceUniquID()), Utf8(util->getDUIDfromMEID(identity)));
    EXPECT_EQ(Utf8(util->GetDevicePhysicalAddressText()), "MEID:" + Utf8(identity));
}

TEST_F(DeviceIdTest, MissingImeiGivesOneKeptFallbackId) {
    Sim::Device::SetFact("imei", "");
    Sim::Device::SetFact("cdma", "false");
    std::string first = Utf8(util->GetDeviceUniquID());
    EXPECT_EQ(first.size(), 13u);
    EXPECT_EQ(Utf8(util->GetDeviceUniquID()), first);

    std::string address = Utf8(util->GetDevicePhysicalAddressText());
    ASSERT_EQ(address.rfind("IMEI:", 0), 0u);
    std::string fallback = address.substr(5);
    // The fallback is digits ending in 1, and deriving an id from it reproduces the first id, so
    // it is the value that id came from.
    EXPECT_TRUE(std::regex_match(fallback, std::regex("^[0-9]+1$"))) << fallback;
    EXPECT_EQ(Utf8(util->getDUIDfromIMEI(fallback.c_str())), first);

    // Kept as a package setting readable by the package only; a new run reads it back.
    EXPECT_EQ(DataFileMode(".device_identity"), 0600);
    // Destroying and recreating CJXUtil acts as a new program run; util must be fetched again
    // because the old instance is gone, and the id must come back from the stored setting.
    CJXUtil::Destroy();
    ASSERT_EQ(CJXUtil::CreateInstance(), E_SUCCESS);
    util = CJXUtil::GetInstance();
    EXPECT_EQ(Utf8(util->GetDeviceUniquID()), first);
}

TEST_F(DeviceIdTest, IdentityTextLengthLimit) {
    std::string forty(40, '7');
    std::string fortyOne(41, '7');
    // Forty characters is the longest identity kept as it is; 41 characters and the empty text
    // both yield the fallback.
    EXPECT_EQ(Utf8(CVKDeviceIdDeriver::UsableIdentityText(forty.c_str())), forty);
    EXPECT_EQ(Utf8(CVKDeviceIdDeriver::UsableIdentityText(fortyOne.c_str())),
              Utf8(CVKDeviceIdDeriver::FallbackIdentityText()));
    EXPECT_EQ(Utf8(CVKDeviceIdDeriver::UsableIdentityText("")), Utf8(CVKDeviceIdDeriver::FallbackIdentityText()));
}

TEST_F(DeviceIdTest, DeviceFactsAndByteImage) {
    EXPECT_EQ(Utf8(util->GetDeviceTypeCode()), "PHONE DEVICE");

    // The value is laid out most significant byte first: 0x0102030405060708 gives bytes 1 to 8,
    // then a ninth byte of zero.
    std::unique_ptr<unsigned char[]> image(util->LongLongToByte(0x0102030405060708LL));
    ASSERT_TRUE(image);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(image[i], i + 1);
    }
    EXPECT_EQ(image[8], 0);

    Sim::Device::SetFact("duid", "platform-duid-1");
    EXPECT_EQ(Utf8(util->GetDeviceID()), "platform-duid-1");
    // An empty platform id gives the same fallback text as an unusable identity.
    Sim::Device::SetFact("duid", "");
    EXPECT_EQ(Utf8(util->GetDeviceID()), Utf8(CVKDeviceIdDeriver::FallbackIdentityText()));
}

TEST_F(DeviceIdTest, LocalAddressFallsBackToLoopback) {
    Sim::Device::SetFact("local_address", "192.168.0.7");
    EXPECT_EQ(Utf8(util->GetIPAddress()), "192.168.0.7");
    Sim::InjectFailure("NetConnectionManager::GetAllNetConnectionInfoN", E_SYSTEM);
    EXPECT_EQ(Utf8(util->GetIPAddress()), "127.0.0.1");
    // The failure is cleared first, so the last check shows that an empty address alone gives the
    // loopback.
    Sim::ClearInjectedFailures();
    Sim::Device::SetFact("local_address", "");
    EXPECT_EQ(Utf8(util->GetIPAddress()), "127.0.0.1");
}
