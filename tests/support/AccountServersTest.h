#pragma once
// A fixture with the local account servers, started once per test program:
// `servers`, whose certificate comes from the test CA, and `wrongServers`,
// whose certificate comes from an unrelated CA. Each test gets a fresh device
// that trusts the test CA (its ca/ca.pem) and servers reset to their initial
// data. The certificates stay in certDir for the program's lifetime.
//
// Header only: the test programs that use it link the account servers.
#include "TestDevice.h"

#include <AccountServers.h>
#include <TestCertificates.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VarnekTest {

class AccountServersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (servers != nullptr) return;
        std::string base = std::filesystem::temp_directory_path().string() + "/varnek-servers-XXXXXX";
        std::vector<char> name(base.begin(), base.end());
        name.push_back('\0');
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        certDir = name.data();
        std::string error;
        ASSERT_TRUE(Servers::TestCertificates::Make(certDir, error)) << error;
        // The second server presents the unrelated CA's certificate under the usual names.
        const std::string wrongDir = certDir + "/wrong";
        std::filesystem::create_directories(wrongDir);
        std::filesystem::copy_file(certDir + "/wrong-server.pem", wrongDir + "/server.pem");
        std::filesystem::copy_file(certDir + "/wrong-server.key", wrongDir + "/server.key");
        servers = new Servers::AccountServers();
        ASSERT_GT(servers->Start(certDir, 0, error), 0) << error;
        wrongServers = new Servers::AccountServers();
        ASSERT_GT(wrongServers->Start(wrongDir, 0, error), 0) << error;
    }

    static void TearDownTestSuite() {
        delete servers;
        delete wrongServers;
        servers = wrongServers = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(certDir, ec);
    }

    // A derived SetUp calls this first and stops on HasFatalFailure().
    void SetUp() override {
        ASSERT_NE(servers, nullptr);
        servers->Reset(true);
        wrongServers->Reset(true);
        std::filesystem::create_directories(device.Path("ca"));
        std::filesystem::copy_file(certDir + "/ca.pem", device.Path("ca/ca.pem"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static std::string Url(const std::string& path) { return servers->BaseUrl() + path; }            // trusted server
    static std::string WrongUrl(const std::string& path) { return wrongServers->BaseUrl() + path; }  // other CA

    inline static Servers::AccountServers* servers = nullptr;
    inline static Servers::AccountServers* wrongServers = nullptr;
    inline static std::string certDir;
    TestDevice device;
};

}  // namespace VarnekTest
