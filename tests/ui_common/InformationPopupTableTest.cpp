// What an information popup's buttons and keys do, by mode, input and the scene
// it is shown on: one table, every row a fresh popup on a form of that scene. The
// user events the popup posts to the form manager are recorded as they are sent.
#include "PlainForm.h"
#include "ScreenFixture.h"

#include "CVKAppRepository.h"
#include "CVKBaseForm.h"
#include "CVKInformationPopup.h"
#include "EJXRequestMethodType.h"

#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/UiInput.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Ui/UiTypes.h>

namespace UiCommonTest { namespace {

using Sim::UiDriver;
using Tizen::Ui::Scenes::SceneManager;

enum Popup { INFO, YES_NO };
enum Input { TAP_BUTTON, TAP_YES, TAP_NO, SELECT_BUTTON, SELECT_YES, SELECT_NO, BACK };

struct Row {
    int mode;
    Popup popup;
    Input input;
    const char* scene;
    std::vector<int> posted;
    bool closedOnSignIn;  // the repository flag afterwards
    bool wentBack;        // the scene went one back
};

const char* const A = "ACCOUNTSCENE";
const char* const U = "SIGNINUPSCENE";
const char* const W = "SIGNINUPWIZARDSCENE";
const char* const O = "OTHERSCENE";
const int R16 = JX_RM_REMOVE_ALL_POPUP;
const int R26 = JX_RM_STOP_YES_NO_POPUP;
const int R28 = JX_RM_SIGN_UP_WITH_JX_DATA;
const int R29 = JX_RM_FORWARD_TO_SIGN_FORM;
const int R34 = JX_RM_CLOSE_POPUPS;

const Row kRows[] = {
    // mode 0: the button closes the popups (No: only the yes/no popup); on the sign-in
    // scene the closed-on-sign-in flag is set first.
    {0, INFO, TAP_BUTTON, A, {R16}, true, false},
    {0, INFO, TAP_BUTTON, O, {R16}, false, false},
    {0, YES_NO, TAP_YES, A, {R16}, true, false},
    {0, YES_NO, TAP_NO, A, {R26}, true, false},
    {0, YES_NO, TAP_NO, O, {R26}, false, false},
    {0, INFO, SELECT_BUTTON, A, {R16}, false, false},
    {0, YES_NO, SELECT_NO, O, {R26}, false, false},
    {0, INFO, BACK, A, {R16}, false, false},
    // mode 2: the button signs out through the form manager; nothing is posted.
    {2, INFO, TAP_BUTTON, O, {}, false, false},
    {2, INFO, SELECT_BUTTON, O, {R16}, false, false},
    {2, INFO, BACK, O, {R16}, false, false},
    // mode 12 (agree / cancel): as mode 0, and back cancels.
    {12, YES_NO, TAP_YES, A, {R16}, true, false},
    {12, YES_NO, TAP_NO, O, {R26}, false, false},
    {12, YES_NO, SELECT_YES, O, {R16}, false, false},
    {12, YES_NO, BACK, O, {R26}, false, false},
    // mode 13: only the single button (action 2000) takes over the maker's data.
    {13, INFO, TAP_BUTTON, A, {R28}, false, false},
    {13, YES_NO, TAP_YES, O, {}, false, false},
    {13, INFO, SELECT_BUTTON, O, {R16}, false, false},
    {13, INFO, BACK, O, {R16}, false, false},
    // mode 14: back to the sign-in form's own handling.
    {14, INFO, TAP_BUTTON, A, {R29}, false, false},
    {14, INFO, SELECT_BUTTON, A, {R16}, false, false},
    {14, INFO, BACK, O, {R16}, false, false},
    // mode 15: on the landing and wizard scenes the popups close; elsewhere one scene back.
    {15, INFO, TAP_BUTTON, U, {R16}, false, false},
    {15, INFO, TAP_BUTTON, W, {R16}, false, false},
    {15, INFO, TAP_BUTTON, A, {}, false, true},
    {15, INFO, TAP_BUTTON, O, {}, false, true},
    {15, INFO, SELECT_BUTTON, O, {R16}, false, false},
    {15, INFO, BACK, U, {R16}, false, false},
    // mode 16: as mode 0, but back only closes the popups.
    {16, INFO, TAP_BUTTON, A, {R16}, true, false},
    {16, INFO, SELECT_BUTTON, O, {R16}, false, false},
    {16, INFO, BACK, A, {R34}, false, false},
    // any other mode: the buttons do nothing; the keys still act.
    {7, INFO, TAP_BUTTON, O, {}, false, false},
    {7, YES_NO, SELECT_NO, O, {R26}, false, false},
    {7, INFO, BACK, O, {R16}, false, false},
};

class InformationPopupTableTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartProgram(720);
        if (HasFatalFailure()) return;
        SceneManager* pScenes = SceneManager::GetInstance();
        pScenes->RegisterFormFactory(factory);
        pScenes->RegisterScene(L"BASESCENE", L"PLAINFORM", L"");
        pScenes->RegisterScene(L"OTHERSCENE", L"PLAINFORM", L"");
        ASSERT_EQ(E_SUCCESS, Open(L"BASESCENE"));
    }

