#include "CVKNotificationLaunchData.h"

#include "CJXUtil.h"
#include "CVKSignInState.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Log.h>
#include <Sim/PlainFolder.h>

#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

const wchar_t* const CVKNotificationLaunchData::MARKER_NOTICASE1 = L"NOTICASE1";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTICASE2 = L"NOTICASE2";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTIRESIGN = L"NOTIRESIGN";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTIEMAILSUCCESS = L"NOTIEMAILSUCCESS";

namespace {

const wchar_t* const LABEL_CASE = L"noticase";
const wchar_t* const LABEL_KEY = L"KEY";

// One file per unused key in this folder of the data folder: spending a key is
// removing its file. The folder is worked in through a handle that refuses a link
// or anything but a folder at its name.
std::string KeyFolder() {
    return (Tizen::App::App::GetInstance()->GetAppDataPath() + CVKSignInState::NOTIFICATION_KEY_FOLDER).ToUtf8();
}

// A key file holds five short lines; anything larger was not written here.
const std::size_t KEY_FILE_LIMIT = 16 * 1024;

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
void DropOldKeys(const Sim::PlainFolder& folder) {
    std::vector<Sim::PlainFolder::Entry> files;
    if (!folder.List(files) || static_cast<int>(files.size()) < CVKNotificationLaunchData::MAX_KEYS) return;
    std::sort(files.begin(), files.end(), [](const Sim::PlainFolder::Entry& a, const Sim::PlainFolder::Entry& b) {
        if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec < b.modified.tv_sec;
        if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec < b.modified.tv_nsec;
        return a.name < b.name;
    });
    for (std::size_t i = 0; i + CVKNotificationLaunchData::MAX_KEYS <= files.size(); ++i) {
        folder.Remove(files[i].name);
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
    Sim::PlainFolder folder;
    if (!folder.Open(KeyFolder(), true, 0700) || !folder.SetMode(0700)) {
        AppLogException("[VKApp][VKNL] launch key folder refused [%s]", std::strerror(errno));
        return String();
    }
    DropOldKeys(folder);
    // One value a line: marker, case, client id, client secret, network code.
    String text;
    const String lines[] = {String(pMarker), notificationCase, appId, appSecret, mcc};
    for (const String& line : lines) {
        text.Append(line);
        text.Append(L"\n");
    }
    if (!folder.WriteNewFile(key.ToUtf8(), text.ToUtf8(), 0600)) {
        AppLogException("[VKApp][VKNL] launch key not written [%s]", std::strerror(errno));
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

    // Only a regular file under the key is read: a link, a FIFO or a folder planted at its
    // name is an unknown key.
    Sim::PlainFolder folder;
    std::string bytes;
    if (!folder.Open(KeyFolder()) || !folder.ReadFile(pKey->ToUtf8(), KEY_FILE_LIMIT, bytes)) {
        AppLog("[VKApp][VKNL] launch key unknown");
        return false;
    }
    Reading reading;
    {
        String* const values[] = {&reading.marker, &reading.notificationCase, &reading.appId, &reading.appSecret,
                                  &reading.mcc};
        std::size_t at = 0;
        for (String* pValue : values) {
            if (at >= bytes.size()) break;
            std::size_t end = bytes.find('\n', at);
            if (end == std::string::npos) end = bytes.size();
            std::size_t length = end - at;
            while (length > 0 && bytes[at + length - 1] == '\r') --length;
            *pValue = String(bytes.substr(at, length).c_str());
            at = end + 1;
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
    if (!folder.Remove(pKey->ToUtf8())) {
        AppLogException("[VKApp][VKNL] launch key could not be spent");
        return false;
    }
    out = reading;
    return true;
}
