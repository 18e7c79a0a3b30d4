/*
 * Gives the service one shared utility for registry values, the value cipher, XML and JSON server
 * replies, country and language lookups and device identity, mostly by handing each call to a
 * dedicated helper together with TAG for its log messages. CreateInstance must run before
 * GetInstance returns anything, and Destroy ends the instance. The JSON methods share state:
 * FlattenJsonReply reads a reply file into the member name and value lists, which the JSON readers
 * then search. ParseJsonAndAddRegistry ties the parts together: it flattens a reply, removes the
 * reply file, and stores the tokens it finds encrypted in the registry, the access token under the
 * calling client's section with a salted hash of that client's secret.
 */
#include "CVKSvcUtil.h"

#include "CVKClientSecretHash.h"
#include "CVKCountryLookup.h"
#include "CVKDeviceIdDeriver.h"
#include "CVKJsonReply.h"
#include "CVKLocalResources.h"
#include "CVKXmlReply.h"
#include "CVKPackageSetting.h"
#include "CVKRegistryAccess.h"
#include "CVKReplyFolder.h"
#include "CVKStoreClient.h"
#include "CVKSvcAppRepository.h"
#include "CVKSvcSizeRepository.h"
#include "CVKValueCipher.h"
#include "ControlManagerLocker.h"
#include "PrefixSqelog.h"

#include <Tizen/App/App.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Base/Utility/Uri.h>
#include <Tizen/Io/File.h>
#include <Tizen/Locales/Locale.h>
#include <Tizen/Locales/LocaleManager.h>
#include <Tizen/Security/ISecretKey.h>
#include <Tizen/System/SystemTime.h>

#include <memory>
#include <new>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Base::Utility::StringUtil;
using Tizen::Io::File;

// The one instance; null before CreateInstance and again after Destroy.
CVKSvcUtil* CVKSvcUtil::__pCVKSvcUtil = nullptr;
// Directory that RegistryPath puts in front of every registry file name.
const wchar_t* const CVKSvcUtil::REGISTRY_DIRECTORY = L"/opt/apps/q7rm21vx9k/data/";

namespace {

// The utility's tag. The shared registry, cipher and reply helpers write it directly before
// their messages ("[VKService][VKSU]RegistryAddItem() Succeed!!"), the others after a blank.
const char* const TAG = "[VKService][VKSU]";
// Section of the signed-in user's values; StoreCallerAccessToken refuses it as a client id, so a
// caller's entries cannot land in it.
const wchar_t* const SECTION_USER_INFO = L"UserInfo";
const wchar_t* const KEY_ACCESS_TOKEN = L"access_token";
const wchar_t* const KEY_USER_AUTH_TOKEN = L"userauth_token";
// An MCC that IsValidMcc accepts without asking the country table.
const wchar_t* const TEST_MCC = L"1000";
// Read by CommaAppend in this order: index i stands for the case just written, and a comma follows
// only when a case of a higher index is in the text.
const wchar_t* const kNotificationCases[] = {L"noti_tnc", L"noti_realname", L"noti_email", L"noti_profile"};

// Plain concatenation: the directory already ends in "/", so fileName must be a bare file name.
String RegistryPath(const String& fileName) {
    String path(CVKSvcUtil::REGISTRY_DIRECTORY);
    path.Append(fileName);
    return path;
}

// Empty while the app repository does not exist, and the country lookups then get an empty MCC.
String SimMcc() {
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    return pRepository != nullptr ? pRepository->GetMcc() : String();
}

}  // namespace

// ============================================================================
// Life cycle
// ============================================================================

CVKSvcUtil::CVKSvcUtil() : __inArray(0), __pValueList(nullptr), __pNameList(nullptr), __pChecklistListener(nullptr) {}

// Frees the JSON lists made by FlattenJsonReply, if any were made.
CVKSvcUtil::~CVKSvcUtil() {
    VK_LOG_ENTRY();
    CVKJsonReply::DeleteLists(__pNameList, __pValueList);
}

