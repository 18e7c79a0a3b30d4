// The landing screen and its setup-wizard variant in the real program, on both screen widths:
// their buttons (with and without the maker's account application), the link sentence by
// touch and by the screen reader, the select and back keys, rotation, a language change and
// where Create account goes for each SIM and country.
#include "VarnekUiTest.h"
#include "HeldReply.h"

#include "CVKSigninSignupWizard.h"
#include "ScreenFit.h"

#include <Sim/Device.h>
#include <Sim/TextMetrics.h>
#include <Tizen/Ui/UiTypes.h>

#include <algorithm>

namespace VarnekTest { namespace {

using nlohmann::json;
using UiDriverTest::Field;
using UiDriverTest::FindNode;

// The landing screens as another application opens them.
class LandingTest : public WidthTest {
protected:
    AppCaller::SentRequest& OpenLanding() {
        AppCaller::SentRequest& request = Launch(
            {{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", "from_applications"}});
        EXPECT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
        return request;
    }
    AppCaller::SentRequest& OpenKoreanLanding() {
        EXPECT_TRUE(Sim::Device::SetFact("mcc", "450"));
        return OpenLanding();
    }
    AppCaller::SentRequest& OpenWizard() {
        AppCaller::SentRequest& request =
            Launch({{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", "setup_wizard"}});
        EXPECT_TRUE(ui.WaitScene("SIGNINUPWIZARDSCENE"));
        return request;
    }
    // The buttons of the form, by their text.
    static std::vector<std::string> ButtonTexts(const json& screen) {
        std::vector<std::string> texts;
        for (const json& child : screen["form"].value("children", json::array()))
            if (child.value("type", std::string()) == "Button") texts.push_back(child.value("text", std::string()));
        return texts;
    }
    static const json* ButtonWithText(const json& screen, const std::string& text) {
        for (const json& child : screen["form"]["children"])
            if (child.value("type", std::string()) == "Button" && child.value("text", std::string()) == text)
                return &child;
        return nullptr;
    }
    // The sentence drawn on the form, and the middle of its link and of the text before it.
    struct Sentence {
        std::string text;
        int linkX = -1, linkY = -1, plainX = -1, plainY = -1;
    };
    static Sentence FindSentence(const json& screen) {
        Sentence s;
        for (const json& op : screen["form"].value("canvas", json::array())) {
            if (op.value("op", std::string()) != "text") continue;
            s.text = op.value("text", std::string());
            for (const json& run : op["runs"]) {
                const json& r = run["rect"];
                const int x = r[0].get<int>() + r[2].get<int>() / 2, y = r[1].get<int>() + r[3].get<int>() / 2;
                if (run.value("link", std::string()) == "HyperLink") {
                    s.linkX = x;
                    s.linkY = y;
                } else if (s.plainX < 0 && r[2].get<int>() > 0) {
                    s.plainX = x;
                    s.plainY = y;
                }
            }
        }
        return s;
    }
    static std::string ServicesAddress(bool withLanguage) {
        std::string address =
            servers->BaseUrl() + "/mobile/account/serviceListWithOuter.do?serviceID=apps&countryCode=gbr";
        if (withLanguage) address += "&languageCode=en";
        return address;
    }
    // Create account on a Korean device: the identity message, then its page, loaded.
    void OpenTheIdentityPage() {
        const std::size_t pages = servers->Requests("account-page").size();
        ASSERT_TRUE(ui.Tap("Create_Button"));
        ASSERT_TRUE(ui.WaitFor([&](const json& s) {
            return PopupText(s) == Text("IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES");
        }));
        ClosePopup();
        ASSERT_TRUE(ui.WaitScene("NAMEVALIDATIONWEBSCENE"));
        ASSERT_TRUE(ui.WaitFor([&](const json& s) {
            return servers->Requests("account-page").size() == pages + 1 && s.value("popups", json::array()).empty();
        }));
    }
    // The page answers that the identity check passed, with the names given.
    void PassTheIdentityCheck(const std::string& familyName, const std::string& givenName) {
        const json passed = {{"close", "Y"},           {"result", "true"},        {"familyName", familyName},
                             {"givenName", givenName}, {"birthDate", "19900101"}, {"nameCheckMethod", "4"},
                             {"CI", "test-ci-0001"},   {"DI", "test-di-0001"},    {"closedAction", "NameCheckSuccess"}};
        const json bridged = ui.Request({{"cmd", "bridge"}, {"json", passed.dump()}});
        ASSERT_EQ(true, bridged.value("ok", false)) << bridged.dump();
    }
    // From the landing of a Korean device (OpenKoreanLanding): the identity page, the check passed
    // there while the servers hold the sign-up's field list, and back during "Connecting...": the
    // landing with the message that the identity was not verified.
    void PassTheIdentityCheckAndGoBackWithTheFieldListHeld() {
        ASSERT_NO_FATAL_FAILURE(OpenTheIdentityPage());
        VarnekTest::HoldNextReply(*servers, "sign-up-fields");
        const std::size_t lists = servers->Requests("sign-up-fields").size();
        ASSERT_NO_FATAL_FAILURE(PassTheIdentityCheck("Kim", "Minsu"));
        ASSERT_TRUE(ui.WaitFor([&](const json&) { return servers->Requests("sign-up-fields").size() == lists + 1; }));
        const std::string connecting = Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2");
        ASSERT_TRUE(ui.WaitFor([&](const json& s) {
            const json* pLabel =
                s.contains("popups") && !s["popups"].empty() ? FindNode(s["popups"].back(), "WaitLabel") : nullptr;
            return pLabel != nullptr && pLabel->value("text", "") == connecting;
        }));
        ASSERT_TRUE(ui.Back());
        ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
        const std::string message =
            Text("IDS_QELMAC_BODY_FAILED_TO_VERIFY_YOUR_IDENTITY_YOU_CANNOT_USE_VARNEK_SERVICES_MSG");
        ASSERT_TRUE(ui.WaitFor([&](const json& s) { return PopupText(s) == message; }));
    }
    // The servers let the held field list go; returns once the program has taken it and is idle.
    void ReleaseTheFieldList() {
        ASSERT_TRUE(VarnekTest::ReleaseAndWaitForReplies(*servers, device.Path("run/q7rm21vx9k.Varnek.log"), 1));
        ASSERT_TRUE(ui.WaitIdle());
    }
    // The address the in-app browser was opened with.
    std::string BrowserAddress() {
        const json screen = ui.Screen();
        const std::string dump = screen.dump();
        const std::string key = "serviceListWithOuter.do";
        const std::size_t at = dump.find(key);
        if (screen.value("scene", std::string()) != "WEBSCENE" || at == std::string::npos) return "<no browser>";
        const std::size_t start = dump.rfind('"', at) + 1;
        return dump.substr(start, dump.find('"', at) - start);
    }
};

TEST_P(LandingTest, ButtonsAndTheMakersAccountButtonOnlyWithItsApplication) {
    const std::string create = Text("IDS_QELMAC_BUTTON_CREATE_ACCOUNT");
    const std::string signIn = Text("IDS_QELMAC_SK2_SIGN_IN");
    const std::string maker = Text("IDS_QELMAC_BODY_SIGN_UP_WITH_A_DRAVIK_ACCOUNT");
    OpenLanding();
    json screen = ui.Screen();
    EXPECT_EQ((std::vector<std::string>{create, signIn}), ButtonTexts(screen));
    EXPECT_EQ("Create_Button", ButtonWithText(screen, create)->value("name", std::string()));
    EXPECT_EQ("Sign_Button", ButtonWithText(screen, signIn)->value("name", std::string()));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), screen["form"]["children"][0].value("title", std::string()));
    const int yWithout = Field(screen, "Sign_Button", "bounds")[1].get<int>();
    ASSERT_TRUE(ui.Snapshot(device.Path("landing.png")));
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitEnded());

    InstallJXAccountApp();
    OpenLanding();
    screen = ui.Screen();
    EXPECT_EQ((std::vector<std::string>{create, signIn, maker}), ButtonTexts(screen));
    EXPECT_EQ("", ButtonWithText(screen, maker)->value("name", std::string()));  // the select key skips it
    EXPECT_NE(yWithout, Field(screen, "Sign_Button", "bounds")[1].get<int>());
    // Turned, the three buttons lie side by side, none over another, on the screen.
    ASSERT_TRUE(ui.Rotate(2));
    screen = ui.Screen();
    std::vector<json> boxes = {Field(screen, "Create_Button", "bounds"), Field(screen, "Sign_Button", "bounds"),
                               (*ButtonWithText(screen, maker))["bounds"]};
    const json client = screen["form"]["clientArea"];
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const json& a = boxes[i];
        EXPECT_LE(a[0].get<int>() + a[2].get<int>(), client[2].get<int>()) << a;
        EXPECT_LE(a[1].get<int>() + a[3].get<int>(), client[3].get<int>()) << a;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const json& b = boxes[j];
            const bool apart = a[0].get<int>() + a[2].get<int>() <= b[0].get<int>() ||
                               b[0].get<int>() + b[2].get<int>() <= a[0].get<int>() ||
                               a[1].get<int>() + a[3].get<int>() <= b[1].get<int>() ||
                               b[1].get<int>() + b[3].get<int>() <= a[1].get<int>();
            EXPECT_TRUE(apart) << a << " over " << b;
        }
        if (Width() == 720) {
            EXPECT_EQ(boxes[0][1], a[1]);  // one row
        }
    }
    // The select key on a named button acts as its tap.
    ASSERT_TRUE(ui.Rotate(1));
    bool consumed = false;
    ASSERT_TRUE(ui.Focus("Sign_Button"));
    ASSERT_TRUE(ui.Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
}

// Every button of both landing screens shows its text whole, upright and turned, in English
// and in Korean, with the maker's account application and without: turned, a text too wide for
// its button takes two lines and the row of buttons grows to hold them, over no line of the
// sentence.
TEST_P(LandingTest, ButtonTextsShowWholeUprightAndTurned) {
    const auto check = [this](const std::string& where) {
        for (const char* language : {"eng_GB", "kor_KR"}) {
            ASSERT_TRUE(ui.Language(language));
            ASSERT_TRUE(ui.Redraw());
            for (int to : {0, 2, 1}) {
                if (to != 0) {
                    ASSERT_TRUE(ui.Rotate(to));
                }
                const json screen = ui.Screen();
                SCOPED_TRACE(where + ", " + language + ", turned to " + std::to_string(to));
                EXPECT_EQ(std::vector<std::string>(), CutTexts(screen));
                const json& origin = screen["form"]["screenBounds"];
                for (const json& child : screen["form"]["children"]) {
                    if (child.value("type", std::string()) != "Button") continue;
                    const json& b = child["screenBounds"];
                    for (const json& op : screen["form"].value("canvas", json::array()))
                        for (const json& run : op.value("runs", json::array())) {
                            const int y = origin[1].get<int>() + run["rect"][1].get<int>();
                            EXPECT_TRUE(y + run["rect"][3].get<int>() <= b[1].get<int>() ||
                                        y >= b[1].get<int>() + b[3].get<int>())
                                << run["text"] << " across " << child.value("text", std::string());
                        }
                }
            }
        }
    };
    OpenLanding();
    check("landing");
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitEnded());
    InstallJXAccountApp();
    ASSERT_TRUE(Sim::Device::SetFact("language", "eng_GB"));
    OpenLanding();
    check("landing with the maker's application");
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitEnded());
    ASSERT_TRUE(Sim::Device::SetFact("language", "eng_GB"));
    OpenWizard();
    check("setup wizard with the maker's application");
}

TEST_P(LandingTest, LinkSentenceOpensTheServicesListByTouchAndByScreenReader) {
    OpenLanding();
    Sentence sentence = FindSentence(ui.Screen());
    ASSERT_GE(sentence.linkX, 0) << ui.Screen()["form"].dump(1);
    EXPECT_NE(std::string::npos, sentence.text.find("Varnek"));
    // Beside the link nothing happens.
    ASSERT_TRUE(ui.TapAt("", sentence.plainX, sentence.plainY));
    EXPECT_EQ("SIGNINUPSCENE", ui.Scene());
    ASSERT_TRUE(ui.TapAt("", sentence.linkX, sentence.linkY));
    EXPECT_EQ(ServicesAddress(false), BrowserAddress());
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    // The screen reader's way adds the device language.
    ASSERT_TRUE(ui.Accessibility("", "Varnek HyperLink"));
    EXPECT_EQ(ServicesAddress(true), BrowserAddress());
}

TEST_P(LandingTest, WizardFooterAnswersTheSetupWizardAndItsLinkAddsTheLanguage) {
    AppCaller::SentRequest& previous = OpenWizard();
    json screen = ui.Screen();
    EXPECT_NE(std::string::npos, screen["form"].dump().find(Text("IDS_QELMAC_BUTTON_PREVIOUS")));
    EXPECT_NE(std::string::npos, screen["form"].dump().find(Text("IDS_QELMAC_BUTTON_SKIP")));
    const Sentence sentence = FindSentence(screen);
    ASSERT_GE(sentence.linkX, 0);
    ASSERT_TRUE(ui.TapAt("", sentence.linkX, sentence.linkY));
    EXPECT_EQ(ServicesAddress(true), BrowserAddress());
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitScene("SIGNINUPWIZARDSCENE"));
    // The screen reader's element is there, but this screen does not act on it.
    ASSERT_TRUE(ui.Accessibility("", "Varnek HyperLink"));
    EXPECT_EQ("SIGNINUPWIZARDSCENE", ui.Scene());
    ASSERT_TRUE(ui.Snapshot(device.Path("wizard.png")));
    ASSERT_TRUE(ui.TapAction(CVKSigninSignupWizard::ACTION_ID_PREVIOUS));
    CallAnswer answer = AppCaller::Wait(previous);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("4", answer.Get("resultCode"));
    ASSERT_TRUE(ui.WaitEnded());

