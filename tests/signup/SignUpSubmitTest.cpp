// Sign up on the screen: each input rule's popup as the user sees it, the
// completeness of the form, and the sign-up list handed to the state store.
#include "SignUpScreenTest.h"

#include "CVKAppRepository.h"
#include "EJXRequestMethodType.h"

#include <Sim/Clock.h>
#include <Sim/EventLoop.h>
#include <Sim/Log.h>
#include <Sim/UiDriver.h>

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

// The text of a string id formatted with the given values in order (%s, %d, %1$d, %2$d).
std::string Format(const std::string& id, const std::vector<std::string>& values) {
    std::string text = SignUpScreenTest::Localized(id);
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (const std::string& spec : {"%" + std::to_string(i + 1) + "$d", std::string("%s"), std::string("%d")}) {
            const std::size_t at = text.find(spec);
            if (at != std::string::npos) {
                text.replace(at, spec.size(), values[i]);
                break;
            }
        }
    }
    return text;
}

class SignUpSubmitTest : public SignUpScreenTest {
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
    bool Posted(int id) const {
        const std::vector<int> events = PostedEvents();
        return std::find(events.begin(), events.end(), id) != events.end();
    }
};

// Each rule as the user meets it on the screen: the popup's text (formatted
// where the message carries values) and title, and no request.
TEST_P(SignUpSubmitTest, EachRuleShowsItsPopup) {
    OpenSignUp(AllFields());
    const std::string varnek = "Varnek";
    const struct {
        const char* email;
        const char* password;
        const char* confirmation;
        std::string popup;
        std::string title;
    } cases[] = {
        {"a@b.c", "Pw4mix9q", "Pw4mix9q", Localized("IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS"), varnek},
        {"Admin@example.com", "Pw4mix9q", "Pw4mix9q",
         Format("IDS_QELMAC_POP_AN_ENTERED_WORD_SUCH_AS_PS_CANNOT_BE_USED_IN_YOUR_EMAIL_ADDRESS", {"admin"}), ""},
        {"us+er@example.com", "Pw4mix9q", "Pw4mix9q",
         Format("IDS_QELMAC_POP_USING_SPECIAL_CHARACTERS_OTHER_THAN_PS_IS_NOT_ALLOWED_IN_YOUR_EMAIL_ADDRESS", {".-_"}),
         ""},
        {"ann@KR-WEBMAIL.example", "Pw4mix9q", "Pw4mix9q",
         Localized("IDS_QELMAC_BODY_AN_HOLVENMAIL_EMAIL_ADDRESS_CANNOT_BE_USED"), varnek},
        {"ann@example.com", "Pw4mix9q", "Pw4mix9Q", Localized("IDS_QELMAC_POP_INCORRECT_PASSWORD"), varnek},
        {"ann@example.com", "ab1cd", "ab1cd",
         Format("IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS", {"6", "15"}),
         varnek},
        {"ann@example.com", "ab1234cd", "ab1234cd",
         Format(
             "IDS_QELMAC_POP_ENTER_A_PASSWORD_WITH_P1SD_CHARACTERS_OR_MORE_AND_A_MIX_OF_DIFFERENT_CHARACTER_TYPES_MSG",
             {"6", "4"}),
         varnek},
        {"ann@example.com", "ab1 cd2", "ab1 cd2",
         Format(
             "IDS_QELMAC_POP_ENTER_A_PASSWORD_WITH_P1SD_CHARACTERS_OR_MORE_AND_A_MIX_OF_DIFFERENT_CHARACTER_TYPES_MSG",
             {"6", "4"}),
         varnek},
        {"ann@example.com", "qwerty", "qwerty",
         Localized("IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER"), varnek},
        {"user12@example.com", "user12", "user12",
         Localized("IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD"), varnek},
        {"ann@example.com", "ab\u20a91cd", "ab\u20a91cd", "", ""},  // the won sign is allowed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        posted.clear();
        // A good address first, so that moving on from the e-mail field passes its check.
        TypeInto("loginID", "ann@example.com");
        FillValidForm(c.email, c.password, c.confirmation);
        TapSignUp();
        const json screen = Screen();
        EXPECT_EQ(c.popup, PopupText(screen));
        if (!c.popup.empty()) {
            EXPECT_EQ(c.title, screen["popups"].back()["title"]);
            EXPECT_FALSE(Posted(JX_RM_CHECK_EM_DUPLICATION));
            ClosePopup();
        } else {
            EXPECT_TRUE(Posted(JX_RM_CHECK_EM_DUPLICATION));
        }
    }
}

