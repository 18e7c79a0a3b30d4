// The e-mail verification screen, driven as a user would against the local
// account servers: the two layouts, Next and Skip with the check they start,
// resend, the verification page and the back results.
#include "VarnekScreenTest.h"

#include "CVKEmailVerificationForm.h"
#include "DriverTestHelpers.h"
#include "ScreenFit.h"
#include "StringPrinter.h"

#include <Tizen/Base/String.h>
#include <Sim/WebDriver.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/Web.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>

namespace WebFormsTest { namespace {

using nlohmann::json;
using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Graphics::CanvasOp;
using Tizen::Graphics::CanvasTextRun;

// A mail domain that resolves nowhere: the in-app browser's load of its webmail
// page ends at once and never leaves the machine.
const char* const kEmail = "kim@mail.invalid";
const char* const kPassword = "Varnek-Pass1";

// The text runs the form painted on its canvas.
std::vector<CanvasTextRun> PaintedRuns(const Tizen::Ui::Control& form) {
    std::vector<CanvasTextRun> runs;
    for (const CanvasOp& op : form.GetShownCanvasOps())
        if (op.kind == CanvasOp::TEXT) runs.insert(runs.end(), op.runs.begin(), op.runs.end());
    return runs;
}

std::string PaintedText(const Tizen::Ui::Control& form) {
    std::string out;
    for (const CanvasTextRun& run : PaintedRuns(form)) out += run.text.ToUtf8() + " ";
    return out;
}

// The first painted run whose text starts with text.
const CanvasTextRun* FindRun(const std::vector<CanvasTextRun>& runs, const std::string& text) {
    for (const CanvasTextRun& run : runs)
        if (run.text.ToUtf8().rfind(text, 0) == 0) return &run;
    return nullptr;
}

std::unique_ptr<ArrayList> Arguments(int status, const wchar_t* pUrl) {
    std::unique_ptr<ArrayList> args(new ArrayList(Tizen::Base::Collection::SingleObjectDeleter));
    args->Construct();
    args->Add(new Integer(status));
    args->Add(new String(pUrl));
    return args;
}

json FooterItems(const json& screen) {
    for (const json& child : screen["form"]["children"])
        if (child.value("type", "") == "Footer") return child["items"];
    return json();
}

class EmailVerificationScreenTest : public VarnekScreenWidthTest {
protected:
    // Signing in with an address that still has to be verified: the form manager
    // fetches the webmail link and goes forward to the screen.
    void EnterFromSignIn() {
        AddUser(kEmail, kPassword, false);
        StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
        Repository().SetSignInTryId(kEmail);
        Repository().SetSignInTryPw(kPassword);
        FormManager().SendUserEvent(JX_RM_GET_EM_DOMAIN, nullptr);
        ASSERT_TRUE(RunUntil([] { return Scene() == "EMAILVERIFICATIONSCENE"; }));
        Sim::UiDriver::WaitIdle();
        TakePosted();
    }

    static CVKEmailVerificationForm& Form() {
        CVKEmailVerificationForm* pForm = Current<CVKEmailVerificationForm>();
        EXPECT_NE(nullptr, pForm);
        return *pForm;
    }

