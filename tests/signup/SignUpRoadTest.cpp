// The account-creation road against the local account servers, from the
// sign-up screen on: the address check at the server and how its failures end.
#include "SignUpScreenTest.h"
#include "HeldReply.h"

#include "AppControlTypes.h"
#include "CVKAppControlManager.h"
#include "CVKFormManager.h"
#include "CVKSceneRegister.h"
#include "CVKSignUpForm.h"
#include "CVKSigninSignupForm.h"
#include "CVKTNCForm.h"
#include "EJXRequestMethodType.h"
#include "QuietLoop.h"

#include <algorithm>

#include <Sim/EventLoop.h>
#include <Sim/TestClock.h>
#include <Sim/Log.h>
#include <Sim/UiDriver.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/UiTypes.h>

namespace SignUpTest { namespace {

using nlohmann::json;

class SignUpRoadTest : public SignUpScreenTest {
protected:
    // Runs the program until the popup that shows text is up (true) or time runs out; the top
    // popup's text is then in shown.
    bool WaitForPopup(const std::string& text, std::string& shown) {
        const bool up = Sim::EventLoop::Main().RunUntil(
            [&] {
                shown = PopupText(Screen());
                return shown == text;
            },
            20000);
        return up;
    }
    // The next request of kind is answered with a server error, held until ReleaseDelayed.
    static void FailLate(const char* pKind) {
        Servers::FailureRule late;
        late.status = 500;
        late.code = "ERR_0000";
        late.message = "internal error";
        VarnekTest::HoldNextReply(*servers, pKind, late);
    }
    // The servers list every field; "create account" on the landing screen opens the sign-up
    // screen with them.
    void OpenSignUpFromTheLanding() {
        std::vector<Servers::AccountStore::NameValue> fields;
        for (const auto& f : AllFields()) fields.push_back({f.first, f.second});
        servers->Store().SetSignUpFields(fields);
        ASSERT_EQ(E_SUCCESS, CVKFormManager::GetInstance()->GoForwardScene(ID_SCENE_SIGN_INUP_FORM, nullptr));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKSigninSignupForm::ACTION_ID_CREATE_ACCOUNT));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Form() != nullptr; }, 20000))
            << Sim::UiDriver::DumpScreen();
    }
    // Agree on the terms screen, then run the program until it goes on to the e-mail
    // verification (the scene, or its log line when the program ends first).
    void AgreeUntilEmailVerification() {
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil(
            [this] {
                return Screen()["scene"] == "EMAILVERIFICATIONSCENE" ||
                       Sim::LogContains("[VKApp][VKFM] GoForward EMAILVERIFICATIONSCENE");
            },
            20000))
            << Sim::UiDriver::DumpScreen();
    }
};

// Sign up with an address the server knows, with a server error and with a
// request that times out: each ends in its popup on the sign-up screen, after
// the address went to the server.
TEST_P(SignUpRoadTest, AddressCheckFailuresEndInTheirPopups) {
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
             // The server holds its answer; the program's 30-second time-out
             // falls due on the device's test clock.
             VarnekTest::HoldNextReply(*servers, "email-duplication");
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
        if (std::string(c.name) == "time-out") {
            ASSERT_TRUE(
                Sim::EventLoop::Main().RunUntil([] { return !servers->Requests("email-duplication").empty(); }, 20000));
            EXPECT_EQ("", PopupText(Screen()));
            ASSERT_TRUE(Sim::TestClock::Advance(29000));
            EXPECT_EQ("", PopupText(Screen()));  // not yet due
            ASSERT_TRUE(Sim::TestClock::Advance(1000));
        }
        std::string popup;
        EXPECT_TRUE(WaitForPopup(c.popup, popup)) << popup;
        servers->ReleaseDelayed();
        EXPECT_EQ("SIGNUPMANDATORYSCENE", Screen()["scene"]);
        const auto requests = servers->Requests("email-duplication");
        ASSERT_EQ(1u, requests.size());
        EXPECT_NE(std::string::npos, requests[0].body.find("new.user@example.com"));
    }
}

