// The profile editor's view built from the user-info reply and the server's sign-up field
// list: which rows, in which groups and under which sub-titles, with which values and states.
#include "ProfileFlow.h"

#include "CJXSizeRepository.h"

#include <filesystem>

namespace VarnekTest { namespace {

using nlohmann::json;
using RowList = std::vector<std::string>;

// Adds nothing to ProfileFlowTest; each test opens the profile through its helpers and checks the
// JSON description of the screen that results.
class ProfileViewTest : public ProfileFlowTest {};

TEST_F(ProfileViewTest, AFullRecordFillsEveryGroup) {
    const json screen = OpenProfile(DefaultUser());
    // Read against the planner's cases for the same record, the number after a colon is the row's
    // group style: 2 opens a group, 3 is in the middle, 4 closes it, 1 stands alone and 0 is
    // ungrouped.
    EXPECT_EQ((RowList{"SubTitle_Label_Signin", "loginID:2", "ChangePasswordButton", "SubTitle_Label_UserInfo",
                       "givenName:2", "familyName:3", "birthdatePanel:4", "SubTitle_Label_Additional", "streetText:2",
                       "postalCodeText:3", "contactMethodValueText:4", "emailReceiveYNFlag:0"}),
              Rows(screen));
    EXPECT_EQ(kLoginId, FieldOf(screen, "loginID", "text"));
    // The sign-in address is shown but can't be edited, for this record and, at 653, for a Korean
    // one.
    EXPECT_EQ(false, FieldOf(screen, "loginID", "enabled"));
    EXPECT_EQ("Jane", FieldOf(screen, "givenName", "text"));
    EXPECT_EQ(true, FieldOf(screen, "givenName", "enabled"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_FIRST_NAME"), FieldOf(screen, "givenName", "title"));
    EXPECT_EQ("Doe", FieldOf(screen, "familyName", "text"));
    // The picker holds the record's yyyyMMdd date as year, month and day, so 19840229 becomes
    // 1984, 2, 29.
    EXPECT_EQ((json{1984, 2, 29}), FieldOf(screen, "birthDate", "date"));
    EXPECT_EQ("1 High Street", FieldOf(screen, "streetText", "text"));
    EXPECT_EQ("AB1 2CD", FieldOf(screen, "postalCodeText", "text"));
    EXPECT_EQ("07700900123", FieldOf(screen, "contactMethodValueText", "text"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_CHANGE_PASSWORD"), FieldOf(screen, "ChangePasswordButton", "text"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_ADDITIONAL_INFORMATION"), FieldOf(screen, "SubTitle_Label_Additional", "text"));
    // The newsletter box is ticked for "Y".
    EXPECT_NE(std::string::npos, ButtonBitmap(screen, "ButtonReceive", "normal").find("00_check_checking.png"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PROFILE"), HeaderTitle(screen));
    // The two painted sub-titles stand where their anchors are, below the header.
    const auto painted = PaintedTexts(screen);
    ASSERT_EQ(2u, painted.size()) << screen["form"]["canvas"].dump(1);
    // Only the first seven characters are compared, so a painted sub-title that is cut short still
    // matches.
    EXPECT_EQ(0u, painted[0].text.find(Text("IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB").substr(0, 7)));
    EXPECT_EQ(0u, painted[1].text.find(Text("IDS_QELMAC_HEADER_USER_INFORMATION_ABB").substr(0, 7)));
    const int anchorGap = FieldOf(screen, "SubTitle_Label_UserInfo", "bounds")[1].get<int>() -
                          FieldOf(screen, "SubTitle_Label_Signin", "bounds")[1].get<int>();
    // The painted texts keep their anchors' spacing: anchors at y 100 and 400 must give painted
    // texts 300 apart.
    EXPECT_EQ(anchorGap, painted[1].y - painted[0].y);
}

TEST_F(ProfileViewTest, OnlyTheRecordsValuesAndTheListedKeysAreShown) {
    // The server asks for nothing at sign-up but the address and password.
    servers.Store().SetSignUpFields({{"loginID", "1"}, {"password", "1"}});
    // Built from scratch rather than from DefaultUser, so every value not set here is empty.
    Servers::UserRecord user;
    user.loginId = kLoginId;
    user.password = kPassword;
    user.birthDate = "19900101";
    user.emailReceive = "N";
    // With no names, the birth date is the only user-information row and stands alone, style 1.
    const json screen = OpenProfile(user);
    EXPECT_EQ((RowList{"SubTitle_Label_Signin", "loginID:2", "ChangePasswordButton", "SubTitle_Label_UserInfo",
                       "birthdatePanel:1", "emailReceiveYNFlag:0"}),
              Rows(screen));
    // An "N" in the record leaves the newsletter box unticked.
    EXPECT_NE(std::string::npos, ButtonBitmap(screen, "ButtonReceive", "normal").find("00_check_unchecking.png"));
}

TEST_F(ProfileViewTest, AListedPhoneWithoutValueIsAnEmptyRowOfItsOwn) {
    // The default list names the phone by its sign-up name.
    Servers::UserRecord user = DefaultUser();
    user.street.clear();
    user.postalCode.clear();
    user.phone.clear();
    // The emptied street and postal code are not listed, so they vanish. The listed phone stays as
    // an empty row, alone under its sub-title.
    const json screen = OpenProfile(user);
    EXPECT_EQ((RowList{"SubTitle_Label_Signin", "loginID:2", "ChangePasswordButton", "SubTitle_Label_UserInfo",
                       "givenName:2", "familyName:3", "birthdatePanel:4", "SubTitle_Label_Additional",
                       "contactMethodValueText:1", "emailReceiveYNFlag:0"}),
              Rows(screen));
    EXPECT_EQ("", FieldOf(screen, "contactMethodValueText", "text"));
}

TEST_F(ProfileViewTest, AKoreanAccountShowsNamesAndBirthDateReadOnly) {
    Servers::UserRecord user = DefaultUser();
    user.countryCode = "KOR";
    user.mcc = "450";
    user.nameChecked = true;
    const json screen = OpenProfile(user);
    // A checked name on a Korean account locks both names and the birth date, while the address
    // stays editable.
    EXPECT_EQ(false, FieldOf(screen, "givenName", "enabled"));
    EXPECT_EQ(false, FieldOf(screen, "familyName", "enabled"));
    EXPECT_EQ(false, FieldOf(screen, "birthDate", "enabled"));
    EXPECT_EQ(true, FieldOf(screen, "streetText", "enabled"));
    EXPECT_EQ(false, FieldOf(screen, "loginID", "enabled"));
}

// The check-box bitmaps gone from the package: every screen with a box still builds,
// the box taking the question button's size.
TEST_F(ProfileViewTest, MissingCheckBoxBitmapsLeaveTheScreensWhole) {
    SetScreenWidth(720);
    // The bitmaps are removed from the resource root and from both size folders, so no fallback
    // copy is left.
    for (const char* folder : {"", "720x1280/", "480x800/"}) {
        for (const char* name :
             {"00_check_bg.png", "00_check_bg_press.png", "00_check_checking.png", "00_check_unchecking.png"}) {
            std::filesystem::remove(device.Path(std::string("opt/apps/q7rm21vx9k/res/") + folder + name));
        }
    }
    json screen = OpenProfile(DefaultUser());
    // The size set is chosen for the same 720 width as the screen, so the expected button size
    // matches the one the program uses.
    CJXSizeRepository::AssignSetFor(720);
    const json expected = {CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_W,
                           CJXSizeRepository::JX_SIGNUPFORM_QUESTION_BUTTON_H};
    const json receive = FieldOf(screen, "ButtonReceive", "bounds");
    ASSERT_TRUE(receive.is_array()) << screen.dump(1);
    EXPECT_EQ(expected, (json{receive[2], receive[3]}));
    // The box has no normal bitmap at all, rather than a path to a missing file.
    EXPECT_FALSE(FieldOf(screen, "ButtonReceive", "bitmaps").contains("normal"));
    ASSERT_TRUE(Tap("ViewNewsLetter"));  // the toggle works without its marks
    ASSERT_TRUE(Tap("ChangePasswordButton"));
    ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    screen = Screen();
    const json box = FieldOf(screen, "ShowPasswordBtn", "bounds");
    ASSERT_TRUE(box.is_array());
    EXPECT_EQ(expected, (json{box[2], box[3]}));
    ASSERT_TRUE(Tap("ShowPassword"));
    // Tapping the box still toggles the old password's visibility, even though it has no marks.
    EXPECT_EQ(true, FieldOf(Screen(), "OLD_PASSWD_FIELD", "passwordVisible"));
}

}}  // namespace VarnekTest
