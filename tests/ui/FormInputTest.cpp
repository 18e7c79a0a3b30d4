// The test screen driven through Sim::UiInput: the control tree and its JSON,
// typing and the keypad, taps, hardware keys and rotation.
#include "TestScreen.h"

#include <nlohmann/json.hpp>

#include <Sim/Faults.h>

namespace UiTest { namespace {

using Strings = std::vector<std::string>;

TEST_F(ScreenTest, TreeAndDumpShowTheBuiltScreen) {
    EXPECT_EQ(form, frame->GetCurrentForm());
    ASSERT_NE(nullptr, form->GetHeader());
    ASSERT_NE(nullptr, form->GetFooter());
    // Indicator 60 + header 111 above, footer 98 below, on the 720 x 1280 screen.
    EXPECT_EQ(Rectangle(0, 171, 720, 1280 - 171 - 98), form->GetClientAreaBounds());
    EXPECT_EQ(form->pEmail, form->GetControl(L"email", true));
    EXPECT_EQ(nullptr, form->GetControl(L"email"));  // not a direct child
    EXPECT_EQ(1, form->GetControlCount());
    // Screen position: client top 171 + field y 10.
    EXPECT_EQ(Rectangle(10, 181, 400, 100), form->pEmail->GetAbsoluteBounds());

    const nlohmann::json screen = Screen();
    EXPECT_EQ("Form", screen["form"]["type"]);
    EXPECT_EQ("TestForm", screen["form"]["name"]);
    EXPECT_EQ("Test", screen["form"]["children"][0]["title"]);
    EXPECT_EQ(TestForm::ACTION_HEADER_SAVE, screen["form"]["children"][0]["buttons"][0]["actionId"]);
    EXPECT_EQ(false, screen["form"]["children"][1]["items"][1]["enabled"]);
    const nlohmann::json* submit = Node(screen, "Submit");
    ASSERT_NE(nullptr, submit);
    EXPECT_EQ("Button", (*submit)["type"]);
    EXPECT_EQ("Submit", (*submit)["text"]);
    EXPECT_EQ(TestForm::ACTION_SUBMIT, (*submit)["actionId"]);
    EXPECT_EQ("ButtonText", (*submit)["accessibility"][0]["name"]);
    EXPECT_EQ("Ready", (*Node(screen, "Status"))["text"]);
    EXPECT_EQ("E-mail", (*Node(screen, "email"))["title"]);
    EXPECT_TRUE(screen["popups"].empty());
}

TEST_F(ScreenTest, TypingOpensTheKeypadWhichShrinksTheClientArea) {
    const int fullHeight = form->GetClientAreaBounds().height;
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"user@example.org", L"email"));
    // The field keeps at most its limit of 10 characters; one text event.
    EXPECT_EQ(String(L"user@examp"), form->pEmail->GetText());
    EXPECT_TRUE(form->pEmail->HasFocus());
    EXPECT_TRUE(form->IsKeypadOpen());
    const int shrunk = fullHeight + 98 - 444;  // the keypad replaces the footer
    EXPECT_EQ(shrunk, form->GetClientAreaBounds().height);
    // The form had the focus itself; the field takes it before its keypad opens.
    EXPECT_EQ((Strings{"focusLost TestForm", "keypadWillOpen email", "keypadOpened email " + std::to_string(shrunk),
                       "keypadBounds email", "text email"}),
              form->Take());
    EXPECT_EQ(true, Screen()["keypadOpen"]);
    EXPECT_EQ("user@examp", (*Node(Screen(), "email"))["text"]);

    // More typing past the limit changes nothing and raises no event.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"x", L"email"));
    EXPECT_TRUE(form->Take().empty());

    // The keypad's action key reports the field's action, then sends Enter (52)
    // through the focus chain; closing restores the area.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::KeypadAction());
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::KeypadAction(L"email", false));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::HideKeypad());
    EXPECT_EQ((Strings{"keypadAction 2 email", "keyPressed 52 email", "keyReleased 52 email", "keypadAction 2 email",
                       "keypadClosed email " + std::to_string(fullHeight)}),
              form->Take());
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::KeypadAction());
    form->pEmail->ShowKeypad();
    form->pEmail->SetKeypadActionEnabled(false);
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::KeypadAction());
}

