// The UI app's frames and its foreground/background state, in one process: the frame
// is found by name and through the app frame, and the state hook sets the value that
// GetAppUiState reports and raises OnForeground / OnBackground.
#include "TestDevice.h"

#include <Sim/AppHooks.h>
#include <Tizen/App/UiApp.h>
#include <Tizen/Ui/Controls/Frame.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tizen::App::AppUiState;
using Tizen::App::UiApp;
using Tizen::Ui::Controls::Frame;

class StateApp : public UiApp {
public:
    std::vector<std::string> events;
    void OnForeground() override { events.push_back("foreground " + std::to_string(GetAppUiState())); }
    void OnBackground() override { events.push_back("background " + std::to_string(GetAppUiState())); }
};

class UiAppStateTest : public VarnekTest::DeviceTest {};

TEST_F(UiAppStateTest, FramesAreFoundByNameAndThroughTheAppFrame) {
    std::unique_ptr<Frame> other(new Frame());
    std::unique_ptr<Frame> frame(new Frame());
    ASSERT_EQ(E_SUCCESS, other->Construct());
    ASSERT_EQ(E_SUCCESS, frame->Construct());
    other->SetName(L"Other");
    frame->SetName(L"Varnek");
    {
        StateApp app;
        ASSERT_EQ(&app, UiApp::GetInstance());
        EXPECT_EQ(nullptr, app.GetAppFrame()->GetFrame());
        ASSERT_EQ(E_SUCCESS, app.AddFrame(*frame));
        ASSERT_EQ(E_SUCCESS, app.AddFrame(*other));
        EXPECT_EQ(E_OBJ_ALREADY_EXIST, app.AddFrame(*frame));
        EXPECT_EQ(frame.get(), app.GetFrame(L"Varnek"));
        EXPECT_EQ(other.get(), app.GetFrame(L"Other"));
        EXPECT_EQ(nullptr, app.GetFrame(L"Missing"));
        // The application frame is the first frame added.
        EXPECT_EQ(frame.get(), UiApp::GetInstance()->GetAppFrame()->GetFrame());
    }
    EXPECT_EQ(nullptr, UiApp::GetInstance());
}

TEST_F(UiAppStateTest, StateHookSetsTheStateAndRaisesForegroundAndBackground) {
    StateApp app;
    EXPECT_EQ(Tizen::App::APP_UI_STATE_FOREGROUND, app.GetAppUiState());
    struct Case {
        AppUiState state;
        std::vector<std::string> events;
    } cases[] = {
        {Tizen::App::APP_UI_STATE_BACKGROUND, {"background 4"}},
        {Tizen::App::APP_UI_STATE_PARTIAL_BACKGROUND, {}},
        {Tizen::App::APP_UI_STATE_FOREGROUND, {"foreground 1"}},
    };
    for (const Case& c : cases) {
        app.events.clear();
        Sim::SetAppUiState(c.state);
        EXPECT_EQ(c.state, app.GetAppUiState());
        EXPECT_EQ(c.events, app.events) << c.state;
    }
}

}  // namespace
