// The terms agreement screen on both screen widths: its table (normal and Korean),
// the check rows and Agree, the documents it opens against the local servers,
// what Agree and Cancel do in each flow, keys, turns and a language change.
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormFactory.h"
#include "CVKSceneRegister.h"
#include "CVKTNCForm.h"
#include "EJXRequestMethodType.h"
#include "PlainForm.h"

#include <Sim/EventLoop.h>
#include <Sim/UiInput.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Ui/UiTypes.h>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

// The program's factory, with a plain form for the sign-in scene (its screen is
// not part of this program yet).
class WithSignInFactory : public Tizen::Ui::Scenes::IFormFactory {
public:
    Tizen::Ui::Controls::Form* CreateFormN(const Tizen::Base::String& formId,
                                           const Tizen::Ui::Scenes::SceneId& sceneId) override {
        if (formId == ID_FORM_SIGN_IN_FORM) return plain.CreateFormN(formId, sceneId);
        return real.CreateFormN(formId, sceneId);
    }
    CVKFormFactory real;
    PlainFormFactory plain;
};

class TermsAgreementTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void Start(const std::string& mcc) {
        StartProgram(GetParam(), mcc);
        if (HasFatalFailure()) return;
        Tizen::Ui::Scenes::SceneManager::GetInstance()->RegisterFormFactory(factory);
    }
    // The terms screen during a sign-up, entered from the help screen with a sign-up list.
    void OpenForSignUp(AppControlState state = APP_CONTROL_STATE_SIGN_UP, int category = SERVICE_CATEGORY_CLIENT_APP) {
        CVKAppControlManager::GetInstance()->SetState(state);
        CVKAppRepository::GetInstance()->SetServiceCategory(category);
        ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
        ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_FORM, {L"loginID:ann@example.com", L"countryCode:GBR"}));
    }
    json Footer() { return Screen()["form"]["children"][1]; }
    bool AgreeEnabled() { return Footer()["items"][1]["enabled"]; }
    std::string CheckBox(const std::string& button) {
        return Find(Screen(), button)->at("bitmaps")["normal"]["source"];
    }
    std::string ScreenReaderLabel(const wchar_t* pControl, const wchar_t* pElement) {
        Tizen::Ui::Control* pButton = Sim::UiInput::FindControl(pControl);
        if (pButton == nullptr) return "<no control>";
        Tizen::Ui::AccessibilityElement* pE = pButton->GetAccessibilityContainer()->GetElement(pElement);
        return pE != nullptr ? Utf8(pE->GetLabel()) : "<no element>";
    }
    bool WaitForScene(const std::string& scene) {
        return RunUntil([&] { return CurrentScene() == scene && Screen()["popups"].empty(); });
    }

    WithSignInFactory factory;
};

