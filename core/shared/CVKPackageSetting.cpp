#include "CVKPackageSetting.h"

#include "CVKLogTags.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

using Tizen::Base::String;
using Tizen::Io::File;

const wchar_t* const CVKPackageSetting::PACKAGE_DATA_PATH = L"/opt/apps/q7rm21vx9k/data/";
const wchar_t* const CVKPackageSetting::REGISTRY_VALUE_KEY = L".registry_value_key";
const wchar_t* const CVKPackageSetting::STORE_CLIENT_SECRET = L".store_client_secret";
const wchar_t* const CVKPackageSetting::FALLBACK_DEVICE_IDENTITY = L".device_identity";

namespace {

// First line of the file, without its line break; empty when unreadable.
String ReadFirstLine(const String& path) {
    File file;
    if (IsFailed(file.Construct(path, "r"))) {
        return String();
    }
    String line;
    if (IsFailed(file.Read(line))) {
        return String();
    }
    int length = line.GetLength();
    while (length > 0 && (line[length - 1] == L'\n' || line[length - 1] == L'\r')) {
        --length;
    }
    String value;
    line.SubString(0, length, value);
    return value;
}

}  // namespace

String CVKPackageSetting::GetOrCreate(const String& name, const String& defaultValue) {
    String path(PACKAGE_DATA_PATH);
    path.Append(name);

    String value = ReadFirstLine(path);
    if (!value.IsEmpty()) {
        return value;
    }

    File file;
    result r = file.Construct(path, "w", true);  // created 0600 by the platform
    if (!IsFailed(r)) {
        r = file.Write(defaultValue);
    }
    if (!IsFailed(r)) {
        r = file.Flush();
    }
    if (IsFailed(r)) {
        AppLogException("%s package setting could not be written [%s]", GetLogTags().program, GetErrorMessage(r));
    }
    return defaultValue;
}
