/*
 * Gives each test a fresh simulated device with the state store and the utility singleton created
 * and initialised, and destroys both after the test. SetUp creates the store before the utility
 * but initialises the utility first. TearDown destroys them in the reverse order of creation. The
 * helpers map a name into the device's data folder to write, read, test or stat it.
 */
#pragma once
// A fresh device with the state store and the utility singleton created, as
// the UI program's start-up leaves them, plus small file helpers.
#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "TestDevice.h"

#include <Sim/Device.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace VarnekTest {

class UtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_EQ(CVKAppRepository::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CJXUtil::CreateInstance(), E_SUCCESS);
        util = CJXUtil::GetInstance();
        ASSERT_NE(util, nullptr);
        ASSERT_EQ(util->Initialize(), E_SUCCESS);
        repo = CVKAppRepository::GetInstance();
        repo->Initialize();
    }

    void TearDown() override {
        CJXUtil::Destroy();
        CVKAppRepository::Destroy();
    }

    // Re-reads the SIM facts after a test changed them.
    void SetSimMcc(const std::string& mcc) {
        // The store reads the SIM facts when it is made, so it is rebuilt after the fact changes.
        // The pointer must be fetched again because the old instance is destroyed; util is left as
        // it is.
        Sim::Device::SetFact("mcc", mcc);
        CVKAppRepository::Destroy();
        ASSERT_EQ(CVKAppRepository::CreateInstance(), E_SUCCESS);
        repo = CVKAppRepository::GetInstance();
        repo->Initialize();
    }

    // The name is appended as it stands, with no separator added.
    std::string DataFile(const std::string& name) const { return device.DataPath() + name; }

    void WriteDataFile(const std::string& name, const std::string& content) const {
        device.WriteDataFile(name, content);
    }

    std::string ReadDataFile(const std::string& name) const { return device.ReadDataFile(name); }
    bool DataFileExists(const std::string& name) const { return device.DataFileExists(name); }

    // Returns only the permission bits, e.g. 0600 gives 384, or -1 when stat fails, as for a
    // missing file.
    int DataFileMode(const std::string& name) const {
        struct stat st;
        if (::stat(DataFile(name).c_str(), &st) != 0) {
            return -1;
        }
        return static_cast<int>(st.st_mode & 0777);
    }

    // Members are built in declaration order when the fixture is constructed, so the device exists
    // before SetUp makes the singletons.
    TestDevice device;
    CJXUtil* util = nullptr;
    CVKAppRepository* repo = nullptr;
};

}  // namespace VarnekTest
