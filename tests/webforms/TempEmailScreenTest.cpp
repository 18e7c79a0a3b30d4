// The temporary e-mail screen of the e-mail notification launch: what it shows,
// that nothing on it acts, and the back key.
#include "VarnekScreenTest.h"

#include "CVKEmailVerificationForm.h"
#include "CVKTempEmailForm.h"
#include "DriverTestHelpers.h"
#include "StringPrinter.h"

#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/UiTypes.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace WebFormsTest { namespace {

using nlohmann::json;

std::string Painted(const Tizen::Ui::Control& form) {
    std::string out;
    for (const Tizen::Graphics::CanvasOp& op : form.GetShownCanvasOps())
        if (op.kind == Tizen::Graphics::CanvasOp::TEXT)
            for (const Tizen::Graphics::CanvasTextRun& run : op.runs)
                out += run.text.ToUtf8() + (run.link.IsEmpty() ? "" : "[" + run.link.ToUtf8() + "]") + " ";
    return out;
}

class TempEmailScreenTest : public VarnekScreenWidthTest {};

TEST_P(TempEmailScreenTest, InformsOnlyAndLeadsOnToVerification) {
    AddUser("kim@example.com", "Varnek-Pass1", false);
    StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
    Repository().SetSignInTryId(L"kim@example.com");
    GoTo(L"ACCOUNTSCENE");
    GoTo(L"TEMPEMAILSCENE");
    TakePosted();
    CVKTempEmailForm* pForm = Current<CVKTempEmailForm>();
    ASSERT_NE(nullptr, pForm);
    json screen = Screen();
    EXPECT_EQ("Varnek", screen["form"]["children"][0]["title"]);
    EXPECT_EQ("kim@example.com", Field(screen, "EmailLabel", "text"));
    EXPECT_EQ("Check verification email", Field(screen, "CheckVerification", "text"));
    EXPECT_NE(std::string::npos, screen.dump().find(R"("text":"NEXT")"));
    const std::string painted = Painted(*pForm);
    EXPECT_NE(std::string::npos, painted.find("Welcome to your")) << painted;
    EXPECT_NE(std::string::npos, painted.find("30 days"));
    EXPECT_NE(std::string::npos, painted.find("Resend[Resend]"));
    EXPECT_NE(std::string::npos, painted.find("Sign out[Signout]"));

    // Nothing on the screen acts.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"CheckVerification"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKTempEmailForm::ACTION_ID_FOOTER_NEXT));
    Sim::UiDriver::WaitIdle();
    EXPECT_TRUE(TakePosted().empty());
    EXPECT_EQ("TEMPEMAILSCENE", Scene());
    // Drawn again, the screen reader's elements stay two.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    EXPECT_EQ(2, pForm->GetAccessibilityContainer()->GetElementCount());

    // The start-up fetches the webmail link from here: on to the verification.
    FormManager().SendUserEvent(JX_RM_GET_EM_DOMAIN, nullptr);
    ASSERT_TRUE(RunUntil([] { return Scene() == "EMAILVERIFICATIONSCENE"; }));
}

