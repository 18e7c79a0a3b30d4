#pragma once
// The record of the terms-checklist reply ("TnCMandatory.xml"): which steps
// the server requires before the sign-in may finish. Filled by
// CJXUtil::ParseXmlSetValues / ParseJsonTNCMandatory and handed, for the
// duration of the call, to the flow controller.
#include <Tizen/Base/String.h>

struct TncMandatoryParam {
    Tizen::Base::String userCountryCode;
    Tizen::Base::String mobileCountryCode;
    Tizen::Base::String requireTncAccepted;
    Tizen::Base::String privacyAccepted;
    Tizen::Base::String requireNameCheck;
    Tizen::Base::String requireEmailValidation;
    bool isAddInfomarion = false;
};
