// What the sign-up screen does with the user's taps, keypad and keys, on both
// widths: the keypad's "next" walk, the focus bookkeeping and its flags, the
// e-mail leave check, the toggles, the help buttons and the date picker.
#include "SignUpScreenTest.h"

#include "CVKAppRepository.h"
#include "CVKSignUpForm.h"
#include "DriverTestHelpers.h"
#include "EJXRequestMethodType.h"

#include <Sim/Clock.h>
#include <Sim/Device.h>
#include <Sim/UiDriver.h>
#include <Sim/UiInput.h>
#include <Tizen/Ui/UiTypes.h>

#include <algorithm>

namespace SignUpTest { namespace {

using nlohmann::json;
using Tizen::Base::String;

bool SignUpItemEnabled(const json& screen) {
    for (const json& child : screen["form"]["children"]) {
        if (child.value("type", std::string()) == "Footer") return child["items"][1]["enabled"].get<bool>();
    }
    return false;
}

class SignUpEventsTest : public SignUpScreenTest {
protected:
    void SetUp() override {
        SignUpScreenTest::SetUp();
        std::int64_t noon = 0;
        ASSERT_TRUE(Sim::Clock::UtcToUnixMs(2024, 6, 15, 12, 0, 0, noon));
        Sim::Clock::SetFixedTime(noon);
    }
    void TearDown() override {
        Sim::Clock::ClearFixedTime();
        SignUpScreenTest::TearDown();
    }
    std::string Focused() const { return Screen()["focused"].get<std::string>(); }
    int KeypadAction(const std::string& name) const { return Node(Screen(), name)->at("keypadAction").get<int>(); }
};

// The keypad's "next" goes through the input fields in screen order (past the
// show-password row and the birth-date panel) and gives the last required field
// still empty the "done" action; "done" there runs the whole sign-up.
TEST_P(SignUpEventsTest, KeypadNextWalksTheFieldsAndDoneSignsUp) {
    OpenSignUp(AllFields());
    PickBirthDate(1990, 1, 5);
    const struct {
        const char* name;
        const char* text;
    } walk[] = {
        {"loginID", "new.user@example.com"},
        {"password", "Pw4mix9q"},
        {"confirmPassword", "Pw4mix9q"},
        {"givenName", "Ann"},
        {"familyName", "Lee"},
        {"streetText", "1 High Street"},
        {"postalCodeText", "12345"},
        {"receiveSMSPhoneNumberText", "0123456789"},
        {"localityText", "Leeds"},
        {"extendedText", "Flat 2"},
        {"regionText", "Yorkshire"},
    };
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"loginID"));
    for (std::size_t i = 0; i < sizeof walk / sizeof walk[0]; ++i) {
        SCOPED_TRACE(walk[i].name);
        ASSERT_EQ(walk[i].name, Focused());
        EXPECT_TRUE(Screen()["keypadOpen"].get<bool>());
        // The last empty required field is the one that finishes with "done".
        EXPECT_EQ(std::string(walk[i].name) == "regionText" ? 8 : 2, KeypadAction(walk[i].name));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Type(L"", String(walk[i].text)));
        if (std::string(walk[i].name) == "regionText") break;
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"", "action"));
        // The Enter key that comes with the keypad action is swallowed: nothing pops up.
        EXPECT_EQ("", PopupText(Screen()));
    }
    EXPECT_TRUE(SignUpItemEnabled(Screen()));
    EXPECT_TRUE(PostedEvents().empty());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"regionText", "action"));
    EXPECT_EQ(std::vector<int>({JX_RM_CHECK_EM_DUPLICATION}), PostedEvents());
    EXPECT_EQ("new.user@example.com", Narrow(CVKAppRepository::GetInstance()->GetSignUpTryId()));
    EXPECT_EQ("Pw4mix9q", Narrow(CVKAppRepository::GetInstance()->GetSignUpTryPw()));
}