    AppCaller::SentRequest& skip = OpenWizard();
    ASSERT_TRUE(ui.TapAction(CVKSigninSignupWizard::ACTION_ID_SKIP));
    answer = AppCaller::Wait(skip);
    EXPECT_EQ("5", answer.Get("resultCode"));
}

TEST_P(LandingTest, LanguageChangeRebuildsBothLandingScreens) {
    InstallJXAccountApp();
    OpenLanding();
    ASSERT_TRUE(ui.Language("kor_KR"));
    ASSERT_TRUE(ui.Redraw());
    json screen = ui.Screen();
    EXPECT_EQ((std::vector<std::string>{Text("IDS_QELMAC_BUTTON_CREATE_ACCOUNT", "kor-KR"),
                                        Text("IDS_QELMAC_SK2_SIGN_IN", "kor-KR"),
                                        Text("IDS_QELMAC_BODY_SIGN_UP_WITH_A_DRAVIK_ACCOUNT", "kor-KR")}),
              ButtonTexts(screen));
    EXPECT_NE(std::string::npos, FindSentence(screen).text.find("Varnek"));
    EXPECT_GE(FindSentence(screen).linkX, 0);
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitEnded());

    ASSERT_TRUE(Sim::Device::SetFact("language", "eng_GB"));
    OpenWizard();
    ASSERT_TRUE(ui.Language("kor_KR"));
    ASSERT_TRUE(ui.Redraw());
    const std::string form = ui.Screen()["form"].dump();
    EXPECT_NE(std::string::npos, form.find(Text("IDS_QELMAC_BUTTON_PREVIOUS", "kor-KR")));
    EXPECT_NE(std::string::npos, form.find(Text("IDS_QELMAC_BUTTON_SKIP", "kor-KR")));
    EXPECT_EQ(std::string::npos, form.find(Text("IDS_QELMAC_BUTTON_SKIP")));  // the old items are gone
}