TEST_F(ScreenTest, MovingToAnotherFieldMovesTheKeypadAndPasswordIsMaskedInTheDump) {
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"email"));
    form->Take();
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"secret1", L"password"));
    EXPECT_EQ((Strings{"keypadClosed email " + std::to_string(form->GetClientAreaBounds().height + 444 - 98),
                       "keypadWillOpen password",
                       "keypadOpened password " + std::to_string(form->GetClientAreaBounds().height),
                       "keypadBounds password"}),
              form->Take());
    EXPECT_EQ(form->pPassword, form->GetKeypadOwner());
    EXPECT_EQ("*******", (*Node(Screen(), "password"))["text"]);
    form->pPassword->SetPasswordVisible(true);
    EXPECT_EQ("secret1", (*Node(Screen(), "password"))["text"]);
    EXPECT_EQ(E_INVALID_OPERATION, form->pEmail->SetPasswordVisible(true));
    // A text set by code beyond the limit is refused and raises no event.
    EXPECT_EQ(E_INVALID_ARG, form->pPassword->SetText(L"0123456789abcdef"));
    EXPECT_EQ(String(L"secret1"), form->pPassword->GetText());
}

TEST_F(ScreenTest, TheKeypadShortensTheScrollPanelAndBringsTheFieldIntoView) {
    // A field far down the panel, below where the keypad begins.
    EditField* pLow = new EditField();
    ASSERT_EQ(E_SUCCESS, pLow->Construct(Rectangle(10, 900, 400, 100), EDIT_FIELD_STYLE_NORMAL, INPUT_STYLE_OVERLAY,
                                         EDIT_FIELD_TITLE_STYLE_TOP, true, 20, GROUP_STYLE_NONE));
    pLow->SetName(L"low");
    ASSERT_EQ(E_SUCCESS, form->pPanel->AddControl(pLow));
    const int panelHeight = form->pPanel->GetHeight();
    auto keypadTop = [&] { return form->GetClientAreaBounds().y + form->GetClientAreaBounds().height; };
    auto lowOnScreen = [&] {
        const Rectangle r = pLow->GetAbsoluteBounds();
        return std::vector<int>{r.x, r.y, r.width, r.height};
    };

    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"seen", L"low"));
    // The panel ends where the keypad begins (171 + 665), the field's bottom line there.
    EXPECT_EQ(836, keypadTop());
    EXPECT_EQ(665, form->pPanel->GetHeight());
    EXPECT_EQ(335, form->pPanel->GetScrollPosition());
    EXPECT_EQ((std::vector<int>{10, 736, 400, 100}), lowOnScreen());
    // Turned with the keypad open: the field stays above it.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Rotate(ORIENTATION_STATUS_LANDSCAPE));
    EXPECT_EQ(404, keypadTop());
    EXPECT_EQ(233, form->pPanel->GetHeight());
    EXPECT_EQ((std::vector<int>{10, 304, 400, 100}), lowOnScreen());
    // Dragged away while typing, the field comes back with the next letter.
    ASSERT_EQ(E_SUCCESS, form->pPanel->SetScrollPosition(0));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"!", L"low"));
    EXPECT_EQ((std::vector<int>{10, 304, 400, 100}), lowOnScreen());
    // Closed: the panel has its height back, its position within the content.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::HideKeypad());
    EXPECT_EQ(panelHeight, form->pPanel->GetHeight());
    EXPECT_EQ(form->pPanel->GetContentHeight() - panelHeight, form->pPanel->GetScrollPosition());

    // A field the keypad leaves in view does not move the panel.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Rotate(ORIENTATION_STATUS_PORTRAIT));
    ASSERT_EQ(E_SUCCESS, form->pPanel->SetScrollPosition(0));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"a", L"email"));
    EXPECT_EQ(0, form->pPanel->GetScrollPosition());
    EXPECT_EQ(665, form->pPanel->GetHeight());
    // A panel its form has sized while the keypad was open keeps that size when it closes.
    form->pPanel->SetSize(form->pPanel->GetWidth(), 600);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::HideKeypad());
    EXPECT_EQ(600, form->pPanel->GetHeight());
}