// "next" on a field the scroll panel does not hold starts at the first child.
TEST_P(SignUpEventsTest, KeypadNextFromAnUnknownControlStartsAtTheTop) {
    OpenSignUp({{"loginID", "1"}, {"password", "1"}});
    Form()->OnKeypadActionPerformed(*Form(), Tizen::Ui::KEYPAD_ACTION_NEXT);
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("loginID", Focused());
    EXPECT_TRUE(Screen()["keypadOpen"].get<bool>());
}

// Leaving the e-mail field by touch with a refused address: the popup, then the
// focus back on the field, which empties when its keypad opens.
TEST_P(SignUpEventsTest, TouchingAnotherFieldChecksTheAddressFirst) {
    OpenSignUp(AllFields());
    TypeInto("loginID", "ann@kr-webmail.example");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"password"));
    json screen = Screen();
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_AN_HOLVENMAIL_EMAIL_ADDRESS_CANNOT_BE_USED"), PopupText(screen));
    ClosePopup();
    screen = Screen();
    EXPECT_EQ("loginID", screen["focused"]);
    EXPECT_EQ("", Text(screen, "loginID"));
    const std::vector<int> posted = PostedEvents();
    EXPECT_EQ(posted.end(), std::find(posted.begin(), posted.end(), JX_RM_CHECK_EM_DUPLICATION));

    // A well-formed address lets the user move on.
    TypeInto("loginID", "ann@example.com");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"givenName"));
    screen = Screen();
    EXPECT_EQ("", PopupText(screen));
    EXPECT_EQ("givenName", screen["focused"]);
    EXPECT_EQ("ann@example.com", Text(screen, "loginID"));
}

// Leaving the e-mail field with the keypad's "next" checks the address as a touch
// does: the popup once (the Enter key that comes with the action is swallowed),
// the focus back on the field, emptied when its keypad opens again.
TEST_P(SignUpEventsTest, KeypadNextChecksTheAddressToo) {
    OpenSignUp(AllFields());
    TypeInto("loginID", "ann@kr-webmail.example");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"", "action"));
    json screen = Screen();
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_AN_HOLVENMAIL_EMAIL_ADDRESS_CANNOT_BE_USED"), PopupText(screen));
    EXPECT_EQ(1u, screen["popups"].size());
    ClosePopup();
    screen = Screen();
    EXPECT_EQ("", PopupText(screen));
    EXPECT_EQ("loginID", screen["focused"]);
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"loginID"));
    screen = Screen();
    EXPECT_EQ("", Text(screen, "loginID"));
    EXPECT_TRUE(screen["keypadOpen"].get<bool>());
}

// Sign up with a refused address: its popup and nothing posted; the focus gain
// when the popup closes is swallowed, so no field takes the keypad.
TEST_P(SignUpEventsTest, RefusedAddressStopsTheSignUp) {
    OpenSignUp(AllFields());
    FillValidForm("Admin@example.com");
    TapSignUp();
    json screen = Screen();
    EXPECT_NE(std::string::npos, PopupText(screen).find("admin"));
    EXPECT_TRUE(PostedEvents().empty());
    ClosePopup();
    screen = Screen();
    EXPECT_FALSE(screen["keypadOpen"].get<bool>());
    EXPECT_TRUE(CVKAppRepository::GetInstance()->GetSignUpList() == nullptr);
}

// Passwords that do not match: the focus restore after the next popup that is
// not swallowed goes to "password", whatever field was touched before.
TEST_P(SignUpEventsTest, PasswordFailureSendsTheFocusBackToThePassword) {
    OpenSignUp(AllFields());
    FillValidForm();
    TypeInto("confirmPassword", "Pw4mix9x");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"givenName"));
    TapSignUp();
    EXPECT_EQ(Localized("IDS_QELMAC_POP_INCORRECT_PASSWORD"), PopupText(Screen()));
    ClosePopup();  // the focus gain after the sign-up is swallowed
    EXPECT_FALSE(Screen()["keypadOpen"].get<bool>());

    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Button_Question"));
    EXPECT_NE("", PopupText(Screen()));
    ClosePopup();
    const json screen = Screen();
    EXPECT_EQ("password", screen["focused"]);
    EXPECT_TRUE(screen["keypadOpen"].get<bool>());
}

