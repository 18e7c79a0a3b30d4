#pragma once
// Shows the popup of an input rule's verdict on a screen: one OK button,
// the message plain or formatted (through CVKAppRepository) as the verdict
// says. Every screen that checks its fields with the shared rules shows their
// verdicts this way.
#include <Tizen/Base/Result.h>

class CVKBaseForm;
struct InputRuleVerdict;

class CVKRuleVerdictPopup {
public:
    // Nothing shows for a verdict that passed or failed silently; the
    // verdict's result is answered.
    static result Show(CVKBaseForm& form, const InputRuleVerdict& verdict);

private:
    CVKRuleVerdictPopup() = delete;
};
