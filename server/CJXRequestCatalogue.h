/*
 * Declares, without defining, the constants that CJXRequestCatalogue.cpp defines, so every file
 * that includes this header shares a single copy of each string.
 */
#pragma once
// Hosts, paths and reply-file names of the account-server requests.
//
// Base host addresses are scheme + production host name; a staging host of
// the test property file replaces them (see CVKCommunicateServer's host
// getters). Reply-file names are bare names in the application data folder.

extern const wchar_t* const CJX_AUTH_BASE_HOST_ADDRESS;
// extern is required here. A const object declared without it at namespace scope needs an
// initializer and gets internal linkage, so each including file would need its own copy. Both the
// pointer and its characters are const, so neither can be reassigned.
extern const wchar_t* const CJX_PROFILE_BASE_HOST_ADDRESS;
extern const wchar_t* const CJX_ACCOUNT_BASE_HOST_ADDRESS;
extern const wchar_t* const CJX_LICENSE_BASE_HOST_ADDRESS;
extern const wchar_t* const CJX_TAC_BASE_HOST_ADDRESS;

// Each request path starts with a slash and is appended to one of the base addresses above.
// CJX_TAC_FILE and CJX_TAC_PRIVACY_POLICY_FILE are file names rather than paths.
extern const wchar_t* const CJX_CHANGE_PASSWORD_URI;
extern const wchar_t* const CJX_SIGNUP2_URI;
extern const wchar_t* const CJX_TNC2_URI;
extern const wchar_t* const CJX_TAC_URI;
extern const wchar_t* const CJX_TAC_FILE;
extern const wchar_t* const CJX_TAC_PRIVACY_POLICY_FILE;
extern const wchar_t* const CJX_SIGNUP_URI;
extern const wchar_t* const CJX_PERSONAL_INFO_URI;
extern const wchar_t* const CJX_RESEND_EMAIL_URI;
extern const wchar_t* const CJX_CONFIRM_USER_URI;
extern const wchar_t* const CJX_SIGNUP_DEVICE_URI;
extern const wchar_t* const CJX_USER_INFO_URI;
extern const wchar_t* const CJX_DEL_AUTHTOKEN_URI;
extern const wchar_t* const CJX_GET_EMAIL_DOMAIN_URI;
extern const wchar_t* const CJX_GET_COUNTRY_LIST_URI;
extern const wchar_t* const CJX_MODIFY_USER_INFO_URI;
extern const wchar_t* const CJX_CHECK_REAL_NAME_URI;
extern const wchar_t* const CJX_GET_MY_COUNTRYZONE_URI;
extern const wchar_t* const CJX_REG_USER_DEVICE_URI;
extern const wchar_t* const CJX_DEL_USER_DEVICE_URI;
extern const wchar_t* const CJX_GET_SPECIALTERMS_LIST_URI;
extern const wchar_t* const CJX_CHECK_EMAIL_DUPLICATION_URI;
extern const wchar_t* const CJX_AUTH_WITH_USER_DEVICE_URI;
extern const wchar_t* const CJX_CHECK_PLUS_MOBILE_URI;

// Reply-file names are narrow char strings, while the hosts and paths above are wide wchar_t
// strings, so the two groups cannot be concatenated directly.
extern const char* const JX_XML_FILE_PATH_CHANGE_PASSWORD;
extern const char* const JX_XML_FILE_PATH_FOR_TNC_MANDATORY;
extern const char* const JX_XML_FILE_PATH_TNC_CONTENTS;
extern const char* const JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN;
extern const char* const JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD;
extern const char* const JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE;
extern const char* const JX_XML_FILE_PATH_GET_USER_INFO;
extern const char* const JX_XML_FILE_PATH_GET_EMAIL_DOMAIN;
extern const char* const JX_XML_FILE_PATH_GET_COUNTRY_LIST;
extern const char* const JX_XML_FILE_PATH_MODIFY_USER_INFO;
extern const char* const JX_XML_FILE_PATH_MODIFY_REAL_NAME;
extern const char* const JX_XML_FILE_PATH_GET_MY_COUNTRYZONE;
extern const char* const JX_XML_FILE_PATH_REG_USER_DEVICE;
extern const char* const JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST;
extern const char* const JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION;