// The select key on either question button opens that button's explanation;
// on any other control it does nothing and is consumed. Back is the screen's.
TEST_P(SignUpEventsTest, HardwareKeys) {
    OpenSignUp(AllFields());
    const struct {
        const wchar_t* focus;
        std::string popup;
        std::string title;
    } cases[] = {
        {L"Button_Birthdate_Question",
         Localized("IDS_QELMAC_BODY_YOUR_DATE_OF_BIRTH_IS_USED_TO_VERIFY_YOUR_IDENTITY_IF_YOU_HAVE_FORGOTTEN_YOUR_"
                   "EMAIL_ADDRESS_NOTI_MSG"),
         Localized("IDS_QELMAC_BODY_DATE_OF_BIRTH")},
        {L"Button_Question",
         Localized("IDS_QELMAC_BODY_THIS_SERVICE_OFFERS_VARNEK_SERVICES_AND_MARKETING_INFORMATION_INCLUDING_"
                   "ANNOUNCEMENTS_ABOUT_NEW_PRODUCTS_AND_SERVICES_MSG"),
         Localized("IDS_QELMAC_BODY_RECEIVE_NEWSLETTER")},
        {L"Checkbutton_PasswordView", "", ""},
        {L"givenName", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.focus));
        ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(c.focus));
        bool consumed = false;
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
        EXPECT_TRUE(consumed);
        const json screen = Screen();
        EXPECT_EQ(c.popup, PopupText(screen));
        if (!c.popup.empty()) {
            EXPECT_EQ(c.title, screen["popups"].back()["title"]);
            ClosePopup();
        }
    }
    // The show-password box was not toggled by the select key.
    EXPECT_EQ("Show password Not ticked", Node(Screen(), "Checkbutton_PasswordView")->at("accessibility")[0]["label"]);
}

// Back after a sign-up that began with the maker's account forgets what the
// account page handed over, even when the user typed nothing.
TEST_P(SignUpEventsTest, BackForgetsTheMakersAccountData) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetSignupWithJX(true);
    pRepository->SetSignupWithJXemailName(L"jx.user@example.com");
    pRepository->SetSignupWithJXFirstName(L"Jay");
    pRepository->SetSignupWithJXLastName(L"Ex");
    pRepository->SetSignupWithJXDateOfBirthName(L"19700102");
    pRepository->SetRealNameResponseGivenName(L"Gil");
    pRepository->SetRealNameResponseFamilyName(L"Hong");
    pRepository->SetRealNameResponseBirthDate(L"19850317");
    OpenSignUpWithMakersAccount();
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_FALSE(pRepository->IsSignupWithJX());
    for (const String& value :
         {pRepository->GetSignupWithJXemailName(), pRepository->GetSignupWithJXFirstName(),
          pRepository->GetSignupWithJXLastName(), pRepository->GetSignupWithJXDateOfBirthName(),
          pRepository->GetRealNameResponseGivenName(), pRepository->GetRealNameResponseFamilyName(),
          pRepository->GetRealNameResponseBirthDate()}) {
        EXPECT_TRUE(value.IsEmpty()) << Narrow(value);
    }
}