// The locker keeps two callers from both allocating; a call that finds an instance keeps it and
// succeeds.
result CVKSvcUtil::CreateInstance() {
    VK_LOG_ENTRY();
    ControlManagerLocker locker;
    if (__pCVKSvcUtil != nullptr) {
        return E_SUCCESS;
    }
    __pCVKSvcUtil = new (std::nothrow) CVKSvcUtil();
    if (__pCVKSvcUtil == nullptr) {
        AppLogException("%s new __pCVKSvcUtil() Failed!", TAG);
        return E_FAILURE;
    }
    return E_SUCCESS;
}

// Creates nothing: null before CreateInstance or after Destroy.
CVKSvcUtil* CVKSvcUtil::GetInstance() { return __pCVKSvcUtil; }

// The destructor frees the JSON lists; afterwards GetInstance returns null, so a pointer kept by a
// caller must not be used again.
void CVKSvcUtil::Destroy() {
    VK_LOG_ENTRY();
    delete __pCVKSvcUtil;
    __pCVKSvcUtil = nullptr;
}

// The listener is not owned here and must outlive every ParseXmlSetValues call that can reach it.
void CVKSvcUtil::SetChecklistListener(ISvcChecklistListener* pListener) { __pChecklistListener = pListener; }

String CVKSvcUtil::GetDataFilePath(const String& fileName) {
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    // Without an App instance the package's fixed data path is used; fileName is appended as
    // given.
    String path = pApp != nullptr ? pApp->GetAppDataPath() : String(CVKPackageSetting::PACKAGE_DATA_PATH);
    path.Append(fileName);
    return path;
}

String CVKSvcUtil::GetReplyFilePath(const String& fileName) { return CVKReplyFolder::PathOf(fileName); }

// ============================================================================
// Registry file
// ============================================================================

String CVKSvcUtil::RegistryFilePath(const String& fileName) { return RegistryPath(fileName); }

// Writes value as given into the named file under REGISTRY_DIRECTORY, so callers encrypt tokens
// before passing them.
result CVKSvcUtil::RegistryAddItem(const String& fileName, const String& section, const String& key,
                                   const String& value) {
    VK_LOG_ENTRY();
    return CVKRegistryAccess::SetValue(RegistryPath(fileName), section, key, value, TAG);
}

String CVKSvcUtil::RegistryGetValue(const String& fileName, const String& section, const String& key) {
    VK_LOG_ENTRY();
    return CVKRegistryAccess::GetValue(RegistryPath(fileName), section, key, TAG);
}

// Takes a full path, unlike the other registry methods, which take a file name.
result CVKSvcUtil::RegistryRemove(const String& path) {
    VK_LOG_ENTRY();
    return CVKRegistryAccess::Remove(path, TAG);
}

result CVKSvcUtil::RegistryRemoveValue(const String& fileName, const String& section, const String& key) {
    VK_LOG_ENTRY();
    return CVKRegistryAccess::RemoveValue(RegistryPath(fileName), section, key, TAG);
}

// ============================================================================
// A calling client's access token
// ============================================================================

result CVKSvcUtil::StoreCallerAccessToken(const String& clientId, const String& clientSecret,
                                          const String& accessToken) {
    VK_LOG_ENTRY();
    // An empty client id, or one equal to the user section in any case, is refused before anything
    // is encrypted or written.
    if (clientId.IsEmpty() || clientId.Equals(SECTION_USER_INFO, true)) {
        AppLogException("%s StoreCallerAccessToken no client section", TAG);
        return E_INVALID_ARG;
    }
    String encrypted;
    // Encryption and hashing both run before the write, so a failure of either leaves the stored
    // token, salt and hash as they were.
    result r = AesEncrypt(accessToken, encrypted);
    if (IsFailed(r)) {
        AppLogException("%s StoreCallerAccessToken encryption failed: stored token kept", TAG);
        return r;
    }
    String salt;
    String hash;
    // Only the new salt and the hash of clientSecret are stored, never the secret itself.
    r = CVKClientSecretHash::Make(clientSecret, salt, hash);
    if (IsFailed(r)) {
        AppLogException("%s StoreCallerAccessToken secret hash failed: stored token kept", TAG);
        return r;
    }
    CVKRegistryAccess::Entries entries;
    entries.push_back(std::make_pair(String(KEY_ACCESS_TOKEN), encrypted));
    entries.push_back(std::make_pair(String(CVKClientSecretHash::KEY_SALT), salt));
    entries.push_back(std::make_pair(String(CVKClientSecretHash::KEY_HASH), hash));
    // One SetValues call writes the token, salt and hash together under the client's section of
    // the device registry.
    return CVKRegistryAccess::SetValues(String(CVKRegistryAccess::DEVICE_PATH), clientId, entries, TAG);
}

