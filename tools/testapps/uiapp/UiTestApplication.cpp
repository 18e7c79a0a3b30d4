/*
 * Starts the UI test program with one frame named UiTest and the first scene from
 * UiTestFormFactory. Start-up fails if any of these steps fails.
 */
#include "UiTestApplication.h"

#include "UiTestFormFactory.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Controls/Frame.h>

#include <memory>

namespace UiTestApp {

Tizen::App::UiApp* UiTestApplication::CreateInstance() { return new UiTestApplication(); }

bool UiTestApplication::OnAppInitializing(Tizen::App::AppRegistry&) {
    // Held by unique_ptr until AddFrame succeeds, so each early return deletes the frame.
    std::unique_ptr<Tizen::Ui::Controls::Frame> frame(new Tizen::Ui::Controls::Frame());
    if (frame->Construct() != E_SUCCESS) return false;
    frame->SetName(L"UiTest");
    if (AddFrame(*frame) != E_SUCCESS) return false;
    frame.release();  // the platform owns it now
    const result r = UiTestFormFactory::ShowFirstScene();
    AppLog("UI test app started: %s", GetErrorMessage(r));
    return r == E_SUCCESS;
}

bool UiTestApplication::OnAppTerminating(Tizen::App::AppRegistry&, bool) {
    AppLog("UI test app ends");
    return true;
}

}  // namespace UiTestApp
