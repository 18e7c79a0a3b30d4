// The welcome screen: which message it shows for how the account was made (kept
// across a language change), its three lines on both widths and orientations,
// keys; and the loading form that no scene uses.
#include "ScreenFixture.h"
#include "ScreenFit.h"

#include "CJXSizeRepository.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKLoadingForm.h"
#include "CVKSceneRegister.h"
#include "CVKWellcomeForm.h"

#include <Sim/Faults.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/UiTypes.h>

#include <ostream>
#include <tuple>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;
using Tizen::Base::String;

// The welcome screen's message line (the current form's "MessageLabel"), or null.
const Tizen::Ui::Controls::Label* MessageLabel() {
    Tizen::Ui::Controls::Form* pForm = CVKBaseForm::GetAppCurrentForm();
    return pForm != nullptr ? dynamic_cast<Tizen::Ui::Controls::Label*>(pForm->GetControl(L"MessageLabel")) : nullptr;
}

struct MessageRow {
    bool signedUpWithMaker;
    const char* mcc;
    bool identityChecked;
    const char* messageId;
};
void PrintTo(const MessageRow& row, std::ostream* pOut) {
    *pOut << (row.signedUpWithMaker ? "maker account" : "own account") << ", mcc " << row.mcc
          << (row.identityChecked ? ", identity checked" : "") << ": " << row.messageId;
}

// Each message at both screen widths.
class WelcomeMessageTest : public ScreenFixture, public ::testing::WithParamInterface<std::tuple<int, MessageRow>> {};

TEST_P(WelcomeMessageTest, TheMessageForHowTheAccountWasMadeStaysAcrossALanguageChange) {
    const MessageRow& row = std::get<1>(GetParam());
    StartProgram(std::get<0>(GetParam()), row.mcc);
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetSignupWithJX(row.signedUpWithMaker);
    pRepository->SetRealNameVerify(row.identityChecked);
    pRepository->SetSignInTryId(L"ann@example.com");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WELLCOME_FORM));
    EXPECT_EQ(Text(row.messageId), Find(Screen(), "MessageLabel")->at("text"));
    EXPECT_FALSE(pRepository->IsSignupWithJX());  // used once
    ChangeLanguage("kor_KR");
    const json screen = Screen();
    EXPECT_EQ(Text(row.messageId, "kor_KR"), Find(screen, "MessageLabel")->at("text"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_WELCOME_TO_YOUR_VARNEK", "kor_KR"), Find(screen, "WelcomeLabel")->at("text"));
    EXPECT_EQ("ann@example.com", Find(screen, "LoginIdLabel")->at("text"));
    EXPECT_EQ(Text("IDS_QELMAC_SK2_NEXT", "kor_KR"), screen["form"]["children"][1]["items"][0]["text"]);
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK", "kor_KR"), screen["form"]["children"][0]["title"]);
    // Re-texted, the three lines are measured again for this width: stacked with the
    // left margin as the gap, each across the client area less the margins.
    const int x = CJXSizeRepository::JX_WELLCOME_1LABEL_X;
    const int clientWidth = screen["form"]["clientArea"][2];
    const std::vector<int> g = Bounds(Find(screen, "WelcomeLabel")), m = Bounds(Find(screen, "MessageLabel")),
                           l = Bounds(Find(screen, "LoginIdLabel"));
    EXPECT_EQ(g[1] + g[3] + x, m[1]);
    EXPECT_EQ(m[1] + m[3] + x, l[1]);
    for (const std::vector<int>* pLine : {&g, &m, &l}) EXPECT_EQ(clientWidth - 2 * x, (*pLine)[2]);
    int measured = 0;
    ASSERT_NE(nullptr, MessageLabel());
    ASSERT_EQ(E_SUCCESS,
              CVKBaseForm::MeasureLabelTextHeight(*MessageLabel(), CJXSizeRepository::JX_WELLCOME_1LABEL_W, measured));
    EXPECT_EQ(measured + x, m[3]);
}

const char* const kEnjoy = "IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_YOU_CAN_NOW_ENJOY_A_VARIETY_OF_SERVICES";
INSTANTIATE_TEST_SUITE_P(
    Messages, WelcomeMessageTest,
    ::testing::Combine(
        ::testing::Values(480, 720),
        ::testing::Values(
            MessageRow{true, "234", false, kEnjoy}, MessageRow{true, "450", true, kEnjoy},
            MessageRow{true, "450", false,
                       "IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_VERIFY_YOUR_IDENTITY_TO_ACTIVATE_YOUR_VARNEK_MSG"},
            MessageRow{false, "234", true,
                       "IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_WE_HAVE_EMAILED_YOU_A_VERIFICATION_LINK_MSG"},
            MessageRow{
                false, "450", true,
                "IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_CREATED_VERIFY_YOUR_IDENTITY_AND_EMAIL_ADDRESS_TO_ACTIVATE_YOUR_"
                "VARNEK_MSG"})));

class WelcomeFormTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartProgram(GetParam());
    }
};

