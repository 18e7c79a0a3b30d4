#pragma once
// Production host names of the account servers. The test property file can
// replace each of them with a staging host; the legal-text host and the
// maker's account web site also serve as the keys of their staging entries.

#define CJX_AUTH_HOST_NAME L"auth.varnek-account.example"
#define CJX_PROFILE_HOST_NAME L"profile.varnek-account.example"
#define CJX_ACCOUNT_HOST_NAME L"account.varnek-account.example"
#define CJX_LICENSE_HOST_NAME L"license.varnek-account.example"
#define CJX_TERMS_HOST_NAME L"static.varnek-account.example"
#define CJX_JX_ACCOUNT_HOST_NAME L"account.dravik.example"
