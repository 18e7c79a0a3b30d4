#pragma once
// A fresh simulated device per test, and a way to run the device tool on it.
#include <Sim/Clock.h>
#include <Sim/Device.h>
#include <Sim/DeviceWatch.h>
#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <DeviceTool.h>
#include <TestDevice.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

    static std::string ToolPath() { return VarnekTest::DeviceToolPath(); }

    // Runs "varnek-device --device <root> <args>" (args are shell words); returns the exit code
    // and the standard output in out.
    int RunTool(const std::string& args, std::string* out = nullptr) const {
        return VarnekTest::RunDeviceTool(root, args, out);
    }

    // Runs the tool and parses its output as JSON; fails the test when it does not exit 0.
    nlohmann::json RunToolJson(const std::string& args) const {
        std::string out;
        const int code = RunTool(args, &out);
        EXPECT_EQ(code, 0) << args << "\n" << out;
        return nlohmann::json::parse(out, nullptr, false);
    }

private:
    VarnekTest::TestDevice __device;  // first: root refers to it

protected:
    const std::string root;
};