TEST_F(ScreenTest, AFieldTakenAwayWhileItComesIntoViewTakesNoMoreOfTheTyping) {
    // A field far down the panel; the panel's listener removes it once the panel scrolls.
    EditField* pLow = new EditField();
    ASSERT_EQ(E_SUCCESS, pLow->Construct(Rectangle(10, 900, 400, 100), EDIT_FIELD_STYLE_NORMAL, INPUT_STYLE_OVERLAY,
                                         EDIT_FIELD_TITLE_STYLE_TOP, true, 20, GROUP_STYLE_NONE));
    pLow->SetName(L"low");
    ASSERT_EQ(E_SUCCESS, form->pPanel->AddControl(pLow));
    struct Remover : IScrollEventListener {
        ScrollPanel* pPanel = nullptr;
        EditField* pField = nullptr;
        void OnScrollEndReached(Control&, ScrollEndEvent) override {}
        void OnScrollPositionChanged(Control&, int) override {
            if (pField != nullptr) pPanel->RemoveControl(pField);
            pField = nullptr;
        }
    } remover;
    remover.pPanel = form->pPanel;
    form->pPanel->AddScrollEventListener(remover);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"seen", L"low"));
    ASSERT_EQ(E_SUCCESS, form->pPanel->SetScrollPosition(0));
    // The next letter brings the field back into view, and the listener takes it away.
    remover.pField = pLow;
    EXPECT_EQ(E_SUCCESS, Sim::UiInput::TypeText(L"!", L"low"));
    EXPECT_EQ(nullptr, form->GetControl(L"low", true));
    EXPECT_FALSE(form->IsKeypadOpen());
    form->pPanel->RemoveScrollEventListener(remover);
}

TEST_F(ScreenTest, DisabledControlsTakeNoInputOrFocus) {
    form->pEmail->SetEnabled(false);
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::TypeText(L"abc", L"email"));
    EXPECT_EQ(E_INVALID_OPERATION, form->pEmail->SetFocus());
    EXPECT_EQ(E_INVALID_STATE, form->pEmail->ShowKeypad());
    form->pSubmit->SetEnabled(false);
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::Tap(L"Submit"));
    // A disabled panel disables what it holds.
    form->pSubmit->SetEnabled(true);
    form->pPanel->SetEnabled(false);
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::Tap(L"Submit"));
    EXPECT_TRUE(form->Take().empty());
    EXPECT_EQ(false, (*Node(Screen(), "email"))["enabled"]);
}

TEST_F(ScreenTest, TapsFireTouchesAndActions) {
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"Submit"));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"Status"));
    EXPECT_EQ((Strings{"action 201 Submit", "touchPressed Status", "touchReleased Status 200,30"}), form->Take());
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::Tap(L"Nothing"));

    // Header button and footer items by action id; a disabled footer item does nothing.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapActionId(TestForm::ACTION_HEADER_SAVE));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapActionId(TestForm::ACTION_CANCEL));
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::TapActionId(TestForm::ACTION_AGREE));
    form->GetFooter()->SetItemEnabled(1, true);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapActionId(TestForm::ACTION_AGREE));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapActionId(TestForm::ACTION_SUBMIT));
    EXPECT_EQ((Strings{"action 300 ", "action 104 ", "action 103 ", "action 201 Submit"}), form->Take());
    const int kNoSuchAction = 999;  // no control of the form carries it
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::TapActionId(kNoSuchAction));

    // The soft back raises the back request directly.
    EXPECT_EQ(E_INVALID_STATE, Sim::UiInput::TapSoftBack());
    form->GetFooter()->SetBackButton();
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapSoftBack());
    EXPECT_EQ((Strings{"back"}), form->Take());
}

TEST_F(ScreenTest, KeysTravelTheFocusChain) {
    struct Case {
        KeyCode key;
        bool consumeBack;
        bool expectConsumed;
        Strings expected;
    };
    const Case cases[] = {
        // Select on the focused button: not consumed, so the button fires.
        {KEY_SELECT, false, false, {"keyPressed 52 Submit", "keyReleased 52 Submit", "action 201 Submit"}},
        // Back not consumed: the form's back request follows.
        {KEY_BACK, false, false, {"keyPressed 157 Submit", "keyReleased 157 Submit", "back"}},
        // Back consumed by the form's listener: no back request.
        {KEY_BACK, true, true, {"keyPressed 157 Submit", "keyReleased 157 Submit"}},
    };
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"Submit"));
    for (const Case& c : cases) {
        form->Take();
        form->consumeBack = c.consumeBack;
        bool consumed = !c.expectConsumed;
        ASSERT_EQ(E_SUCCESS, Sim::UiInput::PressKey(c.key, &consumed));
        EXPECT_EQ(c.expectConsumed, consumed) << c.key;
        EXPECT_EQ(c.expected, form->Take()) << c.key;
    }
    // Without a focused control the form itself is the source.
    form->SetFocus();
    form->consumeBack = false;
    form->Take();
    Sim::UiInput::PressKey(157);  // the back key by its bare code, as a caller with an int gives it
    EXPECT_EQ((Strings{"keyPressed 157 TestForm", "keyReleased 157 TestForm", "back"}), form->Take());
}