    static int ClientTop() { return Form().GetClientAreaBounds().y; }
};

TEST_P(EmailVerificationScreenTest, WelcomeThenNotVerifiedThenVerifiedRoad) {
    EnterFromSignIn();
    json screen = Screen();
    // (int{...}: the id's value; the form declares it without a definition to refer to.)
    EXPECT_EQ(json::array(
                  {{{"actionId", int{CVKEmailVerificationForm::ACTION_ID_NEXT}}, {"enabled", true}, {"text", "Next"}}}),
              FooterItems(screen));
    EXPECT_EQ(kEmail, Field(screen, "EmailLabel", "text"));
    EXPECT_EQ("Check verification email", Field(screen, "CheckVerification", "text"));
    EXPECT_EQ("http://www.mail.invalid", Form().GetVerificationUrl().ToUtf8());
    std::vector<CanvasTextRun> runs = PaintedRuns(Form());
    const CanvasTextRun* pTitle = FindRun(runs, "Welcome to your");
    ASSERT_NE(nullptr, pTitle);
    EXPECT_EQ(0xFF5D83FFu, pTitle->color);
    EXPECT_NE(std::string::npos, PaintedText(Form()).find("30 days"));
    // The button sits centred below the address.
    const json button = screen["form"]["children"][2]["children"][1];
    EXPECT_EQ(ScreenWidth() / 2 - button["bounds"][2].get<int>() / 2, button["bounds"][0].get<int>());

    // Next: the check-list road again, which finds the address still unverified.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(CVKEmailVerificationForm::ACTION_ID_NEXT));
    EXPECT_EQ(std::vector<int>{JX_RM_TNC}, TakePosted());
    EXPECT_TRUE(PopupShows("Connecting"));
    EXPECT_TRUE(Repository().IsEmailVerifyFailBySignin());
    EXPECT_FALSE(Repository().IsSkipCase());
    // The form manager says so; its OK fetches the webmail link again, and the
    // screen turns to the not-verified layout.
    ASSERT_TRUE(RunUntil([] { return PopupShows("has to be verified"); }));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    ASSERT_TRUE(RunUntil([] { return Form().GetStatus() == EMAIL_VERIFICATION_STATUS_NOT_VERIFIED; }));
    TakePosted();
    screen = Screen();
    EXPECT_EQ(json::array(
                  {{{"actionId", int{CVKEmailVerificationForm::ACTION_ID_SKIP}}, {"enabled", true}, {"text", "Skip"}}}),
              FooterItems(screen));
    runs = PaintedRuns(Form());
    pTitle = FindRun(runs, "Email address has not");
    ASSERT_NE(nullptr, pTitle);
    EXPECT_EQ(0xFFC24747u, pTitle->color);
    EXPECT_EQ(kEmail, Field(screen, "EmailLabel", "text"));
    EXPECT_EQ("EMAILVERIFICATIONSCENE", Scene());
    EXPECT_EQ(1u, servers->Requests("checklist").size());
    EXPECT_EQ(2u, servers->Requests("email-domain").size());

    // The user verifies the address; the select key on anything but the
    // verification button performs the footer item's own action: Skip.
    Servers::UserRecord user = *servers->Store().FindUserByLogin(kEmail);
    user.emailValidated = true;
    servers->Store().UpdateUser(user);
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"EmailLabel"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(Repository().IsSkipCase());
    EXPECT_EQ(std::vector<int>{JX_RM_TNC}, TakePosted());
    // The sign-in goes through; once the user has read that the account is
    // active, the caller hears success.
    ASSERT_TRUE(RunUntil([] { return PopupShows("has been activated"); }));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    ASSERT_TRUE(RunUntil([] { return !SentResults().empty(); }));
    EXPECT_EQ(0, SentResults().back().code);
    EXPECT_EQ(1u, servers->Requests("auth-with-device").size());
}

// On the picture the title "Welcome to your Varnek!" lies in the middle of the screen and is
// drawn bold: its strokes wider than those of the message below it, at the same size.
TEST_P(EmailVerificationScreenTest, TitleIsDrawnCentredAndBold) {
    EnterFromSignIn();
    const json screen = Screen();
    const std::string path = device.Path("verification.png");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Snapshot(path));
    const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(path);
    ASSERT_TRUE(png.decoded);
    const json& origin = screen["form"]["screenBounds"];
    // The band of the screen a painted run's line covers.
    auto band = [&](const std::string& start) {
        for (const json& op : screen["form"].value("canvas", json::array()))
            for (const json& run : op.value("runs", json::array()))
                if (run["text"].get<std::string>().rfind(start, 0) == 0)
                    return UiDriverTest::PixelBox{0, origin[1].get<int>() + run["rect"][1].get<int>(), png.width,
                                                  run["rect"][3].get<int>()};
        return UiDriverTest::PixelBox{};
    };
    const UiDriverTest::PixelBox titleBand = band("Welcome to your"), bodyBand = band("Your Varnek has been");
    ASSERT_GT(titleBand.h, 0);
    ASSERT_GT(bodyBand.h, 0);
    const UiDriverTest::Ink title = UiDriverTest::InkOf(png, titleBand);
    const UiDriverTest::Ink body = UiDriverTest::InkOf(png, bodyBand);
    ASSERT_GT(title.bounds.w, 0);
    EXPECT_NEAR(title.bounds.x + title.bounds.w / 2, ScreenWidth() / 2, 4)
        << "title spans x " << title.bounds.x << " to " << title.bounds.x + title.bounds.w;
    const double titleStroke = UiDriverTest::MeanStrokeWidth(png, title.bounds, title.colour, title.background);
    const double bodyStroke = UiDriverTest::MeanStrokeWidth(png, body.bounds, body.colour, body.background);
    EXPECT_GT(titleStroke, bodyStroke * 1.25) << "title " << titleStroke << " px, message " << bodyStroke << " px";
}

TEST_P(EmailVerificationScreenTest, ResendByTheLinkWordOrTheScreenReader) {
    EnterFromSignIn();
    Screen();
    const std::vector<CanvasTextRun> runs = PaintedRuns(Form());
    const CanvasTextRun* pLink = FindRun(runs, "Resend");
    const CanvasTextRun* pSentence = FindRun(runs, "If you cannot");
    ASSERT_NE(nullptr, pLink);
    ASSERT_NE(nullptr, pSentence);
    EXPECT_EQ(String(L"Resend"), pLink->link);
    EXPECT_TRUE(pLink->underline);

    // The paragraph may lie below the panel: scroll it into view first. The
    // painted texts follow the panel.
    const int panelHeight = Form().GetClientAreaBounds().height;
    int scroll = 0;
    if (pLink->y + pLink->height - ClientTop() > panelHeight) {
        scroll = pLink->y + pLink->height - ClientTop() - panelHeight;
        ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"EmailVerificationPanel", scroll));
        Sim::UiDriver::WaitIdle();
        ASSERT_EQ(scroll, Form().GetScrollPosition());
        const std::vector<CanvasTextRun> moved = PaintedRuns(Form());
        const CanvasTextRun* pMoved = FindRun(moved, "Resend");
        ASSERT_NE(nullptr, pMoved);
        EXPECT_EQ(pLink->y - scroll, pMoved->y);
    }
    const int linkY = pLink->y - scroll - ClientTop() + pLink->height / 2;
    const int sentenceY = pSentence->y - scroll - ClientTop() + pSentence->height / 2;

    // A tap on the explanation does nothing.
    ASSERT_EQ(E_SUCCESS,
              Sim::UiInput::TapAt(L"EmailVerificationPanel", Tizen::Graphics::Point(pSentence->x + 5, sentenceY)));
    EXPECT_TRUE(TakePosted().empty());

    // A tap on the word: waiting popup, then the server sends the mail again.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"EmailVerificationPanel",
                                             Tizen::Graphics::Point(pLink->x + pLink->width / 2, linkY)));
    EXPECT_EQ(std::vector<int>{JX_RM_RESEND_EMAIL}, TakePosted());
    EXPECT_TRUE(PopupShows("Connecting"));
    ASSERT_TRUE(RunUntil([] { return PopupShows("verification email has been sent"); }));
    EXPECT_EQ(1u, servers->Requests("resend-email").size());
    Sim::UiInput::Tap(L"Normal_Button");
    Sim::UiDriver::WaitIdle();
    TakePosted();

    // The screen reader's action on the link does the same.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::AccessibilityAction(L"EmailVerificationPanel", L"ResendHyperLink"));
    EXPECT_EQ(std::vector<int>{JX_RM_RESEND_EMAIL}, TakePosted());
    ASSERT_TRUE(RunUntil([] { return servers->Requests("resend-email").size() == 2; }));
}

