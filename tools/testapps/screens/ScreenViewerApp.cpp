/*
 * Lets a launch open any registered scene of the UI program. It fills the program's shared
 * singletons from the request's extra data and then goes forward to the named scene. A request
 * that arrives before OnAppInitialized only records the scene, arguments and post event;
 * OnAppInitialized then builds the frame, registers the scenes and opens it. Later requests open
 * their scene at once. The request id is handed to the app control manager and is not answered
 * here.
 */
#include "ScreenViewerApp.h"

#include "AppControlTypes.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormManager.h"
#include "CVKSceneRegister.h"
#include "VarnekFrame.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <new>

using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IMap;

const wchar_t* const ScreenViewerApp::APP_ID = L"q7rm21vx9k.VarnekScreens";

namespace {

// A null map, a missing key or a non-String value all give an empty String, which callers treat as
// absent.
String Value(const IMap* pExtra, const wchar_t* pKey) {
    if (pExtra == nullptr) {
        return String();
    }
    const String key(pKey);
    const String* pValue = dynamic_cast<const String*>(pExtra->GetValue(key));
    return pValue != nullptr ? *pValue : String();
}

// An absent key short-circuits before parsing, leaving value as the caller preset it. The return
// tells whether a number was read.
bool Number(const IMap* pExtra, const wchar_t* pKey, int& value) {
    const String text = Value(pExtra, pKey);
    return !text.IsEmpty() && !IsFailed(Tizen::Base::Integer::Parse(text, value));
}

}  // namespace

Tizen::App::UiApp* ScreenViewerApp::CreateInstance() { return new (std::nothrow) ScreenViewerApp(); }

void ScreenViewerApp::OnAppControlRequestReceived(Tizen::App::RequestId reqId, const String& /*operationId*/,
                                                  const String* /*pUriData*/, const String* /*pMimeType*/,
                                                  const IMap* pExtraData) {
    AppLog("[VKScreens] request %d", static_cast<int>(reqId));
    // Set on every request, including one that only ends the program.
    CVKAppControlManager::GetInstance()->SetRequestId(reqId);
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Checked before any state changes, so an ending request leaves the scene and repository
    // values as they were.
    if (Value(pExtraData, L"end") == L"true") {
        Terminate();
        return;
    }
    __scene = Value(pExtraData, L"scene");
    // Cleared so that a request without args does not reuse the previous list.
    __args.clear();

    const String args = Value(pExtraData, L"args");
    if (!args.IsEmpty()) {
        int start = 0;
        const int length = args.GetLength();
        // Because the loop runs while start <= length, empty items are kept. "a||b" gives a,
        // empty, b, and "a|" gives "a" and then an empty item, since the last search fails and bar
        // becomes length 2.
        while (start <= length) {
            int bar = -1;
            if (IsFailed(args.IndexOf(L'|', start, bar)) || bar < 0) {
                bar = length;
            }
            String item;
            args.SubString(start, bar - start, item);
            __args.push_back(item);
            start = bar + 1;
        }
    }
    // Every request sets the whole state (an absent key: its start value).
    int number = SERVICE_CATEGORY_NONE;
    Number(pExtraData, L"category", number);
    pRepository->SetServiceCategory(number);
    number = APP_CONTROL_STATE_NONE;
    Number(pExtraData, L"state", number);
    CVKAppControlManager::GetInstance()->SetState(static_cast<AppControlState>(number));
    // -1 means no event. Any non-negative number read from post is sent once the scene has opened.
    __post = -1;
    Number(pExtraData, L"post", __post);
    pRepository->SetCallerAppId(Value(pExtraData, L"client_id"));
    pRepository->SetCallerAppSecret(Value(pExtraData, L"client_secret"));
    pRepository->SetSignInTryId(Value(pExtraData, L"signin_id"));
    pRepository->SetSignUpTryId(Value(pExtraData, L"signup_id"));
    pRepository->SetSignupWithJX(Value(pExtraData, L"signup_with_jx") == L"true");
    pRepository->SetRealNameVerify(Value(pExtraData, L"real_name_verify") == L"true");
    // Before initialization there is no frame or scene yet, so OnAppInitialized opens the recorded
    // scene later.
    if (__initialized) {
        OpenScene();
    }
}

// Copies __args into a fresh list on each call, so a later request can still use the stored items.
// An empty __args passes null, so the scene gets no list at all rather than an empty one.
result ScreenViewerApp::OpenScene() {
    ArrayList args(Tizen::Base::Collection::SingleObjectDeleter);
    args.Construct();
    for (const String& item : __args) {
        args.Add(new String(item));
    }
    const result r = Tizen::Ui::Scenes::SceneManager::GetInstance()->GoForward(
        Tizen::Ui::Scenes::ForwardSceneTransition(__scene), __args.empty() ? nullptr : &args);
    if (IsFailed(r)) {
        AppLogException("[VKScreens] cannot open scene %ls: %s", __scene.GetPointer(), GetErrorMessage(r));
        return r;
    }
    // Reached only after a successful GoForward, so a failed open never posts the event.
    if (__post >= 0) {
        CVKFormManager::GetInstance()->SendUserEvent(__post, nullptr);
    }
    return r;
}

// The frame and the scene registrations must exist before __initialized is set and the first scene
// opens. A failed open makes this return false.
bool ScreenViewerApp::OnAppInitialized() {
    VarnekFrame* pFrame = new (std::nothrow) VarnekFrame();
    if (pFrame == nullptr) {
        return false;
    }
    pFrame->Construct();
    pFrame->SetName(L"Varnek");
    AddFrame(*pFrame);
    CVKSceneRegister::RegisterAllScenes();
    __initialized = true;
    return !IsFailed(OpenScene());
}
