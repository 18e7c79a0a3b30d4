/*
 * Sets up a form that shows nothing of its own. Initialize must run first, because it does the
 * Construct call. It makes the form fully transparent, lets the orientation follow the device and
 * registers the form as its own orientation listener. Only orientation changes reach the base
 * form. The other callbacks just log their entry.
 */
#include "CVKTempDeactivatedPopupForm.h"

#include "CommonFormConstants.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Graphics/Color.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

CVKTempDeactivatedPopupForm::CVKTempDeactivatedPopupForm() { VK_LOG_ENTRY(); }

CVKTempDeactivatedPopupForm::~CVKTempDeactivatedPopupForm() { VK_LOG_ENTRY(); }

bool CVKTempDeactivatedPopupForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    // Alpha 0 gives a fully transparent background.
    SetBackgroundColor(Tizen::Graphics::Color(255, 255, 255, 0));
    SetOrientation(ORIENTATION_AUTOMATIC);
    // Without this registration OnOrientationChanged is never called, and the base form's
    // orientation handling is skipped.
    AddOrientationEventListener(*this);
    return true;
}

result CVKTempDeactivatedPopupForm::OnInitializing() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKTempDeactivatedPopupForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

void CVKTempDeactivatedPopupForm::OnActionPerformed(const Control& /*source*/, int /*actionId*/) { VK_LOG_ENTRY(); }

void CVKTempDeactivatedPopupForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
}

void CVKTempDeactivatedPopupForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/,
                                                    const SceneId& /*currentSceneId*/, IList* /*pArgs*/) {
    VK_LOG_ENTRY();
}

void CVKTempDeactivatedPopupForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/,
                                                     const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}
