#include "CVKNotificationLaunchData.h"

#include "CJXUtil.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/Registry.h>

#include <openssl/rand.h>

#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Io::Registry;

const wchar_t* const CVKNotificationLaunchData::MARKER_NOTICASE1 = L"NOTICASE1";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTICASE2 = L"NOTICASE2";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTIRESIGN = L"NOTIRESIGN";
const wchar_t* const CVKNotificationLaunchData::MARKER_NOTIEMAILSUCCESS = L"NOTIEMAILSUCCESS";

namespace {

const wchar_t* const KEY_FILE = L"NotificationKeys.ini";
const wchar_t* const LABEL_CASE = L"noticase";
const wchar_t* const LABEL_KEY = L"KEY";
const wchar_t* const ENTRY_MARKER = L"marker";
const wchar_t* const ENTRY_CASE = L"noticase";
const wchar_t* const ENTRY_APPID = L"APPID";
const wchar_t* const ENTRY_APPSECRET = L"APPSECRET";
const wchar_t* const ENTRY_MCC = L"MCC";

String KeyFilePath() {
    return Tizen::App::App::GetInstance()->GetAppDataPath() + KEY_FILE;
}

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
bool Storable(const String& value) {
    return !value.Contains(L"\n") && !value.Contains(L"\r");
}

}  // namespace

String CVKNotificationLaunchData::Issue(const wchar_t* pMarker, const String& notificationCase, const String& appId,
                                        const String& appSecret, const String& mcc) {
    const String key = NewKey();
    if (key.IsEmpty() || !Storable(notificationCase) || !Storable(appId) || !Storable(appSecret) || !Storable(mcc)) {
        AppLogException("[VKApp][VKNL] launch data not kept");
        return String();
    }
    Registry keys;
    result r = keys.Construct(KeyFilePath(), "a+");
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKNL] key file [%s]", GetErrorMessage(r));
        return String();
    }
    // Keys of notifications never opened do not pile up.
    std::unique_ptr<IList> pSections(keys.GetAllSectionNamesN());
    for (int i = 0; pSections && i <= pSections->GetCount() - MAX_KEYS; ++i) {
        const String* pOld = dynamic_cast<const String*>(pSections->GetAt(i));
        if (pOld != nullptr) keys.RemoveSection(*pOld);
    }
    keys.AddSection(key);
    keys.AddValue(key, ENTRY_MARKER, String(pMarker));
    keys.AddValue(key, ENTRY_CASE, notificationCase);
    keys.AddValue(key, ENTRY_APPID, appId);
    keys.AddValue(key, ENTRY_APPSECRET, appSecret);
    keys.AddValue(key, ENTRY_MCC, mcc);
    r = keys.Flush();
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKNL] key file not written [%s]", GetErrorMessage(r));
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

    Registry keys;
    if (IsFailed(keys.Construct(KeyFilePath(), "r+"))) {
        AppLog("[VKApp][VKNL] launch key unknown");
        return false;
    }
    String storedMarker;
    if (IsFailed(keys.GetValue(*pKey, ENTRY_MARKER, storedMarker))) {
        AppLog("[VKApp][VKNL] launch key unknown");
        return false;
    }
    Reading reading;
    reading.marker = storedMarker;
    keys.GetValue(*pKey, ENTRY_CASE, reading.notificationCase);
    keys.GetValue(*pKey, ENTRY_APPID, reading.appId);
    keys.GetValue(*pKey, ENTRY_APPSECRET, reading.appSecret);
    keys.GetValue(*pKey, ENTRY_MCC, reading.mcc);
    // Spent: a second launch with the same key is refused.
    keys.RemoveSection(*pKey);
    if (IsFailed(keys.Flush())) {
        AppLogException("[VKApp][VKNL] launch key could not be spent");
        return false;
    }
    if (storedMarker != marker) {
        AppLog("[VKApp][VKNL] launch key of another notification refused");
        return false;
    }
    out = reading;
    return true;
}
