// Where the landing screens put their picture and buttons, upright and turned, with and
// without the maker's account application, on both screen widths: turned, every one lies on
// the client area, none over another, the picture or the sentence; turned back, each is where
// it was when the screen opened.
#include "VarnekUiTest.h"

#include <Tizen/Ui/UiTypes.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace VarnekTest { namespace {

using nlohmann::json;

struct LayoutCase {
    const char* name;
    bool wizard;
    bool installed;
    int width;
};

// Lets gtest name a case by its name field in test output instead of printing the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// A rectangle as x, y, width and height; operator== lets two maps of boxes be compared whole by
// EXPECT_EQ.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Prints a box in failure messages, for example (10, 20, 100, 40).
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// True when the boxes share no area; edges that only touch count as apart, so a box ending at x
// 100 and one starting at x 100 pass.
bool Apart(const Box& a, const Box& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

class LandingLayoutTest : public VarnekUiTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The width comes from the case, so each case runs at exactly one of 480 or 720.
    int Width() const override { return GetParam().width; }

    // The picture ("picture") and the buttons by their text, in client-area numbers.
    static std::map<std::string, Box> Controls(const json& screen) {
        // Keyed by button text, so two buttons with the same text would fold into one entry and
        // lower the counts checked below.
        std::map<std::string, Box> boxes;
        for (const json& child : screen["form"].value("children", json::array())) {
            const std::string type = child.value("type", std::string());
            std::string key;
            if (type == "Button")
                key = child.value("text", std::string());
            else if (type == "Label" && child.dump().find("Account_main_icon") != std::string::npos)
                key = "picture";
            // Children that are neither a button nor the label holding Account_main_icon are left
            // out.
            if (key.empty()) continue;
            const json& r = child["bounds"];
            boxes[key] = Box{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
        }
        return boxes;
    }
    // The sentence drawn on the form's canvas: the box its runs cover, in client-area numbers.
    static Box Sentence(const json& screen) {
        const json& client = screen["form"]["clientArea"];
        // Left and top start far beyond any coordinate and right and bottom below zero, so the
        // first run sets all four.
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        for (const json& op : screen["form"].value("canvas", json::array())) {
            if (op.value("op", std::string()) != "text") continue;
            for (const json& run : op["runs"]) {
                const json& r = run["rect"];
                // Runs of no width add nothing to the box.
                if (r[2].get<int>() <= 0) continue;
                left = std::min(left, r[0].get<int>());
                top = std::min(top, r[1].get<int>());
                right = std::max(right, r[0].get<int>() + r[2].get<int>());
                bottom = std::max(bottom, r[1].get<int>() + r[3].get<int>());
            }
        }
        // A right edge still at -1 means no text run was found; the empty box has width 0, which
        // the test reads as no sentence drawn.
        if (right < 0) return Box{};
        // The runs' rectangles are shifted by the client area's origin so they compare with the
        // buttons' bounds.
        return Box{left - client[0].get<int>(), top - client[1].get<int>(), right - left, bottom - top};
    }
};

TEST_P(LandingLayoutTest, TurnedTheButtonsLieApartOnTheScreenAndTurnBackWhereTheyWere) {
    const LayoutCase& c = GetParam();
    if (c.installed) InstallJXAccountApp();
    Launch({{"client_id", kClientId},
            {"client_secret", kClientSecret},
            {"service_category", c.wizard ? "setup_wizard" : "from_applications"}});
    ASSERT_TRUE(ui.WaitScene(c.wizard ? "SIGNINUPWIZARDSCENE" : "SIGNINUPSCENE"));

    json screen = ui.Screen();
    const std::map<std::string, Box> upright = Controls(screen);
    // The picture plus Create account and Sign in, and the maker's button when installed: 3 or 4
    // entries.
    ASSERT_EQ(c.installed ? 4u : 3u, upright.size()) << screen["form"].dump();
    ASSERT_GT(Sentence(screen).w, 0) << "no sentence drawn";

    // Rotate(2) turns the screen; Rotate(1) further down turns it back upright.
    ASSERT_TRUE(ui.Rotate(2));
    screen = ui.Screen();
    const std::map<std::string, Box> turned = Controls(screen);
    ASSERT_EQ(upright.size(), turned.size());
    const json& client = screen["form"]["clientArea"];
    const int clientW = client[2].get<int>(), clientH = client[3].get<int>();
    // Wider than tall confirms the turn took effect before any position is judged.
    ASSERT_GT(clientW, clientH) << "not turned";
    const Box sentence = Sentence(screen);
    ASSERT_GT(sentence.w, 0) << "no sentence drawn turned";
    // Each pair of controls is checked once, since b starts just after a.
    for (auto a = turned.begin(); a != turned.end(); ++a) {
        SCOPED_TRACE(a->first);
        const Box& box = a->second;
        EXPECT_GT(box.w, 0);
        EXPECT_GT(box.h, 0);
        EXPECT_GE(box.x, 0) << box;
        EXPECT_GE(box.y, 0) << box;
        EXPECT_LE(box.x + box.w, clientW) << box;
        EXPECT_LE(box.y + box.h, clientH) << box;
        EXPECT_TRUE(Apart(box, sentence)) << box << " over the sentence " << sentence;
        for (auto b = std::next(a); b != turned.end(); ++b)
            EXPECT_TRUE(Apart(box, b->second)) << box << " over " << b->first << " " << b->second;
    }

    // Upright again, everything is back where the screen first put it.
    ASSERT_TRUE(ui.Rotate(1));
    // Maps compare by key and by Box::operator==, so any control moved, resized, gained or lost
    // fails.
    EXPECT_EQ(upright, Controls(ui.Screen()));
}

// Eight cases: each mix of landing or wizard, with or without the maker's application, at 480 and
// at 720.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingLayoutTest,
    ::testing::Values(LayoutCase{"Landing480", false, false, 480}, LayoutCase{"Landing480WithMaker", false, true, 480},
                      LayoutCase{"Landing720", false, false, 720}, LayoutCase{"Landing720WithMaker", false, true, 720},
                      LayoutCase{"Wizard480", true, false, 480}, LayoutCase{"Wizard480WithMaker", true, true, 480},
                      LayoutCase{"Wizard720", true, false, 720}, LayoutCase{"Wizard720WithMaker", true, true, 720}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}}  // namespace VarnekTest