bool CVKSvcUtil::IsCallerSecretValid(const String& clientId, const String& clientSecret) {
    VK_LOG_ENTRY();
    String salt;
    String hash;
    const String path(CVKRegistryAccess::DEVICE_PATH);
    // A missing salt or hash means invalid: for a client that never stored a token, every secret
    // fails.
    if (IsFailed(CVKRegistryAccess::GetStoredValue(path, clientId, CVKClientSecretHash::KEY_SALT, salt)) ||
        IsFailed(CVKRegistryAccess::GetStoredValue(path, clientId, CVKClientSecretHash::KEY_HASH, hash))) {
        return false;
    }
    // Hashes clientSecret with the stored salt and compares the result with the stored hash.
    return CVKClientSecretHash::Matches(clientSecret, salt, hash);
}

String CVKSvcUtil::GetCallerAccessToken(const String& clientId, const String& clientSecret) {
    VK_LOG_ENTRY();
    // The token goes only to a caller whose secret matches the hash stored with it; any other
    // caller gets an empty string.
    if (!IsCallerSecretValid(clientId, clientSecret)) {
        AppLog("%s GetCallerAccessToken secret not matching: token withheld", TAG);
        return String();
    }
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, clientId, KEY_ACCESS_TOKEN);
}

// ============================================================================
// Value cipher
// ============================================================================

result CVKSvcUtil::AesEncrypt(const String& plainText, String& cipherText) {
    VK_LOG_ENTRY();
    return CVKValueCipher::Encrypt(plainText, cipherText, TAG, "esEncrypt");
}

result CVKSvcUtil::AesDecrypt(const String& cipherText, String& plainText) {
    VK_LOG_ENTRY();
    return CVKValueCipher::Decrypt(cipherText, plainText, TAG);
}

Tizen::Security::ISecretKey* CVKSvcUtil::KeyGenerator() {
    VK_LOG_ENTRY();
    return CVKValueCipher::KeyGeneratorN();
}

// StringToUtf8N's buffer can end in a zero byte; when the last byte is zero the limit is cut by
// one, so it counts the text's bytes only, e.g. "ab" with a limit of 3 becomes 2. The caller
// deletes the returned buffer.
ByteBuffer* CVKSvcUtil::ConvertStringToByteBuffer(const String& text) {
    VK_LOG_ENTRY();
    ByteBuffer* pBuffer = StringUtil::StringToUtf8N(text);
    // A null or empty buffer is returned unchanged.
    if (pBuffer == nullptr || pBuffer->GetLimit() == 0) {
        return pBuffer;
    }
    // last starts nonzero, so when GetByte fails the limit stays.
    byte last = 1;
    if (!IsFailed(pBuffer->GetByte(pBuffer->GetLimit() - 1, last)) && last == 0) {
        pBuffer->SetLimit(pBuffer->GetLimit() - 1);  // without the terminating zero
    }
    return pBuffer;
}

// ============================================================================
// XML replies
// ============================================================================

String CVKSvcUtil::GetValueofXmlElement(const char* pPath, const String& name) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlElement(pPath, name, TAG);
}

result CVKSvcUtil::GetValueofXmlElementFor2DepthNode(const char* pPath, const String& name, IList& out,
                                                     const String& filter) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlElementFor2DepthNode(pPath, name, out, filter, TAG);
}

