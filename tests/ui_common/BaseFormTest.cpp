// The popup operations of the base form on both screen widths: when popups are
// shown, kept, rebuilt and deleted, the popup flag, their sizes in both
// orientations, the busy animation's frames, a language change, the custom
// header, and the popups going with their form.
#include "PlainForm.h"
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKAppRepository.h"
#include "CVKInformationPopup.h"
#include "CVKWaitingPopup.h"

#include <Sim/AppHooks.h>
#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/UiInput.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
#include <Tizen/Ui/IScrollEventListener.h>
#include <Tizen/Ui/ITouchEventListener.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;
using Tizen::Ui::Scenes::SceneManager;

class BaseFormTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartProgram(GetParam());
        if (HasFatalFailure()) return;
        SceneManager::GetInstance()->RegisterFormFactory(factory);
        SceneManager::GetInstance()->RegisterScene(L"BASESCENE", L"PLAINFORM", L"");
        SceneManager::GetInstance()->RegisterScene(L"OTHERSCENE", L"PLAINFORM", L"");
        ASSERT_EQ(E_SUCCESS, Open(L"BASESCENE"));
        form = dynamic_cast<PlainForm*>(CVKBaseForm::GetAppCurrentForm());
        ASSERT_NE(nullptr, form);
    }
    int Margin() const { return CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN; }

    PlainFormFactory factory;
    PlainForm* form = nullptr;
};

TEST_P(BaseFormTest, WhenPopupsShowAndTheFlag) {
    // An empty text id shows nothing and leaves the flag.
    form->StartWaitingPopup(L"");
    EXPECT_EQ(nullptr, form->GetWaitingPopup());
    EXPECT_FALSE(form->GetPopupStatus());

    form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    ASSERT_NE(nullptr, form->GetWaitingPopup());
    EXPECT_TRUE(form->GetPopupStatus());
    json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"), Find(screen, "WaitLabel")->at("text"));
    // A second start only shows it again: same object, same text.
    CVKWaitingPopup* pBusy = form->GetWaitingPopup();
    form->StartWaitingPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED");
    EXPECT_EQ(pBusy, form->GetWaitingPopup());
    EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"), Find(Screen(), "WaitLabel")->at("text"));

    // An information popup closes the busy one first.
    form->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L"IDS_QELMAC_BODY_VARNEK",
                         L"IDS_QELMAC_BUTTON_OK", false);
    EXPECT_EQ(nullptr, form->GetWaitingPopup());
    ASSERT_NE(nullptr, form->GetInfoPopup());
    EXPECT_TRUE(form->GetPopupStatus());
    screen = Screen();
    ASSERT_EQ(1u, screen["popups"].size());
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), screen["popups"][0]["title"]);
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED"), Find(screen, "TextLabel")->at("text"));
    EXPECT_EQ("Popup", screen["inputWindow"]);
    // A second start keeps the live popup and its text.
    CVKInformationPopup* pInfo = form->GetInfoPopup();
    form->StartInfoPopup(L"IDS_QELMAC_COM_POP_NETWORK_ERROR", JX_INFO_POPUP_MODE_DEFAULT, L"", L"IDS_QELMAC_BUTTON_OK",
                         false);
    EXPECT_EQ(pInfo, form->GetInfoPopup());
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED"), Find(Screen(), "TextLabel")->at("text"));
    // An empty message shows nothing more.
    form->StartYesNoPopup(L"", JX_INFO_POPUP_MODE_DEFAULT, L"");
    EXPECT_EQ(nullptr, form->GetYesNoPopup());

    // The flag after each stop, live popup or not: only the busy popup's stop clears it.
    struct Step {
        const char* stop;
        bool flag;
    };
    for (const Step& s :
         {Step{"info", true}, Step{"busy", false}, Step{"yes/no", true}, Step{"busy", false}, Step{"terms view", true},
          Step{"busy", false}, Step{"agree/cancel", true}, Step{"info", true}}) {
        const std::string stop = s.stop;
        if (stop == "info")
            form->StopInfoPopup();
        else if (stop == "busy")
            form->StopWaitingPopup();
        else if (stop == "yes/no")
            form->StopYesNoPopup();
        else if (stop == "terms view")
            form->StopTermsViewPopup();
        else
            form->StopAgreeCancelPopup();
        EXPECT_EQ(s.flag, form->GetPopupStatus()) << stop;
    }
    EXPECT_EQ(nullptr, form->GetInfoPopup());
    EXPECT_TRUE(Screen()["popups"].empty());
}

