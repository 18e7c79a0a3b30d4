#pragma once
// Identifiers and options of scene transitions, with the platform's numeric values.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Ui { namespace Scenes {

typedef Tizen::Base::String SceneId;

enum SceneTransitionAnimationType {
    SCENE_TRANSITION_ANIMATION_TYPE_NONE = 0,
    SCENE_TRANSITION_ANIMATION_TYPE_LEFT = 1,
    SCENE_TRANSITION_ANIMATION_TYPE_RIGHT = 2,
    SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT = 3,
    SCENE_TRANSITION_ANIMATION_TYPE_ZOOM_IN = 4,
    SCENE_TRANSITION_ANIMATION_TYPE_ZOOM_OUT = 5,
    SCENE_TRANSITION_ANIMATION_TYPE_DEPTH_IN = 6,
    SCENE_TRANSITION_ANIMATION_TYPE_DEPTH_OUT = 7
};

// Whether the scene being left goes into the history (forward transitions).
enum SceneHistoryOption { SCENE_HISTORY_OPTION_ADD_HISTORY = 0, SCENE_HISTORY_OPTION_NO_HISTORY = 1 };

// Whether the scene being left is kept alive or destroyed.
enum SceneDestroyOption { SCENE_DESTROY_OPTION_KEEP = 0, SCENE_DESTROY_OPTION_DESTROY = 1 };

}}}  // namespace Tizen::Ui::Scenes