TEST_P(TermsAgreementTest, TableChecksAndAgreeDuringASignUp) {
    Start("234");
    OpenForSignUp();
    json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), screen["form"]["children"][0]["title"]);
    EXPECT_EQ("A01-16_icon_varnek.png", screen["form"]["children"][0]["titleIcon"]["source"]);
    const json footer = Footer();
    EXPECT_EQ(Text("IDS_QELMAC_SK2_CANCEL"), footer["items"][0]["text"]);
    EXPECT_EQ(CVKTNCForm::ACTION_ID_CANCEL, footer["items"][0]["actionId"]);
    EXPECT_EQ(Text("IDS_QELMAC_BUTTON_AGREE"), footer["items"][1]["text"]);
    EXPECT_EQ(false, footer["items"][1]["enabled"]);
    EXPECT_EQ(1, Find(screen, "TermsTable")->at("groupCount"));
    // The group title and the three document rows, each named by its text.
    EXPECT_EQ(Text("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2"),
              FindAll(*Find(screen, "TermsTable"), "TableViewGroupItem").at(0)->at("children")[0]["text"]);
    for (const char* id : {"IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2", "IDS_QELMAC_BODY_SPECIAL_TERMS",
                           "IDS_QELMAC_BODY_PRIVACY_POLICY"}) {
        const json* pRow = Find(screen, Text(id));
        ASSERT_NE(nullptr, pRow) << id;
        EXPECT_EQ(CJXSizeRepository::FONT_LIST_MAIN_TEXT, (*pRow)["textSize"]);
        EXPECT_EQ("#FFFAFAFA", (*pRow)["textColor"]);
    }
    EXPECT_EQ(Text("IDS_QELMAC_BODY_I_ACCEPT_ALL_THE_TERMS_ABOVE"), Find(screen, "CheckTermsagree")->at("text"));
    EXPECT_EQ(CVKTNCForm::ACTION_ID_TERMS_CHECK, Find(screen, "Terms_Agree")->at("actionId"));
    EXPECT_EQ("00_check_unchecking.png", CheckBox("Terms_Agree"));
    EXPECT_EQ(nullptr, Find(screen, "Personal_Agree"));
    const std::string accept = Text("IDS_QELMAC_BODY_I_ACCEPT_ALL_THE_TERMS_ABOVE");
    EXPECT_EQ(accept + " " + Text("IDS_QELIMAC_SCREEN_READER_UNCHECK"),
              ScreenReaderLabel(L"Terms_Agree", L"ButtonText"));

    // The box and its text toggle the same flag; Agree follows it.
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Terms_Agree"));
    EXPECT_EQ("00_check_checking.png", CheckBox("Terms_Agree"));
    EXPECT_TRUE(AgreeEnabled());
    EXPECT_EQ(accept + " " + Text("IDS_QELIMAC_SCREEN_READER_CHECK"), ScreenReaderLabel(L"Terms_Agree", L"ButtonText"));
    EXPECT_EQ(accept + " " + Text("IDS_QELIMAC_SCREEN_READER_CHECK"),
              ScreenReaderLabel(L"CheckTermsagree", L"LabelText"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"CheckTermsagree"));
    EXPECT_EQ("00_check_unchecking.png", CheckBox("Terms_Agree"));
    EXPECT_FALSE(AgreeEnabled());
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"CheckTermsagree"));
    EXPECT_TRUE(AgreeEnabled());
    // A tap on the check row itself does nothing more.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapGroupedItem(L"TermsTable", 0, 3));
    EXPECT_TRUE(posted.empty());

    // Turned either way the check stays and the table spans the client area.
    for (int status : {2, 1}) {
        Turn(status);
        screen = Screen();
        EXPECT_EQ(static_cast<int>(screen["form"]["clientArea"][2]) -
                      2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
                  Bounds(Find(screen, "TermsTable"))[2]);
        EXPECT_EQ("00_check_checking.png", CheckBox("Terms_Agree"));
        EXPECT_TRUE(AgreeEnabled());
    }
    // Korean: texts change, the check and Agree stay.
    ChangeLanguage("kor_KR");
    EXPECT_EQ(Text("IDS_QELMAC_BUTTON_AGREE", "kor_KR"), Footer()["items"][1]["text"]);
    EXPECT_TRUE(AgreeEnabled());
    EXPECT_NE(nullptr, Find(Screen(), Text("IDS_QELMAC_BODY_PRIVACY_POLICY", "kor_KR")));
    EXPECT_EQ("00_check_checking.png", CheckBox("Terms_Agree"));

    // Agree creates the account with the sign-up list the screen was given; no popup.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(JX_RM_CHECK_PLUS_MOBILE, posted[0].requestId);
    EXPECT_EQ(std::vector<std::string>({"loginID:ann@example.com", "countryCode:GBR"}), posted[0].items);
}