TEST_P(BaseFormTest, SizesInBothOrientations) {
    const int infoWidth = CJXSizeRepository::DEFAULT_INFORMATION_POPUP_W;
    form->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L"IDS_QELMAC_BODY_VARNEK",
                         L"IDS_QELMAC_BUTTON_OK", false);
    form->StartYesNoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L"");
    CVKInformationPopup* pInfo = form->GetInfoPopup();
    CVKInformationPopup* pYesNo = form->GetYesNoPopup();
    ASSERT_NE(nullptr, pInfo);
    ASSERT_NE(nullptr, pYesNo);
    EXPECT_EQ(width == 480 ? 440 : 652, infoWidth);
    EXPECT_EQ(infoWidth, pInfo->GetWidth());
    EXPECT_EQ(infoWidth, pYesNo->GetWidth());  // a yes/no popup is as wide as an information popup
    // The titled popup is its content plus the title's height.
    EXPECT_EQ(pInfo->GetPopupHeight() + CJXSizeRepository::POPUP_TITLE_H, pInfo->GetHeight());
    EXPECT_EQ(pYesNo->GetPopupHeight(), pYesNo->GetHeight());

    json screen = Screen();
    const std::vector<int> label = Bounds(Find(screen, "TextLabel"));
    const int yesWidth = Bounds(Find(screen, "Button_Yes"))[2];

    // Landscape: wider by the margin (480 + 40 = 480 at the narrow width, 652 + 180 = 832).
    Turn(2);
    EXPECT_EQ(infoWidth + Margin(), pInfo->GetWidth());
    EXPECT_EQ(infoWidth + Margin(), pYesNo->GetWidth());
    EXPECT_EQ(width == 480 ? 480 : 832, pInfo->GetWidth());
    screen = Screen();
    EXPECT_EQ(yesWidth + Margin() / 2, Bounds(Find(screen, "Button_Yes"))[2]);
    // The same orientation again changes nothing; back to portrait restores every width.
    Turn(4);
    EXPECT_EQ(infoWidth + Margin(), pInfo->GetWidth());
    Turn(1);
    EXPECT_EQ(infoWidth, pInfo->GetWidth());
    EXPECT_EQ(infoWidth, pYesNo->GetWidth());
    screen = Screen();
    EXPECT_EQ(label[2], Bounds(Find(screen, "TextLabel"))[2]);
    EXPECT_EQ(yesWidth, Bounds(Find(screen, "Button_Yes"))[2]);
    form->StopInfoPopup();
    form->StopYesNoPopup();

    // Started in landscape: wider from the start; the busy popup too, its animation
    // moving by half the margin when the device turns back.
    Turn(2);
    form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    CVKWaitingPopup* pBusy = form->GetWaitingPopup();
    ASSERT_NE(nullptr, pBusy);
    EXPECT_EQ(CJXSizeRepository::DEFAULT_WAITINGPOPUP_W + Margin(), pBusy->GetWidth());
    screen = Screen();
    const json* pAnimation = FindAll(screen, "Animation").at(0);
    const int animationX = Bounds(pAnimation)[0];
    const int labelWidth = Bounds(Find(screen, "WaitLabel"))[2];
    Turn(1);
    screen = Screen();
    EXPECT_EQ(CJXSizeRepository::DEFAULT_WAITINGPOPUP_W, pBusy->GetWidth());
    EXPECT_EQ(animationX - Margin() / 2, Bounds(FindAll(screen, "Animation").at(0))[0]);
    EXPECT_EQ(labelWidth - Margin(), Bounds(Find(screen, "WaitLabel"))[2]);
    form->StartAgreeCancelPopup(L"Agree?", JX_INFO_POPUP_MODE_AGREE_CANCEL, L"");
    ASSERT_NE(nullptr, form->GetAgreeCancelPopup());
    EXPECT_EQ(form->GetClientAreaBounds().width, form->GetAgreeCancelPopup()->GetWidth());
    EXPECT_EQ("Agree?", Find(Screen(), "TextLabel")->at("text"));  // shown as given
}

