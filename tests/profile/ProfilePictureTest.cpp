// The profile editor as drawn, on both widths: the change-password row ends the sign-in group in
// the rounded bottom corners of its button, nothing square under them (upright and turned); the
// question buttons' "?" in the middle of its ring; scrolled, no sub-title painted over the header.
#include "ProfileFlow.h"

#include "DriverTestHelpers.h"

#include <algorithm>
#include <cmath>

namespace VarnekTest { namespace {

using nlohmann::json;
using namespace UiDriverTest;

class ProfilePictureTest : public ProfileFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProfilePictureTest, TheChangePasswordRowEndsInItsRoundedCorners) {
    SetScreenWidth(GetParam());
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Keypad("givenName", "hide"));
    for (int to : {0, 2}) {
        if (to != 0) {
            ASSERT_TRUE(Rotate(to));
        }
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

// The "?" of each question button stands in the middle of its ring: the box of the glyph's dark
// ink and the box of the ring's light grey have the same centre, to a pixel or two.
TEST_P(ProfilePictureTest, TheQuestionMarkStandsInTheMiddleOfItsRing) {
    SetScreenWidth(GetParam());
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Keypad("givenName", "hide"));
    for (const char* name : {"ButtonQuestion_Birthday", "ButtonQuestion"}) {
        SCOPED_TRACE(name);
        json screen = Screen();
        const json* pButton = Find(screen, name);
        ASSERT_NE(nullptr, pButton);
        // Scrolled into sight where it lies below the client area.
        const int clientBottom =
            screen["form"]["clientArea"][1].get<int>() + screen["form"]["clientArea"][3].get<int>();
        const int below = BoxOf(*pButton).y + BoxOf(*pButton).h - clientBottom;
        if (below > 0) {
            ASSERT_TRUE(
                Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", below + 40}}).value("ok", false));
            screen = Screen();
            pButton = Find(screen, name);
            ASSERT_NE(nullptr, pButton);
        }
        const PixelBox button = BoxOf(*pButton);
        const std::string path = device.Path("profile.png");
        ASSERT_TRUE(Snapshot(path));
        const PngInfo png = ReadPng(path);
        ASSERT_TRUE(png.decoded);
        // The ring: the circle's light grey border.
        int left = png.width, top = png.height, right = -1, bottom = -1;
        ForEachPixel(png, button, [&](int x, int y, Rgb c) {
            if (!Near(c, Rgb{0xC8, 0xC9, 0xCE}, 16)) return;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        });
        ASSERT_GE(right, 0) << "no ring";
        const double ringX = (left + right) / 2.0, ringY = (top + bottom) / 2.0, radius = (right - left) / 2.0;
        // The glyph: the dark grey ink inside the ring.
        left = png.width, top = png.height, right = -1, bottom = -1;
        ForEachPixel(png, button, [&](int x, int y, Rgb c) {
            if (std::hypot(x - ringX, y - ringY) > 0.8 * radius || std::max({c.r, c.g, c.b}) > 0xA0) return;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        });
        ASSERT_GE(right, 0) << "no glyph";
        EXPECT_NEAR(ringX, (left + right) / 2.0, 1.5) << "across";
        EXPECT_NEAR(ringY, (top + bottom) / 2.0, 1.5) << "down";
    }
}

// Scrolled up, the painted sub-titles go under the header: nothing of them shows over the header
// or the status bar, which look exactly as before the scroll.
TEST_P(ProfilePictureTest, AScrolledSubTitleIsNotPaintedOverTheHeader) {
    SetScreenWidth(GetParam());
    OpenProfile(DefaultUser());
    ASSERT_TRUE(Keypad("givenName", "hide"));
    // From the top: the keypad brought the first name into view at the narrow width.
    ASSERT_TRUE(Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", 0}}).value("ok", false));
    const json screen = Screen();
    const int clientTop = screen["form"]["clientArea"][1].get<int>();
    const std::string before = device.Path("before.png"), after = device.Path("after.png");
    ASSERT_TRUE(Snapshot(before));
    // Far enough for the first sub-title to go up to the status bar above the header.
    int headerTop = 0;
    for (const json& child : screen["form"]["children"])
        if (child.value("type", std::string()) == "Header") headerTop = child["screenBounds"][1].get<int>();
    ASSERT_GT(headerTop, 0) << "no status bar above the header";
    const int position = PaintedTexts(screen).at(0).y - headerTop / 2;
    const json scrolled = Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", position}});
    ASSERT_TRUE(scrolled.value("ok", false)) << scrolled.dump();
    ASSERT_LT(PaintedTexts(Screen()).at(0).y, headerTop) << "the sub-title did not go up to the status bar";
    ASSERT_TRUE(Snapshot(after));
    const PngInfo a = ReadPng(before), b = ReadPng(after);
    ASSERT_TRUE(a.decoded && b.decoded);
    int changed = 0;
    ForEachPixel(a, PixelBox{0, 0, a.width, clientTop}, [&](int x, int y, Rgb c) {
        const Rgb d = PixelAt(b, x, y);
        changed += c.r != d.r || c.g != d.g || c.b != d.b ? 1 : 0;
    });
    EXPECT_EQ(0, changed) << "pixels of the header or the status bar changed by the scroll";
}

INSTANTIATE_TEST_SUITE_P(Widths, ProfilePictureTest, ::testing::Values(480, 720));

}}  // namespace VarnekTest
