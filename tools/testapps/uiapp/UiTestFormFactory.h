#pragma once
// The form factory of the UI test program: "MainForm" for "MainScene" and
// "DetailForm" for "DetailScene"; any other form id makes no form.
#include <Tizen/Ui/Scenes/IFormFactory.h>

namespace UiTestApp {

constexpr const wchar_t* kMainScene = L"MainScene";
constexpr const wchar_t* kDetailScene = L"DetailScene";
constexpr const wchar_t* kMainForm = L"MainForm";
constexpr const wchar_t* kDetailForm = L"DetailForm";

class UiTestFormFactory : public Tizen::Ui::Scenes::IFormFactory {
public:
    Tizen::Ui::Controls::Form* CreateFormN(const Tizen::Base::String& formId,
                                           const Tizen::Ui::Scenes::SceneId& sceneId) override;

    // Registers the factory (a process-wide one) and the two scenes with the scene
    // manager, then opens the main scene in the frame. The frame must exist already.
    static result ShowFirstScene();
};

}  // namespace UiTestApp
