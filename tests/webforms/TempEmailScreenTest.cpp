// The temporary e-mail screen of the e-mail notification launch: what it shows,
// that nothing on it acts, and the back key.
#include "VarnekScreenTest.h"

#include "CVKTempEmailForm.h"
#include "StringPrinter.h"

#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Ui/AccessibilityContainer.h>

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
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(157));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("ACCOUNTSCENE", Scene());
    EXPECT_TRUE(SentResults().empty());
}

INSTANTIATE_TEST_SUITE_P(BothWidths, TempEmailScreenTest, ::testing::Values(480, 720));

}}  // namespace WebFormsTest
