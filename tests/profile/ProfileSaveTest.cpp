// Saving the profile through the real program: the modify-user-info request as the servers
// receive it, the name and birth-date checks that stop a save, the newsletter box, the
// question popups, and where back and a save lead by service category.
#include "ProfileFlow.h"

#include "CVKChangePasswordForm.h"
#include "CVKProfileForm.h"

#include <Sim/Notifications.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/UiTypes.h>

#include <ctime>

namespace VarnekTest { namespace {

using nlohmann::json;

class ProfileSaveTest : public ProfileFlowTest {
protected:
    // Waits for the popup that shows text (not merely any popup: the busy one may come first).
    bool WaitPopup(const std::string& text) {
        return WaitScreen([&](const json& s) { return PopupText(s) == text; });
    }
    // Today's UTC date moved by years and days, as yyyyMMdd.
    static std::string DateFromToday(int years, int days) {
        std::time_t now = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
        std::tm tm{};
        gmtime_r(&now, &tm);
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900 + years, tm.tm_mon + 1, tm.tm_mday);
        return text;
    }
};

TEST_F(ProfileSaveTest, SaveSendsTheEditedRecordAndReturnsToTheList) {
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Type("givenName", "Janet"));
    ASSERT_TRUE(Tap("ViewNewsLetter"));  // the label toggles the box too
    EXPECT_NE(std::string::npos, ButtonBitmap(Screen(), "ButtonReceive", "normal").find("00_check_unchecking.png"));
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitRequests("modify-user-info")) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    const std::string body = servers.Requests("modify-user-info")[0].body;
    // Byte for byte: the edited name, the record's other values, the newsletter "N", the
    // phone under its contact type from the record (and the body's own defaults).
    EXPECT_EQ("<?xml version=\"1.0\" standalone=\"yes\"?><UserUpdateVO><userID>" + userId +
                  "</userID><userBaseVO><userTypeCode>1</userTypeCode><userStatusCode>1</userStatusCode>"
                  "<receiveSMSPhoneNumberText>07700900123</receiveSMSPhoneNumberText>"
                  "<emailReceiveYNFlag>N</emailReceiveYNFlag><userBaseIndividualVO><givenName>Janet</givenName>"
                  "<familyName>Doe</familyName><birthDate>19840229</birthDate></userBaseIndividualVO></userBaseVO>"
                  "<userContactAddressVO><streetText>1 High Street</streetText><postalCodeText>AB1 2CD</postalCodeText>"
                  "<addressTypeText>ADR</addressTypeText><addressLocationTypeText>HOME</addressLocationTypeText>"
                  "<preferenceAddressTypeYNFlag>Y</preferenceAddressTypeYNFlag></userContactAddressVO>"
                  "<userContactMethodVO><contactMethodTypeText>TEL</contactMethodTypeText>"
                  "<contactMethodLocationTypeText>HOME</contactMethodLocationTypeText>"
                  "<contactMethodTypeDetailText>CELL</contactMethodTypeDetailText>"
                  "<contactMethodValueText>07700900123</contactMethodValueText>"
                  "<preferenceContactMethodYNFlag>N</preferenceContactMethodYNFlag></userContactMethodVO>"
                  "</UserUpdateVO>",
              body);
    EXPECT_EQ((std::vector<std::string>{Text("IDS_QELMAC_POP_SAVED")}), TextNotifications());
    const auto stored = servers.Store().FindUserById(userId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ("Janet", stored->givenName);
    EXPECT_EQ("N", stored->emailReceive);
    EXPECT_EQ("19840229", stored->birthDate);
}

// Control characters typed or pasted into the password check and a profile field are dropped
// as they come: the password check passes, and the save sends a readable body with the name
// the user meant.
TEST_F(ProfileSaveTest, ControlCharactersTypedOnTheWayToTheSaveAreDropped) {
    SignIn(DefaultUser());
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", std::string("Secret\x01-pass1\x1f")));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    SettledScreen();
    ASSERT_TRUE(Type("givenName", std::string("Ja\x02net\x1b")));
    EXPECT_EQ("Janet", FieldOf(Screen(), "givenName", "text"));
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitRequests("modify-user-info")) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    for (const auto& request : servers.Requests()) {
        for (const char ch : request.body) {
            const unsigned char u = static_cast<unsigned char>(ch);
            EXPECT_FALSE(u < 0x20 && u != '\t' && u != '\n' && u != '\r')
                << request.kind << " carries " << static_cast<int>(u);
        }
    }
    EXPECT_NE(std::string::npos, servers.Requests("modify-user-info")[0].body.find("<givenName>Janet</givenName>"));
    EXPECT_EQ("Janet", servers.Store().FindUserById(userId)->givenName);
}