TEST_P(TempEmailScreenTest, BackGoesOneSceneBackAndAnEmptyAddressShowsNone) {
    StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
    GoTo(L"ACCOUNTSCENE");
    GoTo(L"TEMPEMAILSCENE");
    EXPECT_EQ("", Field(Screen(), "EmailLabel", "text"));
    EXPECT_EQ("Check verification email", Field(Screen(), "CheckVerification", "text"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("ACCOUNTSCENE", Scene());
    EXPECT_TRUE(SentResults().empty());
}

// Screen rectangles (x, y, width, height) of a dump's nodes.
struct Box {
    int x, y, width, height;
    int Bottom() const { return y + height; }
};
// Named boxes, top to bottom.
using Column = std::vector<std::pair<std::string, Box>>;

Box ScreenBox(const json& rect) {
    return {rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}

// Each painted paragraph on the screen: its text and the box its runs cover.
Column PaintedParagraphs(const json& form) {
    const Box origin = ScreenBox(form["screenBounds"]);
    Column out;
    for (const json& op : form.value("canvas", json::array())) {
        if (op["op"] != "text" || op["runs"].empty()) continue;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const json& run : op["runs"]) {
            const Box box = ScreenBox(run["rect"]);
            left = std::min(left, box.x);
            top = std::min(top, box.y);
            right = std::max(right, box.x + box.width);
            bottom = std::max(bottom, box.Bottom());
        }
        out.push_back({op["text"].get<std::string>(), {origin.x + left, origin.y + top, right - left, bottom - top}});
    }
    return out;
}

const json* Child(const json& form, const std::string& type) {
    for (const json& child : form["children"])
        if (child.value("type", "") == type) return &child;
    return nullptr;
}

// The painted texts and the two controls (their screen bounds), top to bottom, as
// they lie on the screen; a text not painted (scrolled away) is left out.
Column ScreenColumn(const json& screen, const json& address, const json& button) {
    const Column texts = PaintedParagraphs(screen["form"]);
    auto text = [&texts](const char* pName, const std::string& start, Column& out) {
        for (const auto& painted : texts)
            if (painted.first.rfind(start, 0) == 0) out.push_back({pName, painted.second});
    };
    Column out;
    text("title", "Welcome to your", out);
    text("message", "Your Varnek has been", out);
    out.push_back({"address", ScreenBox(address)});
    text("resend hint", "If you cannot find", out);
    out.push_back({"button", ScreenBox(button)});
    text("sign-out hint", "If you want to use", out);
    return out;
}

std::string Describe(const Column& column) {
    std::ostringstream out;
    for (const auto& item : column) out << item.first << " " << item.second << "\n";
    return out.str();
}

// The painted texts and the controls share one origin, the client area: they lie
// below the header, one below the other without overlapping (title, message,
// address, resend hint, button, sign-out hint), and what the screen cannot hold
// is reached by scrolling, the painted texts moving with the controls.
TEST_P(TempEmailScreenTest, TextsAndControlsStackBelowTheHeaderAndScrollTogether) {
    StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
    Repository().SetSignInTryId(L"kim@example.com");
    GoTo(L"ACCOUNTSCENE");
    GoTo(L"TEMPEMAILSCENE");
    json screen = Screen();
    const json* pHeader = Child(screen["form"], "Header");
    const json* pFooter = Child(screen["form"], "Footer");
    ASSERT_NE(nullptr, pHeader);
    ASSERT_NE(nullptr, pFooter);
    const int headerBottom = ScreenBox((*pHeader)["screenBounds"]).Bottom();
    const int footerTop = ScreenBox((*pFooter)["screenBounds"]).y;

    const Column column = ScreenColumn(screen, Field(screen, "EmailLabel", "screenBounds"),
                                       Field(screen, "CheckVerification", "screenBounds"));
    ASSERT_EQ(6u, column.size()) << screen["form"].value("canvas", json::array()).dump(1);
    EXPECT_LE(headerBottom, column[0].second.y) << Describe(column);
    for (size_t i = 0; i < column.size(); ++i) {
        EXPECT_LE(0, column[i].second.x);
        EXPECT_LE(column[i].second.x + column[i].second.width, ScreenWidth());
        for (size_t j = i + 1; j < column.size(); ++j)
            EXPECT_LE(column[i].second.Bottom(), column[j].second.y)
                << column[i].first << " / " << column[j].first << "\n"
                << Describe(column);
    }

    // Scrolled to its end, the content ends above the footer; everything moves by
    // the scrolling, and what went wholly under the header is not painted.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(L"TempEmailPanel", 10000));
    screen = Screen();
    const int scrolled = Field(screen, "TempEmailPanel", "scrollPosition").get<int>();
    if (column.back().second.Bottom() > footerTop) {
        EXPECT_LT(0, scrolled);
    }
    const Column moved = ScreenColumn(screen, Field(screen, "EmailLabel", "screenBounds"),
                                      Field(screen, "CheckVerification", "screenBounds"));
    for (const auto& item : column) {
        const auto found = std::find_if(moved.begin(), moved.end(), [&item](const std::pair<std::string, Box>& m) {
            return m.first == item.first;
        });
        if (found == moved.end()) {
            EXPECT_LE(item.second.Bottom() - scrolled, headerBottom) << item.first << "\n" << Describe(moved);
            continue;
        }
        EXPECT_EQ(item.second.y - scrolled, found->second.y) << item.first;
    }
    EXPECT_EQ("sign-out hint", moved.back().first);
    EXPECT_LE(moved.back().second.Bottom(), footerTop) << Describe(moved);
    EXPECT_LE(headerBottom, moved.back().second.y) << Describe(moved);
}

// The painted runs that lie wholly in the client area, each with its picture's ink: every
// one reads against the dark form (3:1 at least), in the colour the e-mail verification
// screen gives the same kind of text (paragraph colour, links blue). Returns how many.
int CheckPaintedRuns(const json& screen, const UiDriverTest::PngInfo& png) {
    const struct {
        const char* start;
        unsigned int colour;
    } paragraphs[] = {
        {"Welcome to your", CVKEmailVerificationForm::TITLE_TEXT_COLOR},
        {"Your Varnek has been", CVKEmailVerificationForm::BODY_TEXT_COLOR},
        {"If you cannot find", CVKEmailVerificationForm::BODY_TEXT_COLOR},
        {"If you want to use", CVKEmailVerificationForm::BODY_TEXT_COLOR},
    };
    const Box origin = ScreenBox(screen["form"]["screenBounds"]);
    const json& area = screen["form"]["clientArea"];
    const int clientTop = origin.y + area[1].get<int>(), clientBottom = clientTop + area[3].get<int>();
    int checked = 0;
    for (const json& op : screen["form"].value("canvas", json::array())) {
        if (op.value("op", "") != "text") continue;
        const std::string paragraph = op["text"].get<std::string>();
        unsigned int textColour = 0;
        for (const auto& p : paragraphs)
            if (paragraph.rfind(p.start, 0) == 0) textColour = p.colour;
        EXPECT_NE(0u, textColour) << paragraph;
        for (const json& run : op["runs"]) {
            const std::string text = run["text"].get<std::string>();
            const Box r = ScreenBox(run["rect"]);
            const UiDriverTest::PixelBox box{origin.x + r.x, origin.y + r.y, r.width, r.height};
            if (text.find_first_not_of(' ') == std::string::npos || box.y < clientTop || box.y + box.h > clientBottom)
                continue;
            SCOPED_TRACE(text);
            const unsigned int expected = run.contains("link") ? CVKEmailVerificationForm::TITLE_TEXT_COLOR : textColour;
            char want[16];
            std::snprintf(want, sizeof want, "#%08X", expected);
            EXPECT_EQ(want, run["color"].get<std::string>());
            const UiDriverTest::Ink ink = UiDriverTest::InkOf(png, box, 8);
            EXPECT_GT(ink.pixels, 20) << "nothing drawn";
            EXPECT_GE(ink.contrast, 3.0);
            ++checked;
        }
    }
    return checked;
}

// On the picture every painted text reads, in the e-mail verification screen's colours for
// the same kinds of text: the title blue, the message and both hints grey, the links blue;
// what lies below the screen's end is checked scrolled into view.
TEST_P(TempEmailScreenTest, EveryPaintedTextReadsInTheVerificationScreensColours) {
    StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
    Repository().SetSignInTryId(L"kim@example.com");
    GoTo(L"ACCOUNTSCENE");
    GoTo(L"TEMPEMAILSCENE");
    const std::string path = device.Path("temp-email.png");
    int checked = 0;
    for (int scroll : {0, 10000}) {
        SCOPED_TRACE("scrolled " + std::to_string(scroll));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(L"TempEmailPanel", scroll));
        const json screen = Screen();
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Snapshot(path));
        const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(path);
        ASSERT_TRUE(png.decoded);
        checked += CheckPaintedRuns(screen, png);
    }
    EXPECT_GE(checked, 8);  // title, message, both hints and both links, some twice
}