TEST_P(SignUpEventsTest, ShowPasswordAndNewsLetterToggles) {
    OpenSignUp(AllFields());
    TypeInto("password", "Pw4mix9q");
    TypeInto("confirmPassword", "Pw4mix9q");
    json screen = Screen();
    EXPECT_EQ("********", Text(screen, "password"));

    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Checkbutton_PasswordView"));
    screen = Screen();
    EXPECT_EQ("Pw4mix9q", Text(screen, "password"));
    EXPECT_EQ("Pw4mix9q", Text(screen, "confirmPassword"));
    EXPECT_EQ("Show password Ticked", Node(screen, "Checkbutton_PasswordView")->at("accessibility")[0]["label"]);
    EXPECT_EQ("Show password Ticked", Node(screen, "PasswordView")->at("accessibility")[0]["label"]);
    // The label beside the box toggles it too.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"PasswordView"));
    screen = Screen();
    EXPECT_EQ("********", Text(screen, "password"));
    EXPECT_EQ("Show password Not ticked", Node(screen, "PasswordView")->at("accessibility")[0]["label"]);

    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"emailReceiveYNFlagLabel"));
    screen = Screen();
    EXPECT_EQ("Receive newsletter Not ticked", Node(screen, "CheckButton_NewLetter")->at("accessibility")[0]["label"]);
    UiDriverTest::ExpectCheckBoxPictures(Node(screen, "CheckButton_NewLetter")->at("bitmaps"), false);
    FillValidForm();
    TapSignUp();
    const std::vector<std::string> list = KeptSignUpList();
    EXPECT_NE(list.end(), std::find(list.begin(), list.end(), "emailReceiveYNFlag:N"));
}

// The date picker applies the birth-date rule at once: with a SIM of Korea
// (minimum age 14), a date a day too late gives the popup with 14.
TEST_P(SignUpEventsTest, BirthDateBelowTheMinimumAge) {
    SetSimMcc("450");
    OpenSignUp(AllFields());
    PickBirthDate(2010, 6, 16);
    json screen = Screen();
    EXPECT_EQ(Formatted("IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP", 14), PopupText(screen));
    EXPECT_EQ("Varnek", screen["popups"].back()["title"]);
    ClosePopup();
    PickBirthDate(2010, 6, 15);
    EXPECT_EQ("", PopupText(Screen()));
}

// The limit day through the date picker, while the clock stands in the afternoon: the picked
// date is a calendar day (00:00), so the last day old enough is accepted and the day after it
// refused; without a minimum age today is the last day accepted. The same limits as the
// profile's rule.
TEST_P(SignUpEventsTest, BirthDateLimitDaysThroughThePicker) {
    const struct {
        const char* what;
        const char* mcc;
        int now[3];
        int accepted[3];
        int refused[3];
        std::string popup;
    } cases[] = {
        {"minimum age 14",
         "450",
         {2024, 6, 15},
         {2010, 6, 15},
         {2010, 6, 16},
         Formatted("IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP", 14)},
        {"minimum age 14 on 29 February",
         "450",
         {2024, 2, 29},
         {2010, 2, 28},
         {2010, 3, 1},
         Formatted("IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP", 14)},
        {"minimum age 13",
         "310",
         {2024, 6, 15},
         {2011, 6, 15},
         {2011, 6, 16},
         Formatted("IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP", 13)},
        {"no minimum age",
         "234",
         {2024, 6, 15},
         {2024, 6, 15},
         {2024, 6, 16},
         Localized("IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::int64_t afternoon = 0;
        ASSERT_TRUE(Sim::Clock::UtcToUnixMs(c.now[0], c.now[1], c.now[2], 15, 30, 45, afternoon));
        Sim::Clock::SetFixedTime(afternoon);
        SetSimMcc(c.mcc);
        OpenSignUp(AllFields());
        PickBirthDate(c.refused[0], c.refused[1], c.refused[2]);
        EXPECT_EQ(c.popup, PopupText(Screen()));
        ClosePopup();
        PickBirthDate(c.accepted[0], c.accepted[1], c.accepted[2]);
        EXPECT_EQ("", PopupText(Screen()));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SignUpEventsTest, ::testing::Values(480, 720));

}}  // namespace SignUpTest