TEST_P(BaseFormTest, TheBusyAnimationPlaysEveryFrameItFinds) {
    form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    json animation = *FindAll(Screen(), "Animation").at(0);
    EXPECT_EQ(30, animation["frames"]);
    EXPECT_EQ(200, animation["repeatCount"]);
    EXPECT_EQ("playing", animation["status"]);
    EXPECT_EQ(CJXSizeRepository::WAIT_ANIMATION_FRAME_W, Bounds(&animation)[2]);
    form->StopWaitingPopup();

    // A frame missing from the resources is skipped.
    const std::string folder = width == 480 ? "480x800/" : "720x1280/";
    std::filesystem::remove(Sim::Device::ResPath() + folder + "00_list_process_07.png");
    form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    animation = *FindAll(Screen(), "Animation").at(0);
    EXPECT_EQ(29, animation["frames"]);
    // Its last repetition over, the popup stays until the flow closes it.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::FinishAnimation(L"WaitAnimation"));
    EXPECT_NE(nullptr, form->GetWaitingPopup());
}

// Frames read ahead (as the sign-in screen does while the user types) serve the next busy
// popup, which then reads no picture; the one after it reads its own again.
TEST_P(BaseFormTest, PreparedAnimationFramesServeTheNextBusyPopupOnce) {
    CVKWaitingPopup::PrepareFrames();
    const std::string folder = width == 480 ? "480x800/" : "720x1280/";
    std::filesystem::remove(Sim::Device::ResPath() + folder + "00_list_process_07.png");
    form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    EXPECT_EQ(30, FindAll(Screen(), "Animation").at(0)->at("frames"));
    form->StopWaitingPopup();
    form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    EXPECT_EQ(29, FindAll(Screen(), "Animation").at(0)->at("frames"));
    form->StopWaitingPopup();
}

TEST_P(BaseFormTest, ALanguageChangeRebuildsOnePopupAndSwallowsTheNextTurn) {
    // The message formatted into the repository is formatted again in the new language.
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetInfoPopupMessage(L"IDS_QELMAC_POP_PROCESSING_FAILED", 255, 0, 0, 0, 0, 0);
    form->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L"IDS_QELMAC_BODY_VARNEK",
                         L"IDS_QELMAC_BUTTON_OK", true);
    form->StartYesNoPopup(L"IDS_QELMAC_COM_POP_NETWORK_ERROR", JX_INFO_POPUP_MODE_DEFAULT, L"");
    // The platform tells the application while it is in the background.
    Sim::SetAppUiState(Tizen::App::APP_UI_STATE_BACKGROUND);
    ASSERT_EQ(E_SUCCESS, UiDriver::SetLanguage("kor_KR"));
    json screen = Screen();
    ASSERT_NE(nullptr, form->GetInfoPopup());
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED", "kor_KR"), Utf8(form->GetInfoPopup()->GetMessage()));
    EXPECT_EQ(Text("IDS_QELMAC_BUTTON_OK", "kor_KR"), Find(screen, "Normal_Button")->at("text"));
    // Only the information popup is rebuilt; the yes/no popup keeps its text.
    EXPECT_EQ(Text("IDS_QELMAC_COM_POP_NETWORK_ERROR"), Utf8(form->GetYesNoPopup()->GetMessage()));

    // The turn right after the change is not applied to the popups; the next one is.
    const int portrait = form->GetInfoPopup()->GetWidth();
    Turn(2);
    EXPECT_EQ(portrait, form->GetInfoPopup()->GetWidth());
    Turn(1);
    Turn(2);
    EXPECT_EQ(portrait + Margin(), form->GetInfoPopup()->GetWidth());
    Sim::SetAppUiState(Tizen::App::APP_UI_STATE_FOREGROUND);
}