result CVKSvcUtil::GetValueofXmlElementForNetError(const char* pPath, String& code, String& message) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlElementForNetError(pPath, code, message, CVKXmlReply::ERROR_NAMES_CODE_MESSAGE,
                                                        TAG);
}

String CVKSvcUtil::GetValueofXmlStringElement(const char* pPath, const String& name) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlStringElement(pPath, name, TAG);
}

bool CVKSvcUtil::IsXmlFile(const char* pPath) {
    VK_LOG_ENTRY();
    return CVKXmlReply::IsXmlFile(pPath, TAG);
}

bool CVKSvcUtil::IsHtmlFile(const char* pPath) {
    VK_LOG_ENTRY();
    return CVKXmlReply::IsHtmlFile(pPath, TAG);
}

result CVKSvcUtil::XmlParsingToReg(const String& fileName, const char* pXmlPath, int& count, ArrayList& names) {
    VK_LOG_ENTRY();
    // names is constructed here with room for 10, so the caller passes a list not yet constructed;
    // each field the reader finds goes to RegistryAddItem under fileName, and the reader fills
    // count.
    names.Construct(10);
    return CVKXmlReply::ReadFieldList(
        pXmlPath, count, names,
        [this, &fileName](const String& section, const String& key, const String& value) {
            // RegistryAddItem reports nothing to this reader: a failed entry is only logged.
            static_cast<void>(RegistryAddItem(fileName, section, key, value));
        },
        TAG);
}

result CVKSvcUtil::GetValueofXmlElementForUpdateCheck(const char* pPath, String& upgrade, String& version,
                                                      String& downloadUri, String& contentSize) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlElementForUpdateCheck(pPath, upgrade, version, downloadUri, contentSize, TAG);
}

result CVKSvcUtil::ParseXmlSetValues(const String& fileName) {
    VK_LOG_ENTRY();
    const std::string path = GetReplyFilePath(fileName).ToUtf8();
    // The parsed parameters are owned here and freed on return, so the listener must copy whatever
    // it keeps from SetChecklistValues.
    std::unique_ptr<TncMandatoryParam> pParam(CVKXmlReply::ParseChecklistN(path.c_str(), TAG));
    if (!pParam) {
        return E_FAILURE;
    }
    // Without a listener the checklist is parsed and dropped, and the result is still E_SUCCESS.
    if (__pChecklistListener != nullptr) {
        __pChecklistListener->SetChecklistValues(pParam.get());
    }
    return E_SUCCESS;
}

bool CVKSvcUtil::GetTnCValidation() {
    // Only "Y", in any case, counts; a missing value counts as not validated.
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"TnCValidation").Equals(L"Y", true);
}

bool CVKSvcUtil::GetNameValidation() {
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"NameValidation").Equals(L"Y", true);
}

bool CVKSvcUtil::GetEmailValidation() {
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"EmailValidation").Equals(L"Y", true);
}

// Short-circuits: once one value is not "Y" the later ones are not read.
bool CVKSvcUtil::GetAllValidation() { return GetTnCValidation() && GetNameValidation() && GetEmailValidation(); }

// ============================================================================
// JSON replies
// ============================================================================

bool CVKSvcUtil::FlattenJsonReply(const String& fileName) {
    // The member lists are shared by every JSON method, which reads them right after this call;
    // __inArray is reset before each new reply is read into them.
    if (!CVKJsonReply::CreateLists(__pNameList, __pValueList)) {
        return false;
    }
    __inArray = 0;
    return CVKJsonReply::FlattenFile(GetReplyFilePath(fileName), *__pNameList, *__pValueList, TAG, nullptr);
}

void CVKSvcUtil::TraverseFunction(Tizen::Web::Json::IJsonValue* pValue) {
    // Does nothing until FlattenJsonReply has made the lists; otherwise adds pValue's names and
    // values to them, passing __inArray along.
    if (__pNameList == nullptr || __pValueList == nullptr) {
        return;
    }
    CVKJsonReply::Traverse(pValue, *__pNameList, *__pValueList, __inArray);
}

