#pragma once
// Types of the UI program's AppControl answer and flow marker
// (CVKAppControlManager).

// The flow the user is in, set by the screens (CVKAppControlManager::SetState)
// and read by the form manager and the screens.
enum AppControlState {
    APP_CONTROL_STATE_NONE = -1,  // no flow chosen yet (counts as not sign-in)
    APP_CONTROL_STATE_SIGN_IN = 0,
    APP_CONTROL_STATE_SIGN_UP = 5,
    APP_CONTROL_STATE_PROFILE_CHECK = 12,  // password check before a profile change
};

// The result sent to the calling application as "resultCode"; every value
// but 0 is reported to the platform as a failed result.
enum ResultCode {
    RESULT_CODE_SUCCESS = 0,
    RESULT_CODE_FAILED = 1,          // "errorMessage" carries the message
    RESULT_CODE_BACK = 2,            // the user left with the back key
    RESULT_CODE_FAILED_MESSAGE = 3,  // as 1
    RESULT_CODE_PREVIOUS = 4,        // Previous in the sign-in/sign-up wizard
    RESULT_CODE_SKIP = 5,            // Skip in the sign-in/sign-up wizard
};

// The value broadcast to the running applications as "State".
enum SendMessagePortState {
    MESSAGE_PORT_STATE_SIGN_IN = 0,           // "SignIn"
    MESSAGE_PORT_STATE_SIGN_OUT = 1,          // "SignOut"
    MESSAGE_PORT_STATE_EMAIL_VALIDATION = 2,  // "EmailValidation"
};
