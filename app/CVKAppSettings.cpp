/*
 * Returns the program's fixed client id and three values read through
 * CVKPackageSetting::GetOrCreate. Each of the three passes a built-in default for when its setting
 * is absent.
 */
#include "CVKAppSettings.h"

#include "CVKPackageSetting.h"

using Tizen::Base::String;

namespace {

// The client id is a literal rather than a package setting, so only a rebuild changes it.
const wchar_t* const OWN_CLIENT_ID = L"q7rm21vx9k";

const wchar_t* const OWN_CLIENT_SECRET_SETTING = L".own_client_secret";
const wchar_t* const OWN_CLIENT_SECRET_DEFAULT = L"7C0D20I0R1D6O03Q52I4R2J57Q3C6Z73";

const wchar_t* const IDENTITY_CI_SETTING = L".identity_ci";
const wchar_t* const IDENTITY_CI_DEFAULT =
    L"f1MoA8vLQ1dKyg+NI9I/KOdpTLHCFcZk57yHMgNKni10E4IqgiqIjd/vgAzftZWNoMbHO8cJF6aKDlO8cD5+5Q==";
const wchar_t* const IDENTITY_DI_SETTING = L".identity_di";
const wchar_t* const IDENTITY_DI_DEFAULT = L"bnFTeyZ2XEolGcqDoej0/LlLU1w2o+P9MFC8vx9ahDEMMe9Z6l8bC8yDyM1dxOw=";

}  // namespace

String CVKAppSettings::GetOwnClientId() { return String(OWN_CLIENT_ID); }

String CVKAppSettings::GetOwnClientSecret() {
    return CVKPackageSetting::GetOrCreate(OWN_CLIENT_SECRET_SETTING, OWN_CLIENT_SECRET_DEFAULT);
}

String CVKAppSettings::GetVerifiedIdentityCI() {
    return CVKPackageSetting::GetOrCreate(IDENTITY_CI_SETTING, IDENTITY_CI_DEFAULT);
}

String CVKAppSettings::GetVerifiedIdentityDI() {
    return CVKPackageSetting::GetOrCreate(IDENTITY_DI_SETTING, IDENTITY_DI_DEFAULT);
}