// The birth date against the country's minimum age, and without one the date
// must lie between 1900 and today; without a birth-date field there is no check.
TEST_P(SignUpSubmitTest, BirthDateRuleAtSignUp) {
    const struct {
        const char* mcc;
        int year, month, day;
        std::string popup;
    } cases[] = {
        {"450", 2010, 6, 15, ""},
        {"450", 2010, 6, 16, Format("IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP", {"14"})},
        {"310", 2011, 6, 16, Format("IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP", {"13"})},
        {"234", 2024, 6, 15, ""},
        {"234", 2024, 6, 16, Localized("IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mcc) + " " + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        TearDown();
        SetUp();
        SetSimMcc(c.mcc);
        OpenSignUp(AllFields());
        FillValidForm();
        PickBirthDate(c.year, c.month, c.day);
        if (!c.popup.empty()) ClosePopup();  // the picker applied the rule already
        TapSignUp();
        EXPECT_EQ(c.popup, PopupText(Screen()));
        EXPECT_EQ(c.popup.empty(), Posted(JX_RM_CHECK_EM_DUPLICATION));
    }

    // A server list without a birth date: the rule has nothing to check.
    TearDown();
    SetUp();
    SetSimMcc("450");
    OpenSignUp({{"loginID", "1"}, {"password", "1"}, {"givenName", "1"}});
    FillValidForm();
    TapSignUp();
    EXPECT_EQ("", PopupText(Screen()));
    EXPECT_TRUE(Posted(JX_RM_CHECK_EM_DUPLICATION));
}

// The sign-up list in its exact order, with and without the Korean privacy
// entry, handed to the state store with the address and password.
TEST_P(SignUpSubmitTest, SignUpListInItsExactOrder) {
    const std::vector<std::string> rows = {"loginId:new.user@example.com",
                                           "password:Pw4mix9q",
                                           "givenName:Ann",
                                           "familyName:Lee",
                                           "birthDate:19900105",
                                           "streetText:1 High Street",
                                           "postalCodeText:12345",
                                           "receiveSMSPhoneNumberText:0123456789",
                                           "localityText:Leeds",
                                           "emailReceiveYNFlag:Y",
                                           "extendedText:Flat 2",
                                           "regionText:Yorkshire"};
    const struct {
        const char* mcc;
        std::vector<std::string> head;
    } cases[] = {
        {"450",
         {"mobileCountryCode:450", "tncAccepted:Y", "privacyAccepted:Y", "tncTypeCode:2", "checkEmailValidation:Y",
          "nameCheckResultKey:", "appId:c1ient"}},
        {"234",
         {"mobileCountryCode:234", "tncAccepted:Y", "tncTypeCode:2", "checkEmailValidation:Y",
          "nameCheckResultKey:", "appId:c1ient"}},
        {"",
         {"mobileCountryCode:", "tncAccepted:Y", "tncTypeCode:2", "checkEmailValidation:Y",
          "nameCheckResultKey:", "appId:c1ient"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mcc);
        TearDown();
        SetUp();
        SetSimMcc(c.mcc);
        CVKAppRepository::GetInstance()->SetCallerAppId(L"c1ient");
        OpenSignUp(AllFields());
        FillValidForm();
        TapSignUp();
        std::vector<std::string> expected = c.head;
        expected.insert(expected.end(), rows.begin(), rows.end());
        EXPECT_EQ(expected, KeptSignUpList());
        EXPECT_EQ("new.user@example.com", Narrow(CVKAppRepository::GetInstance()->GetSignUpTryId()));
        EXPECT_EQ("Pw4mix9q", Narrow(CVKAppRepository::GetInstance()->GetSignUpTryPw()));
        EXPECT_TRUE(Posted(JX_RM_CHECK_EM_DUPLICATION));
    }
}

// Every shown mandatory row must be filled (the confirmation always); an
// optional row may stay empty and goes into the list with an empty value.
TEST_P(SignUpSubmitTest, MandatoryAndOptionalRows) {
    OpenSignUp({{"loginID", "1"},
                {"password", "1"},
                {"givenName", "0"},
                {"familyName", "0"},
                {"localityText", "1"},
                {"regionText", "0"}});
    TypeInto("password", "Pw4mix9q");
    TypeInto("localityText", "Leeds");
    TypeInto("loginID", "new.user@example.com");
    // The empty confirmation keeps the sign-up item off.
    EXPECT_FALSE(SignUpItemEnabled(Screen()));
    TypeInto("confirmPassword", "Pw4mix9q");
    EXPECT_TRUE(SignUpItemEnabled(Screen()));

    // A mandatory city left empty: "next" from the field before it gives it
    // "done", which does not wait for the sign-up item.
    TypeInto("localityText", "");
    EXPECT_FALSE(SignUpItemEnabled(Screen()));
    TypeInto("familyName", "");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"familyName", "action"));
    EXPECT_EQ("localityText", Screen()["focused"]);
    EXPECT_EQ(8, Node(Screen(), "localityText")->at("keypadAction").get<int>());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"localityText", "action"));
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_ALL_THE_REQUIRED_FIELDS_MUST_BE_FILLED_IN"), PopupText(Screen()));
    EXPECT_FALSE(Posted(JX_RM_CHECK_EM_DUPLICATION));
    ClosePopup();

    TypeInto("localityText", "Leeds");
    EXPECT_TRUE(SignUpItemEnabled(Screen()));
    TapSignUp();
    EXPECT_EQ("", PopupText(Screen()));
    const std::vector<std::string> list = KeptSignUpList();
    ASSERT_GE(list.size(), 6u);
    EXPECT_EQ(std::vector<std::string>({"loginId:new.user@example.com", "password:Pw4mix9q",
                                        "givenName:", "familyName:", "localityText:Leeds", "regionText:"}),
              std::vector<std::string>(list.end() - 6, list.end()));
}

