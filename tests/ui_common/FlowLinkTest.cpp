// How the screens reach the flow: the program sets its form manager and AppControl
// manager with CVKFlowLink at start and takes them away when it ends, and a screen
// whose flow is gone drops what it would hand over (logged) instead of crashing. Both
// screen widths.
#include "ScreenFixture.h"

#include "CVKAppControlManager.h"
#include "CVKFlowLink.h"
#include "CVKFormManager.h"
#include "CVKSigninSignupForm.h"
#include "SceneIds.h"

#include <Tizen/App/AppRegistry.h>

namespace UiCommonTest { namespace {

using Sim::UiDriver;

class FlowLinkTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartProgram(GetParam());
    }
};

TEST_P(FlowLinkTest, TheProgramSetsTheFlowAtStartAndTakesItAwayAtTheEnd) {
    ASSERT_TRUE(CVKFlowLink::HasFormFlow());
    ASSERT_TRUE(CVKFlowLink::HasCallerAnswer());
    EXPECT_EQ(static_cast<IVKFormFlow*>(CVKFormManager::GetInstance()), CVKFlowLink::GetFormFlow());
    EXPECT_EQ(static_cast<IVKCallerAnswer*>(CVKAppControlManager::GetInstance()), CVKFlowLink::GetCallerAnswer());

    // The landing's help button and flow marker go through it to the program.
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_SIGN_INUP_FORM));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKSigninSignupForm::ACTION_ID_HELP));
    UiDriver::WaitIdle();
    EXPECT_EQ("HELPSCENE", CurrentScene());
    CVKFlowLink::GetCallerAnswer()->SetState(APP_CONTROL_STATE_SIGN_UP);
    EXPECT_EQ(APP_CONTROL_STATE_SIGN_UP, CVKAppControlManager::GetInstance()->GetState());
    // An event posted through it reaches the form manager (18 has no action).
    ClearPosted();
    CVKFlowLink::GetFormFlow()->SendUserEvent(JX_RM_NAME_CHECK_NO_DATA, nullptr);
    UiDriver::WaitIdle();
    EXPECT_EQ(std::vector<int>({JX_RM_NAME_CHECK_NO_DATA}), PostedIds());

    Tizen::App::AppRegistry registry;
    app->OnAppTerminating(registry);
    EXPECT_FALSE(CVKFlowLink::HasFormFlow());
    EXPECT_FALSE(CVKFlowLink::HasCallerAnswer());
}

TEST_P(FlowLinkTest, AScreenWithoutItsFlowDropsWhatItWouldHandOver) {
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_SIGN_INUP_FORM));
    CVKFlowLink::SetFormFlow(nullptr);
    CVKFlowLink::SetCallerAnswer(nullptr);
    ClearPosted();

    // Help and Create account: no scene change, nothing posted, no flow marker.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKSigninSignupForm::ACTION_ID_HELP));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKSigninSignupForm::ACTION_ID_CREATE_ACCOUNT));
    UiDriver::WaitIdle();
    EXPECT_EQ("SIGNINUPSCENE", CurrentScene());
    EXPECT_TRUE(PostedIds().empty());
    EXPECT_EQ(APP_CONTROL_STATE_NONE, CVKAppControlManager::GetInstance()->GetState());

    // The stand-ins answer as a flow that cannot act and a caller that never asked.
    IVKFormFlow* pFlow = CVKFlowLink::GetFormFlow();
    ASSERT_NE(nullptr, pFlow);
    EXPECT_EQ(E_INVALID_STATE, pFlow->GoForwardScene(ID_SCENE_HELP_FORM, nullptr));
    EXPECT_EQ(E_INVALID_STATE, pFlow->GoForwardWebScene(ID_SCENE_WEB_FORM, L"https://127.0.0.1/"));
    EXPECT_EQ(E_INVALID_STATE, pFlow->SignOutToServiceApp());
    pFlow->StartErrorInfoPopUP(L"", L"", EJX_ERROR_STATUS_TERMINATE, L"", false);
    pFlow->StartAgreeCancelPopUP(L"", L"", EJX_ERROR_STATUS_TERMINATE);
    pFlow->StartSignupWithJXInvalidationPopup();
    pFlow->RemoveAllPopup();
    pFlow->PrepareSignIn();
    pFlow->SendUserEvent(JX_RM_SIGN_IN, nullptr);
    IVKCallerAnswer* pAnswer = CVKFlowLink::GetCallerAnswer();
    ASSERT_NE(nullptr, pAnswer);
    EXPECT_EQ(IVKCallerAnswer::NO_REQUEST, pAnswer->GetRequestId());
    EXPECT_FALSE(pAnswer->IsAnswered());
    pAnswer->SetState(APP_CONTROL_STATE_SIGN_IN);
    EXPECT_EQ(APP_CONTROL_STATE_NONE, pAnswer->GetState());
    pAnswer->SendResultToAppControlManager(RESULT_CODE_BACK, L"", true);
    EXPECT_EQ(E_INVALID_STATE, pAnswer->End());
    UiDriver::WaitIdle();
    EXPECT_EQ("SIGNINUPSCENE", CurrentScene());
    EXPECT_TRUE(PostedIds().empty());
    EXPECT_FALSE(CVKAppControlManager::GetInstance()->IsAnswered());

    // Set again, the flow closes the busy popup Create account left and the same button
    // moves on.
    CVKFlowLink::SetFormFlow(CVKFormManager::GetInstance());
    CVKFlowLink::SetCallerAnswer(CVKAppControlManager::GetInstance());
    CVKFlowLink::GetFormFlow()->RemoveAllPopup();
    UiDriver::WaitIdle();
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKSigninSignupForm::ACTION_ID_HELP));
    UiDriver::WaitIdle();
    EXPECT_EQ("HELPSCENE", CurrentScene());
}

INSTANTIATE_TEST_SUITE_P(Widths, FlowLinkTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
