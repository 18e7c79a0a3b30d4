// The pictures of the common screens show what their controls hold, on both screen
// widths: the help rows' texts readable on their rows, the terms' check box with its
// mark only once ticked, the terms information's rows ending in their rounded corners.
#include "ScreenFixture.h"

#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKSceneRegister.h"
#include "DriverTestHelpers.h"

#include <Sim/UiDriver.h>

namespace UiCommonTest { namespace {

using nlohmann::json;
using namespace UiDriverTest;

class ScreenPicturesTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    PngInfo Snapshot() {
        Screen();
        const std::string path = device.Path("shot.png");
        EXPECT_EQ(E_SUCCESS, Sim::UiDriver::Snapshot(path));
        return ReadPng(path);
    }
};

// The share of the box's middle (a third of it on each side off) not in its most common
// colour: 0 for a plain box face, more with a mark on it.
double MarkedShare(const PngInfo& png, const PixelBox& box) {
    const PixelBox middle{box.x + box.w / 4, box.y + box.h / 4, box.w / 2, box.h / 2};
    const Rgb face = MostCommonColour(png, middle);
    return 1.0 - static_cast<double>(CountNear(png, middle, face, 12)) / (middle.w * middle.h);
}

TEST_P(ScreenPicturesTest, HelpRowTextsAreReadableOnTheirRows) {
    StartProgram(GetParam());
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const json screen = Screen();
    const std::vector<const json*> rows = FindAll(*Find(screen, "HelpTable"), "Button");
    ASSERT_GE(rows.size(), 4u);  // the rows the table made for its height
    for (const json* pRow : rows) {
        SCOPED_TRACE((*pRow)["text"].get<std::string>());
        const PixelBox box = BoxOf(*pRow);
        const Rgb text = ColourOf((*pRow)["textColor"]);
        const Rgb row = MostCommonColour(png, box);
        EXPECT_GE(ContrastRatio(text, row), 4.5) << "text on its row";
        EXPECT_GT(CountNear(png, box, text, 24), 100) << "the text is drawn in its colour";
    }
}

TEST_P(ScreenPicturesTest, TermsCheckBoxShowsItsMarkOnlyWhenTicked) {
    StartProgram(GetParam());
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_FORM, {L"loginID:ann@example.com", L"countryCode:GBR"}));
    const json screen = Screen();
    const json* pBox = Find(screen, "Terms_Agree");
    ASSERT_NE(nullptr, pBox);
    const PixelBox box = BoxOf(*pBox);
    PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    EXPECT_LT(MarkedShare(png, box), 0.02) << "an unticked box shows a mark";

    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Terms_Agree"));
    png = Snapshot();
    EXPECT_GT(MarkedShare(png, box), 0.05) << "the ticked box shows no mark";
}

// The rows of the terms information end in the rounded bottom corners of their last row's
// background: under those corners the form shows, no line runs across them.
TEST_P(ScreenPicturesTest, NoLineRunsUnderTheRoundedCornersOfTheTermsList) {
    StartProgram(GetParam());
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    const json screen = Screen();
    const json* pList = Find(screen, "MainList");
    ASSERT_NE(nullptr, pList);
    const PixelBox list = BoxOf(*pList);
    int bottom = list.y;
    for (const json& item : (*pList)["items"]) bottom += item["size"][1].get<int>();
    ASSERT_GT(bottom, list.y);
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const Rgb form = MostCommonColour(png, PixelBox{list.x, bottom + 10, list.w, 40});
    for (int y : {bottom - 1, bottom}) {
        for (int x : {list.x, list.x + 1, list.x + list.w - 2, list.x + list.w - 1}) {
            const Rgb c = PixelAt(png, x, y);
            EXPECT_TRUE(Near(c, form, 6)) << "(" << x << ", " << y << ") is " << c.r << "," << c.g << "," << c.b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenPicturesTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
