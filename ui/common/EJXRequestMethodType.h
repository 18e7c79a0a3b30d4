#pragma once
// The user events that screens and popups post to the form manager
// (CVKFlowLink::GetFormFlow()->SendUserEvent(id, list)). The list may be
// null; the sender owns it and must keep it alive until the event has been
// handled (the form manager only reads it). Events 10, 19, 25 and 33 read a
// list of String items; the others ignore it. 1 and 18 have no action.

enum EJXRequestMethodType {
    JX_RM_TNC = 0,                      // terms checklist (shows the waiting popup)
    JX_RM_TNC_GET_TAC = 2,              // terms-and-conditions text -> legal-text viewer
    JX_RM_TNC_GET_PERSONAL_INFO = 3,    // personal-information consent text -> viewer
    JX_RM_TNC_GET_PRIVACY_POLICY = 4,   // privacy policy text -> viewer
    JX_RM_TNC_UPDATE = 5,               // accept the updated terms, then the checklist again
    JX_RM_TNC_CONFIRM_PW = 6,           // confirm the password before a profile change
    JX_RM_RESEND_EMAIL = 7,             // send the verification mail again
    JX_RM_SIGN_IN = 8,                  // sign in with the stored e-mail and password
    JX_RM_GET_SIGN_UP_FIELD = 9,        // the sign-up field list
    JX_RM_SIGN_UP_DEVICE = 10,          // create the account (list: the sign-up list)
    JX_RM_CPW = 11,                     // change the password
    JX_RM_GET_USER_INFO = 12,           // the profile and, beside it, the sign-up field list
    JX_RM_DEL_AUTHTOKEN = 13,           // sign out at the server (shows the waiting popup)
    JX_RM_GET_EM_DOMAIN = 14,           // the webmail link of the user's e-mail domain
    JX_RM_GET_COUNTRY_LIST = 15,        // the country list
    JX_RM_REMOVE_ALL_POPUP = 16,        // close the popups, then the pending error follow-up
    JX_RM_START_SIGN_UP_CHECK = 17,     // sign-up field list or identity check (waiting popup)
    JX_RM_NAME_CHECK_NO_DATA = 18,      // no action
    JX_RM_MODIFY_USER_INFO = 19,        // save the profile (list: key:value items)
    JX_RM_CHECK_REAL_N = 20,            // the identity check
    JX_RM_GET_MY_COUNTRYZONE = 21,      // the country zone of the network address
    JX_RM_REG_USER_DEVICE = 22,         // register the device (waiting popup)
    JX_RM_DEL_USER_DEVICE = 23,         // delete the device record
    JX_RM_GET_SPECIAL_TERMS_LIST = 24,  // the special-terms list
    JX_RM_GET_SPECIAL_TERMS_FN = 25,    // one special-terms document (list: [file name, title])
    JX_RM_STOP_YES_NO_POPUP = 26,       // close only the yes/no popup; no follow-up
    JX_RM_CHECK_EM_DUPLICATION = 27,    // is the sign-up e-mail registered? (waiting popup)
    JX_RM_SIGN_UP_WITH_JX_DATA = 28,    // back to sign-in with the taken-over e-mail
    JX_RM_FORWARD_TO_SIGN_FORM = 29,    // close the popups, pass event 29 to the current form
    JX_RM_SET_REAL_NAME_VERIFY = 30,    // identity passed, then 31
    JX_RM_REAL_NAME_RESULT = 31,        // identity result, joined with the field list
    JX_RM_AUTH_WITH_USER_DEVICE = 32,   // sign in with the device (ends the sign-in)
    JX_RM_CHECK_PLUS_MOBILE = 33,       // create the account after the mobile identity check (waiting popup)
    JX_RM_CLOSE_POPUPS = 34,            // close the popups; the pending error follow-up is dropped
};