// A finger on the word Resend, as the device tool's "tap APP --at X,Y" gives it: the point of the
// window reaches the panel under it (the control the form drew the sentence for), and the mail
// goes again.
TEST_P(EmailVerificationScreenTest, ResendByAFingerOnThePointOfTheWindow) {
    EnterFromSignIn();
    Screen();
    const std::vector<CanvasTextRun> painted = PaintedRuns(Form());
    const CanvasTextRun* pLink = FindRun(painted, "Resend");
    ASSERT_NE(nullptr, pLink);
    const int panelHeight = Form().GetClientAreaBounds().height;
    if (pLink->y + pLink->height - ClientTop() > panelHeight) {
        ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"EmailVerificationPanel",
                                                  pLink->y + pLink->height - ClientTop() - panelHeight));
        Sim::UiDriver::WaitIdle();
    }
    const std::vector<CanvasTextRun> runs = PaintedRuns(Form());
    const CanvasTextRun* pShown = FindRun(runs, "Resend");
    ASSERT_NE(nullptr, pShown);
    const json answer = Sim::UiDriver::Execute(
        {{"cmd", "tap"}, {"at", {pShown->x + pShown->width / 2, pShown->y + pShown->height / 2}}});
    ASSERT_EQ(true, answer["ok"]) << answer.dump();
    EXPECT_EQ(std::vector<int>{JX_RM_RESEND_EMAIL}, TakePosted());
    ASSERT_TRUE(RunUntil([] { return servers->Requests("resend-email").size() == 1; }));
}