TEST_P(BaseFormTest, TheMessageLabelIsMeasuredAndBounded) {
    // A long text: one and a half times its height measured in the label's own font, at most
    // 600 at the narrow width and 500 at the wide one.
    std::wstring text;
    for (int i = 0; i < 60; ++i) text += L"Every word of a long message takes its place. ";
    for (const std::wstring& message : {std::wstring(L"Short."), text}) {
        std::unique_ptr<CVKInformationPopup> pPopup(
            new CVKInformationPopup(message.c_str(), JX_INFO_POPUP_MODE_DEFAULT, L"OK"));
        ASSERT_EQ(E_SUCCESS,
                  pPopup->Construct(false, Tizen::Graphics::Dimension(CJXSizeRepository::DEFAULT_INFORMATION_POPUP_W,
                                                                      CJXSizeRepository::DEFAULT_INFORMATION_POPUP_H)));
        ASSERT_EQ(E_SUCCESS, pPopup->MakePopupDetail());
        const int labelWidth =
            CJXSizeRepository::DEFAULT_INFORMATION_POPUP_W - 2 * CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_MARGIN_X;
        const auto* pLabel = dynamic_cast<const Tizen::Ui::Controls::Label*>(pPopup->GetControl(L"TextLabel"));
        ASSERT_NE(nullptr, pLabel);
        int measured = 0;
        ASSERT_EQ(E_SUCCESS, CVKBaseForm::MeasureLabelTextHeight(*pLabel, labelWidth, measured));
        int expected = measured + measured / 2;
        if (expected > 600) expected = width == 480 ? 600 : 500;
        EXPECT_EQ(expected, pLabel->GetHeight());
        // Content: margins around the label, then the button strip.
        EXPECT_EQ(expected + 2 * CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_MARGIN_Y +
                      CJXSizeRepository::INFORMATIONPOPUP_DEFAULT_BUTTON_H +
                      2 * CJXSizeRepository::INFORMATIONPOPUP_BUTTON_MARGIN_Y,
                  pPopup->GetPopupHeight());
    }
}

TEST_P(BaseFormTest, HeadersAndFooter) {
    // The platform header; a form without one, or without a footer, gets a failure.
    EXPECT_EQ(E_SUCCESS, form->CreateHeader(TITLE_STYLE_ICON, L"IDS_QELMAC_BODY_VARNEK", true));
    json header = Screen()["form"]["children"][0];
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), header["title"]);
    EXPECT_EQ("A01-16_icon_varnek.png", header["titleIcon"]["source"]);
    EXPECT_EQ(E_FAILURE, form->CreateFooter());
    PlainForm bare;
    ASSERT_EQ(E_SUCCESS, bare.Construct(Tizen::Ui::Controls::FORM_STYLE_NORMAL));
    EXPECT_EQ(E_FAILURE, bare.CreateHeader(TITLE_STYLE_NONE, L"IDS_QELMAC_BODY_VARNEK", true));

    // Custom headers: a panel on top of the client area.
    struct Case {
        TitleStyle style;
        std::vector<std::string> types;
    };
    for (const Case& c : {Case{TITLE_STYLE_NONE, {"Label"}}, Case{TITLE_STYLE_ICON, {"Label", "Label"}},
                          Case{TITLE_STYLE_BACK, {"Button"}}}) {
        form->RemoveAllControls();
        ASSERT_EQ(E_SUCCESS, form->CreateHeader(c.style, L"My title")) << c.style;
        const json panel = Screen()["form"]["children"].back();
        EXPECT_EQ("Panel", panel["type"]);
        EXPECT_EQ(std::vector<int>({0, 0, 720, 111}), Bounds(&panel));
        EXPECT_EQ("#FFF8F6EF", panel["backgroundColor"]);
        std::vector<std::string> types;
        for (const json& child : panel["children"]) types.push_back(child["type"]);
        EXPECT_EQ(c.types, types) << c.style;
        if (c.style == TITLE_STYLE_NONE) {
            EXPECT_EQ("My title", panel["children"][0]["text"]);
            EXPECT_EQ("#FF3B73B6", panel["children"][0]["textColor"]);
            EXPECT_EQ(CJXSizeRepository::FONT_TITLE_TEXT, panel["children"][0]["textSize"]);
        } else if (c.style == TITLE_STYLE_ICON) {
            EXPECT_EQ("A01-16_icon_varnek.png", panel["children"][0]["backgroundBitmap"]["source"]);
            EXPECT_EQ("#FF5D83FF", panel["children"][1]["textColor"]);
        } else {
            EXPECT_EQ(CVKBaseForm::ACTION_ID_HEADER_BACK, panel["children"][0]["actionId"]);
            EXPECT_EQ(E_SUCCESS, UiDriver::TapAction(CVKBaseForm::ACTION_ID_HEADER_BACK));
        }
    }
}

