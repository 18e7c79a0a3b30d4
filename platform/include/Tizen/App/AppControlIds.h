#pragma once
// The platform's AppControl operation ids and extra-data keys, in one place for the
// programs, the platform and the test fakes. Each id comes as wide text (NAME) and
// as UTF-8 (NAME_UTF8).
namespace Tizen { namespace App {

#define VARNEK_PLATFORM_ID(name, path)                        \
    constexpr const wchar_t* name = L"http://tizen.org" path; \
    constexpr const char* name##_UTF8 = "http://tizen.org" path;

VARNEK_PLATFORM_ID(OPERATION_MAIN, "/appcontrol/operation/main")
VARNEK_PLATFORM_ID(OPERATION_VIEW, "/appcontrol/operation/view")
VARNEK_PLATFORM_ID(OPERATION_ACCOUNT_ADD, "/appcontrol/operation/account/add")
VARNEK_PLATFORM_ID(OPERATION_ACCOUNT_CONFIGURE, "/appcontrol/operation/account/configure")
VARNEK_PLATFORM_ID(OPERATION_ACCOUNT_SIGNOUT, "/account/operation/signout")
VARNEK_PLATFORM_ID(OPERATION_ACCOUNT_USERINFO, "/appcontrol/operation/account/userInfo")
VARNEK_PLATFORM_ID(OPERATION_VARNEKSTORE_VIEW, "/appcontrol/operation/varnekstoreview")
// Decimal text of an account id.
VARNEK_PLATFORM_ID(DATA_KEY_ACCOUNT_ID, "/appcontrol/data/account/id")
// The launch arguments of an opened notification.
VARNEK_PLATFORM_ID(DATA_KEY_NOTIFICATION, "/appcontrol/data/notification")

#undef VARNEK_PLATFORM_ID

}}  // namespace Tizen::App
