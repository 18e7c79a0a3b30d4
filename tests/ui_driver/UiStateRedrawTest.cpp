// The UI driver's application-state and redraw commands in one process: the state a
// test sets is what GetAppUiState reports, with OnForeground / OnBackground, and a
// redraw runs the current form's OnDraw.
#include "TestDevice.h"

#include <Sim/EventLoop.h>
#include <Sim/UiDriver.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace UiDriverTest { namespace {

using nlohmann::json;
using Sim::UiDriver;
using Tizen::Ui::Controls::Form;
using Tizen::Ui::Controls::Frame;

// Holds, in call order, each lifecycle and draw callback the test classes see; every case clears
// it first so it holds only what that one command triggered.
std::vector<std::string> gEvents;

class StateApp : public Tizen::App::UiApp {
public:
    // The state is read inside the callback, so an entry such as "foreground 1" shows that
    // GetAppUiState already reports the new state when OnForeground runs.
    void OnForeground() override { gEvents.push_back("foreground " + std::to_string(GetAppUiState())); }
    void OnBackground() override { gEvents.push_back("background " + std::to_string(GetAppUiState())); }
};

class DrawForm : public Form {
public:
    // Adds one "draw" entry and reports success; the redraw case expects exactly this entry.
    result OnDraw() override {
        gEvents.push_back("draw");
        return E_SUCCESS;
    }
};

class UiStateRedrawTest : public VarnekTest::DeviceTest {
protected:
    // Resets the main event loop so work queued by this test cannot run in a later one, then
    // empties the shared log.
    void TearDown() override {
        Sim::EventLoop::Main().Reset();
        gEvents.clear();
    }
};

TEST_F(UiStateRedrawTest, StateAndRedrawReachTheAppAndItsForm) {
    // Without a UI app or a form there is nothing to act on.
    EXPECT_EQ(E_INVALID_STATE, UiDriver::SetUiState(4));
    EXPECT_EQ(E_INVALID_STATE, UiDriver::Redraw());
    // The JSON entry point turns the same refusal into "ok": false in its answer rather than
    // returning an error code.
    EXPECT_EQ(false, UiDriver::Execute({{"cmd", "redraw"}})["ok"]);

    StateApp app;
    std::unique_ptr<Frame> frame(new Frame());
    ASSERT_EQ(E_SUCCESS, frame->Construct());
    DrawForm* pForm = new DrawForm();
    ASSERT_EQ(E_SUCCESS, pForm->Construct(Tizen::Ui::Controls::FORM_STYLE_INDICATOR));
    ASSERT_EQ(E_SUCCESS, frame->AddControl(pForm));
    // Lets construction and attaching finish first, so any callbacks they cause land before the
    // log is cleared and not inside the first case.
    UiDriver::WaitIdle();
    gEvents.clear();

    // Each row gives a request, the expected "ok", the state GetAppUiState must report afterwards
    // and the exact callbacks. Traced: 4 logs "background 4"; 2 logs nothing; 3 and the string "1"
    // are refused and leave 2; 1 logs "foreground 1"; redraw logs "draw" and keeps 1.
    struct Case {
        json request;
        bool ok;
        int state;
        std::vector<std::string> events;
    } cases[] = {
        {{{"cmd", "ui-state"}, {"state", 4}}, true, 4, {"background 4"}},
        {{{"cmd", "ui-state"}, {"state", 2}}, true, 2, {}},
        {{{"cmd", "ui-state"}, {"state", 3}}, false, 2, {}},
        {{{"cmd", "ui-state"}, {"state", "1"}}, false, 2, {}},
        {{{"cmd", "ui-state"}, {"state", 1}}, true, 1, {"foreground 1"}},
        {{{"cmd", "redraw"}}, true, 1, {"draw"}},
    };
    for (const Case& c : cases) {
        gEvents.clear();
        const json answer = UiDriver::Execute(c.request);
        // The request and the whole answer are streamed so a failing row names itself.
        EXPECT_EQ(c.ok, answer["ok"]) << c.request.dump() << " " << answer.dump();
        EXPECT_EQ(c.state, app.GetAppUiState()) << c.request.dump();
        EXPECT_EQ(c.events, gEvents) << c.request.dump();
    }
}

}}  // namespace UiDriverTest