TEST_P(TermsAgreementTest, DocumentsOpenFromTheTable) {
    Start("234");
    OpenForSignUp();
    struct Case {
        int item;
        int requestId;
        const char* scene;
    };
    for (const Case& c :
         {Case{0, JX_RM_TNC_GET_TAC, "WEBINFOSCENE"}, Case{1, JX_RM_GET_SPECIAL_TERMS_LIST, "SPECIALTERMSSCENE"},
          Case{2, JX_RM_TNC_GET_PRIVACY_POLICY, "WEBINFOSCENE"}}) {
        ClearPosted();
        ASSERT_EQ(E_SUCCESS, UiDriver::TapGroupedItem(L"TermsTable", 0, c.item))
            << c.item << Sim::UiDriver::DumpScreen();
        EXPECT_EQ(std::vector<int>({c.requestId}), PostedIds()) << c.item;
        EXPECT_NE(nullptr, Find(Sim::UiDriver::Screen(), "WaitLabel")) << c.item;
        ASSERT_TRUE(WaitForScene(c.scene)) << c.item;
        ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));
        EXPECT_EQ("TNCSCENE", CurrentScene());
    }
    // Select is swallowed; back during a sign-up goes one scene back.
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("TNCSCENE", CurrentScene());
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("HELPSCENE", CurrentScene());
}

TEST_P(TermsAgreementTest, KoreanDeviceNeedsBothChecks) {
    Start("450");
    OpenForSignUp();
    json screen = Screen();
    EXPECT_EQ(2, Find(screen, "TermsTable")->at("groupCount"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_I_AGREE_TO_THE_COLLECTION_AND_USE_OF_MY_PERSONAL_INFORMATION"),
              Find(screen, "CheckPersonalagree")->at("text"));
    EXPECT_EQ(CVKTNCForm::ACTION_ID_PERSONAL_CHECK, Find(screen, "Personal_Agree")->at("actionId"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Terms_Agree"));
    EXPECT_FALSE(AgreeEnabled());
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"CheckPersonalagree"));
    EXPECT_EQ("00_check_checking.png", CheckBox("Personal_Agree"));
    EXPECT_TRUE(AgreeEnabled());
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Personal_Agree"));
    EXPECT_FALSE(AgreeEnabled());
    // The consent document.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapGroupedItem(L"TermsTable", 1, 0));
    EXPECT_EQ(std::vector<int>({JX_RM_TNC_GET_PERSONAL_INFO}), PostedIds());
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_CONSENT_TO_THE_COLLECTION_AND_USE_OF_PERSONAL_INFORMATION"),
              Screen()["form"]["children"][0]["title"]);
}

TEST_P(TermsAgreementTest, AgreeAndBackInEachFlow) {
    Start("234");
    // Signing in (updated terms), entered from the sign-in scene: the busy popup and the
    // terms update.
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_SIGN_IN_FORM));
    OpenForSignUp(APP_CONTROL_STATE_SIGN_IN);
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Terms_Agree"));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
    EXPECT_EQ(std::vector<int>({JX_RM_TNC_UPDATE}), PostedIds());
    EXPECT_NE(nullptr, Find(Sim::UiDriver::Screen(), "WaitLabel"));
    Sim::EventLoop::Main().Reset();  // the update's reply is the form manager's matter
    dynamic_cast<CVKBaseForm*>(CVKBaseForm::GetAppCurrentForm())->StopWaitingPopup();

    // Back while signing in returns to the sign-in scene, the scenes above it destroyed.
    auto* pScenes = Tizen::Ui::Scenes::SceneManager::GetInstance();
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKTNCForm::ACTION_ID_CANCEL));
    EXPECT_EQ("ACCOUNTSCENE", CurrentScene());
    EXPECT_FALSE(pScenes->IsSceneAlive(ID_SCENE_HELP_FORM));
    EXPECT_FALSE(pScenes->IsSceneAlive(ID_SCENE_TNC_FORM));

    // An account-detail launch takes the update road even during a sign-up.
    ClearPosted();
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_FORM));
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Terms_Agree"));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
    EXPECT_EQ(std::vector<int>({JX_RM_TNC_UPDATE}), PostedIds());
    Sim::EventLoop::Main().Reset();
    ASSERT_EQ(E_SUCCESS, pScenes->GoBackward(Tizen::Ui::Scenes::BackwardSceneTransition()));

    // A sign-up without its list: an error instead of a request without the list.
    ClearPosted();
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_FORM));
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Terms_Agree"));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKTNCForm::ACTION_ID_AGREE));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED"), Find(Screen(), "TextLabel")->at("text"));
}

INSTANTIATE_TEST_SUITE_P(Widths, TermsAgreementTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