TEST_F(ScreenTest, StyleBitsMakeTheBarsAndHiddenBarsGiveTheirRoom) {
    // Indicator + header + footer: hiding the footer (action bar 4) gives its 98 pixels to
    // the client area, and it takes no taps while hidden; showing it gives them back.
    const Rectangle full = form->GetClientAreaBounds();
    ASSERT_EQ(E_SUCCESS, form->SetActionBarsVisible(FORM_ACTION_BAR_FOOTER, false));
    EXPECT_FALSE(form->IsActionBarVisible(FORM_ACTION_BAR_FOOTER));
    EXPECT_FALSE(form->GetFooter()->IsVisible());
    EXPECT_EQ(Rectangle(0, 171, 720, full.height + 98), form->GetClientAreaBounds());
    EXPECT_NE(E_SUCCESS, Sim::UiInput::TapActionId(TestForm::ACTION_CANCEL));
    EXPECT_TRUE(form->Take().empty());
    ASSERT_EQ(E_SUCCESS, form->SetActionBarsVisible(FORM_ACTION_BAR_FOOTER, true));
    EXPECT_TRUE(form->GetFooter()->IsVisible());
    EXPECT_EQ(full, form->GetClientAreaBounds());
    EXPECT_EQ(E_INVALID_ARG, form->SetActionBarsVisible(0x8, false));

    // The styles the screens use: header and footer exist only when their bit is set.
    struct Case {
        unsigned long style;
        bool header;
        bool footer;
        int clientTop;
    } cases[] = {
        {0x0, false, false, 0},      {0x2, false, false, 60},    {0x20002, false, false, 60},
        {0x21002, true, false, 171}, {0x22002, false, true, 60}, {0x23002, true, true, 171},
    };
    for (const Case& c : cases) {
        Form other;
        ASSERT_EQ(E_SUCCESS, other.Construct(c.style)) << std::hex << c.style;
        EXPECT_EQ(c.header, other.GetHeader() != nullptr) << std::hex << c.style;
        EXPECT_EQ(c.footer, other.GetFooter() != nullptr) << std::hex << c.style;
        EXPECT_EQ(c.clientTop, other.GetClientAreaBounds().y) << std::hex << c.style;
        EXPECT_EQ(1280 - c.clientTop - (c.footer ? 98 : 0), other.GetClientAreaBounds().height) << std::hex << c.style;
    }
    // Forms described in resource files do not exist here.
    Form loading;
    EXPECT_TRUE(IsFailed(loading.Construct(L"IDF_FORM_LOADING")));
}

TEST_F(ScreenTest, RotationTurnsTheFormAndItsClientArea) {
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Rotate(ORIENTATION_STATUS_LANDSCAPE));
    EXPECT_EQ((Strings{"orientation 2 1280"}), form->Take());
    EXPECT_EQ(ORIENTATION_STATUS_LANDSCAPE, form->GetOrientationStatus());
    EXPECT_EQ(Rectangle(0, 0, 1280, 720), form->GetBounds());
    EXPECT_EQ(Rectangle(0, 720 - 98, 1280, 98), form->GetFooter()->GetBounds());
    EXPECT_EQ(2, Screen()["form"]["orientationStatus"]);
    EXPECT_EQ(1280, Screen()["form"]["clientArea"][2]);
    // The same status again changes nothing; back to portrait restores the bounds.
    Sim::UiInput::Rotate(ORIENTATION_STATUS_LANDSCAPE_REVERSE);
    Sim::UiInput::Rotate(ORIENTATION_STATUS_LANDSCAPE_REVERSE);
    Sim::UiInput::Rotate(ORIENTATION_STATUS_PORTRAIT);
    EXPECT_EQ((Strings{"orientation 4 1280", "orientation 1 720"}), form->Take());
    EXPECT_EQ(Rectangle(0, 0, 720, 1280), form->GetBounds());
    // A form fixed to portrait does not turn.
    form->SetOrientation(ORIENTATION_PORTRAIT);
    Sim::UiInput::Rotate(ORIENTATION_STATUS_LANDSCAPE);
    EXPECT_TRUE(form->Take().empty());
    EXPECT_EQ(E_INVALID_ARG, Sim::UiInput::Rotate(ORIENTATION_STATUS_NONE));
}

