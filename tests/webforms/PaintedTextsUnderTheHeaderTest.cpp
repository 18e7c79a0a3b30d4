// The screens that paint texts on their form and scroll them with their panel (e-mail
// verification, temporary e-mail, sign-up), on both widths, in English and Korean, upright and
// turned wherever their panel scrolls its first text up past the header: scrolled to the panel's
// end, or as far as brings the first text up over the status bar, a painted text goes under the
// header and the status bar, which look exactly as before the scroll. (At 720 the temporary
// e-mail screen, and the e-mail verification screen upright, hold their content without
// scrolling: they have no case there.)
#include "VarnekScreenTest.h"

#include "DriverTestHelpers.h"

#include <Tizen/Ui/UiTypes.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace WebFormsTest { namespace {

using nlohmann::json;
using namespace UiDriverTest;

struct PaintingScreen {
    std::string name;
    int width;
    std::string scene;
    std::string panel;                                // the scroll panel the painted texts move with
    std::vector<Tizen::Ui::OrientationStatus> turns;  // where the panel scrolls the texts up
};

void PrintTo(const PaintingScreen& s, std::ostream* os) { *os << s.name; }

class PaintedTextsUnderTheHeaderTest : public VarnekScreenTest, public ::testing::WithParamInterface<PaintingScreen> {
protected:
    int ScreenWidth() const override { return GetParam().width; }

    // Reaches the screen the way the program does.
    void Open(const std::string& scene) {
        if (scene == "EMAILVERIFICATIONSCENE") {
            // A sign-in with an address still to verify.
            AddUser("kim@mail.invalid", "Varnek-Pass1", false);
            StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
            Repository().SetSignInTryId(L"kim@mail.invalid");
            Repository().SetSignInTryPw(L"Varnek-Pass1");
            FormManager().SendUserEvent(JX_RM_GET_EM_DOMAIN, nullptr);
        } else if (scene == "TEMPEMAILSCENE") {
            // The e-mail notification launch.
            AddUser("kim@example.com", "Varnek-Pass1", false);
            StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
            Repository().SetSignInTryId(L"kim@example.com");
            GoTo(L"ACCOUNTSCENE");
            GoTo(L"TEMPEMAILSCENE");
        } else {
            // The sign-up, once the servers' field list is in.
            StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
            FormManager().SendUserEvent(JX_RM_GET_SIGN_UP_FIELD, nullptr);
        }
        ASSERT_TRUE(RunUntil([&] { return Scene() == scene; })) << Scene();
        Sim::UiDriver::WaitIdle();
    }

    PngInfo Picture(const std::string& name) {
        Screen();
        const std::string path = device.Path(name + ".png");
        EXPECT_EQ(E_SUCCESS, Sim::UiDriver::Snapshot(path));
        return ReadPng(path);
    }

    // The top of the highest text the form painted (form coordinates).
    static int HighestPaintedText(const json& screen) {
        int top = INT_MAX;
        for (const json& op : screen["form"].value("canvas", json::array()))
            if (op.value("op", std::string()) == "text") top = std::min(top, op["at"][1].get<int>());
        return top;
    }
};

TEST_P(PaintedTextsUnderTheHeaderTest, AScrolledTextGoesUnderTheHeaderNeverOverIt) {
    const PaintingScreen& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(s.scene));
    const Tizen::Base::String panel(s.panel.c_str());
    // In each language, in each orientation of the case.
    for (int i = 0; i < 2 * static_cast<int>(s.turns.size()); ++i) {
        const char* language = i < static_cast<int>(s.turns.size()) ? "eng_GB" : "kor_KR";
        const auto to = s.turns[i % s.turns.size()];
        SCOPED_TRACE(std::string(language) + (to == Tizen::Ui::ORIENTATION_STATUS_PORTRAIT ? ", upright" : ", turned"));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage(language));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(to));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(panel, 0));
        json screen = Screen();
        const int clientTop = screen["form"]["clientArea"][1].get<int>();
        // The status bar above the header (none turned): a text scrolled into its middle, or
        // else into the header's, shows there when painted over them.
        int headerTop = 0;
        for (const json& child : screen["form"]["children"])
            if (child.value("type", std::string()) == "Header") headerTop = child["screenBounds"][1].get<int>();
        const int overTheTop = headerTop > 0 ? headerTop / 2 : clientTop / 2;
        const int firstText = HighestPaintedText(screen);
        ASSERT_LT(firstText, INT_MAX) << "nothing painted";
        const PngInfo before = Picture("before");
        ASSERT_TRUE(before.decoded);
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(panel, 100000));
        const int end = Field(Screen(), s.panel, "scrollPosition").get<int>();
        // The content is longer than the panel: its first text goes up past the header (else
        // the pictures below would be compared with themselves).
        ASSERT_GT(end, firstText - clientTop);
        // To the panel's end, and as far as brings the first text up over the top.
        for (int position : {end, std::min(end, firstText - overTheTop)}) {
            SCOPED_TRACE("scrolled to " + std::to_string(position));
            ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(panel, position));
            const PngInfo after = Picture("after");
            ASSERT_TRUE(after.decoded);
            int changed = 0;
            ForEachPixel(before, PixelBox{0, 0, before.width, clientTop}, [&](int x, int y, Rgb c) {
                const Rgb d = PixelAt(after, x, y);
                changed += c.r != d.r || c.g != d.g || c.b != d.b ? 1 : 0;
            });
            EXPECT_EQ(0, changed) << "pixels of the header or the status bar changed by the scroll";
        }
    }
}

const std::vector<Tizen::Ui::OrientationStatus> kUprightAndTurned{Tizen::Ui::ORIENTATION_STATUS_PORTRAIT,
                                                                  Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE};
const std::vector<Tizen::Ui::OrientationStatus> kTurned{Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE};

INSTANTIATE_TEST_SUITE_P(
    Screens, PaintedTextsUnderTheHeaderTest,
    ::testing::Values(PaintingScreen{"EmailVerification480", 480, "EMAILVERIFICATIONSCENE", "EmailVerificationPanel",
                                     kUprightAndTurned},
                      PaintingScreen{"TempEmail480", 480, "TEMPEMAILSCENE", "TempEmailPanel", kUprightAndTurned},
                      PaintingScreen{"SignUp480", 480, "SIGNUPMANDATORYSCENE", "SignUpScrollPanel", kUprightAndTurned},
                      PaintingScreen{"EmailVerification720", 720, "EMAILVERIFICATIONSCENE", "EmailVerificationPanel",
                                     kTurned},
                      PaintingScreen{"SignUp720", 720, "SIGNUPMANDATORYSCENE", "SignUpScrollPanel", kUprightAndTurned}),
    [](const ::testing::TestParamInfo<PaintingScreen>& info) { return info.param.name; });

}}  // namespace WebFormsTest
