/*
 * Gives the profile frame its title and a single Save footer item. Initialize constructs the form
 * with a header and footer and must come first. OnInitializing notes the current display language
 * and then builds the texts. OnDraw rebuilds them only when that language has changed. SetFooter
 * adds its item and action listener on the first run and only replaces the item's text on later
 * runs. Only the back action id gets an answer. Save's id is ignored here.
 */
#include "CVKTempProfileForm.h"

#include "CJXUtil.h"
#include "CVKFlowLink.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Header.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Ui::Scenes;

CVKTempProfileForm::CVKTempProfileForm() { VK_LOG_ENTRY(); }

CVKTempProfileForm::~CVKTempProfileForm() { VK_LOG_ENTRY(); }

bool CVKTempProfileForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_FOOTER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    return true;
}

result CVKTempProfileForm::OnInitializing() {
    VK_LOG_ENTRY();
    // The result is dropped because the texts are built just below anyway. Making the call before
    // they are built lets OnDraw's later checks compare against the language they were made in.
    static_cast<void>(HasDisplayLanguageChanged(__language));  // the language the texts are made in
    SetHeader();
    SetFooter();
    return E_SUCCESS;
}

void CVKTempProfileForm::SetHeader() {
    VK_LOG_ENTRY();
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return;
    }
    // The title is only set when the style change succeeds. Either failure is logged once below.
    result r = pHeader->SetStyle(HEADER_STYLE_TITLE);
    if (!IsFailed(r)) {
        r = pHeader->SetTitleText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_PROFILE_MODIFY_TITLE));
    }
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
    }
}

void CVKTempProfileForm::SetFooter() {
    VK_LOG_ENTRY();
    Footer* pFooter = GetFooter();
    // Without a footer there is nothing to fill, and unlike the header no log is written.
    if (pFooter == nullptr) {
        return;
    }
    FooterItem save;
    save.Construct(ACTION_ID_FOOTER_SAVE);
    save.SetText(CJXUtil::GetLocalLanguage(TextId::IDS_QELMAC_BUTTON_SAVE));
    // On later runs the style and the listener are already in place. Adding them again would make
    // a second Save item and a second listener.
    if (pFooter->GetItemCount() > 0) {
        pFooter->SetItemAt(0, save);  // a language change: the one item gets its new text
        return;
    }
    pFooter->SetStyle(FOOTER_STYLE_BUTTON_TEXT);
    pFooter->AddItem(save);
    pFooter->AddActionEventListener(*this);
}

result CVKTempProfileForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKTempProfileForm::OnDraw() {
    // OnDraw runs on every redraw, so this check stops the header and footer from being rebuilt
    // each time.
    if (HasDisplayLanguageChanged(__language)) {
        SetHeader();
        SetFooter();
    }
    return E_SUCCESS;
}

void CVKTempProfileForm::OnActionPerformed(const Control& /*source*/, int actionId) {
    VK_LOG_ENTRY();
    if (actionId == ACTION_ID_BACK) {
        // The caller is answered with the back result code and an empty text.
        CVKFlowLink::GetCallerAnswer()->SendResultToAppControlManager(RESULT_CODE_BACK, String(), true);
    }
}

void CVKTempProfileForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
}

void CVKTempProfileForm::OnSceneActivatedN(const SceneId& /*previousSceneId*/, const SceneId& /*currentSceneId*/,
                                           IList* /*pArgs*/) {
    VK_LOG_ENTRY();
}

void CVKTempProfileForm::OnSceneDeactivated(const SceneId& /*currentSceneId*/, const SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}