    PlainFormFactory factory;
};

TEST_F(InformationPopupTableTest, ModesKeysAndScenes) {
    const char* const inputNames[] = {"tap button", "tap yes",   "tap no", "select button",
                                      "select yes", "select no", "back"};
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(row.mode) +
                     (row.popup == INFO ? " one button, " : " yes/no, ") + inputNames[row.input] + " on " + row.scene);
        ASSERT_EQ(E_SUCCESS, Open(std::wstring(row.scene, row.scene + std::strlen(row.scene))));
        CVKBaseForm* pForm = dynamic_cast<CVKBaseForm*>(CVKBaseForm::GetAppCurrentForm());
        ASSERT_NE(nullptr, pForm);
        pRepository->SetInfoPopupClosedOnSignIn(false);
        const JX_INFO_POPUP_MODE mode = static_cast<JX_INFO_POPUP_MODE>(row.mode);
        if (row.popup == INFO) {
            pForm->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", mode, L"", L"IDS_QELMAC_BUTTON_OK", false);
            ASSERT_NE(nullptr, pForm->GetInfoPopup());
        } else {
            pForm->StartYesNoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", mode, L"");
            ASSERT_NE(nullptr, pForm->GetYesNoPopup());
        }
        const bool signsOut = row.mode == 2 && row.input == TAP_BUTTON;
        if (signsOut) Sim::InjectFailure("AppControl::Start", E_SYSTEM);  // no service is started here
        ClearPosted();

        switch (row.input) {
            case TAP_BUTTON: ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Normal_Button")); break;
            case TAP_YES: ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Button_Yes")); break;
            case TAP_NO: ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Button_No")); break;
            case SELECT_BUTTON:
            case SELECT_YES:
            case SELECT_NO: {
                const wchar_t* pName = row.input == SELECT_BUTTON ? L"Normal_Button"
                                       : row.input == SELECT_YES  ? L"Button_Yes"
                                                                  : L"Button_No";
                ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(pName));
                bool consumed = false;
                ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
                EXPECT_TRUE(consumed);
                break;
            }
            case BACK: {
                bool consumed = false;
                ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
                EXPECT_TRUE(consumed);
                break;
            }
        }

        EXPECT_EQ(row.posted, PostedIds());
        EXPECT_EQ(row.closedOnSignIn, pRepository->IsInfoPopupClosedOnSignIn());
        EXPECT_EQ(row.wentBack ? "BASESCENE" : row.scene, CurrentScene());
        if (signsOut) {
            // The sign-out tried to start the service (the injected failure is spent).
            EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("AppControl::Start"));
        }
        // The events are not handled here: each row starts from the base scene again.
        Sim::EventLoop::Main().Reset();
        Sim::ClearInjectedFailures();
        if (CurrentScene() != "BASESCENE") {
            ASSERT_EQ(E_SUCCESS, SceneManager::GetInstance()->GoBackward(Tizen::Ui::Scenes::BackwardSceneTransition()));
        }
    }
}

TEST_F(InformationPopupTableTest, ButtonsTextsAndActionIds) {
    CVKBaseForm* pForm = dynamic_cast<CVKBaseForm*>(CVKBaseForm::GetAppCurrentForm());
    ASSERT_NE(nullptr, pForm);
    struct Case {
        int mode;
        const char* yes;
        const char* no;
    };
    for (const Case& c : {Case{0, "IDS_QELMAC_SK_YES_ABB", "IDS_QELMAC_SK_NO_ABB"},
                          Case{12, "IDS_QELMAC_BUTTON_AGREE", "IDS_QELMAC_SK2_CANCEL"}}) {
        pForm->StartYesNoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", static_cast<JX_INFO_POPUP_MODE>(c.mode), L"");
        const nlohmann::json screen = Screen();
        EXPECT_EQ(Text(c.yes), Find(screen, "Button_Yes")->at("text")) << c.mode;
        EXPECT_EQ(CVKInformationPopup::ACTION_ID_YES, Find(screen, "Button_Yes")->at("actionId"));
        EXPECT_EQ(Text(c.no), Find(screen, "Button_No")->at("text")) << c.mode;
        EXPECT_EQ(CVKInformationPopup::ACTION_ID_NO, Find(screen, "Button_No")->at("actionId"));
        // No on the left, Yes on the right.
        EXPECT_LT(Bounds(Find(screen, "Button_No"))[0], Bounds(Find(screen, "Button_Yes"))[0]);
        pForm->StopYesNoPopup();
    }
    pForm->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_SIGN_UP_WITH_JX_DATA, L"",
                          L"IDS_QELMAC_BUTTON_OK", false);
    nlohmann::json screen = Screen();
    EXPECT_EQ(CVKInformationPopup::ACTION_ID_SIGN_UP_WITH_JX_DATA, Find(screen, "Normal_Button")->at("actionId"));
    EXPECT_EQ(Text("IDS_QELMAC_BUTTON_OK"), Find(screen, "Normal_Button")->at("text"));
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED"), Find(screen, "TextLabel")->at("text"));
}

}}  // namespace UiCommonTest
