#pragma once
// A fresh simulated device per test, and a way to run the device tool on it.
#include <Sim/Clock.h>
#include <Sim/Device.h>
#include <Sim/DeviceWatch.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <TestDevice.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <string>

class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture() : root(__device.Root()) {}

    void SetUp() override {
        ASSERT_FALSE(root.empty());
        Sim::EventLoop::Main().Reset();
        Sim::ClearInjectedFailures();
    }

    void TearDown() override {
        Sim::DeviceWatch::Disarm();
        Sim::EventLoop::Main().Reset();
        Sim::ClearInjectedFailures();
        Sim::Clock::ClearFixedTime();
    }

    static std::string ToolPath() { return VARNEK_BINARY_DIR "/tools/device/varnek-device"; }

    // Runs "varnek-device --device <root> <args>" (args are shell words); returns the exit code
    // and the standard output in out.
    int RunTool(const std::string& args, std::string* out = nullptr) const {
        const std::string cmd = "'" + ToolPath() + "' --device '" + root + "' " + args;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return -1;
        std::string text;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        const int status = ::pclose(p);
        if (out) *out = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the tool and parses its output as JSON; fails the test when it does not exit 0.
    nlohmann::json RunToolJson(const std::string& args) const {
        std::string out;
        const int code = RunTool(args, &out);
        EXPECT_EQ(code, 0) << args << "\n" << out;
        return nlohmann::json::parse(out, nullptr, false);
    }

private:
    VarnekTest::TestDevice __device;   // first: root refers to it

protected:
    const std::string root;
};
