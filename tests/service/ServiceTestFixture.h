#pragma once
// A fresh device with the service's singletons created as the service's
// start leaves them (account manager, utility, state store), running as the
// service program, plus file helpers for replies and the registry file.
#include "CVKAccountManager.h"
#include "CVKLogTags.h"
#include "CVKRegistryAccess.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcUtil.h"
#include "TestDevice.h"

#include <Sim/Device.h>
#include <Sim/Faults.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace VarnekTest {

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() : __previousAppId(Sim::Device::CurrentAppId()) {}

    void SetUp() override {
        Sim::Device::SetCurrentAppId(Sim::kServiceAppId);
        UseServiceLogTags();
        ASSERT_EQ(CVKSvcAccountManager::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CVKSvcUtil::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CVKSvcAppRepository::CreateInstance(), E_SUCCESS);
        util = CVKSvcUtil::GetInstance();
        StartStore();
    }

    void TearDown() override {
        CVKSvcAccountManager::Destroy();
        CVKSvcUtil::Destroy();
        CVKSvcAppRepository::Destroy();
        Sim::ClearInjectedFailures();
        UseAppLogTags();
        Sim::Device::SetCurrentAppId(__previousAppId);
    }

    // A new state store that reads the device facts as they are now.
    void StartStore() {
        CVKSvcAppRepository::Destroy();
        ASSERT_EQ(CVKSvcAppRepository::CreateInstance(), E_SUCCESS);
        repo = CVKSvcAppRepository::GetInstance();
        repo->Initialize();
    }

    std::string DataFile(const std::string& name) const { return device.DataPath() + name; }

    // Writes a file of the data directory and returns its full path.
    std::string WriteDataFile(const std::string& name, const std::string& content) const {
        return device.WriteDataFile(name, content);
    }

    std::string ReadDataFile(const std::string& name) const { return device.ReadDataFile(name); }
    bool DataFileExists(const std::string& name) const { return device.DataFileExists(name); }

    // The value exactly as stored in the registry file.
    std::string StoredValue(const wchar_t* section, const wchar_t* key) const {
        Tizen::Base::String value;
        CVKRegistryAccess::GetStoredValue(Tizen::Base::String(CVKRegistryAccess::DEVICE_PATH), section, key, value);
        return value.ToUtf8();
    }

    TestDevice device;
    CVKSvcUtil* util = nullptr;
    CVKSvcAppRepository* repo = nullptr;

private:
    std::string __previousAppId;
};

}  // namespace VarnekTest
