// The profile editor as drawn, on both widths, upright and turned: the change-password row
// ends the sign-in group in the rounded bottom corners of its button, nothing square under them.
#include "ProfileFlow.h"

#include "DriverTestHelpers.h"

namespace VarnekTest { namespace {

using nlohmann::json;
using namespace UiDriverTest;

class ProfilePictureTest : public ProfileFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProfilePictureTest, TheChangePasswordRowEndsInItsRoundedCorners) {
    SetScreenWidth(GetParam());
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Keypad("givenName", "hide"));
    for (int to : {0, 2}) {
        if (to != 0) ASSERT_TRUE(Rotate(to));
        SCOPED_TRACE(to);
        const json screen = Screen();
        const json* pRow = Find(screen, "ChangePasswordButton");
        ASSERT_NE(nullptr, pRow);
        const PixelBox row = BoxOf(*pRow);
        const std::string path = device.Path("profile.png");
        ASSERT_TRUE(Snapshot(path));
        const PngInfo png = ReadPng(path);
        ASSERT_TRUE(png.decoded);
        // Beside each bottom corner the colour of the panel left of the row.
        const Rgb panel = PixelAt(png, row.x - 2, row.y + row.h - 2);
        const int bottom = row.y + row.h - 1;
        for (int x : {row.x, row.x + 1, row.x + row.w - 2, row.x + row.w - 1}) {
            const Rgb c = PixelAt(png, x, bottom);
            EXPECT_TRUE(Near(c, panel, 6)) << "(" << x << ", " << bottom << ") is " << c.r << "," << c.g << "," << c.b
                                           << ", the panel " << panel.r << "," << panel.g << "," << panel.b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ProfilePictureTest, ::testing::Values(480, 720));

}}  // namespace VarnekTest