result CVKSvcUtil::ParseJsonAndAddRegistry(const String& fileName) {
    String accessToken;
    return ParseJsonAndAddRegistry(fileName, accessToken);
}

result CVKSvcUtil::ParseJsonAndAddRegistry(const String& fileName, String& accessToken) {
    VK_LOG_ENTRY();
    // Cleared first, so a reply without an access token leaves it empty.
    accessToken.Clear();
    const bool parsed = FlattenJsonReply(fileName);
    // The reply carries tokens: it does not stay on the device once read.
    RemoveReplyFile(fileName);
    if (!parsed) {
        AppLogException("%s ParseJsonAndAddRegistry reply does not parse", TAG);
        return E_FAILURE;
    }
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    result outcome = E_SUCCESS;
    // The two token kinds are handled independently: a failure with one does not stop the loop,
    // and outcome keeps the last failure.
    const int count = __pNameList->GetCount();
    for (int i = 0; i < count; ++i) {
        const String* pName = static_cast<const String*>(__pNameList->GetAt(i));
        const String* pValue = static_cast<const String*>(__pValueList->GetAt(i));
        if (pName == nullptr || pValue == nullptr) {
            continue;
        }
        // The user auth token is kept in the repository as given, and in the registry only
        // encrypted; when encryption fails nothing is written.
        if (pName->Equals(KEY_USER_AUTH_TOKEN, true)) {
            if (pRepository != nullptr) {
                pRepository->SetUserAuthToken(*pValue);
            }
            String encrypted;
            result r = AesEncrypt(*pValue, encrypted);
            if (!IsFailed(r)) {
                r = RegistryAddItem(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, KEY_USER_AUTH_TOKEN, encrypted);
            }
            if (IsFailed(r)) {
                AppLogException("%s ParseJsonAndAddRegistry userauth_token not stored", TAG);
                outcome = r;
            }
        } else if (pName->Equals(KEY_ACCESS_TOKEN, true)) {
            // The token is handed back to the caller and stored under the calling app's client
            // section; with no repository the client id is empty and StoreCallerAccessToken
            // refuses it with E_INVALID_ARG.
            accessToken = *pValue;
            if (pRepository != nullptr) {
                pRepository->SetAccessToken(*pValue);
            }
            const String clientId = pRepository != nullptr ? pRepository->GetCallerAppId() : String();
            const String clientSecret = pRepository != nullptr ? pRepository->GetCallerAppSecret() : String();
            result r = StoreCallerAccessToken(clientId, clientSecret, *pValue);
            if (IsFailed(r)) {
                AppLogException("%s ParseJsonAndAddRegistry access_token not stored", TAG);
                outcome = r;
            }
        }
    }
    return outcome;
}

// Empty when the reply does not parse; unlike ParseJsonAndAddRegistry, the reply file is left in
// place.
String CVKSvcUtil::GetValueofJSONKeyValue(const String& fileName, const String& name) {
    VK_LOG_ENTRY();
    if (!FlattenJsonReply(fileName)) {
        return String();
    }
    return CVKJsonReply::ValueOf(*__pNameList, *__pValueList, name);
}

result CVKSvcUtil::ParseJsonNetError(const String& fileName, String& errorCode, String& errorDescription) {
    VK_LOG_ENTRY();
    if (!FlattenJsonReply(fileName)) {
        return E_FAILURE;
    }
    // ReadNetError gives no result here: E_SUCCESS means the reply parsed, not that an error code
    // was found.
    CVKJsonReply::ReadNetError(*__pNameList, *__pValueList, errorCode, errorDescription);
    return E_SUCCESS;
}

// A missing file counts as success, so removing the same reply twice does not fail.
result CVKSvcUtil::RemoveReplyFile(const String& fileName) {
    VK_LOG_ENTRY();
    const String path = GetReplyFilePath(fileName);
    if (!File::IsFileExist(path)) {
        return E_SUCCESS;
    }
    return File::Remove(path);
}

