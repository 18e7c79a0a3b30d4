#pragma once
// The scene table of the UI program: RegisterAllScenes registers the 24 scenes
// (their ids, ID_SCENE_..., are the screens' own, in SceneIds.h), each with its
// form id (CVKFormFactory.h) and an empty panel id, and the one form factory with
// the platform's scene manager.
#include "SceneIds.h"

class CVKSceneRegister {
public:
    // Once, after the frame has been added and before the first scene change.
    // Registration results are not checked: a scene that failed to register
    // makes its later scene change fail.
    static void RegisterAllScenes();
    // Forgets the scene history and destroys the form of every scene but the current one.
    static void ForgetAllButCurrent();

    CVKSceneRegister();
    ~CVKSceneRegister();
};