// The whole road from the landing screen: "create account" fetches the servers'
// field list and opens the sign-up screen, the screen's list goes to the terms
// screen, the user agrees, the account is created at the server with what was
// typed, the password leaves every kept copy of the list once sent, and the
// program moves on to the e-mail verification (a new account's address is not
// verified yet).
TEST_P(SignUpRoadTest, AccountCreationRoadToTheEmailVerification) {
    std::vector<Servers::AccountStore::NameValue> fields;
    for (const auto& f : AllFields()) fields.push_back({f.first, f.second});
    servers->Store().SetSignUpFields(fields);
    ASSERT_EQ(E_SUCCESS, CVKFormManager::GetInstance()->GoForwardScene(ID_SCENE_SIGN_INUP_FORM, nullptr));
    ASSERT_EQ("SIGNINUPSCENE", Screen()["scene"]) << Sim::UiDriver::DumpScreen();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKSigninSignupForm::ACTION_ID_CREATE_ACCOUNT));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Form() != nullptr; }, 20000))
        << Sim::UiDriver::DumpScreen();
    EXPECT_EQ(std::vector<std::string>({"SIGNINUPSCENE"}), Screen()["history"].get<std::vector<std::string>>());
    EXPECT_EQ(APP_CONTROL_STATE_SIGN_UP, CVKAppControlManager::GetInstance()->GetState());
    EXPECT_EQ("", PopupText(Screen()));
    // The program's log from the first typed character to the account's creation.
    Sim::StartLogCapture();
    FillValidForm();
    TapSignUp();
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "TNCSCENE"; }, 20000))
        << Sim::UiDriver::DumpScreen();
    EXPECT_EQ(std::vector<std::string>({"SIGNINUPSCENE", "SIGNUPMANDATORYSCENE"}),
              Screen()["history"].get<std::vector<std::string>>());

    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
    ASSERT_NO_FATAL_FAILURE(AgreeUntilEmailVerification());
    Sim::StopLogCapture();

    EXPECT_EQ(std::vector<std::string>({"sign-up-fields", "email-duplication", "check-plus-mobile", "email-domain"}),
              RequestKinds());
    const auto creation = servers->Requests("check-plus-mobile");
    ASSERT_EQ(1u, creation.size());
    for (const char* part : {"<loginID>new.user@example.com</loginID>", "Pw4mix9q", "<givenName>Ann</givenName>",
                             "<familyName>Lee</familyName>", "19900105", "Yorkshire"}) {
        EXPECT_NE(std::string::npos, creation[0].body.find(part)) << part;
    }
    const auto user = servers->Store().FindUserByLogin("new.user@example.com");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ("Ann", user->givenName);
    EXPECT_EQ("Lee", user->familyName);
    EXPECT_EQ("Pw4mix9q", user->password);
    EXPECT_FALSE(user->emailValidated);
    // Sent: the kept list holds no password any more.
    const std::vector<std::string> kept = KeptSignUpList();
    EXPECT_NE(kept.end(), std::find(kept.begin(), kept.end(), "password:"));
    EXPECT_EQ(kept.end(), std::find(kept.begin(), kept.end(), "password:Pw4mix9q"));
    // Nothing the user typed or picked reached a log line: not the password, the
    // address, the names, the birth date (in any of its forms) or the postal address.
    const std::vector<Sim::LogLine> log = Sim::CapturedLog();
    ASSERT_FALSE(log.empty());
    for (const char* typed : {"Pw4mix9q", "new.user@example.com", "new.user", "Ann", "Lee", "19900105", "1990 1 5",
                              "1990-01-05", "1 High Street", "12345", "0123456789", "Leeds", "Flat 2", "Yorkshire"}) {
        for (const Sim::LogLine& line : log) {
            EXPECT_EQ(std::string::npos, line.message.find(typed)) << typed << " in: " << line.message;
        }
    }
}

// The first account-creation request fails at the server: the user closes the
// popup and agrees again. The second request carries the typed password (not an
// emptied one), the account is created with it and the road goes on to the
// e-mail verification; only then does the kept list lose the password.
TEST_P(SignUpRoadTest, AgreeAgainAfterAFailedCreationSendsThePassword) {
    ASSERT_NO_FATAL_FAILURE(OpenSignUpFromTheLanding());
    FillValidForm();
    TapSignUp();
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "TNCSCENE"; }, 20000))
        << Sim::UiDriver::DumpScreen();

    Servers::FailureRule rule;
    rule.kind = "check-plus-mobile";
    rule.status = 500;
    rule.code = "ERR_0000";
    rule.message = "internal error";
    rule.times = 1;
    servers->AddFailure(rule);
    Sim::StartLogCapture();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
    std::string popup;
    EXPECT_TRUE(WaitForPopup(Localized("IDS_QELMAC_POP_PROCESSING_FAILED"), popup)) << popup;
    EXPECT_EQ("TNCSCENE", Screen()["scene"]);
    // Not created: the kept list still holds what a retry sends.
    std::vector<std::string> kept = KeptSignUpList();
    EXPECT_NE(kept.end(), std::find(kept.begin(), kept.end(), "password:Pw4mix9q"));
    ClosePopup();
    EXPECT_EQ("", PopupText(Screen()));

    ASSERT_NO_FATAL_FAILURE(AgreeUntilEmailVerification());
    Sim::StopLogCapture();
    const auto creation = servers->Requests("check-plus-mobile");
    ASSERT_EQ(2u, creation.size());
    for (const auto& request : creation) {
        EXPECT_NE(std::string::npos, request.body.find("Pw4mix9q")) << request.body;
    }
    const auto user = servers->Store().FindUserByLogin("new.user@example.com");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ("Pw4mix9q", user->password);
    // Created: no kept list holds the password any more, and no log line ever did.
    kept = KeptSignUpList();
    EXPECT_EQ(kept.end(), std::find(kept.begin(), kept.end(), "password:Pw4mix9q"));
    for (const Sim::LogLine& line : Sim::CapturedLog()) {
        EXPECT_EQ(std::string::npos, line.message.find("Pw4mix9q")) << line.message;
    }
}

