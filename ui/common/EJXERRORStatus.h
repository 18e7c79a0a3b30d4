#pragma once
// What the form manager does when the user closes an error popup: stored with
// the popup (CVKFormManager::StartErrorInfoPopUP and the agree/cancel popup)
// and carried out by CVKFormManager::CheckError when the popup's button posts
// JX_RM_REMOVE_ALL_POPUP. Values 6 and those outside -1..17 do nothing.

enum EJXERRORStatus {
    EJX_ERROR_STATUS_NONE = -1,                  // nothing
    EJX_ERROR_STATUS_EMAIL_VERIFIED = 0,         // e-mail verified; account detail or the caller's result
    EJX_ERROR_STATUS_EMAIL_VERIFIED_RESULT = 1,  // e-mail verified; the caller's result
    EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION = 2,  // to the e-mail verification (wizard: back to it)
    EJX_ERROR_STATUS_GO_TNC = 3,                 // to the terms screen
    EJX_ERROR_STATUS_GET_USER_INFO = 4,          // fetch the profile
    EJX_ERROR_STATUS_GO_NAME_VALIDATION = 5,     // to the identity check (wizard: back to it)
    EJX_ERROR_STATUS_JX_USER_INFO = 7,           // ask the maker's account application, fetch the field list
    EJX_ERROR_STATUS_GO_JX_WITH_SIGNIN = 8,      // to the web sign-in with the maker's account
    EJX_ERROR_STATUS_TERMINATE = 9,              // end the program
    EJX_ERROR_STATUS_SIGN_UP_WITH_JX_DATA = 10,  // nothing here: the popup's button posts JX_RM_SIGN_UP_WITH_JX_DATA
    EJX_ERROR_STATUS_BACK_TO_SIGN_INUP = 11,     // back to the landing scene
    EJX_ERROR_STATUS_SIGN_OUT_CLEANUP = 12,      // local sign-out, the caller's answer
    EJX_ERROR_STATUS_WIFI_SETTINGS = 13,         // open the Wi-Fi settings
    EJX_ERROR_STATUS_DEACTIVATED = 14,           // end the program
    EJX_ERROR_STATUS_GO_SIGN_IN = 15,            // to the sign-in scene
    EJX_ERROR_STATUS_CLOSE_APP = 16,             // end the program on a notification or account-detail screen
    EJX_ERROR_STATUS_GO_EMAIL_VERIFICATION_WITHOUT_WEBMAIL = 17,  // to the e-mail verification, its webmail unknown
};

// The form manager's current status (GetCurrentStatus); nothing changes it.
enum EJXCurrentStatus {
    EJX_CURRENT_STATUS_NONE = 0,
};
