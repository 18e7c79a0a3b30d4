#pragma once
// Process-wide settings over "JXConfig.ini" (section "JXConfigSection", keys
// "JX0" to "JX6") and the debug log "/Home/DebugLog.txt", switched on by "JX5"
// holding "YES". The service carries the same class as CVKSvcConfiguration.
#include <Tizen/Base/String.h>

namespace Tizen { namespace Io {
class Registry;
class File;
}}  // namespace Tizen::Io

enum ECJXUtilConfigParam {
    CJX_CONFIG_PARAM_0 = 0,
    CJX_CONFIG_PARAM_1,
    CJX_CONFIG_PARAM_2,
    CJX_CONFIG_PARAM_3,
    CJX_CONFIG_PARAM_4,
    CJX_CONFIG_PARAM_DEBUG_LOG,  // "JX5"
    CJX_CONFIG_PARAM_6,
};

class CVKConfiguration {
public:
    static result CreateInstance();
    static CVKConfiguration* GetInstance();
    static void Destroy();

    void Initialize();
    result GetFromRegistry(ECJXUtilConfigParam key, Tizen::Base::String& value);
    result SaveToRegistry(ECJXUtilConfigParam key, Tizen::Base::String& value);
    result CreateLogFile();
    static void printfLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
    void DeleteLog();

    static bool IsLogOn() { return __isLogOn; }

    virtual ~CVKConfiguration();

private:
    CVKConfiguration();
    CVKConfiguration(const CVKConfiguration&) = delete;
    CVKConfiguration& operator=(const CVKConfiguration&) = delete;

    static result MakeKeyName(ECJXUtilConfigParam key, Tizen::Base::String& name);

    Tizen::Io::Registry* __pRegistry;

    static CVKConfiguration* __pCVKConfiguration;
    static Tizen::Io::File* __logFile;
    static bool __isLogOn;
};

typedef CVKConfiguration CVKSvcConfiguration;
