// The sign-in screen of the program in this process, driven through the UI driver: where the
// cursor goes when the address is fixed (sign in again), on both widths; and the connections
// to the servers it opens once the user starts typing, only where Sign in can send a request.
#include "ScreenFixture.h"

#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceCategory.h"

#include <Sim/EventLoop.h>
#include <Sim/HttpConnections.h>
#include <Sim/UiDriver.h>

#include <string>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

struct ReSignInCase {
    const char* name;
    int width;
    const wchar_t* notificationCase;  // "resign_in": the notification's message shows first
};

void PrintTo(const ReSignInCase& c, std::ostream* pOut) { *pOut << c.name; }

class ReSignInFocusTest : public ScreenFixture, public ::testing::WithParamInterface<ReSignInCase> {};

// Sign in again: the address is the signed-out account's and cannot be changed, so the cursor
// is in the password field with its keypad open, whether the screen opens at once or behind
// the notification's message.
TEST_P(ReSignInFocusTest, ThePasswordFieldHasTheFocusAndItsKeypad) {
    const ReSignInCase& c = GetParam();
    StartProgram(c.width);
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetServiceCategory(SERVICE_CATEGORY_START_RESIGN_IN);
    pRepository->SetNotificationCase(c.notificationCase);
    pRepository->SetSignInTryId(L"ann@example.com");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_SIGN_IN_FORM));
    json screen = Screen();
    EXPECT_EQ("ann@example.com", Find(screen, "emailAddressEditField")->at("text"));
    EXPECT_EQ(false, Find(screen, "emailAddressEditField")->at("enabled"));
    if (!std::wstring(c.notificationCase).empty()) {
        ASSERT_EQ(1u, screen["popups"].size());
        ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Normal_Button"));
        screen = Screen();
        EXPECT_TRUE(screen["popups"].empty());
    }
    EXPECT_EQ("passwordEditField", screen.value("focused", std::string()));
    EXPECT_EQ(true, screen["keypadOpen"]);
    EXPECT_EQ(true, Find(screen, "passwordEditField")->at("focused"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReSignInFocusTest,
                         ::testing::Values(ReSignInCase{"AtOnce480", 480, L""}, ReSignInCase{"AtOnce720", 720, L""},
                                           ReSignInCase{"AfterTheMessage480", 480, L"resign_in"},
                                           ReSignInCase{"AfterTheMessage720", 720, L"resign_in"}),
                         [](const ::testing::TestParamInfo<ReSignInCase>& info) { return info.param.name; });

struct ConnectionCase {
    const char* name;
    const char* mcc;  // the SIM's country code
    bool served;      // the service is offered there: Sign in sends the terms checklist
};

void PrintTo(const ConnectionCase& c, std::ostream* pOut) { *pOut << c.name; }

class SignInConnectionTest : public ScreenFixture, public ::testing::WithParamInterface<ConnectionCase> {
protected:
    static bool RunUntilPrepared() {
        return Sim::EventLoop::Main().RunUntil([] { return Sim::HttpConnectionsBeingPrepared() == 0; }, 15000);
    }
};

// The first keystroke opens the connections the sign-in's requests will take ("OPTIONS *" over
// a new TLS connection, answered by the servers), but not on a device whose SIM is of a country
// where the service is not offered: there Sign in only says so and sends nothing.
TEST_P(SignInConnectionTest, TheFirstKeystrokeConnectsOnlyWhereSignInCanSendARequest) {
    const ConnectionCase& c = GetParam();
    StartProgram(720, c.mcc);
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_SIGN_IN_FORM));
    Screen();
    const int connections = servers->Connections();
    const int options = servers->ServerOptionsAnswered();
    ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"emailAddressEditField", L"a"));
    EXPECT_EQ(c.served ? 1 : 0, Sim::HttpConnectionsBeingPrepared()) << "connections started by the keystroke";
    ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"emailAddressEditField", L"nn@example.com"));
    ASSERT_TRUE(RunUntilPrepared());
    if (c.served) {
        // The servers count an answer once it is written: the client may have read it first.
        EXPECT_TRUE(servers->WaitForServerOptions(options + 1, 5000));
    }
    EXPECT_EQ(options + (c.served ? 1 : 0), servers->ServerOptionsAnswered());
    EXPECT_EQ(connections + (c.served ? 1 : 0), servers->Connections());
    EXPECT_TRUE(servers->Requests().empty()) << "the servers were asked for nothing";
}

INSTANTIATE_TEST_SUITE_P(Countries, SignInConnectionTest,
                         ::testing::Values(ConnectionCase{"ServedSim", "234", true},
                                           ConnectionCase{"SimOfACountryNotServed", "412", false}),
                         [](const ::testing::TestParamInfo<ConnectionCase>& info) { return info.param.name; });

}}  // namespace UiCommonTest
