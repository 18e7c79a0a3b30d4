/*
 * Runs the UI application. Execute switches the UI driver hook on around the whole life cycle.
 * Frames are kept in the order they were added, and GetFrame finds one through the name a resolver
 * hook gives for it, or returns the first frame when no resolver is set.
 */
#include <Tizen/App/UiApp.h>

#include "AppLifeCycle.h"

#include <Sim/AppHooks.h>

namespace Tizen { namespace App {

using Tizen::Ui::Controls::Frame;

class UiApp::_AppFrame : public IAppFrame {
public:
    explicit _AppFrame(const UiApp& app) : __app(app) {}
    // This is the first frame added, or null before any frame has been added.
    Frame* GetFrame() const override { return __app.__frames.empty() ? nullptr : __app.__frames.front(); }

private:
    const UiApp& __app;
};

UiApp::UiApp() : __pAppFrame(new _AppFrame(*this)) {}

UiApp::~UiApp() = default;

result UiApp::Execute(UiAppInstanceFactory pFactory, const Tizen::Base::Collection::IList* /*pArguments*/) {
    if (pFactory == nullptr) return E_INVALID_ARG;
    // The UI driver's socket lives as long as the app runs.
    const Sim::UiDriverHook driver = Sim::GetUiDriverHook();
    // When no driver is installed, both hook calls are skipped; otherwise the driver is switched
    // off after Run returns, whatever Run returned.
    if (driver != nullptr) driver(true);
    const result r = Sim::AppLifeCycle::Run(pFactory(), true);
    if (driver != nullptr) driver(false);
    return r;
}

UiApp* UiApp::GetInstance() { return dynamic_cast<UiApp*>(App::GetInstance()); }

result UiApp::AddFrame(const Frame& frame) {
    // Frames are compared by address, so adding the same object twice gives E_OBJ_ALREADY_EXIST.
    Frame* pFrame = const_cast<Frame*>(&frame);
    for (Frame* p : __frames)
        if (p == pFrame) return E_OBJ_ALREADY_EXIST;
    __frames.push_back(pFrame);
    return E_SUCCESS;
}

Frame* UiApp::GetFrame(const Tizen::Base::String& name) const {
    const Sim::FrameNameResolver resolve = Sim::GetFrameNameResolver();
    if (resolve == nullptr) return __frames.empty() ? nullptr : __frames.front();
    for (Frame* p : __frames)
        if (resolve(p) == name.ToStdWString()) return p;
    return nullptr;
}

IAppFrame* UiApp::GetAppFrame() const { return __pAppFrame.get(); }

AppUiState UiApp::GetAppUiState() const { return __uiState; }

void UiApp::OnForeground() {}
void UiApp::OnBackground() {}

}}  // namespace Tizen::App