// ============================================================================
// Country and language
// ============================================================================

bool CVKSvcUtil::IsValidMcc(const String& mcc) {
    return mcc.Equals(TEST_MCC, true) || CVKCountryLookup::IsTableMcc(mcc);
}

String CVKSvcUtil::GetMccToCountryName(const String& mcc) { return CVKCountryLookup::MccToCountryName(mcc); }

String CVKSvcUtil::GetMccToCountryName() {
    // "-" when the lookup gives an empty name, also when the SIM MCC is empty.
    String name = GetMccToCountryName(SimMcc());
    return name.IsEmpty() ? String(L"-") : name;
}

String CVKSvcUtil::GetCountryCodeToMcc(const String& alpha2) { return CVKCountryLookup::Alpha2ToMcc(alpha2); }

// Tries the SIM MCC first, then the MCC of the country zone, each only when valid; otherwise
// returns the MCC stored in the registry unchecked, which may be empty.
String CVKSvcUtil::GetEffectiveMcc() {
    VK_LOG_ENTRY();
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    if (pRepository != nullptr) {
        const String mcc = pRepository->GetMcc();
        if (!mcc.IsEmpty() && IsValidMcc(mcc)) {
            return mcc;
        }
        const String zoneMcc = GetCountryCodeToMcc(pRepository->GetMyCountryZone());
        if (!zoneMcc.IsEmpty() && IsValidMcc(zoneMcc)) {
            return zoneMcc;
        }
    }
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"mobileCountryCode");
}

String CVKSvcUtil::CountryCode2LetterToCountryullName(const String& alpha2) {
    const String name = CVKCountryLookup::Alpha2ToCountryName(alpha2);
    return name.IsEmpty() ? String(L"-") : name;
}

String CVKSvcUtil::GetMccToISO3166_1() {
    // The service keeps no MCC of its own for this lookup.
    return String(L"-");
}

String CVKSvcUtil::GetMccToISO639_1() {
    const String code = CVKCountryLookup::MccToIso639_1(SimMcc());
    return code.IsEmpty() ? String(L"-") : code;
}

String CVKSvcUtil::GetMccToServiceCode() {
    const String code = CVKCountryLookup::MccToServiceCode(SimMcc());
    // Falls back to "en_GB" when the SIM MCC gives no service code.
    return code.IsEmpty() ? String(L"en_GB") : code;
}

String CVKSvcUtil::GetDeviceLanguageCodeToISO639_1() { return CVKCountryLookup::DeviceLanguageIso639_1(); }

String CVKSvcUtil::GetDeviceLanguageCode_ISO639_2() {
    Tizen::Locales::LocaleManager localeManager;
    localeManager.Construct();
    return localeManager.GetSystemLocale().GetLanguageCodeString();
}

// ============================================================================
// Device and caller facts
// ============================================================================

String CVKSvcUtil::GetDeviceID() {
    VK_LOG_ENTRY();
    return CVKDeviceIdDeriver::PlatformDeviceIdText();
}

String CVKSvcUtil::GetDeviceUniquID() {
    VK_LOG_ENTRY();
    // A CDMA phone derives the id from the identity text as an MEID, any other phone as an IMEI;
    // the text is first passed through UsableIdentityText.
    const bool cdma = CVKDeviceIdDeriver::IsCdmaPhone(TAG, "GetDeviceInfo");
    CVKSvcAppRepository* pRepository = CVKSvcAppRepository::GetInstance();
    String identity = pRepository != nullptr ? pRepository->GetImei() : String();
    identity = CVKDeviceIdDeriver::UsableIdentityText(identity);
    const String id = cdma ? getDUIDfromMEID(identity) : getDUIDfromIMEI(identity);
    // An empty id is only logged; the caller still gets the empty string.
    if (id.IsEmpty()) {
        AppLogException("%s GetDeviceUniquID empty", TAG);
    }
    return id;
}