// In Korean the sentence under the picture is drawn whole: laid out with the widths of the
// Hangul font that draws it, every word is in its lines (none cut, no "..."), and on the
// picture each stretch of it is drawn to the end of the place the layout gave it.
TEST_P(LandingTest, KoreanSentenceIsDrawnWhole) {
    if (Sim::TextMetrics::HangulFontFile(false).empty()) GTEST_SKIP() << "no Hangul font on this machine";
    OpenLanding();
    ASSERT_TRUE(ui.Language("kor_KR"));
    ASSERT_TRUE(ui.Redraw());
    const json screen = ui.Screen();
    const json canvas = screen["form"].value("canvas", json::array());
    const json* pSentence = nullptr;
    for (const json& op : canvas)
        if (op.value("op", std::string()) == "text") pSentence = &op;
    ASSERT_NE(nullptr, pSentence);
    std::string text = (*pSentence)["text"].get<std::string>();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    EXPECT_EQ(
        "\xED\x95\x98\xEB\x82\x98\xEC\x9D\x98 \xEA\xB3\x84\xEC\xA0\x95\xEC\x9C\xBC\xEB\xA1\x9C "
        "(\xEB\x8B\xA4\xEC\x96\x91\xED\x95\x9C \xEC\x95\xB1\xEA\xB3\xBC "
        "\xEA\xB2\x8C\xEC\x9E\x84)\xEC\x9D\x84 \xEC\xA6\x90\xEA\xB8\xB0\xEB\xA0\xA4\xEB\xA9\xB4 "
        "Varnek\xEC\x9D\x84 \xEB\xA7\x8C\xEB\x93\x9C\xEC\x84\xB8\xEC\x9A\x94.",
        text);  // 하나의 계정으로 (다양한 앱과 게임)을 즐기려면 Varnek을 만드세요.

    const std::string path = device.Path("landing-korean.png");
    ASSERT_TRUE(ui.Snapshot(path));
    const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(path);
    ASSERT_TRUE(png.decoded);
    const json& origin = screen["form"]["screenBounds"];
    for (const json& run : (*pSentence)["runs"]) {
        std::string words = run["text"].get<std::string>();
        while (!words.empty() && words.back() == ' ') words.pop_back();
        if (words.empty()) continue;
        SCOPED_TRACE(words);
        const json& r = run["rect"];
        const UiDriverTest::PixelBox box{origin[0].get<int>() + r[0].get<int>(), origin[1].get<int>() + r[1].get<int>(),
                                         r[2].get<int>(), r[3].get<int>()};
        const UiDriverTest::Ink ink = UiDriverTest::InkOf(png, box, 24);
        ASSERT_GT(ink.bounds.w, 0) << "nothing drawn";
        EXPECT_GE(ink.contrast, 3.0);
        // Every word of the run is drawn: no stretch of it wider than a space or two is empty,
        // its end (but for a space that ends it) included.
        const int lineHeight = r[3].get<int>();
        const int trailing = static_cast<int>(run["text"].get<std::string>().size() - words.size());
        const UiDriverTest::PixelBox drawn{box.x, box.y, box.w - trailing * lineHeight / 3, box.h};
        EXPECT_LT(UiDriverTest::WidestGap(png, drawn, ink.background, 24), lineHeight / 2)
            << "a stretch of the run is not drawn";
    }
}

