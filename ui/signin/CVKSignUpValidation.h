#pragma once
// The sign-up screen's validation step: the account input rules
// (CVKAccountInputRules) applied to the form's fields, each showing the popup
// of its verdict, and the accepted e-mail address and password kept on the
// form.
#include <Tizen/Base/Result.h>

class CVKSignUpForm;
struct InputRuleVerdict;

class CVKSignUpValidation {
public:
    explicit CVKSignUpValidation(CVKSignUpForm& form) : __form(form) {}

    result CheckUseAvailableEmail();
    result CheckMatchPassword();
    result CheckCountPassword();
    result CheckValidPassword();
    result CheckBirthDayInvalid();
    // Shows the verdict's popup (none when it passed or failed silently) and
    // answers its result.
    result ShowVerdict(const InputRuleVerdict& verdict);

private:
    CVKSignUpValidation(const CVKSignUpValidation&) = delete;
    CVKSignUpValidation& operator=(const CVKSignUpValidation&) = delete;

    CVKSignUpForm& __form;
};
