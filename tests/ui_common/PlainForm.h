#pragma once
// A plain form of the framework (header, nothing else) for scenes whose screens a
// test does not need, and the factory that makes it for any form id.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/Scenes/IFormFactory.h>

namespace UiCommonTest {

// It turns with the device and hands the turn to the framework.
class PlainForm : public CVKBaseForm, public Tizen::Ui::IOrientationEventListener {
public:
    bool Initialize() {
        if (IsFailed(Construct(Tizen::Ui::Controls::FORM_STYLE_INDICATOR | Tizen::Ui::Controls::FORM_STYLE_HEADER))) {
            return false;
        }
        SetOrientation(Tizen::Ui::ORIENTATION_AUTOMATIC);
        AddOrientationEventListener(*this);
        return true;
    }
    void OnOrientationChanged(const Tizen::Ui::Control& source, Tizen::Ui::OrientationStatus status) override {
        CVKBaseForm::OnOrientationChanged(source, status);
    }
    using CVKBaseForm::AddScrollPanel;
    using CVKBaseForm::GetScrollPanelBounds;
    using CVKBaseForm::HasDisplayLanguageChanged;
};

class PlainFormFactory : public Tizen::Ui::Scenes::IFormFactory {
public:
    Tizen::Ui::Controls::Form* CreateFormN(const Tizen::Base::String&, const Tizen::Ui::Scenes::SceneId&) override {
        PlainForm* pForm = new PlainForm();
        pForm->Initialize();
        return pForm;
    }
};

}  // namespace UiCommonTest
