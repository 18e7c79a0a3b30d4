#pragma once
// The checks of the change-password screen's Save, as one pure evaluation.
// The screen reads its three fields, the password the user confirmed before
// (the sign-in try password) and the registry's login id, and shows the popup
// of the first check that fails.
//
// Order (the first failure wins):
//   1 confirm differs from new                         INCORRECT_PASSWORD
//   2a new empty                                       ENTER_PASSWORD
//   2b new length outside 6..15                        BETWEEN_6_AND_15 (6, 15)
//   3a..3c composition (sequence, repeat, character)   MIX_OF_TYPES (6, 4)
//   3d no digit or no letter                           NUMBER_AND_LETTER
//   3e new equals the old field                        ENTER_NEW_PASSWORD
//   4 old field is not the confirmed password          INCORRECT_PASSWORD
//   5 new equals the login id's part before "@"        AVOID_EMAIL_PART
//
// The old-password check cannot be passed without a password: an empty old
// field, or no confirmed password to compare with, fails it. The password
// rules, their limits and their popups are the shared ones (CVKPasswordRules).
#include "InputRuleVerdict.h"

#include <Tizen/Base/String.h>

class CVKChangePasswordCheck {
public:
    enum Step {
        CPW_CHECK_PASSED = 0,
        CPW_CHECK_CONFIRM_MISMATCH,         // 1
        CPW_CHECK_EMPTY,                    // 2a
        CPW_CHECK_LENGTH,                   // 2b
        CPW_CHECK_SEQUENCE_RUN,             // 3a
        CPW_CHECK_REPEAT_RUN,               // 3b
        CPW_CHECK_BAD_CHARACTER,            // 3c
        CPW_CHECK_MISSING_DIGIT_OR_LETTER,  // 3d
        CPW_CHECK_SAME_AS_OLD,              // 3e
        CPW_CHECK_OLD_PASSWORD,             // 4
        CPW_CHECK_EMAIL_PART,               // 5
    };

    static Step Check(const Tizen::Base::String& oldText, const Tizen::Base::String& newText,
                      const Tizen::Base::String& confirmText, const Tizen::Base::String& confirmedPassword,
                      const Tizen::Base::String& loginId);

    // The separate checks, each true when its rule holds.
    static bool CheckConfirmPassword(const Tizen::Base::String& newText, const Tizen::Base::String& confirmText);
    static Step CheckCountPassword(const Tizen::Base::String& newText);
    static Step CheckValidPassword(const Tizen::Base::String& newText, const Tizen::Base::String& oldText);
    static bool CheckOldPassword(const Tizen::Base::String& oldText, const Tizen::Base::String& confirmedPassword);
    static bool CheckEmailPassword(const Tizen::Base::String& newText, const Tizen::Base::String& loginId);

    // The popup of a failed step, under the product's title (passed for CPW_CHECK_PASSED).
    static InputRuleVerdict PopupOf(Step step);

private:
    CVKChangePasswordCheck() = delete;
};