TEST_F(ScreenTest, AFormAddedToATurnedDeviceHearsItsTurnOnceItIsBuilt) {
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Rotate(ORIENTATION_STATUS_LANDSCAPE));
    form->Take();
    // Built on the turned screen, then told of the turn like a form turned while shown.
    TestForm* pTurning = new TestForm();
    ASSERT_TRUE(pTurning->Initialize());
    ASSERT_EQ(E_SUCCESS, frame->AddControl(pTurning));
    EXPECT_EQ((Strings{"init", "orientation 2 1280"}), pTurning->Take());
    EXPECT_EQ(1280, pTurning->pPanel->GetWidth());
    ASSERT_EQ(E_SUCCESS, frame->SetCurrentForm(pTurning));
    EXPECT_EQ((Strings{"focusGained TestForm"}), pTurning->Take());
    EXPECT_EQ(ORIENTATION_STATUS_LANDSCAPE, frame->GetOrientationStatus());
    // A form made for upright use hears nothing, and the frame shows it upright.
    TestForm* pUpright = new TestForm();
    ASSERT_TRUE(pUpright->Initialize());
    ASSERT_EQ(E_SUCCESS, pUpright->SetOrientation(ORIENTATION_PORTRAIT));
    ASSERT_EQ(E_SUCCESS, frame->AddControl(pUpright));
    ASSERT_EQ(E_SUCCESS, frame->SetCurrentForm(pUpright));
    EXPECT_EQ((Strings{"init", "focusGained TestForm"}), pUpright->Take());
    EXPECT_EQ(ORIENTATION_STATUS_PORTRAIT, pUpright->GetOrientationStatus());
    EXPECT_EQ(ORIENTATION_STATUS_PORTRAIT, frame->GetOrientationStatus());
    // The turning form shown again is still laid out turned, and hears nothing more.
    ASSERT_EQ(E_SUCCESS, frame->SetCurrentForm(pTurning));
    EXPECT_EQ(ORIENTATION_STATUS_LANDSCAPE, frame->GetOrientationStatus());
    for (const std::string& heard : pTurning->Take()) EXPECT_EQ(std::string::npos, heard.find("orientation"));
}

TEST_F(ScreenTest, RemovingControlsDeletesThemAndForgetsTheirFocus) {
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"email"));
    EXPECT_TRUE(form->IsKeypadOpen());
    std::weak_ptr<char> emailAlive = form->pEmail->GetLifeToken();
    ASSERT_EQ(E_SUCCESS, form->pPanel->RemoveControl(form->pEmail));
    EXPECT_TRUE(emailAlive.expired());
    EXPECT_FALSE(form->IsKeypadOpen());
    EXPECT_EQ(nullptr, form->GetFocusedControl());
    EXPECT_EQ(E_OBJ_NOT_FOUND, form->pPanel->RemoveControl(form->pEmail));
    form->pPanel->RemoveAllControls();
    EXPECT_EQ(0, form->pPanel->GetControlCount());
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::Tap(L"Submit"));
}

TEST_F(ScreenTest, AddControlOwnershipAndFailures) {
    Button* pLoose = new Button();
    EXPECT_EQ(E_INVALID_ARG, form->AddControl(pLoose));  // not constructed: still the caller's
    pLoose->Construct(Rectangle(0, 0, 10, 10), L"x");
    Sim::InjectFailure("Container::AddControl", E_OUT_OF_MEMORY);
    EXPECT_EQ(E_OUT_OF_MEMORY, form->AddControl(pLoose));
    EXPECT_EQ(nullptr, pLoose->GetParent());
    ASSERT_EQ(E_SUCCESS, form->AddControl(pLoose));
    EXPECT_EQ(E_INVALID_ARG, form->pPanel->AddControl(pLoose));  // already in a container
    // A window only goes into a frame.
    Form* pOther = new Form();
    pOther->Construct(FORM_STYLE_NORMAL);
    EXPECT_EQ(E_INVALID_ARG, form->AddControl(pOther));
    ASSERT_EQ(E_SUCCESS, frame->AddControl(pOther));
    EXPECT_EQ(form, frame->GetCurrentForm());
    EXPECT_EQ(nullptr, pOther->GetHeader());
    EXPECT_EQ(Rectangle(0, 0, 720, 1280), pOther->GetClientAreaBounds());
    EXPECT_EQ(E_FILE_NOT_FOUND, Form().Construct(L"IDF_FORM_LOADING"));
}

}}  // namespace UiTest