// A late failure of a road the user left on the terms screen: the special terms asked for, or
// the account's creation, answered with an error only after the user went back to the sign-up
// screen during "Connecting...". Nothing shows over the sign-up screen and nothing is left to
// follow a popup; the sign-up screen's own road goes on (Sign up leads to the terms again).
TEST_P(SignUpRoadTest, ALateFailureOfTheTermsScreenShowsNothingOverTheSignUpScreen) {
    const struct {
        const char* name;
        const char* pHeld;
        std::function<void()> ask;
    } cases[] = {
        {"special terms", "special-terms-list",
         [] { ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapGroupedItem(L"TermsTable", 0, 1)); }},
        {"account creation", "check-plus-mobile",
         [] {
             ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
             ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
         }},
    };
    const auto toTheTerms = [this] {
        TapSignUp();
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "TNCSCENE"; }, 20000))
            << Sim::UiDriver::DumpScreen();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenSignUp(AllFields());
        FillValidForm();
        ASSERT_NO_FATAL_FAILURE(toTheTerms());
        FailLate(c.pHeld);
        ASSERT_NO_FATAL_FAILURE(c.ask());
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !servers->Requests(c.pHeld).empty(); }, 20000));
        const json busy = Screen();
        const json* pBusy = busy["popups"].empty() ? nullptr : Node(busy["popups"].back(), "WaitLabel");
        ASSERT_NE(nullptr, pBusy) << busy.dump(1);
        EXPECT_EQ(Localized("IDS_QELMAC_POP_CONNECTING_ING_ABB2"), (*pBusy)["text"].get<std::string>());
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
        ASSERT_EQ("SIGNUPMANDATORYSCENE", Screen()["scene"]);

        servers->ReleaseDelayed();
        ASSERT_TRUE(VarnekTest::RunUntilNetworkIdle());
        ASSERT_TRUE(VarnekTest::RunPastTimeouts());
        const json screen = Screen();
        EXPECT_EQ("SIGNUPMANDATORYSCENE", screen["scene"]);
        EXPECT_EQ("", PopupText(screen));
        EXPECT_EQ(EJX_ERROR_STATUS_NONE, CVKFormManager::GetInstance()->GetPendingErrorStatus());
        ASSERT_NO_FATAL_FAILURE(toTheTerms());
    }
}

// The account is created, and the lookup of its webmail address that follows fails at the server
// after a while. The account exists: the road goes on to its e-mail verification (without the
// webmail address), never leaving the user where the account was asked for. A user still on the
// terms screen is told first; one who went back to the sign-up screen meanwhile sees nothing over
// it, and the verification opens.
TEST_P(SignUpRoadTest, AFailedWebmailLookupOfTheNewAccountGoesOnToItsVerification) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back to the sign-up screen" : "on the terms screen");
        TearDown();
        SetUp();
        OpenSignUp(AllFields());
        FillValidForm();
        TapSignUp();
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "TNCSCENE"; }, 20000))
            << Sim::UiDriver::DumpScreen();
        FailLate("email-domain");
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([] { return !servers->Requests("email-domain").empty(); }, 20000))
            << Sim::UiDriver::DumpScreen();
        ASSERT_TRUE(servers->Store().FindUserByLogin("new.user@example.com").has_value());
        if (back) {
            ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
            ASSERT_EQ("SIGNUPMANDATORYSCENE", Screen()["scene"]);
        }
        servers->ReleaseDelayed();
        if (!back) {
            std::string popup;
            ASSERT_TRUE(WaitForPopup(Localized("IDS_QELMAC_POP_PROCESSING_FAILED"), popup)) << popup;
            EXPECT_EQ("TNCSCENE", Screen()["scene"]);
            ClosePopup();
        }
        ASSERT_TRUE(
            Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "EMAILVERIFICATIONSCENE"; }, 20000))
            << Sim::UiDriver::DumpScreen();
        const json screen = Screen();
        EXPECT_EQ("", PopupText(screen));
        const json* pButton = Node(screen, "CheckVerification");
        ASSERT_NE(nullptr, pButton) << screen.dump(1);
        EXPECT_EQ(Localized("IDS_QELMAC_BUTTON_OPEN_INTERNET"), (*pButton)["text"].get<std::string>());
        EXPECT_EQ(1u, servers->Requests("check-plus-mobile").size());
    }
}

