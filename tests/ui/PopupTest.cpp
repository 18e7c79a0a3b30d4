// Popups over the test screen: modal input, the form's list of live popups,
// closing gives the form its focus back, and the JSON dump of each step.
#include "TestScreen.h"

namespace UiTest { namespace {

using Strings = std::vector<std::string>;

class KeyPopup : public Popup, public IPropagatedKeyEventListener, public IActionEventListener {
public:
    std::vector<std::string> events;
    bool OnKeyPressed(Control&, const KeyEventInfo&) override { return false; }
    bool OnKeyReleased(Control& source, const KeyEventInfo& info) override {
        events.push_back("popupKey " + std::to_string(info.GetKeyCode()) + " " + source.GetName().ToUtf8());
        return info.GetKeyCode() == KEY_BACK || info.GetKeyCode() == KEY_SELECT;
    }
    bool OnPreviewKeyPressed(Control&, const KeyEventInfo&) override { return false; }
    bool OnPreviewKeyReleased(Control&, const KeyEventInfo&) override { return false; }
    void OnActionPerformed(const Control& source, int actionId) override {
        events.push_back("popupAction " + std::to_string(actionId) + " " + source.GetName().ToUtf8());
    }

    result Build() {
        result r = Construct(true, Tizen::Graphics::Dimension(600, 400));
        if (r != E_SUCCESS) return r;
        SetTitleText(L"Notice");
        Label* pText = new Label();
        pText->Construct(Rectangle(20, 0, 560, 200), L"Something happened");
        pText->SetName(L"TextLabel");
        AddControl(pText);
        Button* pOk = new Button();
        pOk->Construct(Rectangle(100, 220, 400, 80), L"OK");
        pOk->SetName(L"Normal_Button");
        pOk->AddActionEventListener(*this);
        AddControl(pOk);
        SetPropagatedKeyEventListener(this);
        return E_SUCCESS;
    }
};

TEST_F(ScreenTest, PopupShownAndClosed) {
    KeyPopup* pPopup = new KeyPopup();
    ASSERT_EQ(E_SUCCESS, pPopup->Build());
    EXPECT_FALSE(pPopup->GetShowState());  // hidden until shown
    EXPECT_EQ((std::vector<Popup*>{pPopup}), form->GetPopups());
    EXPECT_EQ(nullptr, form->GetTopPopup());

    ASSERT_EQ(E_SUCCESS, pPopup->Show());
    ASSERT_EQ(E_SUCCESS, pPopup->SetFocus());
    EXPECT_EQ(pPopup, form->GetTopPopup());
    // Centred on the screen; children sit below the title.
    EXPECT_EQ(Rectangle(60, 440, 600, 400), pPopup->GetBounds());
    EXPECT_EQ(Rectangle(80, 516, 560, 200), pPopup->GetControl(L"TextLabel")->GetAbsoluteBounds());

    nlohmann::json screen = Screen();
    ASSERT_EQ(1u, screen["popups"].size());
    EXPECT_EQ("Popup", screen["popups"][0]["type"]);
    EXPECT_EQ("Notice", screen["popups"][0]["title"]);
    EXPECT_EQ(true, screen["popups"][0]["shown"]);
    EXPECT_EQ("Something happened", screen["popups"][0]["children"][0]["text"]);
    EXPECT_EQ("Popup", screen["inputWindow"]);

    // Modal: the form's controls cannot be reached; keys go to the popup.
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::Tap(L"Submit"));
    bool consumed = false;
    Sim::UiInput::PressKey(KEY_BACK, &consumed);
    EXPECT_TRUE(consumed);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"Normal_Button"));
    Sim::UiInput::PressKey(KEY_SELECT);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"Normal_Button"));
    EXPECT_EQ((Strings{"popupKey 157 ", "popupKey 52 Normal_Button", "popupAction -1 Normal_Button"}), pPopup->events);
    EXPECT_TRUE(form->Take().empty());

    // Hiding then deleting: the form hears it got the focus back once, on the next loop turn.
    ASSERT_EQ(E_SUCCESS, pPopup->SetShowState(false));
    delete pPopup;
    EXPECT_TRUE(form->GetPopups().empty());
    EXPECT_TRUE(form->Take().empty());
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_EQ((Strings{"focusGained TestForm"}), form->Take());
    EXPECT_TRUE(Screen()["popups"].empty());
    EXPECT_EQ("Form", Screen()["inputWindow"]);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Tap(L"Submit"));
}

TEST_F(ScreenTest, SeveralPopupsTheLastShownTakesInput) {
    std::unique_ptr<KeyPopup> pFirst(new KeyPopup());
    std::unique_ptr<KeyPopup> pSecond(new KeyPopup());
    ASSERT_EQ(E_SUCCESS, pFirst->Build());
    ASSERT_EQ(E_SUCCESS, pSecond->Build());
    pFirst->SetName(L"first");
    pSecond->SetName(L"second");
    pSecond->Show();
    pFirst->Show();
    EXPECT_EQ(pFirst.get(), form->GetTopPopup());
    Sim::UiInput::PressKey(KEY_BACK);
    EXPECT_EQ(1u, pFirst->events.size());
    EXPECT_TRUE(pSecond->events.empty());
    // Deleting the top one hands input to the other; the form regains nothing yet.
    pFirst.reset();
    EXPECT_EQ(pSecond.get(), form->GetTopPopup());
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_TRUE(form->Take().empty());
    // A shown popup closes the form's keypad.
    pSecond->SetShowState(false);
    Sim::UiInput::Tap(L"email");
    EXPECT_TRUE(form->IsKeypadOpen());
    pSecond->Show();
    EXPECT_FALSE(form->IsKeypadOpen());
    // Focusing the form while its regain is queued reports the regain once.
    pSecond.reset();
    form->Take();
    form->SetFocus();
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_EQ((Strings{"focusGained TestForm"}), form->Take());
}

}}  // namespace UiTest