TEST_P(EmailVerificationScreenTest, VerificationPageOpensOnlyWebAddressesAndReturnStartsTheCheck) {
    EnterFromSignIn();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"CheckVerification"));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("WEBSCENE", Scene());
    EXPECT_EQ("http://www.mail.invalid", Field(Screen(), "UrlField", "text"));
    EXPECT_TRUE(TakePosted().empty());

    // Back from the browser: the check runs without a tap.
    ASSERT_EQ(E_SUCCESS,
              Tizen::Ui::Scenes::SceneManager::GetInstance()->GoBackward(Tizen::Ui::Scenes::BackwardSceneTransition()));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("EMAILVERIFICATIONSCENE", Scene());
    EXPECT_EQ(JX_RM_TNC, TakePosted().at(0));
    EXPECT_FALSE(Form().IsRecheckPending());
    EXPECT_FALSE(Repository().IsSkipCase());
}

TEST_P(EmailVerificationScreenTest, AnAddressThatIsNotAWebAddressIsNotOpened) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
    GoTo(L"EMAILVERIFICATIONSCENE", Arguments(0, L"javascript:alert(document.cookie)").get());
    EXPECT_EQ("", Form().GetVerificationUrl().ToUtf8());
    EXPECT_EQ("Open Internet", Field(Screen(), "CheckVerification", "text"));
    // The select key on the button performs its action: the browser, on nothing.
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"CheckVerification"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("WEBSCENE", Scene());
    // The browser opened on its empty address: nothing of the refused one.
    EXPECT_EQ(std::string::npos, Field(Screen(), "UrlField", "text").dump().find("javascript"));
    ASSERT_NE(nullptr, Sim::WebDriver::GetCurrentWeb());
    for (const std::string& url : Sim::WebDriver::GetCurrentWeb()->GetLoadedUrls())
        EXPECT_EQ(std::string::npos, url.find("javascript")) << url;
}

