// Drawing on a form's canvas is kept for inspection; accessibility elements
// (built-in and added) and screen-reader actions; user-visible redraws.
#include "TestScreen.h"

#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/TextElement.h>

#include <Sim/TextMetrics.h>
#include <Sim/UiDriver.h>

namespace UiTest { namespace {

using namespace Tizen::Graphics;

class Reader : public IAccessibilityListener {
public:
    std::vector<std::string> actions;
    void OnAccessibilityFocusIn(const Control&, const AccessibilityElement&) override {}
    void OnAccessibilityFocusOut(const Control&, const AccessibilityElement&) override {}
    void OnAccessibilityActionPerformed(const Control& c, const AccessibilityElement& e) override {
        actions.push_back(c.GetName().ToUtf8() + "/" + e.GetName().ToUtf8() + "/" + e.GetLabel().ToUtf8());
    }
    void OnAccessibilityScreenReaderStatusChanged(const Control&, const AccessibilityElement&,
                                                  AccessibilityScreenReaderStatus) override {}
};

TEST_F(ScreenTest, CanvasDrawingIsKeptWhenShown) {
    Sim::TextMetrics::UseFixed(50, 100);
    std::unique_ptr<Canvas> canvas(form->GetCanvasN());
    ASSERT_NE(nullptr, canvas);
    EXPECT_EQ(Rectangle(0, 0, 720, 1280), canvas->GetBounds());
    EnrichedText text;
    ASSERT_EQ(E_SUCCESS, text.Construct(Dimension(400, 100)));
    TextElement* pTitle = new TextElement();
    pTitle->Construct(L"Sign-in ");
    TextElement* pRequired = new TextElement();
    pRequired->Construct(L"(required)");
    pRequired->SetTextColor(Color(0xFF5D83FFu));
    text.Add(*pTitle);
    text.Add(*pRequired);
    canvas->Clear();
    canvas->SetLineWidth(3);
    ASSERT_EQ(E_SUCCESS, canvas->DrawText(Point(20, 200), text));
    // Nothing reaches the form before Show.
    EXPECT_TRUE(form->GetShownCanvasOps().empty());
    ASSERT_EQ(E_SUCCESS, canvas->Show());
    const std::vector<CanvasOp>& ops = form->GetShownCanvasOps();
    ASSERT_EQ(2u, ops.size());
    EXPECT_EQ(CanvasOp::TEXT, ops[1].kind);
    EXPECT_EQ(String(L"Sign-in (required)"), ops[1].text);
    ASSERT_EQ(2u, ops[1].runs.size());
    EXPECT_EQ(0xFF5D83FFu, ops[1].runs[1].color);
    EXPECT_EQ(20 + 16 * 8, ops[1].runs[1].x);  // fixed metrics: 16 px per character at size 32
    EXPECT_EQ("Sign-in (required)", Screen()["form"]["canvas"][1]["text"]);
    // Each run with its place on the form (the rectangle of a link can be touched).
    EXPECT_EQ(nlohmann::json::array({20 + 16 * 8, 200, 16 * 10, 32}), Screen()["form"]["canvas"][1]["runs"][1]["rect"]);
    text.RemoveAll(true);
    // A canvas that outlives its control delivers nowhere.
    std::unique_ptr<Canvas> labelCanvas(form->pStatus->GetCanvasN());
    ASSERT_NE(nullptr, labelCanvas);
    form->pPanel->RemoveControl(form->pStatus);
    labelCanvas->Clear();
    EXPECT_EQ(E_SUCCESS, labelCanvas->Show());
    Sim::TextMetrics::UseFont();
}

TEST_F(ScreenTest, AccessibilityElementsAndActions) {
    AccessibilityContainer* pButtonAcc = form->pSubmit->GetAccessibilityContainer();
    AccessibilityElement* pButtonText = pButtonAcc->GetElement(L"ButtonText");
    ASSERT_NE(nullptr, pButtonText);
    EXPECT_EQ(String(L"Submit"), pButtonText->GetLabel());
    pButtonText->SetLabel(L"Submit the form");
    ASSERT_NE(nullptr, form->pStatus->GetAccessibilityContainer()->GetElement(L"LabelText"));
    EXPECT_EQ(nullptr, pButtonAcc->GetElement(L"LabelText"));

    // An element added to the form's container belongs to it.
    AccessibilityElement* pHelp = new AccessibilityElement();
    ASSERT_EQ(E_SUCCESS, pHelp->Construct(Rectangle(0, 0, 100, 40), L"Varnek Image"));
    pHelp->SetLabel(L"Help  link");
    AccessibilityContainer* pFormAcc = form->GetAccessibilityContainer();
    ASSERT_EQ(E_SUCCESS, pFormAcc->AddElement(*pHelp));
    EXPECT_EQ(E_OBJ_ALREADY_EXIST, pFormAcc->AddElement(*pHelp));
    AccessibilityElement unnamed;
    EXPECT_EQ(E_INVALID_ARG, pFormAcc->AddElement(unnamed));

    Reader reader;
    pButtonAcc->AddAccessibilityListener(reader);
    pFormAcc->AddAccessibilityListener(reader);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::AccessibilityAction(L"Submit", L"ButtonText"));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::AccessibilityAction(L"TestForm", L"Varnek Image"));
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::AccessibilityAction(L"Submit", L"Nothing"));
    EXPECT_EQ((std::vector<std::string>{"Submit/ButtonText/Submit the form", "TestForm/Varnek Image/Help  link"}),
              reader.actions);
    EXPECT_EQ("Submit the form", (*Node(Screen(), "Submit"))["accessibility"][0]["label"]);
}

