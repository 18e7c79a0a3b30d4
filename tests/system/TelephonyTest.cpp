/*
 * Checks SIM and identity facts through the telephony and system APIs. A manager must be
 * constructed exactly once before it answers, and it reads the SIM state again on each call. A
 * missing SIM resets the info to unavailable values. GetImei returns the IMEI or the MEID fact
 * depending on the CDMA feature.
 */
#include "DeviceFixture.h"

#include <Tizen/System.h>
#include <Tizen/Telephony.h>

using namespace Tizen::Base;
using namespace Tizen::System;
using namespace Tizen::Telephony;

using TelephonyTest = DeviceFixture;

TEST_F(TelephonyTest, SimFactsSetByTheToolReadBackUnpadded) {
    // The mnc is given with a leading zero to check that it is parsed as a number.
    RunToolJson("set sim_present=true mcc=310 mnc=05 phone_number=+15551234567");
    SimStateManager manager;
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    SimInfo info;
    ASSERT_EQ(manager.GetSimInfo(info), E_SUCCESS);
    EXPECT_TRUE(info.IsAvailable());
    EXPECT_EQ(info.GetMcc(), 310);
    EXPECT_EQ(info.GetMnc(), 5);  // "05" is the number 5: the programs print it as "5"
    EXPECT_EQ(info.GetPhoneNumber(), String(L"+15551234567"));
}

TEST_F(TelephonyTest, NoSimMakesGetSimInfoFail) {
    RunToolJson("set sim_present=false");
    SimStateManager manager;
    SimInfo info;
    EXPECT_EQ(manager.GetSimInfo(info), E_INVALID_STATE);  // not constructed yet
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    EXPECT_EQ(manager.Construct(), E_INVALID_STATE);
    // Construct succeeds once and a second call is refused; GetSimInfo fails here only because no
    // SIM is present.
    EXPECT_TRUE(IsFailed(manager.GetSimInfo(info)));
    EXPECT_FALSE(info.IsAvailable());
    EXPECT_EQ(info.GetMcc(), -1);
    EXPECT_TRUE(info.GetPhoneNumber().IsEmpty());

    // A SIM inserted later is seen by the same manager.
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "true"));
    EXPECT_EQ(manager.GetSimInfo(info), E_SUCCESS);
    EXPECT_TRUE(info.IsAvailable());
}

TEST_F(TelephonyTest, ImeiOrMeidFollowsTheCdmaFeature) {
    RunToolJson("set imei=356938035643809 meid=A0000012345678 cdma=false");
    String id;
    bool cdma = true;
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/feature/network.telephony.service.cdma", cdma), E_SUCCESS);
    EXPECT_FALSE(cdma);
    ASSERT_EQ(SystemInfo::GetImei(id), E_SUCCESS);
    EXPECT_EQ(id, String(L"356938035643809"));

    // Only cdma changes; imei and meid keep their earlier values, so the switch is decided by the
    // feature alone.
    RunToolJson("set cdma=true");
    ASSERT_EQ(SystemInfo::GetValue(L"http://tizen.org/feature/network.telephony.service.cdma", cdma), E_SUCCESS);
    EXPECT_TRUE(cdma);
    ASSERT_EQ(SystemInfo::GetImei(id), E_SUCCESS);
    EXPECT_EQ(id, String(L"A0000012345678"));

    // A device without an identity fails the call and leaves the text alone.
    RunToolJson("set meid=");
    EXPECT_TRUE(IsFailed(SystemInfo::GetImei(id)));
    EXPECT_EQ(id, String(L"A0000012345678"));
}
