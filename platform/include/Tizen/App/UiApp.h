#pragma once
// An application with a user interface. Execute runs its whole life:
//   factory -> OnAppInitializing -> the AppControl request of this start ->
//   OnAppInitialized -> main loop -> OnAppWillTerminate -> OnAppTerminating -> return.
// A start without a request (a plain launch) delivers the main operation with no data.
#include <Tizen/App/App.h>
#include <Tizen/App/IAppFrame.h>
#include <Tizen/Base/Collection/IList.h>

#include <memory>
#include <vector>

namespace Tizen { namespace Ui { namespace Controls {
class Frame;
}}}  // namespace Tizen::Ui::Controls

namespace Tizen { namespace App {

class UiApp;
typedef UiApp* (*UiAppInstanceFactory)();

class UiApp : public App {
public:
    ~UiApp() override;

    // Creates the app with pFactory and runs its life cycle; returns when it has ended.
    // pArguments (the program's arguments) may be null; the platform only copies it.
    static result Execute(UiAppInstanceFactory pFactory, const Tizen::Base::Collection::IList* pArguments);
    // The running UI app; null when none.
    static UiApp* GetInstance();

    // The platform keeps the frame (the UI layer disposes of frames).
    result AddFrame(const Tizen::Ui::Controls::Frame& frame);
    // The frame with that name; without a name lookup (no UI layer) the first frame.
    Tizen::Ui::Controls::Frame* GetFrame(const Tizen::Base::String& name) const;
    IAppFrame* GetAppFrame() const;

    // 1 foreground, 2 partially hidden, 4 background (set through Sim::SetAppUiState).
    AppUiState GetAppUiState() const;

    virtual void OnForeground();
    virtual void OnBackground();

protected:
    UiApp();

private:
    friend class Sim::AppLifeCycle;
    class _AppFrame;

    std::vector<Tizen::Ui::Controls::Frame*> __frames;
    std::unique_ptr<_AppFrame> __pAppFrame;
    AppUiState __uiState = APP_UI_STATE_FOREGROUND;
};

}}  // namespace Tizen::App