// A second sign-up (after the first address turned out to be registered)
// replaces the kept list; nothing of the list reaches the log.
TEST_P(SignUpSubmitTest, KeptListIsReplacedAndNeverLogged) {
    Servers::UserRecord user;
    user.loginId = "first@example.com";
    user.password = "Other-Pw1";
    ASSERT_FALSE(servers->AddUser(user).empty());
    OpenSignUp(AllFields());
    Sim::StartLogCapture();
    FillValidForm("first@example.com", "Fi4rst9q");
    TapSignUp();
    EXPECT_EQ("loginId:first@example.com", KeptSignUpList()[6]);
    const std::string exists = Localized("IDS_QELIMAC_POP_ACCOUNT_ALREADY_EXISTS");
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return PopupText(Screen()) == exists; }, 20000))
        << PopupText(Screen());
    ClosePopup();
    FillValidForm("second@example.com", "Se4cond9q");
    TapSignUp();
    EXPECT_EQ("loginId:second@example.com", KeptSignUpList()[6]);
    Sim::StopLogCapture();
    for (const char* secret : {"Fi4rst9q", "Se4cond9q", "1 High Street", "Yorkshire", "0123456789"}) {
        EXPECT_FALSE(Sim::LogContains(secret)) << secret;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SignUpSubmitTest, ::testing::Values(480, 720));

}}  // namespace SignUpTest
