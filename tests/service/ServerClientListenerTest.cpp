// The service's server client against the local account servers, reporting to the listener
// set on it (no request engine exists here): one report per request, and the error of a
// failed reply asked of the listener for the completion log.
#include "AccountServersTest.h"
#include "QuietLoop.h"

#include "CVKAccountManager.h"
#include "CVKLogTags.h"
#include "CVKSvcAppControlManager.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcCommunicateServer.h"
#include "CVKSvcUtil.h"
#include "ISvcCommunicateServerListener.h"

#include <FailureRule.h>

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Log.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Tizen::Base::String;

namespace {

// Records each completion status and each error query. Every query is answered with a fixed code
// and message, so a test can find that exact pair in the completion log.
class RecordingListener : public ISvcCommunicateServerListener {
public:
    // Each call appends one status, and the test compares the whole vector with a one-element
    // vector, so a missing or repeated report fails.
    void OnCommunicateCompleted(EJXSvcNetStatus status) override { reports.push_back(status); }
    // Counts the calls so a test can tell whether the client asked the listener for the error of a
    // failed reply.
    result GetErrorFromResponse(String& errorCode, String& errorMessage) override {
        ++errorAsks;
        errorCode = L"LISTENER_1";
        errorMessage = L"read by the listener";
        return E_SUCCESS;
    }

    // Kept as int, so it compares directly with the vector built from the EJXSvcNetStatus values
    // in the cases table.
    std::vector<int> reports;
    int errorAsks = 0;
};

class ServerClientListenerTest : public VarnekTest::AccountServersTest {
protected:
    // The same id and secret go to the state store as caller credentials and are registered with
    // the local servers in SetUp, so the servers accept the client's requests.
    static constexpr const char* kClientId = "c7client1";
    static constexpr const char* kClientSecret = "0123456789ABCDEF";

    // Captures the device's app id before SetUp switches it to the service's, so TearDown can
    // restore it for later tests.
    ServerClientListenerTest() : __previousAppId(Sim::Device::CurrentAppId()) {}

    void SetUp() override {
        AccountServersTest::SetUp();
        // After a fatal failure in the base setup the servers cannot be used, so the rest of the
        // setup is skipped.
        if (HasFatalFailure()) return;
        Sim::Device::SetCurrentAppId(Sim::kServiceAppId);
        UseServiceLogTags();
        // Every staging host of the service points at the local servers.
        const std::string host = "https://127.0.0.1:" + std::to_string(servers->Port());
        // The property file has to exist before repo->Initialize reads it. The emptiness check on
        // the license host below catches a file that was not picked up.
        std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
        std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
            << "<prop><servers><name>Varnek</name><host>auth:" << host << "</host><host>profile:" << host
            << "</host><host>license:" << host << "</host></servers></prop>";
        ASSERT_EQ(CVKSvcUtil::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CVKSvcAppRepository::CreateInstance(), E_SUCCESS);
        CVKSvcAppRepository* repo = CVKSvcAppRepository::GetInstance();
        repo->Initialize();
        ASSERT_FALSE(repo->GetLicenseStagingServerHost().IsEmpty()) << "the test property file was not read";
        repo->SetCallerAppId(kClientId);
        repo->SetCallerAppSecret(kClientSecret);
        servers->AddClient(kClientId, kClientSecret);
        // With no engine singleton, any report the listener gets can only come from the client
        // itself.
        ASSERT_EQ(CVKSvcAppControlManager::GetInstance(), nullptr) << "the client must not need the engine";
    }

    void TearDown() override {
        // Pending network work is run to its end before the singletons are destroyed.
        VarnekTest::RunUntilNetworkIdle();
        CVKSvcAppRepository::Destroy();
        CVKSvcUtil::Destroy();
        UseAppLogTags();
        Sim::Device::SetCurrentAppId(__previousAppId);
    }

    // Runs one country-zone request of a client with listener (may be null) to its end.
    void RunCountryZone(ISvcCommunicateServerListener* pListener) {
        // The client lives only in this call. Both waits finish before it is destroyed, so any
        // report, including one that comes after a timeout, is counted while the listener still
        // exists.
        CVKSvcCommunicateServer client;
        client.SetListener(pListener);
        ASSERT_EQ(client.Construct(String((device.DataPath() + "Result.xml").c_str())), E_SUCCESS);
        ASSERT_EQ(client.startGetMyCountryZone(), E_SUCCESS);
        ASSERT_TRUE(VarnekTest::RunUntilNetworkIdle());
        ASSERT_TRUE(VarnekTest::RunPastTimeouts());
    }

private:
    std::string __previousAppId;
};

TEST_F(ServerClientListenerTest, EachOutcomeIsReportedOnceToTheClientsListener) {
    struct Case {
        const char* name;
        // With 0 no failure rule is added. Otherwise the country-zone request gets this HTTP
        // status.
        int failureStatus;  // 0: the servers answer normally
        // The single status the listener must receive.
        int report;
        // How many times GetErrorFromResponse must be called: once for the 400 reply, never for
        // 200.
        int errorAsks;
    };
    const Case cases[] = {
        {"HTTP 200", 0, EJXSVC_NET_STATUS_SUCCESS, 0},
        {"HTTP 400 with an error reply", 400, EJXSVC_NET_STATUS_FAILURE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The servers are reset for each case, so the request count checked below starts again
        // from zero.
        servers->Reset(false);
        if (c.failureStatus != 0) {
            // The refusal carries LIC_4000, but the log must show LISTENER_1 instead. This proves
            // the code is taken from the listener, not from the reply.
            Servers::FailureRule rule;
            rule.kind = "country-zone";
            rule.status = c.failureStatus;
            rule.code = "LIC_4000";
            rule.message = "refused";
            servers->AddFailure(rule);
        }
        RecordingListener listener;
        // The capture covers only this case's request, so LogContains sees only its lines.
        Sim::StartLogCapture();
        RunCountryZone(&listener);
        Sim::StopLogCapture();
        EXPECT_EQ(listener.reports, std::vector<int>{c.report});
        EXPECT_EQ(listener.errorAsks, c.errorAsks);
        ASSERT_EQ(servers->Requests("country-zone").size(), 1u);
        if (c.errorAsks > 0) {
            // The completion log shows the error as the listener read it.
            EXPECT_TRUE(
                Sim::LogContains("[VKService][VKSACS][c7client1]code: LISTENER_1, message: read by the listener"));
        } else {
            // On success the client writes the reply to the Result.xml path given to Construct.
            EXPECT_NE(device.ReadDataFile("Result.xml").find("countryCode"), std::string::npos);
        }
    }
}

TEST_F(ServerClientListenerTest, AClientWithoutListenerStillRunsItsRequest) {
    // A null listener gets no reports, so the server's request count and the written reply show
    // the request still ran.
    RunCountryZone(nullptr);
    EXPECT_EQ(servers->Requests("country-zone").size(), 1u);
    EXPECT_NE(device.ReadDataFile("Result.xml").find("countryCode"), std::string::npos);
}

}  // namespace
