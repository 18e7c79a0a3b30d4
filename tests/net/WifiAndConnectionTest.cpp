// Wi-Fi events from device-fact changes, and the connection facts.
#include "TestDevice.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Tizen/Net.h>
#include <Tizen/Net/Wifi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Net;
using namespace Tizen::Net::Wifi;

namespace {

// Records each Wi-Fi callback as text, with the result's message where one is given, so a test can
// compare whole event sequences.
class WifiRecorder : public IWifiManagerEventListener {
public:
    std::vector<std::string> events;
    // When set, the manager is deleted inside the first event this recorder receives.
    WifiManager* pDeleteOnEvent = nullptr;

    void OnWifiActivated(result r) override { Add(std::string("activated:") + GetErrorMessage(r)); }
    void OnWifiDeactivated(result r) override { Add(std::string("deactivated:") + GetErrorMessage(r)); }
    void OnWifiConnected(const String& ssid, result r) override {
        Add("connected:" + ssid.ToUtf8() + ":" + GetErrorMessage(r));
    }
    void OnWifiDisconnected() override { Add("disconnected"); }
    void OnWifiRssiChanged(long) override { Add("rssi"); }
    void OnWifiScanCompletedN(const Tizen::Base::Collection::IList* pList, result) override {
        delete pList;
        Add("scan");
    }

private:
    // The event is stored before the manager is deleted, so the event that led to the deletion
    // still shows. The pointer is then cleared so later events delete nothing.
    void Add(const std::string& e) {
        events.push_back(e);
        if (pDeleteOnEvent != nullptr) {
            delete pDeleteOnEvent;
            pDeleteOnEvent = nullptr;
        }
    }
};

class WifiTest : public VarnekTest::DeviceTest {
protected:
    // Changes a fact the way the device tool does (device.ini replaced) and lets
    // the loop deliver what follows.
    void SetFactAndWait(const char* key, const char* value, const std::function<bool()>& until) {
        // A failed ASSERT here only returns from this helper; the calling test goes on.
        ASSERT_TRUE(Sim::Device::SetFact(key, value));
        EXPECT_TRUE(Sim::EventLoop::Main().RunUntil(until, 5000)) << key << "=" << value;
    }
};

// Two managers on separate recorders must both get each change. A second Construct on the same
// manager is refused with E_INVALID_STATE.
TEST_F(WifiTest, FactChangesReachEveryManagerOnTheLoop) {
    WifiRecorder first, second;
    WifiManager a, b;
    ASSERT_EQ(a.Construct(first), E_SUCCESS);
    ASSERT_EQ(b.Construct(second), E_SUCCESS);
    EXPECT_EQ(a.Construct(first), E_INVALID_STATE);
    EXPECT_TRUE(a.IsActivated());

    // Waiting on both recorders shows the change reached both managers, not just the first.
    SetFactAndWait("wifi", "off", [&] { return first.events.size() == 1 && second.events.size() == 1; });
    EXPECT_FALSE(a.IsActivated());
    SetFactAndWait("wifi", "on", [&] { return first.events.size() == 2; });
    SetFactAndWait("wifi_connected_ssid", "Home Net", [&] { return first.events.size() == 3; });
    EXPECT_TRUE(a.IsConnected());
    // An empty SSID fact is reported as "disconnected".
    SetFactAndWait("wifi_connected_ssid", "", [&] { return first.events.size() == 4; });
    // Draining the loop after the last wait lets any extra or repeated event reach the recorders
    // before the exact comparison.
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());  // the device watch has read every change

    const std::vector<std::string> expected{"deactivated:E_SUCCESS", "activated:E_SUCCESS",
                                            "connected:Home Net:E_SUCCESS", "disconnected"};
    EXPECT_EQ(first.events, expected);
    EXPECT_EQ(second.events, expected);
}

TEST_F(WifiTest, FailedConstructionAndDeletionStopTheEvents) {
    WifiRecorder failed, deleting, steady;
    WifiManager refused;
    // Only this Construct takes the injected failure: the two Constructs below succeed, and the
    // refused manager's recorder must stay empty.
    Sim::InjectFailure("WifiManager::Construct", E_SYSTEM);
    EXPECT_EQ(refused.Construct(failed), E_SYSTEM);
    auto* pDeleted = new WifiManager();
    ASSERT_EQ(pDeleted->Construct(deleting), E_SUCCESS);
    deleting.pDeleteOnEvent = pDeleted;  // the listener deletes its manager in its first event
    WifiManager kept;
    ASSERT_EQ(kept.Construct(steady), E_SUCCESS);

    // The wait is on the steady recorder, because the deleting recorder stops after one event.
    SetFactAndWait("wifi", "off", [&] { return steady.events.size() == 1; });
    SetFactAndWait("wifi", "on", [&] { return steady.events.size() == 2; });
    EXPECT_TRUE(Sim::EventLoop::Main().RunUntilIdle());  // the device watch has read every change
    EXPECT_TRUE(failed.events.empty());
    // The fact changed twice, but only the first event arrives, since the manager was deleted
    // while handling it.
    EXPECT_EQ(deleting.events, std::vector<std::string>{"deactivated:E_SUCCESS"});
}

class ConnectionTest : public VarnekTest::DeviceTest {};

TEST_F(ConnectionTest, LocalAddressComesFromTheDevice) {
    struct Case {
        const char* fact;
        int count;
    } cases[] = {{"192.168.7.21", 1}, {"fe80::1", 1}, {"", 0}, {"not an address", 0}};
    NetConnectionManager manager;
    ASSERT_EQ(manager.Construct(), E_SUCCESS);
    for (const Case& c : cases) {
        ASSERT_TRUE(Sim::Device::SetFact("local_address", c.fact));
        std::unique_ptr<Tizen::Base::Collection::IList> pList(manager.GetAllNetConnectionInfoN());
        ASSERT_NE(pList, nullptr) << c.fact;
        ASSERT_EQ(pList->GetCount(), c.count) << c.fact;
        if (c.count == 1) {
            auto* pInfo = dynamic_cast<NetConnectionInfo*>(pList->GetAt(0));
            ASSERT_NE(pInfo, nullptr);
            ASSERT_NE(pInfo->GetLocalAddress(), nullptr);
            EXPECT_EQ(pInfo->GetLocalAddress()->ToString(), String(c.fact));
        }
    }
    // With the injected failure, the static call returns null and leaves E_SYSTEM as the last
    // result.
    Sim::InjectFailure("NetConnectionManager::GetAllNetConnectionInfoN", E_SYSTEM);
    EXPECT_EQ(NetConnectionManager::GetAllNetConnectionInfoN(), nullptr);
    EXPECT_EQ(GetLastResult(), E_SYSTEM);

    // A connection object needs no network.
    NetConnection connection;
    EXPECT_EQ(connection.Construct(0), E_SUCCESS);
}

}  // namespace
