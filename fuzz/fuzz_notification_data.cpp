// The launch data of a notification ("NOTICASE2;noticase:noti_tnc;KEY:<32 hex digits>"):
// the notification carries it, and whoever can post a notification on the device chooses
// it. Read as the core reads it into fields (CJXUtil::GetTagFieldList), and as the UI
// program reads it when the user opens a notification (CVKNotificationLaunchData::Take:
// marker search, fields, the one-time key and its file), on a device where the program
// has issued one key for each marker it posts. In the input, "@K1@", "@K2@" and "@K3@"
// stand for those keys, so the fuzzer reaches known keys as well as garbage ones; a key
// that is spent is issued anew before the next input.
// Properties:
//   - a label holds neither ';' nor ':' and is not empty, a value holds no ';';
//   - a launch is taken only with a key that was issued and is named in the text; it
//     brings back exactly what was issued under that key, for the marker the text names
//     first, and spends it (a second launch with the same text is refused); a refused
//     launch leaves the reading untouched;
//   - no key file goes that the text does not name, and at most one goes per launch.
#include "FuzzDevice.h"

#include "CJXUtil.h"
#include "CVKNotificationLaunchData.h"

#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

using Reading = CVKNotificationLaunchData::Reading;

// What the program issues: the terms update, the sign-in-again and the verified e-mail.
struct IssuedKey {
    const char* placeholder;
    Reading values;
    std::string key;  // empty while spent

    std::string File() const { return Fuzz::FuzzDevice::DataPath() + "NotificationKeys/" + key; }
    bool Exists() const { return !key.empty() && std::filesystem::exists(File()); }
};

std::array<IssuedKey, 3>& Keys() {
    static std::array<IssuedKey, 3> keys = {
        IssuedKey{"@K1@", {L"NOTICASE2", L"noti_tnc", L"c7client1", L"0123456789ABCDEF", L"450"}, {}},
        IssuedKey{"@K2@", {L"NOTIRESIGN", L"resign_in", L"c7client2", L"secret2", L""}, {}},
        IssuedKey{"@K3@", {L"NOTIEMAILSUCCESS", L"email_success", L"c7client3", L"secret3", L""}, {}},
    };
    return keys;
}

// Issues every spent key again.
void IssueSpentKeys() {
    for (IssuedKey& k : Keys()) {
        if (k.Exists()) continue;
        const Reading& v = k.values;
        const String launch =
            CVKNotificationLaunchData::Issue(v.marker.GetPointer(), v.notificationCase, v.appId, v.appSecret, v.mcc);
        int at = -1;
        if (IsFailed(launch.IndexOf(L";KEY:", 0, at))) Fuzz::FuzzDevice::Fail("no key issued");
        String key;
        launch.SubString(at + 5, key);
        k.key = key.ToUtf8();
        if (!k.Exists()) Fuzz::FuzzDevice::Fail("an issued key has no file");
    }
}

bool Same(const Reading& a, const Reading& b) {
    return a.marker == b.marker && a.notificationCase == b.notificationCase && a.appId == b.appId &&
           a.appSecret == b.appSecret && a.mcc == b.mcc;
}

void CheckFields(const String& text) {
    HashMap fields(SingleObjectDeleter);
    fields.Construct();
    CJXUtil::GetInstance()->GetTagFieldList(text, fields);
    std::unique_ptr<IMapEnumerator> e(fields.GetMapEnumeratorN());
    while (e && e->MoveNext() == E_SUCCESS) {
        const String* pLabel = static_cast<const String*>(e->GetKey());
        const String* pValue = static_cast<const String*>(e->GetValue());
        if (pLabel->Contains(L";") || pLabel->Contains(L":") || pLabel->IsEmpty() || pValue->Contains(L";"))
            Fuzz::FuzzDevice::Fail("a field that crosses a separator");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Fuzz::FuzzDevice::Root(), CJXUtil::CreateInstance(), true);
    (void)ready;
    IssueSpentKeys();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // The platform hands the data over as text: it ends at a NUL, and bytes that are not
    // UTF-8 become U+FFFD.
    if (bytes.find('\0') != std::string::npos) return 0;
    for (const IssuedKey& k : Keys()) {
        for (std::size_t at = bytes.find(k.placeholder); at != std::string::npos;
             at = bytes.find(k.placeholder, at + k.key.size()))
            bytes.replace(at, 4, k.key);
    }
    const String text(bytes.c_str());
    CheckFields(text);

    const Reading untouched{L"m", L"c", L"i", L"s", L"n"};
    Reading reading = untouched;
    const bool taken = CVKNotificationLaunchData::Take(text, reading);
    const IssuedKey* pSpent = nullptr;
    for (const IssuedKey& k : Keys()) {
        if (k.Exists()) continue;
        if (pSpent != nullptr) Fuzz::FuzzDevice::Fail("one launch spent two keys");
        if (!text.Contains(String(k.key.c_str()))) Fuzz::FuzzDevice::Fail("a key the text does not name was spent");
        pSpent = &k;
    }
    if (!taken) {
        if (!Same(reading, untouched)) Fuzz::FuzzDevice::Fail("a refused launch changed the reading");
        return 0;
    }
    if (pSpent == nullptr) Fuzz::FuzzDevice::Fail("a launch was taken without spending an issued key");
    if (!Same(reading, pSpent->values)) Fuzz::FuzzDevice::Fail("a launch brought back other values than issued");
    if (reading.marker != CVKNotificationLaunchData::FindMarker(text))
        Fuzz::FuzzDevice::Fail("a key was taken for another notification's marker");
    Reading again = untouched;
    if (CVKNotificationLaunchData::Take(text, again)) Fuzz::FuzzDevice::Fail("a key was taken twice");
    return 0;
}
