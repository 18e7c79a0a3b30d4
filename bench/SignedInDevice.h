#pragma once
// A simulated device on which a user is signed in, for benchmarks of the service's token
// request: the local account servers (in this process, with the device's test CA), the
// service and this benchmark program installed (the program acts as the calling
// application), the user's registry state and the platform account written through the
// programs' own code, and an access token of one client stored with the hash of its secret.
#include "BenchPaths.h"

#include <AccountServers.h>
#include <TestCertificates.h>
#include "CVKRegistryAccess.h"
#include "CVKSvcUtil.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Tizen/App.h>
#include <Tizen/Io/Registry.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Bench {

class SignedInDevice {
public:
    static constexpr const char* kServiceAppId = "q7rm21vx9k.VarnekService";
    static constexpr const char* kCallerAppId = "bench.Caller";
    static constexpr const char* kClientId = "b3nchcl1";
    static constexpr const char* kClientSecret = "0123456789ABCDEF0123456789ABCDEF";
    static constexpr const char* kLoginId = "bench@example.com";

    // Sets the device up in root (an existing simulated device); false on any failure.
    bool SetUp(const std::string& deviceRoot) {
        using Tizen::Base::String;
        root = deviceRoot;
        Sim::Device::SetRoot(root);
        Sim::Device::SetFact("developer_mode", "true");
        Sim::Device::SetFact("sim_present", "true");
        Sim::Device::SetFact("mcc", "234");
        std::string error;
        if (!Servers::TestCertificates::Make(root + "/ca", error)) return false;
        if (servers.Start(root + "/ca") == 0) return false;
        const std::string base = servers.BaseUrl();
        std::filesystem::create_directories(root + "/opt/usr/media/Others");
        std::ofstream(root + "/opt/usr/media/Others/zud_service.prop")
            << "<prop><group><name>Varnek</name><host>auth:" << base << "</host><host>profile:" << base
            << "</host><host>license:" << base << "</host></group></prop>\n";
        Install(kServiceAppId, Bench::BuildDir() + "/service/VarnekService",
                std::string(Tizen::App::OPERATION_VIEW_UTF8) + ";" + Tizen::App::OPERATION_ACCOUNT_SIGNOUT_UTF8);
        Install(kCallerAppId, Bench::SelfExecutable(), "");
        Sim::Device::SetCurrentAppId(kCallerAppId);

        Servers::UserRecord user;
        user.loginId = kLoginId;
        const std::string userId = servers.AddUser(user);
        Servers::DeviceRecord device;
        device.userId = userId;
        const std::string deviceId = servers.Store().RegisterDevice(device);
        servers.AddClient(kClientId, kClientSecret);
        accessToken = servers.Store().IssueAccessToken(userId, kClientId);
        Tizen::Io::Registry::Remove(CVKRegistryAccess::DEVICE_PATH);
        const CVKRegistryAccess::Entries userInfo = {
            {L"loginId", String(kLoginId)},
            {L"userId", String(userId.c_str())},
            {L"userauth_token", String(servers.Store().IssueUserAuthToken(userId, deviceId).c_str())},
            {L"deviceID", String(deviceId.c_str())},
            {L"mobileCountryCode", L"234"}};
        if (CVKRegistryAccess::SetPlainValues(CVKRegistryAccess::DEVICE_PATH, L"UserInfo", userInfo, "[bench] ") !=
            E_SUCCESS) {
            return false;
        }
        if (CVKSvcUtil::CreateInstance() != E_SUCCESS ||
            CVKSvcUtil::GetInstance()->StoreCallerAccessToken(kClientId, kClientSecret, accessToken.c_str()) !=
                E_SUCCESS) {
            return false;
        }
        CVKSvcUtil::Destroy();
        int accountId = -1;
        return Sim::AccountStore::Insert(Sim::kUiAppId, kLoginId, accountId) == E_SUCCESS;
    }

    // The registry file of the signed-in state on the host.
    std::string RegistryFile() const { return root + Tizen::Base::String(CVKRegistryAccess::DEVICE_PATH).ToUtf8(); }

    std::string root;
    Servers::AccountServers servers;
    std::string accessToken;

private:
    void Install(const std::string& appId, const std::string& executable, const std::string& operations) {
        using Tizen::Base::String;
        Tizen::Io::Registry packages;
        packages.Construct(String((root + "/packages.ini").c_str()), "a+");
        const String section(appId.c_str());
        packages.RemoveSection(section);
        packages.AddSection(section);
        packages.AddValue(section, L"package_id", String(appId.substr(0, appId.find('.')).c_str()));
        packages.AddValue(section, L"executable", String(executable.c_str()));
        packages.AddValue(section, L"version", L"1.0.0");
        packages.AddValue(section, L"install_time", L"2026-01-12T09:30:00Z");
        packages.AddValue(section, L"operations", String(operations.c_str()));
        packages.Flush();
    }
};

}  // namespace Bench
