// The show-password row of the sign-in, password-check and change-password screens, opened in
// this process on both widths: every password field takes at most 15 characters, and a tap on
// the label or on the box shows or hides all of the screen's password fields, with the box's
// tick following on each of the pictures the box has, and both controls read "Show password"
// with the ticked or unticked word.
#include "ScreenFixture.h"

#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceCategory.h"

#include <Sim/UiDriver.h>

#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

// One parameter: the name becomes the test suffix, the width goes to StartProgram, and box and
// fields name the controls the checks look up on the scene.
struct RowCase {
    const char* name;
    int width;
    const wchar_t* scene;
    const wchar_t* box;
    std::vector<std::string> fields;
    bool pressedTick;  // the box shows its tick when pressed as well
};

// This lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const RowCase& c, std::ostream* pOut) { *pOut << c.name; }

class ShowPasswordRowTest : public ScreenFixture, public ::testing::WithParamInterface<RowCase> {
protected:
    // Checks the whole row for one state: the box's four pictures, the spoken label of both
    // controls, and every password field's visibility and limit.
    void ExpectRow(bool shown) {
        const RowCase& c = GetParam();
        const json screen = Screen();
        const std::string tick = shown ? "00_check_checking.png" : "00_check_unchecking.png";
        const json* pBox = Find(screen, Utf8(c.box));
        ASSERT_NE(nullptr, pBox);
        const json& bitmaps = (*pBox)["bitmaps"];
        EXPECT_EQ("00_check_bg.png", bitmaps["normalBackground"]["source"]);
        EXPECT_EQ("00_check_bg_press.png", bitmaps["pressedBackground"]["source"]);
        EXPECT_EQ(tick, bitmaps["normal"]["source"]);
        // Without a pressed tick the box has no "pressed" bitmap at all, not merely an empty one.
        if (c.pressedTick) {
            EXPECT_EQ(tick, bitmaps["pressed"]["source"]);
        } else {
            EXPECT_FALSE(bitmaps.contains("pressed"));
        }
        // For example, when shown is true the label is the "Show password" text, a space, and the
        // screen reader's check word.
        const std::string spoken =
            Text("IDS_QELMAC_BODY_SHOW_PASSWORD") + " " +
            Text(shown ? "IDS_QELIMAC_SCREEN_READER_CHECK" : "IDS_QELIMAC_SCREEN_READER_UNCHECK");
        // The box and the "ShowPassword" label must carry the same spoken text; an ASSERT inside
        // this loop ends ExpectRow early.
        for (const json* pNode : {pBox, Find(screen, "ShowPassword")}) {
            ASSERT_NE(nullptr, pNode);
            ASSERT_FALSE((*pNode)["accessibility"].empty());
            EXPECT_EQ(spoken, (*pNode)["accessibility"][0]["label"]) << (*pNode)["name"];
        }
        for (const std::string& field : c.fields) {
            const json* pField = Find(screen, field);
            ASSERT_NE(nullptr, pField) << field;
            EXPECT_EQ(shown, (*pField)["passwordVisible"]) << field;
            EXPECT_EQ(15, (*pField)["limit"]) << field;
        }
    }
};

// The taps alternate between label and box, so each control is seen both ticking and unticking a
// state the two share.
TEST_P(ShowPasswordRowTest, TheLabelAndTheBoxShowEveryPasswordField) {
    const RowCase& c = GetParam();
    StartProgram(c.width);
    // The category is set after StartProgram and before Open, so the scene sees it when it is
    // built.
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL);
    ASSERT_EQ(E_SUCCESS, Open(c.scene));
    {
        SCOPED_TRACE("as built");
        ExpectRow(false);
    }
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"ShowPassword"));
    {
        SCOPED_TRACE("ticked by the label");
        ExpectRow(true);
    }
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(c.box));
    {
        SCOPED_TRACE("unticked by the box");
        ExpectRow(false);
    }
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(c.box));
    {
        SCOPED_TRACE("ticked by the box");
        ExpectRow(true);
    }
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"ShowPassword"));
    {
        SCOPED_TRACE("unticked by the label");
        ExpectRow(false);
    }
}

// Shared by both change-password cases, which check all three fields.
const std::vector<std::string> kChangePasswordFields = {"OLD_PASSWD_FIELD", "NEW_PASSWD_FIELD",
                                                        "CONFIRM_PASSWD_FIELD"};

// The lambda turns each case's name into the test name, so the names must stay unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Screens, ShowPasswordRowTest,
    ::testing::Values(
        RowCase{"SignIn480", 480, ID_SCENE_SIGN_IN_FORM, L"PasswordCheckButton", {"passwordEditField"}, true},
        RowCase{"SignIn720", 720, ID_SCENE_SIGN_IN_FORM, L"PasswordCheckButton", {"passwordEditField"}, true},
        RowCase{"PasswordCheck480", 480, ID_SCENE_PROFILE_CHECK_PASS_FORM, L"PasswordCheckButton",
                {"PasswordEditField"}, false},
        RowCase{"PasswordCheck720", 720, ID_SCENE_PROFILE_CHECK_PASS_FORM, L"PasswordCheckButton",
                {"PasswordEditField"}, false},
        RowCase{"ChangePassword480", 480, ID_SCENE_CHANGE_PASSWORD_FORM, L"ShowPasswordBtn", kChangePasswordFields,
                true},
        RowCase{"ChangePassword720", 720, ID_SCENE_CHANGE_PASSWORD_FORM, L"ShowPasswordBtn", kChangePasswordFields,
                true}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

}}  // namespace UiCommonTest
