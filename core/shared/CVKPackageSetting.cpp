#include "CVKPackageSetting.h"

#include "CVKFileBytes.h"
#include "CVKLogTags.h"

#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <string>

using Tizen::Base::String;
using Tizen::Io::File;

const wchar_t* const CVKPackageSetting::PACKAGE_DATA_PATH = L"/opt/apps/q7rm21vx9k/data/";
const wchar_t* const CVKPackageSetting::REGISTRY_VALUE_KEY = L".registry_value_key";
const wchar_t* const CVKPackageSetting::STORE_CLIENT_SECRET = L".store_client_secret";
const wchar_t* const CVKPackageSetting::FALLBACK_DEVICE_IDENTITY = L".device_identity";

namespace {

// A setting is one short line; a larger file is not a setting the package wrote.
const long long MAX_SETTING_BYTES = 4 * 1024;

// First line of the file, without its line break; empty when unreadable (no file, a link, a
// FIFO or anything but a regular file at the name, one over MAX_SETTING_BYTES).
String ReadFirstLine(const String& path) {
    std::string bytes;
    if (IsFailed(CVKFileBytes::Read(path, MAX_SETTING_BYTES, bytes))) {
        return String();
    }
    const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    return String(line.c_str());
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