TEST_P(WelcomeFormTest, LinesStylesTurnsAndKeys) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetSignInTryId(L"sign.in@example.com");
    pRepository->SetSignUpTryId(L"sign.up@example.com");
    // During a sign-up the third line is the sign-up address.
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WELLCOME_FORM));
    json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), screen["form"]["children"][0]["title"]);
    EXPECT_EQ(Text("IDS_QELMAC_SK2_NEXT"), screen["form"]["children"][1]["items"][0]["text"]);
    EXPECT_EQ(CVKWellcomeForm::ACTION_ID_NEXT, screen["form"]["children"][1]["items"][0]["actionId"]);
    const json* pGreeting = Find(screen, "WelcomeLabel");
    const json* pMessage = Find(screen, "MessageLabel");
    const json* pLogin = Find(screen, "LoginIdLabel");
    ASSERT_TRUE(pGreeting && pMessage && pLogin);
    EXPECT_EQ(Text("IDS_QELMAC_BODY_WELCOME_TO_YOUR_VARNEK"), (*pGreeting)["text"]);
    EXPECT_EQ("sign.up@example.com", (*pLogin)["text"]);
    for (const json* p : {pGreeting, pLogin}) {
        EXPECT_EQ("#FF5D83FF", (*p)["textColor"]);
        EXPECT_EQ(1, (*p)["textStyle"]);
        EXPECT_EQ(32, (*p)["textSize"]);
    }
    EXPECT_EQ(32, (*pMessage)["textSize"]);
    EXPECT_EQ(width == 480 ? 1 : 0, (*pMessage)["textStyle"]);
    if (width == 720) {
        EXPECT_EQ("#FF6E6F76", (*pMessage)["textColor"]);
    }
    // Stacked with the left margin as the gap; the message measured a little narrower.
    const int x = CJXSizeRepository::JX_WELLCOME_1LABEL_X;
    std::vector<int> g = Bounds(pGreeting), m = Bounds(pMessage), l = Bounds(pLogin);
    EXPECT_EQ(CJXSizeRepository::JX_WELLCOME_1LABEL_Y, g[1]);
    EXPECT_EQ(g[1] + g[3] + x, m[1]);
    EXPECT_EQ(m[1] + m[3] + x, l[1]);
    int measured = 0;
    ASSERT_NE(nullptr, MessageLabel());
    ASSERT_EQ(E_SUCCESS,
              CVKBaseForm::MeasureLabelTextHeight(
                  *MessageLabel(), CJXSizeRepository::JX_WELLCOME_1LABEL_W - CJXSizeRepository::JX_WELLCOME_1LABEL_Y,
                  measured));
    EXPECT_EQ(measured + x, m[3]);

    // Turned: each line spans the client area less the margins, centred.
    for (int status : {2, 1}) {
        Turn(status);
        screen = Screen();
        const int clientWidth = screen["form"]["clientArea"][2];
        for (const char* name : {"WelcomeLabel", "MessageLabel", "LoginIdLabel"}) {
            EXPECT_EQ(clientWidth - 2 * x, Bounds(Find(screen, name))[2]) << name << " " << status;
            EXPECT_EQ(1, Find(screen, name)->at("align")[0]) << name;
        }
    }
    // Next with nobody waiting for an answer sends none (the program only ends).
    Sim::InjectFailure("AppControlProviderManager::SendAppControlResult", E_SYSTEM);
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(E_SYSTEM, Sim::TakeInjectedFailure("AppControlProviderManager::SendAppControlResult"));

    // Back goes one scene back without answering anybody.
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("HELPSCENE", CurrentScene());
    EXPECT_TRUE(posted.empty());
}

// Nothing of the three lines is cut: each lies on the screen with its whole text, upright,
// turned and upright again, and after a change of the display language (which lays them out
// again for the orientation).
TEST_P(WelcomeFormTest, TheLinesFitTheScreenUprightAndTurned) {
    CVKAppRepository::GetInstance()->SetSignInTryId(L"ann.lee@example.com");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WELLCOME_FORM));
    EXPECT_EQ(std::vector<std::string>(), VarnekTest::LayoutFaults(Screen())) << "as opened";
    for (int status : {2, 1}) {
        Turn(status);
        EXPECT_EQ(std::vector<std::string>(), VarnekTest::LayoutFaults(Screen())) << "turned to " << status;
    }
    ChangeLanguage("eng_US");
    EXPECT_EQ(std::vector<std::string>(), VarnekTest::LayoutFaults(Screen())) << "after a language change";
}

INSTANTIATE_TEST_SUITE_P(Widths, WelcomeFormTest, ::testing::Values(480, 720));

TEST(LoadingFormTest, BuiltFromAResourceThatIsNotThere) {
    CVKLoadingForm form;
    EXPECT_TRUE(form.Initialize());  // whatever the construction gave
    EXPECT_FALSE(form.IsConstructed());
    EXPECT_EQ(E_SUCCESS, form.OnInitializing());
    EXPECT_EQ(&form, dynamic_cast<CVKLoadingForm*>(form.GetFormBackEventListener()));
    const int kAnyAction = 1;  // the loading screen has no actions: any id is taken without effect
    form.OnActionPerformed(form, kAnyAction);
    EXPECT_EQ(E_SUCCESS, form.OnTerminating());
}

}}  // namespace UiCommonTest
