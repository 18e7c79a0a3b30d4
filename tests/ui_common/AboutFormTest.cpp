// The about screen on both screen widths: its two lines (version and installation
// date), their styles and layout in both orientations, back, a language change,
// and a header that cannot be set up failing the scene change.
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKSceneRegister.h"

#include <Sim/Faults.h>
#include <Tizen/Ui/UiTypes.h>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

class AboutFormTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartProgram(GetParam());
    }
};

TEST_P(AboutFormTest, LinesKeysTurnsAndLanguage) {
    // Reached from the help screen, as the user does.
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapGroupedItem(L"HelpTable", 1, 0));
    json screen = Screen();
    ASSERT_EQ("ABOUTSCENE", screen["scene"]);
    EXPECT_EQ(Text("IDS_QELMAC_OPT_ABOUT"), screen["form"]["children"][0]["title"]);

    const json* pVersion = Find(screen, "VersionLabel");
    const json* pUpdated = Find(screen, "LastUpdatedLabel");
    ASSERT_NE(nullptr, pVersion);
    ASSERT_NE(nullptr, pUpdated);
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VERSION") + "    2.1.0", (*pVersion)["text"]);
    EXPECT_EQ(Text("IDS_QELMAC_BODY_LAST_UPDATED") + "    12 Jan 2026", (*pUpdated)["text"]);
    EXPECT_EQ(32, (*pVersion)["textSize"]);
    if (width == 720) {
        EXPECT_EQ("#FFFAFAFA", (*pVersion)["textColor"]);
    }
    // The second line starts where the first ends; both keep their constant x.
    std::vector<int> v = Bounds(pVersion), u = Bounds(pUpdated);
    EXPECT_EQ(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, v[0]);
    EXPECT_EQ(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y, v[1]);
    EXPECT_GT(v[3], 0);
    EXPECT_EQ(v[1] + v[3], u[1]);

    // Turned either way, both lines span the client area less a margin on each side.
    for (int status : {2, 1}) {
        Turn(status);
        screen = Screen();
        const int clientWidth = screen["form"]["clientArea"][2];
        v = Bounds(Find(screen, "VersionLabel"));
        u = Bounds(Find(screen, "LastUpdatedLabel"));
        EXPECT_EQ(clientWidth - 2 * CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, v[2]) << status;
        EXPECT_EQ(clientWidth - 2 * CJXSizeRepository::JX_ABOUT_LAST_UPDATED_LABEL_X, u[2]) << status;
        EXPECT_EQ(v[1] + v[3], u[1]);
    }

    // Korean: the three texts change, the heights stay.
    ChangeLanguage("kor_KR");
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_OPT_ABOUT", "kor_KR"), screen["form"]["children"][0]["title"]);
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VERSION", "kor_KR") + "    2.1.0", Find(screen, "VersionLabel")->at("text"));
    EXPECT_EQ(v, Bounds(Find(screen, "VersionLabel")));

    // Select is left alone; back returns to the help screen.
    bool consumed = true;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_FALSE(consumed);
    EXPECT_EQ("ABOUTSCENE", CurrentScene());
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("HELPSCENE", CurrentScene());
    EXPECT_TRUE(posted.empty());
}

TEST_P(AboutFormTest, AHeaderThatCannotBeSetUpFailsTheSceneChange) {
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    Sim::InjectFailure("Header::SetStyle", E_SYSTEM);
    EXPECT_TRUE(IsFailed(Open(ID_SCENE_ABOUT_FORM)));
    EXPECT_EQ("HELPSCENE", CurrentScene());
}

INSTANTIATE_TEST_SUITE_P(Widths, AboutFormTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
