#include "CVKNotificationLaunchData.h"

#include "CJXUtil.h"
#include "CVKSignInState.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>

#include <openssl/rand.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Io::File;

const wchar_t* const CVKNotificationLaunchData::MARKER_NOTICASE1 = L"NOTICASE1";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTICASE2 = L"NOTICASE2";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTIRESIGN = L"NOTIRESIGN";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTIEMAILSUCCESS = L"NOTIEMAILSUCCESS";

namespace {

const wchar_t* const LABEL_CASE = L"noticase";
const wchar_t* const LABEL_KEY = L"KEY";

// One file per unused key in this folder of the data folder: spending a key is
// removing its file.
String KeyFolder() {
    return Tizen::App::App::GetInstance()->GetAppDataPath() + CVKSignInState::NOTIFICATION_KEY_FOLDER;
}

String KeyFile(const String& key) { return KeyFolder() + key; }

// 128 random bits as 32 lower-case hex digits; empty when no randomness is to be had.
String NewKey() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return String();
    static const wchar_t digits[] = L"0123456789abcdef";
    String key;
    for (unsigned char b : bytes) {
        key.Append(digits[b >> 4]);
        key.Append(digits[b & 0x0F]);
    }
    return key;
}

bool IsKeyText(const String& key) {
    if (key.GetLength() != 32) return false;
    for (int i = 0; i < key.GetLength(); ++i) {
        const wchar_t c = key[i];
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
    }
    return true;
}

// A value may not break the file's lines; the intake refuses such client texts
// before they get here.
bool Storable(const String& value) { return !value.Contains(L"\n") && !value.Contains(L"\r"); }

// Keys of notifications never opened do not pile up: the oldest go.
void DropOldKeys() {
    std::error_code ec;
    const std::filesystem::path folder(KeyFolder().ToUtf8());
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        files.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (static_cast<int>(files.size()) < CVKNotificationLaunchData::MAX_KEYS) return;
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i + CVKNotificationLaunchData::MAX_KEYS <= files.size(); ++i) {
        std::filesystem::remove(files[i].second, ec);
    }
}

}  // namespace

String CVKNotificationLaunchData::Issue(const wchar_t* pMarker, const String& notificationCase, const String& appId,
                                        const String& appSecret, const String& mcc) {
    const String key = NewKey();
    if (key.IsEmpty() || !Storable(notificationCase) || !Storable(appId) || !Storable(appSecret) || !Storable(mcc)) {
        AppLogException("[VKApp][VKNL] launch data not kept");
        return String();
    }
    std::error_code ec;
    std::filesystem::create_directories(KeyFolder().ToUtf8(), ec);
    std::filesystem::permissions(KeyFolder().ToUtf8(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    DropOldKeys();
    // One value a line: marker, case, client id, client secret, network code.
    File keyFile;
    result r = keyFile.Construct(KeyFile(key), "w");
    const String lines[] = {String(pMarker), notificationCase, appId, appSecret, mcc};
    for (const String& line : lines) {
        if (!IsFailed(r)) r = keyFile.Write(line + L"\n");
    }
    if (!IsFailed(r)) r = keyFile.Flush();
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKNL] launch key not written [%s]", GetErrorMessage(r));
        File::Remove(KeyFile(key));
        return String();
    }
    String launchData(pMarker);
    launchData.Append(L";");
    launchData.Append(LABEL_CASE);
    launchData.Append(L":");
    launchData.Append(notificationCase);
    launchData.Append(L";");
    launchData.Append(LABEL_KEY);
    launchData.Append(L":");
    launchData.Append(key);
    return launchData;
}

String CVKNotificationLaunchData::FindMarker(const String& launchData) {
    const wchar_t* const markers[] = {MARKER_NOTICASE1, MARKER_NOTICASE2, MARKER_NOTIRESIGN, MARKER_NOTIEMAILSUCCESS};
    for (const wchar_t* pMarker : markers) {
        if (launchData.Contains(pMarker)) return String(pMarker);
    }
    return String();
}

bool CVKNotificationLaunchData::Take(const String& launchData, Reading& out) {
    const String marker = FindMarker(launchData);
    if (marker.IsEmpty()) return false;
    if (marker == String(MARKER_NOTICASE1)) {
        // Client id and secret in the clear, without a key: this program never
        // issues it, so it cannot be told from a forged launch.
        AppLog("[VKApp][VKNL] NOTICASE1 launch refused");
        return false;
    }
    // The items follow the marker where it stands in the text.
    int at = -1;
    launchData.IndexOf(marker, 0, at);
    String items;
    launchData.SubString(at + marker.GetLength(), items);
    items.Append(L";");
    HashMap fields(SingleObjectDeleter);
    fields.Construct(16, 0.75f);
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) return false;
    pUtil->GetTagFieldList(items, fields);
    const String* pKey = dynamic_cast<const String*>(fields.GetValue(String(LABEL_KEY)));
    if (pKey == nullptr || !IsKeyText(*pKey)) {
        AppLog("[VKApp][VKNL] launch data without a key refused");
        return false;
    }

    Reading reading;
    {
        File keyFile;
        if (IsFailed(keyFile.Construct(KeyFile(*pKey), "r"))) {
            AppLog("[VKApp][VKNL] launch key unknown");
            return false;
        }
        String* const values[] = {&reading.marker, &reading.notificationCase, &reading.appId, &reading.appSecret,
                                  &reading.mcc};
        for (String* pValue : values) {
            String line;
            if (IsFailed(keyFile.Read(line))) break;
            int length = line.GetLength();
            while (length > 0 && (line[length - 1] == L'\n' || line[length - 1] == L'\r')) --length;
            line.SubString(0, length, *pValue);
        }
    }
    // The key opens only the notification it was issued for: a launch naming another
    // marker or case is refused and leaves the key to its own notification.
    const String* pCase = dynamic_cast<const String*>(fields.GetValue(String(LABEL_CASE)));
    if (reading.marker != marker || pCase == nullptr || *pCase != reading.notificationCase) {
        AppLog("[VKApp][VKNL] launch key of another notification refused");
        return false;
    }
    // Spent: a second launch with the same key is refused.
    if (IsFailed(File::Remove(KeyFile(*pKey)))) {
        AppLogException("[VKApp][VKNL] launch key could not be spent");
        return false;
    }
    out = reading;
    return true;
}