TEST_P(EmailVerificationScreenTest, LanguageOrientationAndArguments) {
    EnterFromSignIn();
    // The display language changes while the program is in the foreground.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("kor_KR"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    json screen = Screen();
    const std::string korean = PaintedText(Form());
    EXPECT_EQ(std::string::npos, korean.find("Welcome to your"));
    EXPECT_NE(korean, "");
    EXPECT_NE("Next", FooterItems(screen)[0]["text"]);
    // In the background a change waits for the next draw in the foreground.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetUiState(4));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("eng_GB"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    EXPECT_EQ(korean, PaintedText(Form()));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetUiState(1));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    EXPECT_NE(std::string::npos, PaintedText(Form()).find("Welcome to your"));
    EXPECT_EQ("Next", FooterItems(Screen())[0]["text"]);

    // A turn puts the scroll back to the top and centres the button again.
    Sim::UiInput::Scroll(L"EmailVerificationPanel", 40);
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE));
    screen = Screen();
    EXPECT_EQ(0, Form().GetScrollPosition());
    const int width = Form().GetBounds().width;
    EXPECT_GT(width, ScreenWidth());
    EXPECT_EQ(width / 2 - Field(screen, "CheckVerification", "bounds")[2].get<int>() / 2,
              Field(screen, "CheckVerification", "bounds")[0].get<int>());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_PORTRAIT));
}

// Every text of the screen shows whole, in English and in Korean, upright, turned and upright
// again: where the verification button is too narrow for its text on one line, the text takes
// two and the button grows to hold them, with the paragraph under it moved down.
TEST_P(EmailVerificationScreenTest, TextsShowWholeUprightAndTurned) {
    EnterFromSignIn();
    for (const char* language : {"eng_GB", "kor_KR"}) {
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage(language));
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
        for (Tizen::Ui::OrientationStatus to :
             {Tizen::Ui::ORIENTATION_STATUS_NONE, Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE,
              Tizen::Ui::ORIENTATION_STATUS_PORTRAIT}) {
            if (to != Tizen::Ui::ORIENTATION_STATUS_NONE) {
                ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(to));
            }
            SCOPED_TRACE(std::string(language) + ", turned to " + std::to_string(static_cast<int>(to)));
            const json screen = Screen();
            EXPECT_EQ(std::vector<std::string>(), VarnekTest::CutTexts(screen));
            const std::vector<int> button = Field(screen, "CheckVerification", "bounds").get<std::vector<int>>();
            ASSERT_EQ(4u, button.size());
            // No painted line lies across the button.
            const int top = ClientTop() + button[1], bottom = top + button[3];
            for (const CanvasTextRun& run : PaintedRuns(Form()))
                EXPECT_TRUE(run.y + run.height <= top || run.y >= bottom)
                    << run.text.ToUtf8() << " at " << run.y << " over the button " << top << " to " << bottom;
        }
    }
}

TEST_P(EmailVerificationScreenTest, OnlyStatusZeroOrOneBuildsALayout) {
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
    GoTo(L"EMAILVERIFICATIONSCENE", Arguments(7, L"http://www.example.com").get());
    EXPECT_TRUE(FooterItems(Screen()).empty());
    EXPECT_EQ(nullptr, FindNode(Screen(), "CheckVerification"));
    EXPECT_EQ("http://www.example.com", Form().GetVerificationUrl().ToUtf8());
    // Only event 1 of the form manager changes the screen: the not-verified layout.
    Form().SendUserEvent(5, nullptr);
    EXPECT_TRUE(FooterItems(Screen()).empty());
    Form().SendUserEvent(CVKEmailVerificationForm::REQUEST_NOT_VERIFIED, nullptr);
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ(EMAIL_VERIFICATION_STATUS_NOT_VERIFIED, Form().GetStatus());
    EXPECT_EQ("Skip", FooterItems(Screen())[0]["text"]);
    EXPECT_EQ("Check verification email", Field(Screen(), "CheckVerification", "text"));
}

INSTANTIATE_TEST_SUITE_P(BothWidths, EmailVerificationScreenTest, ::testing::Values(480, 720));

// Next and Skip by the flow state and the service category.
struct CheckCase {
    int category;
    AppControlState state;
    int status;  // the layout shown: 0 Next, 1 Skip
    bool failBySignin;
    bool failBySignup;
    const char* signInId;  // the sign-in attempt afterwards
    const char* signInPw;
};

