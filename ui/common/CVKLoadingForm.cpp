/*
 * A form built from a layout resource that hands the back key to the caller's answer object; every
 * other callback only logs.
 */
#include "CVKLoadingForm.h"

#include "CVKFlowLink.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Log.h>

CVKLoadingForm::CVKLoadingForm() { VK_LOG_ENTRY(); }

CVKLoadingForm::~CVKLoadingForm() { VK_LOG_ENTRY(); }

bool CVKLoadingForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(L"IDF_FORM_LOADING");
    return true;
}

result CVKLoadingForm::OnInitializing() {
    VK_LOG_ENTRY();
    // Registering itself here is what routes the back key to OnFormBackRequested.
    SetFormBackEventListener(this);
    return E_SUCCESS;
}

result CVKLoadingForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

void CVKLoadingForm::OnFormBackRequested(Tizen::Ui::Controls::Form& /*source*/) {
    VK_LOG_ENTRY();
    CVKFlowLink::GetCallerAnswer()->End();
}

void CVKLoadingForm::OnActionPerformed(const Tizen::Ui::Control& /*source*/, int /*actionId*/) { VK_LOG_ENTRY(); }
