#pragma once
// Switches the application frame between scenes (a scene is a form made by the
// registered form factory) and keeps the history for going back.
//
// A forward transition to a scene without a living form runs, in order:
//   IFormFactory::CreateFormN (the factory registers the form as the scene's listener)
//   -> the form is added to the frame (OnInitializing)
//   -> OnSceneDeactivated(current, next) on the listeners of the scene being left
//   -> the form becomes the frame's current form
//   -> OnSceneActivatedN(previous, current, args) on the listeners of the new scene
//   -> the form is drawn (OnDraw)
//   -> the scene being left, when it is destroyed, gets OnTerminating and is deleted.
// Everything happens inside GoForward / GoBackward (the current scene is the new one
// when they return). A form that is kept alive is activated again without being made
// anew; going back passes null arguments unless the caller gives a list.
//
// Scene arguments are copied: the caller keeps its list, and each listener receives a
// copy of its own that it owns. Items must be Tizen::Base::String or Integer; any other
// item fails the transition with E_INVALID_ARG before anything changes.
//
// The frame is the application's frame (the last constructed frame still alive).
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/ForwardSceneTransition.h>
#include <Tizen/Ui/Scenes/IFormFactory.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>
#include <Tizen/Ui/Scenes/Scene.h>

#include <map>
#include <memory>
#include <vector>

namespace Tizen { namespace Ui { namespace Scenes {

class SceneManager : public Tizen::Base::Object {
public:
    // The process's scene manager (never null).
    static SceneManager* GetInstance();

    // The factory is not owned. Registering again replaces it.
    result RegisterFormFactory(IFormFactory& formFactory);
    // E_INVALID_ARG for an empty scene or form id; E_OBJ_ALREADY_EXIST when the scene id
    // is registered already.
    result RegisterScene(const SceneId& sceneId, const Tizen::Base::String& formId, const Tizen::Base::String& panelId);
    // E_OBJ_NOT_FOUND for an unknown scene; E_INVALID_OPERATION for the current scene.
    result UnregisterScene(const SceneId& sceneId);

    // Listeners are not owned; adding one twice keeps one entry. A listener that is the
    // scene's form (or part of it) is forgotten when the form is destroyed, also when the
    // program deleted the form itself.
    result AddSceneEventListener(const SceneId& sceneId, ISceneEventListener& listener);
    result RemoveSceneEventListener(const SceneId& sceneId, ISceneEventListener& listener);

    // E_OBJ_NOT_FOUND: the scene is not registered. E_INVALID_ARG: an argument item
    // that is neither String nor Integer. E_INVALID_OPERATION: the scene is the current
    // one. E_INVALID_STATE: no frame. E_FAILURE: the factory made no form (nothing changes).
    // A failing OnInitializing of the new form fails with its result.
    result GoForward(const ForwardSceneTransition& sceneTransition,
                     const Tizen::Base::Collection::IList* pArgs = nullptr);
    // An empty history fails with E_INVALID_OPERATION; a named
    // scene that is not in the history fails with E_OBJ_NOT_FOUND (nothing changes).
    result GoBackward(const BackwardSceneTransition& sceneTransition,
                      const Tizen::Base::Collection::IList* pArgs = nullptr);

    // Null when there is no current scene.
    Scene* GetCurrentScene() const;
    SceneId GetCurrentSceneId() const;
    // Whether the scene has a living form (the current scene or one kept alive).
    bool IsSceneAlive(const SceneId& sceneId) const;
    // Destroys a kept scene's form (it stays in the history and is made anew when
    // returned to). E_INVALID_OPERATION for the current scene, E_OBJ_NOT_FOUND when
    // the scene is unknown or not alive.
    result DestroyScene(const SceneId& sceneId);
    // Forgets the history (kept scenes stay alive until destroyed).
    result ClearSceneHistory();

    // ---- Stand-in ----
    // The history, oldest first (the scene GoBackward returns to is last).
    std::vector<SceneId> GetSceneHistory() const;
    // Forgets scenes, listeners, history and the factory (between tests). Forms still
    // in a frame are left to the frame.
    void _Reset();

private:
    SceneManager();
    ~SceneManager() override;
    struct Impl;
    std::unique_ptr<Impl> __pImpl;
};

}}}  // namespace Tizen::Ui::Scenes