class EmailVerificationCheckTest : public VarnekScreenTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(EmailVerificationCheckTest, StateAndCategoryDecideWhatTheCheckCarries) {
    const CheckCase& c = GetParam();
    StartProgram(c.category, c.state);
    Repository().SetSignInTryId(L"old@example.com");
    Repository().SetSignInTryPw(L"old-pass1");
    Repository().SetSignUpTryId(L"new@example.com");
    Repository().SetSignUpTryPw(L"new-pass1");
    GoTo(L"EMAILVERIFICATIONSCENE", Arguments(c.status, L"http://www.example.com").get());
    // The address shown was fixed when the screen was built.
    Repository().SetSignInTryId(L"later@example.com");
    TakePosted();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapAction(c.status == 0 ? CVKEmailVerificationForm::ACTION_ID_NEXT
                                                                : CVKEmailVerificationForm::ACTION_ID_SKIP));
    EXPECT_EQ(std::vector<int>{JX_RM_TNC}, TakePosted());
    EXPECT_EQ(c.status == 1, Repository().IsSkipCase());
    EXPECT_EQ(c.failBySignin, Repository().IsEmailVerifyFailBySignin());
    EXPECT_EQ(c.failBySignup, Repository().IsEmailVerifyFailBySignup());
    EXPECT_EQ(c.signInId, Repository().GetSignInTryId().ToUtf8());
    EXPECT_EQ(c.signInPw, Repository().GetSignInTryPw().ToUtf8());
    EXPECT_TRUE(PopupShows("Connecting"));
}

INSTANTIATE_TEST_SUITE_P(Matrix, EmailVerificationCheckTest,
                         ::testing::Values(
                             // Sign-in: the sign-in flag; the attempt stays.
                             CheckCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN, 0, true, false,
                                       "later@example.com", "old-pass1"},
                             // Sign-up: the sign-up flag; the next sign-in uses the new account.
                             CheckCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP, 1, false, true,
                                       "new@example.com", "new-pass1"},
                             // Account-detail launches count as sign-in, whatever the state.
                             CheckCase{SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT, APP_CONTROL_STATE_SIGN_UP, 0, true, false,
                                       "new@example.com", "new-pass1"},
                             CheckCase{SERVICE_CATEGORY_ACCOUNT_DETAIL, APP_CONTROL_STATE_PROFILE_CHECK, 1, true, false,
                                       "later@example.com", "old-pass1"},
                             // The notification launch: the shown address becomes the sign-in attempt.
                             CheckCase{SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_PROFILE_CHECK, 0, true, false,
                                       "old@example.com", "old-pass1"},
                             // Any other state and category: neither flag, nothing copied, still checked.
                             CheckCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_PROFILE_CHECK, 0, false, false,
                                       "later@example.com", "old-pass1"}));

// The back key by category and state: the caller's result, then the end.
struct BackCase {
    int category;
    AppControlState state;
    int code;
};

class EmailVerificationBackTest : public VarnekScreenTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(EmailVerificationBackTest, BackAnswersTheCallerAndEnds) {
    const BackCase& c = GetParam();
    StartProgram(c.category, c.state);
    GoTo(L"EMAILVERIFICATIONSCENE", Arguments(0, L"http://www.example.com").get());
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    const std::vector<SentResult> results = SentResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(c.code, results[0].code);
    EXPECT_TRUE(results[0].terminate);
    EXPECT_TRUE(TakePosted().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, EmailVerificationBackTest,
    ::testing::Values(BackCase{SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT, APP_CONTROL_STATE_SIGN_IN, RESULT_CODE_FAILED},
                      BackCase{SERVICE_CATEGORY_ACCOUNT_DETAIL, APP_CONTROL_STATE_SIGN_UP, RESULT_CODE_FAILED},
                      // The user went back without verifying: not success.
                      BackCase{SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN, RESULT_CODE_BACK},
                      BackCase{SERVICE_CATEGORY_FROM_APPLICATIONS, APP_CONTROL_STATE_SIGN_UP, RESULT_CODE_BACK},
                      // Any other state: a pending caller is answered before the end.
                      BackCase{SERVICE_CATEGORY_START_NOTI1, APP_CONTROL_STATE_PROFILE_CHECK, RESULT_CODE_BACK}));

}}  // namespace WebFormsTest