// A Korean SIM: Create account asks for the identity check, the user opens its page and leaves
// it without passing it, by the back key or by the page's cancel. The landing says the identity
// was not verified; closing that message (its OK or the back key) leaves the user on the
// landing, free to go on; the landing's back key then answers the caller that the user went back.
TEST_P(LandingTest, LeavingTheIdentityCheckReturnsToTheLanding) {
    const struct {
        const char* name;
        bool leaveByCancel;
        bool closeByBackKey;
    } cases[] = {{"back key, OK", false, false}, {"page's cancel, back key", true, true}};
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "450"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servers->ClearRequests();
        AppCaller::SentRequest& request = OpenLanding();
        ASSERT_TRUE(ui.Tap("Create_Button"));
        ASSERT_EQ(Text("IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES"), PopupText(ui.Screen()));
        ClosePopup();
        ASSERT_TRUE(ui.WaitScene("NAMEVALIDATIONWEBSCENE"));
        ASSERT_TRUE(servers->WaitForRequests(1, 20000));  // the page has been asked for
        // Loaded: the busy popup over the page has gone.
        ASSERT_TRUE(ui.WaitFor([](const json& s) { return s.value("popups", json::array()).empty(); }));
        if (c.leaveByCancel) {
            const json answer =
                ui.Request({{"cmd", "bridge"}, {"json", R"({"close":"Y","result":"false","closedAction":"cancel"})"}});
            ASSERT_TRUE(answer.value("ok", false)) << answer;
        } else {
            ASSERT_TRUE(ui.Back());
        }
        ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
        ASSERT_TRUE(ui.WaitIdle());
        EXPECT_EQ(Text("IDS_QELMAC_BODY_FAILED_TO_VERIFY_YOUR_IDENTITY_YOU_CANNOT_USE_VARNEK_SERVICES_MSG"),
                  PopupText(ui.Screen()));
        if (c.closeByBackKey) {
            ASSERT_TRUE(ui.Back());
        } else {
            ClosePopup();
        }
        ASSERT_TRUE(ui.WaitIdle());
        const json screen = ui.Screen();
        EXPECT_EQ("SIGNINUPSCENE", screen.value("scene", std::string()));
        EXPECT_EQ("", PopupText(screen));
        EXPECT_FALSE(AppCaller::Wait(request, 0).arrived);  // nobody answered the caller yet
        ASSERT_TRUE(ui.Back());
        const CallAnswer answer = AppCaller::Wait(request);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ("2", answer.Get("resultCode"));
        ASSERT_TRUE(ui.WaitEnded());
    }
}

