#include "CVKChangePasswordCheck.h"

#include "CVKPasswordRules.h"
#include "TextIds.h"

using Tizen::Base::String;

bool CVKChangePasswordCheck::CheckConfirmPassword(const String& newText, const String& confirmText) {
    return newText.Equals(confirmText, true);
}

CVKChangePasswordCheck::Step CVKChangePasswordCheck::CheckCountPassword(const String& newText) {
    if (newText.IsEmpty()) {
        return CPW_CHECK_EMPTY;
    }
    if (newText.GetLength() < MIN_LENGTH || newText.GetLength() > MAX_LENGTH) {
        return CPW_CHECK_LENGTH;
    }
    return CPW_CHECK_PASSED;
}

CVKChangePasswordCheck::Step CVKChangePasswordCheck::CheckValidPassword(const String& newText, const String& oldText) {
    switch (CVKPasswordRules::CheckComposition(newText)) {
        case CVKPasswordRules::PASSWORD_COMPOSITION_OK: break;
        case CVKPasswordRules::PASSWORD_EMPTY:
            // Not reached from Save (the length check comes first); refused all the same.
            return CPW_CHECK_EMPTY;
        case CVKPasswordRules::PASSWORD_SEQUENCE_RUN: return CPW_CHECK_SEQUENCE_RUN;
        case CVKPasswordRules::PASSWORD_REPEAT_RUN: return CPW_CHECK_REPEAT_RUN;
        case CVKPasswordRules::PASSWORD_BAD_CHARACTER: return CPW_CHECK_BAD_CHARACTER;
        case CVKPasswordRules::PASSWORD_MISSING_DIGIT_OR_LETTER: return CPW_CHECK_MISSING_DIGIT_OR_LETTER;
    }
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
    return oldText.Equals(confirmedPassword, true);
}

bool CVKChangePasswordCheck::CheckEmailPassword(const String& newText, const String& loginId) {
    return !CVKPasswordRules::EqualsEmailLocalPart(loginId, newText);
}

CVKChangePasswordCheck::Step CVKChangePasswordCheck::Check(const String& oldText, const String& newText,
                                                           const String& confirmText, const String& confirmedPassword,
                                                           const String& loginId) {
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

CVKChangePasswordCheck::Popup CVKChangePasswordCheck::PopupOf(Step step) {
    static const wchar_t* const MIX_OF_TYPES =
        TextId::IDS_QELMAC_POP_ENTER_A_PASSWORD_WITH_P1SD_CHARACTERS_OR_MORE_AND_A_MIX_OF_DIFFERENT_CHARACTER_TYPES_MSG;
    switch (step) {
        case CPW_CHECK_PASSED: return {nullptr, 0, 0, 0};
        case CPW_CHECK_CONFIRM_MISMATCH:
        case CPW_CHECK_OLD_PASSWORD: return {TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD, 0, 0, 0};
        case CPW_CHECK_EMPTY: return {TextId::IDS_QELMAC_POP_ENTER_PASSWORD, 0, 0, 0};
        case CPW_CHECK_LENGTH:
            return {TextId::IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS, 2,
                    MIN_LENGTH, MAX_LENGTH};
        case CPW_CHECK_SEQUENCE_RUN:
        case CPW_CHECK_REPEAT_RUN:
        case CPW_CHECK_BAD_CHARACTER: return {MIX_OF_TYPES, 2, 6, 4};
        case CPW_CHECK_MISSING_DIGIT_OR_LETTER:
            return {TextId::IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_AT_LEAST_1_NUMBER_AND_1_LETTER, 0, 0, 0};
        case CPW_CHECK_SAME_AS_OLD: return {TextId::IDS_QELMAC_POP_ENTER_NEW_PASSWORD, 0, 0, 0};
        case CPW_CHECK_EMAIL_PART:
            return {TextId::IDS_QELMAC_BODY_AVOID_USING_PART_OF_YOUR_EMAIL_ADDRESS_IN_YOUR_PASSWORD, 0, 0, 0};
    }
    return {nullptr, 0, 0, 0};
}