// A touch at a point of the window reaches the top-most control there, as a finger does:
// the form's own touch listeners get the point where no control lies (the link under it can
// be looked up in text the form drew), a control there gets it at its own point; the screen
// reader can act on an element of the window's own container (both without a control name).
TEST_F(ScreenTest, TouchAtAPointAndScreenReaderOnTheWindowItself) {
    form->AddTouchEventListener(*form);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(30, 25)));  // the indicator's row: the form
    EXPECT_EQ((std::vector<std::string>{"touchPressed TestForm", "touchReleased TestForm 30,25"}), form->Take());
    // Over the status label on the scroll panel (both under the form): the label, at its point.
    const int clientTop = form->GetClientAreaBounds().y;
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"Scroll", 1400));
    const Rectangle status = form->pStatus->GetAbsoluteBounds();
    form->Take();
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(status.x + 7, status.y + 9)));
    EXPECT_EQ((std::vector<std::string>{"touchPressed Status", "touchReleased Status 7,9"}), form->Take());
    // Over the submit button: its action, as for a tap on it by name.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"Scroll", 0));
    form->Take();
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"", Point(20, clientTop + 230)));
    EXPECT_EQ("action 201 Submit", form->Take().back());
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"Status", Point(5, 6)));
    EXPECT_EQ((std::vector<std::string>{"touchPressed Status", "touchReleased Status 5,6"}), form->Take());
    EXPECT_EQ(E_INVALID_ARG, Sim::UiInput::TapAt(L"", Point(-1, 10)));
    EXPECT_EQ(E_INVALID_ARG, Sim::UiInput::TapAt(L"Status", Point(400, 10)));  // outside its 400 px
    EXPECT_EQ(E_OBJ_NOT_FOUND, Sim::UiInput::TapAt(L"Nothing", Point(1, 1)));
    EXPECT_TRUE(form->Take().empty());
    // The button's action fires as for a tap in its middle.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapAt(L"Submit", Point(1, 1)));
    EXPECT_EQ("action 201 Submit", form->Take().back());

    AccessibilityElement* pLink = new AccessibilityElement();
    ASSERT_EQ(E_SUCCESS, pLink->Construct(Rectangle(0, 0, 100, 40), L"Varnek HyperLink"));
    ASSERT_EQ(E_SUCCESS, form->GetAccessibilityContainer()->AddElement(*pLink));
    Reader reader;
    form->GetAccessibilityContainer()->AddAccessibilityListener(reader);
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::AccessibilityAction(L"", L"Varnek HyperLink"));
    EXPECT_EQ((std::vector<std::string>{"TestForm/Varnek HyperLink/"}), reader.actions);
    // The same through the driver's protocol.
    EXPECT_EQ(true, Sim::UiDriver::Execute({{"cmd", "accessibility"}, {"element", "Varnek HyperLink"}})["ok"]);
    EXPECT_EQ(2u, reader.actions.size());
    EXPECT_EQ(true, Sim::UiDriver::Execute({{"cmd", "tap"}, {"at", {12, 34}}})["ok"]);
    EXPECT_EQ("touchReleased TestForm 12,34", form->Take().back());
    EXPECT_EQ(false, Sim::UiDriver::Execute({{"cmd", "tap"}, {"at", {12}}})["ok"]);
    // Keys start at a control the driver focused.
    EXPECT_EQ(true, Sim::UiDriver::Execute({{"cmd", "focus"}, {"name", "Submit"}})["ok"]);
    EXPECT_TRUE(form->pSubmit->HasFocus());
    EXPECT_EQ(false, Sim::UiDriver::Execute({{"cmd", "focus"}, {"name", "Nothing"}})["ok"]);
}

class DrawCounter : public Form {
public:
    int draws = 0;
    result OnDraw() override {
        ++draws;
        return E_SUCCESS;
    }
};

TEST_F(ScreenTest, RedrawRequestsAreQueuedAndCoalesced) {
    DrawCounter* pOther = new DrawCounter();
    pOther->Construct(FORM_STYLE_NORMAL);
    ASSERT_EQ(E_SUCCESS, frame->AddControl(pOther));
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_EQ(0, pOther->draws);  // not the current form: nothing drew it
    pOther->RequestRedraw(true);
    pOther->Invalidate(true);
    EXPECT_EQ(0, pOther->draws);
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_EQ(1, pOther->draws);
    // Becoming current: the old form loses, the new one gains the focus, and it is drawn.
    ASSERT_EQ(E_SUCCESS, frame->SetCurrentForm(pOther));
    EXPECT_EQ((std::vector<std::string>{"focusLost TestForm"}), form->Take());
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_EQ(2, pOther->draws);
    EXPECT_EQ("", Screen()["form"]["name"]);
    // A queued redraw of a deleted form is dropped.
    pOther->RequestRedraw(true);
    frame->RemoveControl(pOther);
    EXPECT_EQ(form, frame->GetCurrentForm());
    Sim::EventLoop::Main().RunUntilIdle();
}

}}  // namespace UiTest
