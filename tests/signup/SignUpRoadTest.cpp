// The account-creation road against the local account servers, from the
// sign-up screen on: the address check at the server and how its failures end.
#include "SignUpScreenTest.h"

#include "EJXRequestMethodType.h"

#include <Sim/EventLoop.h>
#include <Sim/HttpScript.h>
#include <Sim/UiDriver.h>

namespace SignUpTest {
namespace {

using nlohmann::json;

class SignUpRoadTest : public SignUpScreenTest {
protected:
    // Runs the program until a popup other than the busy one is up (its text) or time runs out ("").
    std::string WaitForPopup()
    {
        std::string text;
        Sim::EventLoop::Main().RunUntil(
            [&] {
                text = PopupText(Screen());
                return !text.empty();
            },
            20000);
        return text;
    }
};

// Sign up with an address the server knows, with a server error and with a
// request that times out: each ends in its popup on the sign-up screen, after
// the address went to the server.
TEST_P(SignUpRoadTest, AddressCheckFailuresEndInTheirPopups)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string popup;
    } cases[] = {
        {"registered address",
         [] {
             Servers::UserRecord user;
             user.loginId = "new.user@example.com";
             user.password = "Other-Pw1";
             servers->AddUser(user);
         },
         Localized("IDS_QELIMAC_POP_ACCOUNT_ALREADY_EXISTS")},
        {"server error",
         [] {
             Servers::FailureRule rule;
             rule.kind = "email-duplication";
             rule.status = 500;
             rule.code = "ERR_0000";
             rule.message = "internal error";
             servers->AddFailure(rule);
         },
         Localized("IDS_QELMAC_POP_PROCESSING_FAILED")},
        {"time-out",
         [] {
             Sim::HttpScriptedAnswer answer;
             answer.kind = Sim::HttpScriptedAnswer::Kind::Abort;
             answer.abortCode = E_TIMEOUT;
             Sim::ScriptHttpAnswer("/profile/user/user/userid", answer);
         },
         Localized("IDS_QELMAC_COM_POP_NETWORK_ERROR")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        OpenSignUp(AllFields());
        FillValidForm();
        TapSignUp();
        const std::string popup = WaitForPopup();
        EXPECT_EQ(c.popup, popup);
        EXPECT_EQ("SIGNUPMANDATORYSCENE", Screen()["scene"]);
        const auto requests = servers->Requests("email-duplication");
        if (std::string(c.name) != "time-out") {
            ASSERT_EQ(1u, requests.size());
            EXPECT_NE(std::string::npos, requests[0].body.find("new.user@example.com"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SignUpRoadTest, ::testing::Values(480, 720));

}  // namespace
}  // namespace SignUpTest