TEST_P(BaseFormTest, PopupsGoWithTheirForm) {
    const std::size_t before = Tizen::Ui::Controls::Popup::_GetLivePopups().size();
    ASSERT_EQ(E_SUCCESS, Open(L"OTHERSCENE"));
    CVKBaseForm* pOther = dynamic_cast<CVKBaseForm*>(CVKBaseForm::GetAppCurrentForm());
    ASSERT_NE(nullptr, pOther);
    pOther->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L"",
                           L"IDS_QELMAC_BUTTON_OK", false);
    pOther->StartYesNoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L"");
    pOther->StartAgreeCancelPopup(L"Agree?", JX_INFO_POPUP_MODE_AGREE_CANCEL, L"Title");
    pOther->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2");  // closes nothing of the others
    EXPECT_EQ(before + 4, Tizen::Ui::Controls::Popup::_GetLivePopups().size());
    // The form goes (one scene back destroys it), and every popup it held goes with it.
    ASSERT_EQ(E_SUCCESS, SceneManager::GetInstance()->GoBackward(Tizen::Ui::Scenes::BackwardSceneTransition()));
    UiDriver::WaitIdle();
    EXPECT_EQ("BASESCENE", CurrentScene());
    EXPECT_EQ(before, Tizen::Ui::Controls::Popup::_GetLivePopups().size());
}

