// The about screen on both screen widths: its two lines (version and installation
// date, the values in one column), their styles and layout in both orientations, back, a language change,
// and a header that cannot be set up failing the scene change.
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKSceneRegister.h"
#include "DriverTestHelpers.h"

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
    ASSERT_NE(nullptr, Find(screen, "VersionValueLabel"));
    ASSERT_NE(nullptr, Find(screen, "LastUpdatedValueLabel"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VERSION"), (*pVersion)["text"]);
    EXPECT_EQ("2.1.0", Find(screen, "VersionValueLabel")->at("text"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_LAST_UPDATED"), (*pUpdated)["text"]);
    EXPECT_EQ("12 Jan 2026", Find(screen, "LastUpdatedValueLabel")->at("text"));
    EXPECT_EQ(32, (*pVersion)["textSize"]);
    if (width == 720) {
        EXPECT_EQ("#FFFAFAFA", (*pVersion)["textColor"]);
        EXPECT_EQ("#FFFAFAFA", Find(screen, "LastUpdatedValueLabel")->at("textColor"));
    }
    // Two lines of a caption and its value: the captions at the margin, the values in one
    // column after the wider caption, the second line where the first ends; each line spans
    // lineWidth.
    const auto expectLines = [&](const json& shown, int lineWidth) {
        const std::vector<int> v = Bounds(Find(shown, "VersionLabel")), vv = Bounds(Find(shown, "VersionValueLabel"));
        const std::vector<int> u = Bounds(Find(shown, "LastUpdatedLabel")),
                               uv = Bounds(Find(shown, "LastUpdatedValueLabel"));
        EXPECT_EQ(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, v[0]);
        EXPECT_EQ(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X, u[0]);
        EXPECT_EQ(CJXSizeRepository::JX_ABOUT_VERSION_LABEL_Y, v[1]);
        EXPECT_GT(v[3], 0);
        EXPECT_EQ(v[1] + v[3], u[1]);
        EXPECT_EQ(vv[0], uv[0]) << "the values do not line up";
        EXPECT_EQ(v[0] + v[2], vv[0]);
        EXPECT_EQ(u[0] + u[2], uv[0]);
        EXPECT_EQ(v[1], vv[1]);
        EXPECT_EQ(u[1], uv[1]);
        EXPECT_EQ(lineWidth, vv[0] + vv[2] - v[0]);
        EXPECT_EQ(lineWidth, uv[0] + uv[2] - u[0]);
    };
    expectLines(screen, CJXSizeRepository::JX_ABOUT_VERSION_LABEL_W);

    // As drawn: both values start at one x, a gap after the wider caption.
    const std::string path = device.Path("about.png");
    ASSERT_EQ(E_SUCCESS, UiDriver::Snapshot(path));
    const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(path);
    ASSERT_TRUE(png.decoded);
    const auto inkLeft = [&](const char* name) {
        return UiDriverTest::InkOf(png, UiDriverTest::BoxOf(*Find(screen, name))).bounds.x;
    };
    EXPECT_NEAR(inkLeft("VersionValueLabel"), inkLeft("LastUpdatedValueLabel"), 3);
    const UiDriverTest::Ink widerCaption =
        UiDriverTest::InkOf(png, UiDriverTest::BoxOf(*Find(screen, "LastUpdatedLabel")));
    EXPECT_GT(inkLeft("VersionValueLabel"), widerCaption.bounds.x + widerCaption.bounds.w + 8);

    // Turned either way, both lines span the client area less a margin on each side.
    for (int status : {2, 1}) {
        Turn(status);
        screen = Screen();
        SCOPED_TRACE(status);
        const int clientWidth = screen["form"]["clientArea"][2];
        expectLines(screen, clientWidth - 2 * CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X);
    }

    // Korean: the captions change, the values stay in one column, the heights stay.
    const std::vector<int> versionLine = Bounds(Find(screen, "VersionLabel"));
    ChangeLanguage("kor_KR");
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_OPT_ABOUT", "kor_KR"), screen["form"]["children"][0]["title"]);
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VERSION", "kor_KR"), Find(screen, "VersionLabel")->at("text"));
    EXPECT_EQ("2.1.0", Find(screen, "VersionValueLabel")->at("text"));
    expectLines(screen, screen["form"]["clientArea"][2].get<int>() - 2 * CJXSizeRepository::JX_ABOUT_VERSION_LABEL_X);
    EXPECT_EQ(versionLine[3], Bounds(Find(screen, "VersionLabel"))[3]);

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