// Control characters typed or pasted into any field of the sign-up screen are dropped as they
// come (tab, line feed and carriage return aside): the fields show the clean text, every
// request the road sends is a readable body, and the account is created with what the user
// meant to type.
TEST_P(SignUpRoadTest, ControlCharactersTypedIntoTheFormNeverReachARequest) {
    ASSERT_NO_FATAL_FAILURE(OpenSignUpFromTheLanding());
    const struct {
        const char* field;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"password", "Pw4\x01mix9q", "Pw4mix9q"},
        {"confirmPassword", "\x1fPw4mix9q\x02", "Pw4mix9q"},
        {"givenName", "An\x03n", "Ann"},
        {"familyName",
         "Le\x1b"
         "e",
         "Lee"},
        {"streetText", "1 High\x0b Street", "1 High Street"},
        {"postalCodeText",
         "123\x0c"
         "45",
         "12345"},
        {"receiveSMSPhoneNumberText",
         "01234\x7"
         "56789",
         "0123456789"},
        {"localityText", "Leeds\x1e", "Leeds"},
        {"extendedText", "Flat\t2", "Flat\t2"},  // a tab can be sent
        {"regionText", "York\x08shire", "Yorkshire"},
        {"loginID",
         "new.user@\x01"
         "example.com",
         "new.user@example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        TypeInto(c.field, c.typed);
        const auto* pField =
            dynamic_cast<const Tizen::Ui::Controls::EditField*>(Form()->GetControl(Tizen::Base::String(c.field), true));
        ASSERT_NE(nullptr, pField);
        EXPECT_EQ(c.kept, Narrow(pField->GetText()));
    }
    PickBirthDate(1990, 1, 5);
    TapSignUp();
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "TNCSCENE"; }, 20000))
        << Sim::UiDriver::DumpScreen();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([] { return !servers->Requests("email-domain").empty(); }, 20000))
        << Sim::UiDriver::DumpScreen();
    for (const auto& request : servers->Requests()) {
        for (const char ch : request.body) {
            const unsigned char u = static_cast<unsigned char>(ch);
            EXPECT_FALSE(u < 0x20 && u != '\t' && u != '\n' && u != '\r')
                << request.kind << " carries " << static_cast<int>(u);
        }
    }
    const auto user = servers->Store().FindUserByLogin("new.user@example.com");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ("Pw4mix9q", user->password);
    EXPECT_EQ("Ann", user->givenName);
    EXPECT_EQ("Lee", user->familyName);
    EXPECT_EQ("1 High Street", user->street);
    EXPECT_NE(std::string::npos, servers->Requests("check-plus-mobile")[0].body.find("Flat\t2"));
}

// The servers (or a proxy or a network on the way) drop the connection the road kept while the
// user fills the form, with a TLS close_notify and TCP left open, or by forgetting it (a reset when
// it is used again, after the user's pause on the test clock): the address check and the account's
// creation go out on a fresh connection and the road goes on to the e-mail verification.
TEST_P(SignUpRoadTest, AccountCreationGoesOnAfterTheKeptConnectionWasDroppedWhileIdle) {
    const struct {
        const char* name;
        Servers::IdleDrop drop;
        std::int64_t pauseMs;
    } cases[] = {{"close_notify", Servers::IdleDrop::kCloseNotify, 0}, {"forgotten", Servers::IdleDrop::kForget, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenSignUpFromTheLanding());
        // Dropped while the user types, then again on the terms screen before Agree.
        const auto dropWhileIdle = [&c](int dropped) {
            servers->DropIdleConnections(c.drop, 20, 1);
            return servers->WaitForIdleConnectionsDropped(dropped + 1, 20000);
        };
        const int dropped = servers->IdleConnectionsDropped();
        FillValidForm();
        ASSERT_TRUE(dropWhileIdle(dropped));
        if (c.pauseMs > 0) {
            ASSERT_TRUE(Sim::TestClock::Advance(c.pauseMs));
        }
        TapSignUp();
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([this] { return Screen()["scene"] == "TNCSCENE"; }, 20000))
            << Sim::UiDriver::DumpScreen();
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
        ASSERT_TRUE(dropWhileIdle(dropped + 1));
        if (c.pauseMs > 0) {
            ASSERT_TRUE(Sim::TestClock::Advance(c.pauseMs));
        }
        ASSERT_NO_FATAL_FAILURE(AgreeUntilEmailVerification());
        EXPECT_EQ(1u, servers->Requests("email-duplication").size());
        EXPECT_EQ(1u, servers->Requests("check-plus-mobile").size());
        EXPECT_TRUE(servers->Store().FindUserByLogin("new.user@example.com").has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SignUpRoadTest, ::testing::Values(480, 720));

}}  // namespace SignUpTest