TEST_F(ProfileSaveTest, AnEmptyNameStopsTheSave) {
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Type("familyName", ""));
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELIMAC_POP_NOT_ENOUGH_DATA"))) << PopupText(LastScreen());
    EXPECT_EQ("PROFILESCENE", LastScreen()["scene"]);
    EXPECT_FALSE(Received("modify-user-info"));
    // The entries stay as they were.
    ASSERT_TRUE(Tap("Normal_Button"));
    const json screen = SettledScreen();
    EXPECT_EQ("Jane", FieldOf(screen, "givenName", "text"));
    EXPECT_EQ("", FieldOf(screen, "familyName", "text"));
}

TEST_F(ProfileSaveTest, TheBirthDateMustMeetTheCountrysMinimumAge) {
    // A Korean account (minimum age 14) of someone who is 5.
    Servers::UserRecord user = DefaultUser();
    user.countryCode = "KOR";
    user.mcc = "450";
    user.nameChecked = true;
    user.birthDate = DateFromToday(-5, 0);
    OpenProfile(user);
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitPopup("You must be at least 14 years old to sign up.")) << PopupText(LastScreen());
    EXPECT_FALSE(Received("modify-user-info"));
}

TEST_F(ProfileSaveTest, APickedBirthDateIsCheckedAtOnceAndSent) {
    // An account of the United States (minimum age 13).
    Servers::UserRecord user = DefaultUser();
    user.countryCode = "USA";
    user.mcc = "310";
    OpenProfile(user);
    // Picking a date of someone too young is refused on the spot.
    const std::string young = DateFromToday(-5, 0);
    const int year = std::stoi(young.substr(0, 4));
    const int month = std::stoi(young.substr(4, 2));
    const int day = std::stoi(young.substr(6, 2));
    ASSERT_TRUE(Ui({{"cmd", "date"}, {"name", "birthDate"}, {"year", year}, {"month", month}, {"day", day}})
                    .value("ok", false));
    ASSERT_TRUE(WaitPopup("You must be at least 13 years old to sign up.")) << PopupText(LastScreen());
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));
    // An acceptable date passes and is what the save sends.
    ASSERT_TRUE(
        Ui({{"cmd", "date"}, {"name", "birthDate"}, {"year", 1990}, {"month", 7}, {"day", 5}}).value("ok", false));
    EXPECT_TRUE(Screen()["popups"].empty());
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitRequests("modify-user-info"));
    EXPECT_NE(std::string::npos, servers.Requests("modify-user-info")[0].body.find("<birthDate>19900705</birthDate>"));
}

// The limit day through the date picker, as at sign-up: someone who turns 16 today may keep the
// profile of an Israeli account (minimum age 16); a day later is too young.
TEST_F(ProfileSaveTest, TheMinimumAgesLimitDayIsAccepted) {
    Servers::UserRecord user = DefaultUser();
    user.countryCode = "ISR";
    user.mcc = "425";
    OpenProfile(user);
    const auto pick = [this](const std::string& date) {
        return Ui({{"cmd", "date"},
                   {"name", "birthDate"},
                   {"year", std::stoi(date.substr(0, 4))},
                   {"month", std::stoi(date.substr(4, 2))},
                   {"day", std::stoi(date.substr(6, 2))}})
            .value("ok", false);
    };
    ASSERT_TRUE(pick(DateFromToday(-16, 1)));
    ASSERT_TRUE(WaitPopup("You must be at least 16 years old to sign up.")) << PopupText(LastScreen());
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));
    const std::string limit = DateFromToday(-16, 0);
    ASSERT_TRUE(pick(limit));
    EXPECT_TRUE(Screen()["popups"].empty()) << PopupText(LastScreen());
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitRequests("modify-user-info"));
    EXPECT_NE(std::string::npos,
              servers.Requests("modify-user-info")[0].body.find("<birthDate>" + limit + "</birthDate>"));
}

TEST_F(ProfileSaveTest, WithoutAMinimumAgeAFutureBirthDateIsRefused) {
    // The United Kingdom has no minimum age in the table: only the date's validity counts.
    Servers::UserRecord user = DefaultUser();
    user.birthDate = DateFromToday(1, 0);
    OpenProfile(user);
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitPopup(Text("IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH"))) << PopupText(LastScreen());
    EXPECT_FALSE(Received("modify-user-info"));
}

