/*
 * A Form subclass for UI tests, made to be added to a Frame. The test calls Initialize first,
 * which constructs the form and registers it as its own orientation, back, key and focus listener.
 * Adding the form to a frame leads to OnInitializing, which builds the header, the footer and the
 * scroll panel's controls, and sets the pointer members. Every listener callback then appends a
 * line to `events`. ScreenTest runs that set-up, then drains the start-up lines with Take so each
 * test sees only its own.
 */
#pragma once
// A small screen of its own for the UI model tests: a form with header, footer,
// a scroll panel holding two edit fields, a button and a label. Every callback
// the form hears is appended to `events` as a short line.
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Ui.h>
#include <Tizen/Ui/Controls.h>

#include <Sim/EventLoop.h>
#include <Sim/UiInput.h>

#include <nlohmann/json.hpp>

#include <TestDevice.h>

#include <memory>
#include <string>
#include <vector>

namespace UiTest {

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::String;
using Tizen::Graphics::Rectangle;

class TestForm : public Form,
                 public IActionEventListener,
                 public IFormBackEventListener,
                 public IPropagatedKeyEventListener,
                 public IKeypadEventListener,
                 public ITextEventListener,
                 public IOrientationEventListener,
                 public IFocusEventListener,
                 public ITouchEventListener {
public:
    // Ids reported through OnActionPerformed: 300 is the header's Save button, 104 and 103 the
    // footer's Cancel and Agree, and 201 the Submit button.
    static constexpr int ACTION_SUBMIT = 201;
    static constexpr int ACTION_HEADER_SAVE = 300;
    static constexpr int ACTION_CANCEL = 104;
    static constexpr int ACTION_AGREE = 103;

    // Each line is a short kind word, then the values the callback gives, such as an id, a key
    // code, a control name or a client-area size.
    std::vector<std::string> events;
    // OnKeyReleased consumes the back key only while this is true.
    bool consumeBack = false;
    // These are null until OnInitializing runs; after AddControl the controls belong to the
    // control tree, not to the form's fields.
    ScrollPanel* pPanel = nullptr;
    EditField* pEmail = nullptr;
    EditField* pPassword = nullptr;
    Button* pSubmit = nullptr;
    Label* pStatus = nullptr;

    // It returns false only when Construct fails, and then no listener has been registered yet.
    bool Initialize() {
        if (Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER) != E_SUCCESS) return false;
        SetName(L"TestForm");
        SetOrientation(ORIENTATION_AUTOMATIC);
        AddOrientationEventListener(*this);
        SetFormBackEventListener(this);
        SetPropagatedKeyEventListener(this);
        AddFocusEventListener(*this);
        return true;
    }

    // "init" is pushed first, so it leads the event list before any control's event.
    result OnInitializing() override {
        events.push_back("init");
        GetHeader()->SetTitleText(L"Test");
        ButtonItem save;
        save.Construct(BUTTON_ITEM_STYLE_TEXT, ACTION_HEADER_SAVE);
        save.SetText(L"Save");
        GetHeader()->SetButton(BUTTON_POSITION_RIGHT, save);
        GetHeader()->AddActionEventListener(*this);
        FooterItem cancel, agree;
        cancel.Construct(ACTION_CANCEL);
        cancel.SetText(L"Cancel");
        agree.Construct(ACTION_AGREE);
        agree.SetText(L"Agree");
        GetFooter()->AddItem(cancel);
        GetFooter()->AddItem(agree);
        // Index 1 is Agree, the second item added, so Agree starts disabled.
        GetFooter()->SetItemEnabled(1, false);
        GetFooter()->AddActionEventListener(*this);

        Rectangle client = GetClientAreaBounds();
        pPanel = new ScrollPanel();
        pPanel->Construct(Rectangle(0, 0, client.width, client.height - 1));
        pPanel->SetName(L"Scroll");
        AddControl(pPanel);

        pEmail = new EditField();
        // Clear button on, input limited to 10 characters; the password field below allows 15.
        pEmail->Construct(Rectangle(10, 10, 400, 100), EDIT_FIELD_STYLE_EMAIL, INPUT_STYLE_OVERLAY,
                          EDIT_FIELD_TITLE_STYLE_TOP, true, 10, GROUP_STYLE_TOP);
        pEmail->SetName(L"email");
        pEmail->SetTitleText(L"E-mail");
        pEmail->SetKeypadAction(KEYPAD_ACTION_NEXT);
        pEmail->AddKeypadEventListener(*this);
        // Only the email field has a text listener, so "text" lines can only name "email".
        pEmail->AddTextEventListener(*this);
        pPanel->AddControl(pEmail);

        pPassword = new EditField();
        pPassword->Construct(Rectangle(10, 110, 400, 100), EDIT_FIELD_STYLE_PASSWORD, INPUT_STYLE_OVERLAY,
                             EDIT_FIELD_TITLE_STYLE_TOP, true, 15, GROUP_STYLE_BOTTOM);
        pPassword->SetName(L"password");
        pPassword->SetKeypadAction(KEYPAD_ACTION_SIGN_IN);
        pPassword->AddKeypadEventListener(*this);
        pPanel->AddControl(pPassword);

        pSubmit = new Button();
        pSubmit->Construct(Rectangle(10, 220, 200, 80), L"Submit");
        pSubmit->SetName(L"Submit");
        pSubmit->SetActionId(ACTION_SUBMIT);
        pSubmit->AddActionEventListener(*this);
        pPanel->AddControl(pSubmit);

        pStatus = new Label();
        // At y 1500 the label lies far down the scroll panel.
        pStatus->Construct(Rectangle(10, 1500, 400, 60), L"Ready");
        pStatus->SetName(L"Status");
        // Only the status label reports touches.
        pStatus->AddTouchEventListener(*this);
        pPanel->AddControl(pStatus);
        return E_SUCCESS;
    }

