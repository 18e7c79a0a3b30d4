#pragma once
// Why the UI program was started; kept in the state store for the whole run.

enum ServiceCategory {
    SERVICE_CATEGORY_NONE = 0,
    SERVICE_CATEGORY_CLIENT_APP = 1,
    SERVICE_CATEGORY_SETUP_WIZARD = 2,
    SERVICE_CATEGORY_ACCOUNT_VERIFY = 3,
    SERVICE_CATEGORY_ACCOUNT_MODIFY = 4,
    SERVICE_CATEGORY_ACCOUNT_ADD = 5,
    SERVICE_CATEGORY_FROM_APPLICATIONS = 6,
    SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT = 7,
    SERVICE_CATEGORY_ACCOUNT_DETAIL = 8,
    SERVICE_CATEGORY_NOTI_SETUP_WIZARD = 9,  // a notification request for the setup wizard
    SERVICE_CATEGORY_POST_NOTI = 10,         // post the notification the service asked for
    SERVICE_CATEGORY_POST_RESIGN_NOTI = 11,  // the user was signed out: sign-in-again notification
    SERVICE_CATEGORY_SIGN_OUT = 12,          // the sign-out's token deletion is done (form manager)
    SERVICE_CATEGORY_START_NOTI1 = 1001,
    SERVICE_CATEGORY_START_RESIGN_IN = 1003,
    SERVICE_CATEGORY_START_NOTI_EM_SUCCESS = 1004,
    SERVICE_CATEGORY_POPUP = 1006,
};