TEST_P(BaseFormTest, APopupThatCannotBeBuiltIsNotKept) {
    // Each kind once failing to be made: nothing is kept or shown, and the next start
    // of the kind shows it.
    struct Kind {
        const char* name;
        std::function<void()> start;
        std::function<Tizen::Ui::Controls::Popup*()> get;
    };
    const Kind kinds[] = {
        {"busy", [this] { form->StartWaitingPopup(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2"); },
         [this] { return form->GetWaitingPopup(); }},
        {"info",
         [this] {
             form->StartInfoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT,
                                  L"IDS_QELMAC_BODY_VARNEK", L"IDS_QELMAC_BUTTON_OK", false);
         },
         [this] { return form->GetInfoPopup(); }},
        {"yes/no",
         [this] { form->StartYesNoPopup(L"IDS_QELMAC_POP_PROCESSING_FAILED", JX_INFO_POPUP_MODE_DEFAULT, L""); },
         [this] { return form->GetYesNoPopup(); }},
        {"terms view",
         [this] {
             form->StartTermsViewPopup(L"IDS_QELMAC_BODY_VARNEK", L"https://example.com/terms",
                                       JX_INFO_POPUP_MODE_DEFAULT);
         },
         [this] { return form->GetTermsViewPopup(); }},
        {"agree/cancel", [this] { form->StartAgreeCancelPopup(L"Agree?", JX_INFO_POPUP_MODE_AGREE_CANCEL, L"Title"); },
         [this] { return form->GetAgreeCancelPopup(); }},
    };
    for (const Kind& kind : kinds) {
        Sim::InjectFailure("Popup::Construct", E_OUT_OF_MEMORY);
        kind.start();
        EXPECT_EQ(nullptr, kind.get()) << kind.name;
        EXPECT_TRUE(Screen()["popups"].empty()) << kind.name;
        kind.start();
        ASSERT_NE(nullptr, kind.get()) << kind.name;
        EXPECT_EQ(1u, Screen()["popups"].size()) << kind.name;
        form->StopWaitingPopup();
        form->StopInfoPopup();
        form->StopYesNoPopup();
        form->StopTermsViewPopup();
        form->StopAgreeCancelPopup();
    }
    Sim::ClearInjectedFailures();
}

// What a screen hears from its scroll panel.
struct PanelListener : Tizen::Ui::IScrollEventListener, Tizen::Ui::ITouchEventListener {
    void OnScrollEndReached(Tizen::Ui::Control&, Tizen::Ui::ScrollEndEvent) override {}
    void OnScrollPositionChanged(Tizen::Ui::Control&, int position) override { scrolledTo = position; }
    void OnTouchPressed(const Tizen::Ui::Control&, const Tizen::Graphics::Point&,
                        const Tizen::Ui::TouchEventInfo&) override {}
    void OnTouchReleased(const Tizen::Ui::Control&, const Tizen::Graphics::Point&,
                         const Tizen::Ui::TouchEventInfo&) override {
        ++touches;
    }
    int scrolledTo = -1;
    int touches = 0;
};

TEST_P(BaseFormTest, TheScrollPanelHelperAddsANamedListenedPanelOrNothing) {
    const Tizen::Graphics::Rectangle client = form->GetClientAreaBounds();
    const Tizen::Graphics::Rectangle usual = form->GetScrollPanelBounds();
    EXPECT_EQ(client.x, usual.x);
    EXPECT_EQ(0, usual.y);
    EXPECT_EQ(client.width, usual.width);
    EXPECT_EQ(client.height - 1, usual.height);

    // Made, named, listened to by both listeners, and owned by the form.
    PanelListener listener;
    result r = E_FAILURE;
    Tizen::Ui::Controls::ScrollPanel* pPanel = form->AddScrollPanel(usual, L"TestPanel", r, &listener, &listener);
    ASSERT_NE(nullptr, pPanel);
    EXPECT_EQ(E_SUCCESS, r);
    EXPECT_EQ(form, pPanel->GetParent());
    std::unique_ptr<Tizen::Ui::Controls::Label> pTall(new Tizen::Ui::Controls::Label());
    ASSERT_EQ(E_SUCCESS, pTall->Construct(Tizen::Graphics::Rectangle(0, 0, 10, 3 * usual.height), L""));
    ASSERT_EQ(E_SUCCESS, pPanel->AddControl(pTall.release()));
    const json screen = Screen();
    const json* pNode = Find(screen, "TestPanel");
    ASSERT_NE(nullptr, pNode);
    EXPECT_EQ("ScrollPanel", pNode->at("type"));
    EXPECT_EQ(std::vector<int>({usual.x, usual.y, usual.width, usual.height}), Bounds(pNode));
    ASSERT_EQ(E_SUCCESS, UiDriver::Scroll(L"TestPanel", 40));
    EXPECT_EQ(40, listener.scrolledTo);
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAt(L"TestPanel", 5, 5));
    EXPECT_EQ(1, listener.touches);

    // Without a name or listeners; then failing to be made or added: null, the reason,
    // and nothing more on the form.
    Tizen::Ui::Controls::ScrollPanel* pPlain = form->AddScrollPanel(usual, nullptr, r);
    ASSERT_NE(nullptr, pPlain);
    EXPECT_TRUE(pPlain->GetName().IsEmpty());
    const int children = form->GetControlCount();
    for (const char* call : {"ScrollPanel::Construct", "Container::AddControl"}) {
        Sim::InjectFailure(call, E_OUT_OF_MEMORY);
        r = E_SUCCESS;
        EXPECT_EQ(nullptr, form->AddScrollPanel(usual, L"Failing", r, &listener)) << call;
        EXPECT_EQ(E_OUT_OF_MEMORY, r) << call;
        EXPECT_EQ(children, form->GetControlCount()) << call;
    }
    Sim::ClearInjectedFailures();
}

INSTANTIATE_TEST_SUITE_P(Widths, BaseFormTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