// The identity check passed on its page (Korean SIM), and the user goes back while the
// sign-up's field list is on its way ("Connecting..." over the page): the landing says the
// identity was not verified. The field list that comes afterwards opens nothing and leaves that
// message alone: it stays until the user closes it, and the landing's back then answers.
TEST_P(LandingTest, AFieldListThatComesAfterTheUserLeftTheIdentityPageLeavesTheLandingsMessage) {
    AppCaller::SentRequest& request = OpenKoreanLanding();
    ASSERT_NO_FATAL_FAILURE(PassTheIdentityCheckAndGoBackWithTheFieldListHeld());
    const std::string message =
        Text("IDS_QELMAC_BODY_FAILED_TO_VERIFY_YOUR_IDENTITY_YOU_CANNOT_USE_VARNEK_SERVICES_MSG");
    ASSERT_NO_FATAL_FAILURE(ReleaseTheFieldList());
    json screen = ui.Screen();
    EXPECT_EQ("SIGNINUPSCENE", screen.value("scene", std::string()));
    EXPECT_EQ(message, PopupText(screen));
    ClosePopup();
    ASSERT_TRUE(ui.WaitIdle());
    screen = ui.Screen();
    EXPECT_EQ("SIGNINUPSCENE", screen.value("scene", std::string()));
    EXPECT_EQ("", PopupText(screen));
    EXPECT_FALSE(AppCaller::Wait(request, 0).arrived);
    ASSERT_TRUE(ui.Back());
    EXPECT_EQ("2", AppCaller::Wait(request).Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

// The same, and the user opens the identity page again before the field list comes: a new visit
// of the page, where the earlier visit's list opens nothing (not the sign-up form with the names of
// that visit). The check passed on this visit opens the sign-up form with its own list.
TEST_P(LandingTest, AFieldListOfAnEarlierVisitOfTheIdentityPageOpensNothingOnTheNextVisit) {
    OpenKoreanLanding();
    ASSERT_NO_FATAL_FAILURE(PassTheIdentityCheckAndGoBackWithTheFieldListHeld());
    ClosePopup();
    ASSERT_NO_FATAL_FAILURE(OpenTheIdentityPage());
    ASSERT_NO_FATAL_FAILURE(ReleaseTheFieldList());
    json screen = ui.Screen();
    EXPECT_EQ("NAMEVALIDATIONWEBSCENE", screen.value("scene", std::string()));
    EXPECT_EQ("", PopupText(screen));

    ASSERT_NO_FATAL_FAILURE(PassTheIdentityCheck("Park", "Jisoo"));
    ASSERT_TRUE(ui.WaitScene("SIGNUPMANDATORYSCENE")) << ui.Screen().dump(1);
    EXPECT_EQ(2u, servers->Requests("sign-up-fields").size());
    const std::string shown = ui.Screen().dump();
    EXPECT_NE(std::string::npos, shown.find("Jisoo"));
    EXPECT_EQ(std::string::npos, shown.find("Minsu"));
}

INSTANTIATE_TEST_SUITE_P(Widths, LandingTest, ::testing::Values(480, 720),
                         [](const ::testing::TestParamInfo<int>& info) { return "W" + std::to_string(info.param); });

// ---- Where Create account goes -------------------------------------------------------------

struct CreateCase {
    const char* name;
    bool wizard;
    bool sim;
    const char* mcc;
    const char* popupId;             // a message instead of a request ("" for none)
    std::vector<std::string> kinds;  // the requests it starts
};

void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

class CreateAccountTest : public VarnekUiTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateAccountTest, TheCountryDecidesWhatCreateAccountStarts) {
    const CreateCase& c = GetParam();
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", c.sim ? "true" : "false"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", c.mcc));
    Launch({{"client_id", kClientId},
            {"client_secret", kClientSecret},
            {"service_category", c.wizard ? "setup_wizard" : "from_applications"}});
    ASSERT_TRUE(ui.WaitScene(c.wizard ? "SIGNINUPWIZARDSCENE" : "SIGNINUPSCENE"));
    ASSERT_TRUE(ui.Focus("Create_Button"));
    bool consumed = false;
    ASSERT_TRUE(ui.Key(Tizen::Ui::KEY_SELECT, &consumed));  // the select key on the button is a tap
    EXPECT_TRUE(consumed);
    if (*c.popupId != '\0') {
        EXPECT_EQ(Text(c.popupId), PopupText(ui.Screen()));
        EXPECT_TRUE(servers->Requests().empty());
        return;
    }
    ASSERT_TRUE(servers->WaitForRequests(c.kinds.size(), 20000));
    const std::vector<std::string> kinds = RequestKinds();
    EXPECT_EQ(c.kinds, std::vector<std::string>(kinds.begin(), kinds.begin() + static_cast<long>(c.kinds.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Countries, CreateAccountTest,
    ::testing::Values(
        CreateCase{"Served", false, true, "234", "", {"sign-up-fields"}},
        CreateCase{"NotServed", false, true, "412", "IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY", {}},
        CreateCase{"KoreaAsksForTheIdentityCheck",
                   false,
                   true,
                   "450",
                   "IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES",
                   {}},
        CreateCase{"NoSimAsksForTheZone", false, false, "234", "", {"country-zone"}},
        CreateCase{"WizardServed", true, true, "234", "", {"sign-up-fields"}},
        CreateCase{"WizardKoreaGoesStraightOn", true, true, "450", "", {"sign-up-fields"}},
        CreateCase{
            "WizardNotServed", true, true, "412", "IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY", {}},
        CreateCase{"WizardNoSim", true, false, "234", "", {"country-zone"}}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
