#pragma once
// The UI program with another way in: everything of VarnekApp (singletons, layout
// constants, listeners, form manager), but the first scene is the one the launch
// names in its extra data, so that the gallery and tests can open any screen:
//
//   scene       the scene id to open ("TNCINFOSCENE", ...); required
//   args        the scene's argument list, items separated by "|" (none when absent)
//   category    the ServiceCategory of the run (a number)
//   state       the AppControlState flow marker (a number)
//   client_id, client_secret   the calling application's pair (the requests that carry it)
//   signin_id   the login id of the sign-in attempt
//   signup_id   the login id of the sign-up attempt
//   signup_with_jx, real_name_verify   "true" sets those repository flags
//   post        a user event (a number) posted to the form manager once the scene is
//               open, so that a screen the form manager's road opens is reached that way
//               (e.g. post=14 on a signed-in state ends on the e-mail verification screen)
// An absent key gives the value a new run starts with.
//
// The request stays pending: a screen that answers the caller answers it. A scene
// that cannot be opened at start ends the program (the caller hears TERMINATED).
// A request to the running program opens its scene on top (same keys), or, with
// "end" = "true", ends the program.
#include "VarnekApp.h"

#include <Tizen/Base/String.h>

#include <vector>

class ScreenViewerApp : public VarnekApp {
public:
    static Tizen::App::UiApp* CreateInstance();

    static const wchar_t* const APP_ID;  // "q7rm21vx9k.VarnekScreens"

    void OnAppControlRequestReceived(Tizen::App::RequestId reqId, const Tizen::Base::String& operationId,
                                     const Tizen::Base::String* pUriData, const Tizen::Base::String* pMimeType,
                                     const Tizen::Base::Collection::IMap* pExtraData) override;
    bool OnAppInitialized() override;

protected:
    // The replies a launch opens its screen on (the sign-up's field list, put in place in the
    // data folder by the gallery or a test as if a road had just fetched it) are read there and
    // stay for the next launch.
    void OpenReplyFolder() override {}
    void CloseReplyFolder() override {}

private:
    result OpenScene();

    bool __initialized = false;
    int __post = -1;
    Tizen::Base::String __scene;
    std::vector<Tizen::Base::String> __args;
};