String CVKSvcUtil::getDUIDfromIMEI(const String& imei) {
    VK_LOG_ENTRY();
    return CVKDeviceIdDeriver::Derive(imei, CVKDeviceIdDeriver::VARIANT_IMEI, TAG, "getDUIDfromIM");
}

String CVKSvcUtil::getDUIDfromMEID(const String& meid) {
    VK_LOG_ENTRY();
    return CVKDeviceIdDeriver::Derive(meid, CVKDeviceIdDeriver::VARIANT_MEID, TAG, "getDUIDfromME");
}

unsigned char* CVKSvcUtil::LongLongToByte(long long value) { return CVKDeviceIdDeriver::LongLongToByte(value, TAG); }

String CVKSvcUtil::GetCallerAppName(const String& clientId, const String& clientSecret) {
    VK_LOG_ENTRY();
    return CVKStoreClient::CallerAppName(clientId, clientSecret);
}

bool CVKSvcUtil::CommaAppend(int position, const String& notificationCase, String& out) {
    // Only positions 0 to 2 have a later case to look at.
    if (position < 0 || position > 2) {
        return false;
    }
    // Appends one comma when any later case occurs in notificationCase as a substring; e.g.
    // position 0 with the text "noti_email" skips index 1, finds index 2 and appends ",".
    for (int i = position + 1; i <= 3; ++i) {
        if (notificationCase.Contains(kNotificationCases[i])) {
            out.Append(L",");
            return true;
        }
    }
    return false;
}

// Changes uri in place and returns a copy of it; secure equal to 1 picks https, any other value
// http, and a uri that already has a scheme stays as it is.
String CVKSvcUtil::AddUriScheme(String& uri, int secure) {
    Tizen::Base::Utility::Uri parsed;
    parsed.SetUri(uri);
    if (parsed.GetScheme().IsEmpty()) {
        uri.Insert(secure == 1 ? L"https://" : L"http://", 0);
    }
    return uri;
}

long long CVKSvcUtil::GetCurrentTicks() {
    DateTime now;
    Tizen::System::SystemTime::GetCurrentTime(now);
    return now.GetTicks();
}

// ============================================================================
// Texts and bitmaps
// ============================================================================

String CVKSvcUtil::GetLocalLanguage(const String& id) {
    VK_LOG_ENTRY();
    String text;
    // An id that yields no string gives an empty text, after the failure is logged.
    const result r = CVKLocalResources::GetString(id, text);
    if (IsFailed(r)) {
        AppLogException("%s Failed to create local language because [%s]", TAG, GetErrorMessage(r));
        return String();
    }
    return text;
}

Tizen::Graphics::Bitmap* CVKSvcUtil::BitmapFromFilename(const String& fileName, int pixelFormat) {
    VK_LOG_ENTRY();
    String path;
    // While DEFAULT_FORM_W is still 0, no density folder is chosen and the path is the bare
    // fileName.
    switch (CVKSvcSizeRepository::DEFAULT_FORM_W) {
        case 240: path = L"/Res/ScreenDensity-Low/"; break;
        case 320: path = L"/Res/ScreenDensity-Middle/"; break;
        case 480: path = L"/Res/ScreenDensity-High/"; break;
        default: break;
    }
    path.Append(fileName);
    return CVKLocalResources::DecodeBitmapN(path, pixelFormat, TAG);
}

result CVKSvcUtil::GetTotalStringHeight(const String& text, int width, int& height) {
    VK_LOG_ENTRY();
    int fontSize = 0;
    // While the size repository is not initialized, the font size stays 0 and DEFAULT_FORM_H
    // passes 0 as the layout height.
    switch (CVKSvcSizeRepository::DEFAULT_FORM_W) {
        case 480: fontSize = 40; break;
        case 320: fontSize = 23; break;
        case 240: fontSize = 21; break;
        default: break;
    }
    return CVKLocalResources::GetWrappedTextHeight(text, width, CVKSvcSizeRepository::DEFAULT_FORM_H, fontSize, height,
                                                   TAG, TAG);
}
