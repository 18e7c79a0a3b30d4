#pragma once
// The sign-up screen's validation step: the account input rules
// (CVKAccountInputRules) and the birth-date rule (CVKBirthDateRule) applied to
// the form's fields, each showing the popup of its verdict
// (CVKRuleVerdictPopup), and the accepted e-mail address and password kept on
// the form.
#include <Tizen/Base/Result.h>

class CVKSignUpForm;

class CVKSignUpValidation {
public:
    explicit CVKSignUpValidation(CVKSignUpForm& form) : __form(form) {}

    result CheckUseAvailableEmail();
    result CheckMatchPassword();
    result CheckCountPassword();
    result CheckValidPassword();
    result CheckBirthDayInvalid();

private:
    CVKSignUpValidation(const CVKSignUpValidation&) = delete;
    CVKSignUpValidation& operator=(const CVKSignUpValidation&) = delete;

    CVKSignUpForm& __form;
};
