#pragma once
// Device settings of the package: small text files in the package's data
// folder, readable by the package only (0600). A setting that is missing is
// created with its default text, so both programs read the same value.
//
// Used for values that must not be literals of the code path that uses them:
// the registry value key, the store client's secret, and the kept fallback
// device identity.
#include <Tizen/Base/String.h>

class CVKPackageSetting {
public:
    // The package data folder that both programs share.
    static const wchar_t* const PACKAGE_DATA_PATH;

    // Setting names.
    static const wchar_t* const REGISTRY_VALUE_KEY;        // 16-character value cipher key
    static const wchar_t* const STORE_CLIENT_SECRET;       // the store client's secret
    static const wchar_t* const FALLBACK_DEVICE_IDENTITY;  // identity text when there is no IMEI

    // The setting's text (without line breaks). When the file is missing or
    // empty it is created with defaultValue, which is then returned; when it
    // cannot be written the default is still returned.
    static Tizen::Base::String GetOrCreate(const Tizen::Base::String& name, const Tizen::Base::String& defaultValue);

    CVKPackageSetting() = delete;
};