    result OnTerminating() override {
        events.push_back("terminate");
        return E_SUCCESS;
    }

    void OnActionPerformed(const Control& source, int actionId) override {
        events.push_back("action " + std::to_string(actionId) + " " + source.GetName().ToUtf8());
    }
    void OnFormBackRequested(Form&) override { events.push_back("back"); }
    // It returns false, so no pressed key is consumed here.
    bool OnKeyPressed(Control& source, const KeyEventInfo& info) override {
        events.push_back("keyPressed " + std::to_string(info.GetKeyCode()) + " " + source.GetName().ToUtf8());
        return false;
    }
    bool OnKeyReleased(Control& source, const KeyEventInfo& info) override {
        events.push_back("keyReleased " + std::to_string(info.GetKeyCode()) + " " + source.GetName().ToUtf8());
        return consumeBack && info.GetKeyCode() == KEY_BACK;
    }
    bool OnPreviewKeyPressed(Control&, const KeyEventInfo&) override { return false; }
    bool OnPreviewKeyReleased(Control&, const KeyEventInfo&) override { return false; }
    void OnKeypadWillOpen(Control& c) override { events.push_back("keypadWillOpen " + c.GetName().ToUtf8()); }
    void OnKeypadOpened(Control& c) override {
        // The client-area height is recorded so a test can see it change while the keypad is open
        // and after it closes.
        events.push_back("keypadOpened " + c.GetName().ToUtf8() + " " + std::to_string(GetClientAreaBounds().height));
    }
    void OnKeypadClosed(Control& c) override {
        events.push_back("keypadClosed " + c.GetName().ToUtf8() + " " + std::to_string(GetClientAreaBounds().height));
    }
    void OnKeypadBoundsChanged(Control& c) override { events.push_back("keypadBounds " + c.GetName().ToUtf8()); }
    void OnKeypadActionPerformed(Control& c, KeypadAction a) override {
        events.push_back("keypadAction " + std::to_string(a) + " " + c.GetName().ToUtf8());
    }
    void OnTextValueChanged(const Control& c) override { events.push_back("text " + c.GetName().ToUtf8()); }
    void OnTextValueChangeCanceled(const Control&) override {}
    void OnOrientationChanged(const Control&, OrientationStatus s) override {
        // The client-area width is logged after the turn, so the line shows the new layout.
        events.push_back("orientation " + std::to_string(s) + " " + std::to_string(GetClientAreaBounds().width));
    }
    void OnFocusGained(const Control& c) override { events.push_back("focusGained " + c.GetName().ToUtf8()); }
    void OnFocusLost(const Control& c) override { events.push_back("focusLost " + c.GetName().ToUtf8()); }
    void OnTouchPressed(const Control& c, const Tizen::Graphics::Point&, const TouchEventInfo&) override {
        events.push_back("touchPressed " + c.GetName().ToUtf8());
    }
    void OnTouchReleased(const Control& c, const Tizen::Graphics::Point& p, const TouchEventInfo&) override {
        events.push_back("touchReleased " + c.GetName().ToUtf8() + " " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
    }

    // Takes and clears the events heard so far.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap leaves `events` empty, so each call returns only the lines since the previous
        // call.
        out.swap(events);
        return out;
    }
};

// A fresh device, a frame with the test form as its current form, and an empty loop.
class ScreenTest : public VarnekTest::DeviceTest {
protected:
    void SetUp() override {
        // The loop is reset before the frame exists, so nothing queued by an earlier test is
        // delivered to this form.
        Sim::EventLoop::Main().Reset();
        frame.reset(new Frame());
        ASSERT_EQ(E_SUCCESS, frame->Construct());
        frame->SetName(L"Varnek");
        form = new TestForm();
        ASSERT_TRUE(form->Initialize());
        ASSERT_EQ(E_SUCCESS, frame->AddControl(form));
        // Running until idle lets OnInitializing and the events queued when the form is shown take
        // place before the test starts.
        Sim::EventLoop::Main().RunUntilIdle();
        // This drops "init" and the other start-up lines.
        form->Take();
    }
    void TearDown() override {
        // Destroying the frame also destroys the form, so `form` must not be used after this.
        frame.reset();
        Sim::EventLoop::Main().Reset();
    }
    nlohmann::json Screen() const { return Sim::UiInput::ScreenJson(); }
    // The JSON node of the named control (searched through the whole dump).
    static const nlohmann::json* Node(const nlohmann::json& j, const std::string& name) {
        // The search is depth-first and returns the first node whose "name" matches. The pointer
        // points into `j`, so `j` must outlive it.
        if (j.is_object() && j.contains("name") && j["name"] == name) return &j;
        if (j.is_object() || j.is_array())
            for (const auto& v : j)
                if (const nlohmann::json* f = Node(v, name)) return f;
        return nullptr;
    }

    std::unique_ptr<Frame> frame;
    TestForm* form = nullptr;
};

}  // namespace UiTest