// Each hint ends in its link word with a blank between them ("... email. Resend"), in both
// display languages.
TEST_P(TempEmailScreenTest, EachHintLeavesABlankBeforeItsLink) {
    StartProgram(SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_NONE);
    Repository().SetSignInTryId(L"kim@example.com");
    GoTo(L"ACCOUNTSCENE");
    for (const char* language : {"eng_GB", "kor_KR"}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage(language));
        GoTo(L"TEMPEMAILSCENE");
        int links = 0;
        for (const json& op : Screen()["form"].value("canvas", json::array())) {
            if (op["op"] != "text") continue;
            const std::string text = op["text"].get<std::string>();
            for (const json& run : op["runs"]) {
                if (!run.contains("link")) continue;
                ++links;
                const std::size_t at = text.rfind(run["text"].get<std::string>());
                ASSERT_NE(std::string::npos, at) << text;
                ASSERT_GT(at, 0u) << text;
                EXPECT_TRUE(text[at - 1] == ' ' || text[at - 1] == '\n') << "no blank before the link: " << text;
            }
        }
        EXPECT_EQ(2, links);
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
        Sim::UiDriver::WaitIdle();
        ASSERT_EQ("ACCOUNTSCENE", Scene());
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, TempEmailScreenTest, ::testing::Values(480, 720));

}}  // namespace WebFormsTest
