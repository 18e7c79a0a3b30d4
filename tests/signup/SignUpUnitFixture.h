#pragma once
// A fresh device with the state store and the utility singleton, as the UI
// program's start-up leaves them, for the sign-up screen's table and rules.
#include "CJXUtil.h"
#include "CVKAppRepository.h"
#include "TestDevice.h"

#include <Sim/Device.h>

#include <gtest/gtest.h>

#include <string>

namespace SignUpTest {

class SignUpUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CVKAppRepository::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CJXUtil::CreateInstance(), E_SUCCESS);
        ASSERT_EQ(CJXUtil::GetInstance()->Initialize(), E_SUCCESS);
        CVKAppRepository::GetInstance()->Initialize();
    }

    void TearDown() override {
        CJXUtil::Destroy();
        CVKAppRepository::Destroy();
    }

    // Re-reads the SIM facts after a change of the SIM's country code.
    void SetSimMcc(const std::string& mcc) {
        Sim::Device::SetFact("mcc", mcc);
        CVKAppRepository::GetInstance()->Initialize();
    }

    VarnekTest::TestDevice device;
};

}  // namespace SignUpTest
