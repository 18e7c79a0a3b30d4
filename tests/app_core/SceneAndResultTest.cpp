// The scene table with the form factory (every scene's form made for it, or the
// clean failure while its screen is not in the program), and the result map of
// each result code by category as the calling program receives it.
#include "FormManagerTest.h"

#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormFactory.h"
#include "CVKSceneRegister.h"

#include <Sim/AppHooks.h>
#include <Sim/Log.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <gtest/gtest.h>

#include <memory>

namespace VarnekTest { namespace {

using nlohmann::json;
using Map = std::map<std::string, std::string>;
using Tizen::Base::String;
using namespace Tizen::Ui::Scenes;

// Holds the addresses of the id constants rather than their values, so each id is read only when
// the test dereferences it.
struct Pair {
    const wchar_t* const* scene;
    const wchar_t* const* form;
};

// Pairs each scene with the form id its screen is expected to show; the walk below visits the rows
// in this order.
const Pair kTable[] = {
    {&ID_SCENE_SIGN_IN_FORM, &ID_FORM_SIGN_IN_FORM},
    {&ID_SCENE_PROFILE_FORM, &ID_FORM_PROFILE_FORM},
    {&ID_SCENE_SIGN_INUP_FORM, &ID_FORM_SIGN_INUP_FORM},
    {&ID_SCENE_SIGN_INUP_WIZARD_FORM, &ID_FORM_SIGN_INUP_WIZARD_FORM},
    {&ID_SCENE_TNC_FORM, &ID_FORM_TNC_FORM},
    {&ID_SCENE_HELP_FORM, &ID_FORM_HELP_FORM},
    {&ID_SCENE_ABOUT_FORM, &ID_FORM_ABOUT_FORM},
    {&ID_SCENE_SIGN_UP_MANDATORY_FORM, &ID_FORM_SIGN_UP_MANDATORY_FORM},
    {&ID_SCENE_COUNTRY_REGION_FORM, &ID_FORM_COUNTRY_REGION_FORM},
    {&ID_SCENE_EMAIL_VERIFICATION_FORM, &ID_FORM_EMAIL_VERIFICATION_FORM},
    {&ID_SCENE_WEB_FORM, &ID_FORM_WEB_FORM},
    {&ID_SCENE_NAME_VALIDATION_WEB_FORM, &ID_FORM_NAME_VALIDATION_WEB_FORM},
    {&ID_SCENE_PROFILE_CHECK_PASS_FORM, &ID_FORM_PROFILE_CHECK_PASS_FORM},
    {&ID_SCENE_CHANGE_PASSWORD_FORM, &ID_FORM_CHANGE_PASSWORD_FORM},
    {&ID_SCENE_ACCOUNT_DETAIL_FORM, &ID_FORM_ACCOUNT_DETAIL_FORM},
    {&ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, &ID_FORM_ACCOUNT_DETAIL_FRONT_FORM},
    {&ID_SCENE_WELLCOME_FORM, &ID_FORM_WELLCOME_FORM},
    {&ID_SCENE_WEBINFO_FORM, &ID_FORM_WEBINFO_FORM},
    {&ID_SCENE_SPECIAL_TERMS_FORM, &ID_FORM_SPECIAL_TERMS_FORM},
    {&ID_SCENE_TEMP_PROFILE_FORM, &ID_FORM_TEMP_PROFILE_FORM},
    {&ID_SCENE_TEMP_EMAIL_FORM, &ID_FORM_TEMP_EMAIL_FORM},
    {&ID_SCENE_TNC_INFO_FORM, &ID_FORM_TNC_INFO_FORM},
    {&ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM, &ID_FORM_JX_WITH_SIGNIN_HYBRID_WEB_FORM},
    {&ID_SCENE_TEMP_DEACTIVATEDPOPUP_FORM, &ID_FORM_TEMP_DEACTIVATEDPOPUP_FORM},
};

// Starts log capture after the base fixture is set up and stops it before the base tears down, so
// capture covers only the test body.
class SceneTableTest : public FormManagerTest {
protected:
    void SetUp() override {
        FormManagerTest::SetUp();
        Sim::StartLogCapture();
    }
    void TearDown() override {
        Sim::StopLogCapture();
        FormManagerTest::TearDown();
    }
};

// For each row, the ids must carry their SCENE and FORM suffixes, the factory must know the form,
// and moving forward to the scene must make it current with that form.
TEST_F(SceneTableTest, EveryRegisteredSceneGetsTheFormOfItsRow) {
    SceneManager* pScenes = SceneManager::GetInstance();
    for (const Pair& pair : kTable) {
        const String scene(*pair.scene);
        const String form(*pair.form);
        SCOPED_TRACE(scene.ToUtf8());
        EXPECT_TRUE(scene.EndsWith(L"SCENE"));
        EXPECT_TRUE(form.EndsWith(L"FORM"));
        EXPECT_TRUE(CVKFormFactory::HasForm(form));
        // Each transition starts from the scene the previous row left current, so a row also
        // checks that its scene is reachable after other scenes.
        EXPECT_EQ(E_SUCCESS, pScenes->GoForward(ForwardSceneTransition(scene)));
        EXPECT_EQ(scene, pScenes->GetCurrentSceneId());
        // ASSERT rather than EXPECT, because the next line calls a method on the current scene.
        ASSERT_NE(nullptr, pScenes->GetCurrentScene());
        EXPECT_EQ(form, pScenes->GetCurrentScene()->GetFormId());
    }
}

TEST_F(SceneTableTest, FactoryKnowsOnlyTheExactFormIds) {
    CVKFormFactory factory;
    // Matching is exact: a lowercase form id and an unregistered scene give a null form and a
    // "NONE FORM" log line.
    EXPECT_EQ(nullptr, factory.CreateFormN(L"signinform", L"ACCOUNTSCENE"));
    EXPECT_TRUE(Sim::LogContains("[VKApp][VKFF]NONE FORM"));
    // One form id for two scenes: two forms, each made for its own scene.
    std::unique_ptr<Tizen::Ui::Controls::Form> pFirst(factory.CreateFormN(ID_FORM_HELP_FORM, ID_SCENE_HELP_FORM));
    // The help form id paired with the about scene still yields a form, and a second object
    // distinct from the first; both are deleted by their owners when the test ends.
    std::unique_ptr<Tizen::Ui::Controls::Form> pSecond(factory.CreateFormN(ID_FORM_HELP_FORM, ID_SCENE_ABOUT_FORM));
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_NE(pFirst.get(), pSecond.get());
}

// The map each result code gives in each category (the platform's account-add
// operation: only its account-id key).
struct ResultCase {
    // Also used as the test's name suffix.
    const char* name;
    // Empty for most rows; the account-add rows pass the platform's operation string.
    std::string operation;
    // Extra data of the incoming request; kWizard puts it in the setup-wizard category.
    Map request;
    bool userId;  // a user id is known
    ResultCode code;
    int result;  // AppCtrlResult
    // The exact extra data the caller must receive; an empty map means no keys.
    Map map;
};

class ResultMapTest : public FormManagerTest, public ::testing::WithParamInterface<ResultCase> {};

// Queues one request, optionally sets a user id, then sends one result code; the caller must be
// answered with the case's result and extra data. For example, ClientFailedMessage gives result 1
// with resultCode "3" plus the message.
TEST_P(ResultMapTest, MapOfCodeAndCategory) {
    const ResultCase& c = GetParam();
    Sim::StartLogCapture();
    Request(c.request, c.operation);
    EXPECT_EQ(1, Sim::AppControlCallersWaiting());
    // Set before sending, because the wizard rows differ only by this: WizardPreviousWithUser adds
    // emailVerify "false", while WizardPreviousBeforeAnyUser gives resultCode "4" alone.
    if (c.userId) CVKAppRepository::GetInstance()->SetUserId(L"u-1");
    CVKAppControlManager::GetInstance()->SendResultToAppControlManager(c.code, L"the message", false);
    EXPECT_EQ(0, Sim::AppControlCallersWaiting()) << "answered";
    const json answer = WaitAnswer();
    ASSERT_FALSE(answer.is_null());
    EXPECT_EQ(c.result, answer["result"].get<int>());
    EXPECT_EQ(c.map, answer["extra"].get<Map>());
    // One answer per request.
    CVKAppControlManager::GetInstance()->SendResultToAppControlManager(RESULT_CODE_SUCCESS, L"", false);
    EXPECT_TRUE(Sim::LogContains("answered already"));
    Sim::StopLogCapture();
}

// Account-add rows expect an empty extra map on success and on failure alike.
const std::string kAdd = Tizen::App::OPERATION_ACCOUNT_ADD_UTF8;
const Map kWizard = {{"service_category", "setup_wizard"}};

// The name lambda makes each case's name the test's suffix, such as ClientBack.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResultMapTest,
    ::testing::Values(
        ResultCase{"ClientSuccess", "", {}, false, RESULT_CODE_SUCCESS, 0, {{"resultCode", "0"}}},
        ResultCase{"ClientFailed",
                   "",
                   {},
                   false,
                   RESULT_CODE_FAILED,
                   1,
                   {{"resultCode", "1"}, {"errorMessage", "the message"}}},
        ResultCase{"ClientFailedMessage",
                   "",
                   {},
                   false,
                   RESULT_CODE_FAILED_MESSAGE,
                   1,
                   {{"resultCode", "3"}, {"errorMessage", "the message"}}},
        ResultCase{"ClientBack", "", {}, false, RESULT_CODE_BACK, 1, {{"resultCode", "2"}}},
        ResultCase{"WizardSkip", "", kWizard, true, RESULT_CODE_SKIP, 1, {{"resultCode", "5"}}},
        ResultCase{"WizardPreviousBeforeAnyUser", "", kWizard, false, RESULT_CODE_PREVIOUS, 1, {{"resultCode", "4"}}},
        ResultCase{"WizardPreviousWithUser",
                   "",
                   kWizard,
                   true,
                   RESULT_CODE_PREVIOUS,
                   1,
                   {{"resultCode", "4"}, {"emailVerify", "false"}}},
        ResultCase{"WizardSuccess",
                   "",
                   kWizard,
                   true,
                   RESULT_CODE_SUCCESS,
                   0,
                   {{"resultCode", "0"}, {"emailVerify", "false"}}},
        ResultCase{"AccountAddWithoutAccount", kAdd, {}, false, RESULT_CODE_SUCCESS, 0, {}},
        ResultCase{"AccountAddFailed", kAdd, {}, false, RESULT_CODE_FAILED, 1, {}}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// With no running program listening on "VarnekPort" the broadcast sends nothing and succeeds.
TEST_F(SceneTableTest, BroadcastWithoutListenersSucceeds) {
    // The sign-out broadcast returns E_SUCCESS even though no receiver exists.
    EXPECT_EQ(E_SUCCESS, CVKAppControlManager::GetInstance()->SendMessagePort(MESSAGE_PORT_STATE_SIGN_OUT));
    // The state value 7 cast into the enum is refused with E_FAILURE.
    EXPECT_EQ(E_FAILURE, CVKAppControlManager::GetInstance()->SendMessagePort(static_cast<SendMessagePortState>(7)));
    // Neither broadcast changes the manager's state, which stays at none.
    EXPECT_EQ(APP_CONTROL_STATE_NONE, CVKAppControlManager::GetInstance()->GetState());
}

}}  // namespace VarnekTest
