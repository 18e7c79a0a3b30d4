#pragma once
// Fixed values of the UI program that are package settings rather than
// literals of the code that uses them (CVKPackageSetting: files of the data
// folder, 0600, created with their default when missing): the program's own
// client secret, and the identity-check result values stored when the maker's
// account already carries a verified identity.
#include <Tizen/Base/String.h>

class CVKAppSettings {
public:
    // The program's own client id (the package id), sent as "client_id" when it
    // acts for itself.
    static Tizen::Base::String GetOwnClientId();
    // The program's own client secret (setting ".own_client_secret").
    static Tizen::Base::String GetOwnClientSecret();
    // The CI (88 Base64 characters) and DI (64) of a verified identity taken over
    // from the maker's account (settings ".identity_ci", ".identity_di").
    static Tizen::Base::String GetVerifiedIdentityCI();
    static Tizen::Base::String GetVerifiedIdentityDI();

    CVKAppSettings() = delete;
};
