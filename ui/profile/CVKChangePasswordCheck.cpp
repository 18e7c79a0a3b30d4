/*
 * Runs the change-password checks as static functions over plain strings, so the screen supplies
 * every input and no state is kept here. Check calls the single checks in a fixed order and
 * returns the first failing Step. PopupOf turns a Step into a popup verdict: most Steps reuse the
 * shared password-rule popups, while the same-as-old and wrong-old cases build their own under the
 * product title.
 */
#include "CVKChangePasswordCheck.h"

#include "CVKPasswordRules.h"
#include "TextIds.h"

using Tizen::Base::String;

// True only when the shared confirmation rule reports OK, so any other verdict counts as a
// mismatch.
bool CVKChangePasswordCheck::CheckConfirmPassword(const String& newText, const String& confirmText) {
    return CVKPasswordRules::CheckConfirmation(newText, confirmText) == CVKPasswordRules::PASSWORD_COMPOSITION_OK;
}

// Emptiness is tested before length, so an empty field gets its own popup rather than the length
// one.
CVKChangePasswordCheck::Step CVKChangePasswordCheck::CheckCountPassword(const String& newText) {
    if (newText.IsEmpty()) {
        return CPW_CHECK_EMPTY;
    }
    if (CVKPasswordRules::CheckLength(newText) != CVKPasswordRules::PASSWORD_COMPOSITION_OK) {
        return CPW_CHECK_LENGTH;
    }
    return CPW_CHECK_PASSED;
}

CVKChangePasswordCheck::Step CVKChangePasswordCheck::CheckValidPassword(const String& newText, const String& oldText) {
    // Maps each composition verdict to its Step; the three non-composition verdicts fall through
    // to the same-as-old test rather than failing here.
    switch (CVKPasswordRules::CheckComposition(newText)) {
        case CVKPasswordRules::PASSWORD_COMPOSITION_OK: break;
        case CVKPasswordRules::PASSWORD_EMPTY:
            // Not reached from Save (the length check comes first); refused all the same.
            return CPW_CHECK_EMPTY;
        case CVKPasswordRules::PASSWORD_SEQUENCE_RUN: return CPW_CHECK_SEQUENCE_RUN;
        case CVKPasswordRules::PASSWORD_REPEAT_RUN: return CPW_CHECK_REPEAT_RUN;
        case CVKPasswordRules::PASSWORD_BAD_CHARACTER: return CPW_CHECK_BAD_CHARACTER;
        case CVKPasswordRules::PASSWORD_MISSING_DIGIT_OR_LETTER: return CPW_CHECK_MISSING_DIGIT_OR_LETTER;
        case CVKPasswordRules::PASSWORD_LENGTH:
        case CVKPasswordRules::PASSWORD_CONFIRM_MISMATCH:
        case CVKPasswordRules::PASSWORD_EMAIL_PART: break;  // not composition verdicts
    }
    // Compared case-sensitively, so a new password that differs from the old field only in letter
    // case passes this step.
    if (newText.Equals(oldText, true)) {
        return CPW_CHECK_SAME_AS_OLD;
    }
    return CPW_CHECK_PASSED;
}

bool CVKChangePasswordCheck::CheckOldPassword(const String& oldText, const String& confirmedPassword) {
    // Without a confirmed password there is nothing to prove the old one against.
    if (oldText.IsEmpty() || confirmedPassword.IsEmpty()) {
        return false;
    }
    // An exact, case-sensitive match against the confirmed password.
    return oldText.Equals(confirmedPassword, true);
}

// CheckEmailPart takes the login id first and the new password second, the reverse of this
// method's parameters.
bool CVKChangePasswordCheck::CheckEmailPassword(const String& newText, const String& loginId) {
    return CVKPasswordRules::CheckEmailPart(loginId, newText) == CVKPasswordRules::PASSWORD_COMPOSITION_OK;
}

CVKChangePasswordCheck::Step CVKChangePasswordCheck::Check(const String& oldText, const String& newText,
                                                           const String& confirmText, const String& confirmedPassword,
                                                           const String& loginId) {
    // The confirm test runs first, so a mismatch is reported even for an empty or short new
    // password. The old-password test runs only after the new password passes every local rule.
    if (!CheckConfirmPassword(newText, confirmText)) {
        return CPW_CHECK_CONFIRM_MISMATCH;
    }
    Step step = CheckCountPassword(newText);
    if (step != CPW_CHECK_PASSED) {
        return step;
    }
    step = CheckValidPassword(newText, oldText);
    if (step != CPW_CHECK_PASSED) {
        return step;
    }
    if (!CheckOldPassword(oldText, confirmedPassword)) {
        return CPW_CHECK_OLD_PASSWORD;
    }
    if (!CheckEmailPassword(newText, loginId)) {
        return CPW_CHECK_EMAIL_PART;
    }
    return CPW_CHECK_PASSED;
}

InputRuleVerdict CVKChangePasswordCheck::PopupOf(Step step) {
    switch (step) {
        case CPW_CHECK_PASSED: return InputRuleVerdict::Pass();
        case CPW_CHECK_CONFIRM_MISMATCH: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_CONFIRM_MISMATCH);
        case CPW_CHECK_EMPTY: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_EMPTY);
        case CPW_CHECK_LENGTH: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_LENGTH);
        case CPW_CHECK_SEQUENCE_RUN: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_SEQUENCE_RUN);
        case CPW_CHECK_REPEAT_RUN: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_REPEAT_RUN);
        case CPW_CHECK_BAD_CHARACTER: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_BAD_CHARACTER);
        case CPW_CHECK_MISSING_DIGIT_OR_LETTER:
            return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_MISSING_DIGIT_OR_LETTER);
        case CPW_CHECK_SAME_AS_OLD:
            return InputRuleVerdict::Plain(TextId::IDS_QELMAC_POP_ENTER_NEW_PASSWORD, TextId::IDS_QELMAC_BODY_VARNEK);
        case CPW_CHECK_OLD_PASSWORD:
            return InputRuleVerdict::Plain(TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD, TextId::IDS_QELMAC_BODY_VARNEK);
        case CPW_CHECK_EMAIL_PART: return CVKPasswordRules::PopupOf(CVKPasswordRules::PASSWORD_EMAIL_PART);
    }
    // Reached only for a value outside the enum, such as an int cast in by the form; it yields the
    // silent verdict, so nothing is shown.
    return InputRuleVerdict::Silent();
}