TEST_F(ProfileSaveTest, NewsletterAndQuestionPopups) {
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Tap("ButtonReceive"));
    json screen = Screen();
    EXPECT_NE(std::string::npos, ButtonBitmap(screen, "ButtonReceive", "normal").find("00_check_unchecking.png"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_RECEIVE_NEWSLETTER") + " " + Text("IDS_QELIMAC_SCREEN_READER_UNCHECK"),
              FieldOf(screen, "ButtonReceive", "accessibility")[0]["label"]);
    ASSERT_TRUE(Tap("ButtonReceive"));
    EXPECT_NE(std::string::npos, ButtonBitmap(Screen(), "ButtonReceive", "normal").find("00_check_checking.png"));

    ASSERT_TRUE(Tap("ButtonQuestion"));
    ASSERT_TRUE(
        WaitPopup(Text("IDS_QELMAC_BODY_THIS_SERVICE_OFFERS_VARNEK_SERVICES_AND_MARKETING_INFORMATION_INCLUDING_"
                       "ANNOUNCEMENTS_ABOUT_NEW_PRODUCTS_AND_SERVICES_MSG")))
        << PopupText(LastScreen());
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));
    ASSERT_TRUE(Tap("ButtonQuestion_Birthday"));
    ASSERT_TRUE(
        WaitPopup(Text("IDS_QELMAC_BODY_YOUR_DATE_OF_BIRTH_IS_USED_TO_VERIFY_YOUR_IDENTITY_IF_YOU_HAVE_FORGOTTEN_YOUR_"
                       "EMAIL_ADDRESS_NOTI_MSG")))
        << PopupText(LastScreen());
    ASSERT_TRUE(Tap("Normal_Button"));
    ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));

    // Change password opens its screen; back (Cancel) returns to the profile.
    ASSERT_TRUE(Tap("ChangePasswordButton"));
    ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    ASSERT_TRUE(TapAction(CVKChangePasswordForm::ACTION_ID_CANCEL));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    // Cancel in the profile's header returns to the account detail list.
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_CANCEL));
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    EXPECT_FALSE(Received("modify-user-info"));
}

TEST_F(ProfileSaveTest, BackAnswersACallerThatAskedForTheProfile) {
    SignIn(DefaultUser());
    Launch(Tizen::App::OPERATION_VIEW_UTF8,
           {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF"}, {"service_category", "account_modify"}});
    ASSERT_TRUE(WaitScene("PROFILECHECKPASSSCENE"));
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << ProgramLog(kUiApp);
    EXPECT_EQ(Text("IDS_QELMAC_PROFILE_MODIFY_TITLE"), HeaderTitle(SettledScreen()));
    // The caller learns that the user left the profile (not a silent end, not "success").
    ASSERT_TRUE(Back());
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("2", answer.Get("resultCode"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
}

// The profile to complete: the servers' checklist asks for a profile field, so VarnekService
// answers another application's token request by posting a notification; opening it, the program
// signs in for that application (it holds no token of it) and shows the profile to add the user
// information. Leaving it with back answers the launch with result 2 (the user left), not
// with success and not without an answer.
TEST_F(ProfileSaveTest, BackFromTheProfileToCompleteAnswersTheLaunch) {
    Servers::UserRecord user = DefaultUser();
    user.missingFields = {"givenName"};
    SignIn(user);
    OpenTheNotificationOfATokenRequest();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    const json screen = SettledScreen();
    EXPECT_EQ(Text("IDS_QELMAC_PROFILE_MODIFY_TITLE"), HeaderTitle(screen));
    EXPECT_EQ("Jane", FieldOf(screen, "givenName", "text"));
    ASSERT_TRUE(Received("sign-in")) << "the profile to complete follows the program's own sign-in";
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitProgramEnded(kUiApp));
    // The launch carries no listener here: the program's log shows the answer it sent.
    const std::string log = ProgramLog(kUiApp);
    const std::size_t lastRun = log.rfind("[VKApp][VKAE] Application started.");
    ASSERT_NE(std::string::npos, lastRun);
    const std::size_t answered = log.find("SendResultToAppControlManager reqId:", lastRun);
    ASSERT_NE(std::string::npos, answered) << "ended without an answer";
    EXPECT_NE(std::string::npos, log.find("resultCode: 2 ", answered)) << log.substr(answered, 200);
    EXPECT_FALSE(Received("modify-user-info"));
}

}}  // namespace VarnekTest
