/*
 * Defines the account-server constants declared in CJXRequestCatalogue.h: wide base host addresses
 * and request paths, then the narrow names of the files that replies are saved to. Including the
 * header first matters: a namespace-scope const object has internal linkage by default, and the
 * earlier extern declaration gives these definitions external linkage so that other files can link
 * to them. Every value is a literal, so the pointers are initialized before any code runs and no
 * initialization order between files arises.
 */
#include "CJXRequestCatalogue.h"

#include <CJXHostNames.h>

const wchar_t* const CJX_AUTH_BASE_HOST_ADDRESS = L"https://" CJX_AUTH_HOST_NAME;
const wchar_t* const CJX_PROFILE_BASE_HOST_ADDRESS = L"https://" CJX_PROFILE_HOST_NAME;
const wchar_t* const CJX_ACCOUNT_BASE_HOST_ADDRESS = L"https://" CJX_ACCOUNT_HOST_NAME;
const wchar_t* const CJX_LICENSE_BASE_HOST_ADDRESS = L"https://" CJX_LICENSE_HOST_NAME;
const wchar_t* const CJX_TAC_BASE_HOST_ADDRESS = L"https://" CJX_TERMS_HOST_NAME;

// Paths begin with a slash, so appending one to a base address joins them with a single slash.
// CJX_TAC_FILE and CJX_TAC_PRIVACY_POLICY_FILE are bare file names without one.
const wchar_t* const CJX_CHANGE_PASSWORD_URI = L"/profile/user/user/password";
const wchar_t* const CJX_SIGNUP2_URI = L"/auth/oauth2/requestAuthentication";
const wchar_t* const CJX_TNC2_URI = L"/profile/user/user/requestTncMandatory";
const wchar_t* const CJX_TAC_URI = L"/contents/legal";
const wchar_t* const CJX_TAC_FILE = L"allinone.txt";
const wchar_t* const CJX_TAC_PRIVACY_POLICY_FILE = L"pp.txt";
const wchar_t* const CJX_SIGNUP_URI = L"/membership/api/getUserCreateField.do";
const wchar_t* const CJX_PERSONAL_INFO_URI = L"/contents/legal/kor/kor/pdu.txt";
const wchar_t* const CJX_RESEND_EMAIL_URI = L"/account/activation/accountActivationMailSend.do";
const wchar_t* const CJX_CONFIRM_USER_URI = L"/profile/user/user/confirm";
const wchar_t* const CJX_SIGNUP_DEVICE_URI = L"/profile/user/user/device";
const wchar_t* const CJX_USER_INFO_URI = L"/profile/tapi10/member";
const wchar_t* const CJX_DEL_AUTHTOKEN_URI = L"/auth/oauth2/deauthenticate";
const wchar_t* const CJX_GET_EMAIL_DOMAIN_URI = L"/membership/api/getMailUrl.do";
const wchar_t* const CJX_GET_COUNTRY_LIST_URI = L"/profile/user/countries/list";
const wchar_t* const CJX_MODIFY_USER_INFO_URI = L"/profile/user/user";
const wchar_t* const CJX_CHECK_REAL_NAME_URI = L"/profile/user/checkplus/mobile";
const wchar_t* const CJX_GET_MY_COUNTRYZONE_URI = L"/license/rule/getMyCountryZone";
// These two paths have the same value, and unlike the others they end in a slash.
const wchar_t* const CJX_REG_USER_DEVICE_URI = L"/profile/user/";
const wchar_t* const CJX_DEL_USER_DEVICE_URI = L"/profile/user/";
const wchar_t* const CJX_GET_SPECIALTERMS_LIST_URI = L"/membership/api/getSpecialTermsList2.do";
const wchar_t* const CJX_CHECK_EMAIL_DUPLICATION_URI = L"/profile/user/user/userid";
const wchar_t* const CJX_AUTH_WITH_USER_DEVICE_URI = L"/auth/oauth2/authWithAddUserDevice";
const wchar_t* const CJX_CHECK_PLUS_MOBILE_URI = L"/profile/user/user/checkplusMobile";

// These names are narrow char strings, unlike the wide request constants above, and each is a bare
// file name with no folder.
const char* const JX_XML_FILE_PATH_CHANGE_PASSWORD = "Changepassword.xml";
const char* const JX_XML_FILE_PATH_FOR_TNC_MANDATORY = "TnCMandatory.xml";
const char* const JX_XML_FILE_PATH_TNC_CONTENTS = "TnCContents.xml";
const char* const JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN = "SignUpField.xml";
const char* const JX_XML_FILE_PATH_FOR_CONFIRM_PASSWORD = "ConfirmPass.xml";
const char* const JX_XML_FILE_PATH_FOR_SIGN_UP_DEVICE = "SignUPDevice.xml";
const char* const JX_XML_FILE_PATH_GET_USER_INFO = "UserInfo.xml";
const char* const JX_XML_FILE_PATH_GET_EMAIL_DOMAIN = "EmailDomain.xml";
const char* const JX_XML_FILE_PATH_GET_COUNTRY_LIST = "CountryList.xml";
const char* const JX_XML_FILE_PATH_MODIFY_USER_INFO = "ModifyUserInfo.xml";
const char* const JX_XML_FILE_PATH_MODIFY_REAL_NAME = "RealName.xml";
const char* const JX_XML_FILE_PATH_GET_MY_COUNTRYZONE = "Countryzone.xml";
const char* const JX_XML_FILE_PATH_REG_USER_DEVICE = "RegUserDevice.txt";
const char* const JX_XML_FILE_PATH_GET_SPECIALTERMS_LIST = "SpecialTermsList.xml";
const char* const JX_XML_FILE_PATH_CHECK_EMAIL_DULICATION = "CheckEmailDuplication.xml";
