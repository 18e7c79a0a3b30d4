#pragma once
// Tizen::Ui::Scenes: scenes, their forms and the transitions between them.
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/ForwardSceneTransition.h>
#include <Tizen/Ui/Scenes/IFormFactory.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>
#include <Tizen/Ui/Scenes/Scene.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Ui/Scenes/SceneTransition.h>
#include <Tizen/Ui/Scenes/SceneTypes.h>
