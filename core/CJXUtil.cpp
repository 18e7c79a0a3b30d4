/*
 * Gathers the program's shared helpers behind one instance: an error-code map for popups, registry
 * reads and writes with encrypted values, readers for JSON and XML replies, device identity texts,
 * country and language lookups, and text, bitmap and touch-sound helpers. CreateInstance makes the
 * single object and Destroy frees it; Initialize fills the error map that GetErrorPopupMsg reads.
 * Every JSON reader first calls FlattenJsonReply, which fills the name and value lists the reader
 * then walks by index. SetLayoutMetrics supplies the form size and help-text font size for the
 * bitmap and text-height helpers. The terms checklist parsers hand their record to the listener
 * set by SetTncMandatoryParamListener.
 */
#include "CJXUtil.h"

#include "CVKAppRepository.h"
#include "CVKCountryLookup.h"
#include "CVKDeviceIdDeriver.h"
#include "CVKFileBytes.h"
#include "CVKJsonReply.h"
#include "CVKLocalResources.h"
#include "CVKPackageSetting.h"
#include "CVKRegistryAccess.h"
#include "CVKReplyFolder.h"
#include "CVKStoreClient.h"
#include "CVKValueCipher.h"
#include "CVKXmlNodes.h"
#include "CVKXmlReply.h"
#include "ControlManagerLocker.h"
#include "CJXHostNames.h"
#include "CountryTables.h"
#include "PrefixSqelog.h"
#include "ServiceCategory.h"
#include "TextIds.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/App/App.h>
#include <Tizen/App/AppResource.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>
#include <Tizen/Base/Utility/Uri.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/FileAttributes.h>
#include <Tizen/Locales/Locale.h>
#include <Tizen/Locales/LocaleManager.h>
#include <Tizen/Media/Image.h>
#include <Tizen/Net/IpAddress.h>
#include <Tizen/Net/NetConnectionInfo.h>
#include <Tizen/Net/NetConnectionManager.h>
#include <Tizen/Security/ISecretKey.h>
#include <Tizen/System/SettingInfo.h>
#include <Tizen/System/SystemInfo.h>
#include <Tizen/System/SystemTime.h>
#include <Tizen/Text/Utf8Encoding.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Ui/TouchEffect.h>
#include <Tizen/Web/Json/JsonArray.h>
#include <Tizen/Web/Json/JsonBool.h>
#include <Tizen/Web/Json/JsonNumber.h>
#include <Tizen/Web/Json/JsonObject.h>
#include <Tizen/Web/Json/JsonParser.h>
#include <Tizen/Web/Json/JsonString.h>
#include <Tizen/Web/Json/IJsonValue.h>
#include <Tizen/Web/Json/JsonEnumerator.h>
#include <Tizen/Web/Json/JsonMapEnumerator.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using Tizen::Base::Utility::StringUtil;
using Tizen::Io::File;
using Tizen::Io::FileAttributes;

// The single instance; null until CreateInstance succeeds and again after Destroy.
CJXUtil* CJXUtil::__pCJXUtil = nullptr;

namespace {

// Log prefix for the lines written here directly; HEAD is the same text with a trailing space, for
// helpers that put the message right after it.
const char* const TAG = "[VKApp][VKU]";
// The tag as the shared helpers write it directly before their messages.
const char* const HEAD = "[VKApp][VKU] ";
// The lines of the two registry writes: adding says only that it refused a line break or
// succeeded; replacing names the step it takes and the one that failed.
const CVKRegistryAccess::WriteLines ADD_ITEM_LINES = {
    "RegistryAddItem() line break refused",  // line break
    nullptr,                                 // open failed
    nullptr,                                 // add section failed
    nullptr,                                 // replacing
    nullptr,                                 // replace failed
    nullptr,                                 // adding
    nullptr,                                 // add failed
    nullptr,                                 // flush failed
    "RegistryAddItem() Succeed!!",           // succeeded
};
const CVKRegistryAccess::WriteLines SET_VALUE_LINES = {
    "RegistrySetValue() line break refused",  // line break
    "RegistrySetValue() Construct Failed",    // open failed
    nullptr,                                  // add section failed
    "RegistrySetValue() SetValue",            // replacing
    "RegistrySetValue -SetValue Failed!",     // replace failed
    "RegistrySetValue() AddValue",            // adding
    "RegistrySetValue() AddValue Failed!",    // add failed
    "RegistrySetValue() Flush Failed",        // flush failed
    "RegistrySetValue() Succeed!!",           // succeeded
};
// Registry section that holds the signed-in user's values; the access token is kept under the
// caller's own section instead.
const wchar_t* const SECTION_USER_INFO = L"UserInfo";
const wchar_t* const KEY_LOGIN_ID = L"loginId";
const wchar_t* const KEY_USER_ID = L"userId";
const wchar_t* const KEY_USER_AUTH_TOKEN = L"userauth_token";
const wchar_t* const KEY_ACCESS_TOKEN = L"access_token";
// Two adjacent literals joined by the compiler: the scheme followed by the account host name.
const wchar_t* const DEFAULT_ACCOUNT_BASE_HOST = L"https://" CJX_ACCOUNT_HOST_NAME;
// Platform feature key queried by IsBackKeySupported.
const wchar_t* const FEATURE_BACK_KEY = L"http://tizen.org/feature/input.keys.back";
const wchar_t* const SETTING_LANGUAGE = L"Language";

// The error-code table: code, string-resource id, in the order the map is filled.
struct ErrorRow {
    // Server error code as the reply carries it; it becomes the map key.
    const wchar_t* code;
    const wchar_t* messageId;
};
const wchar_t* const MSG_PROCESSING_FAILED = TextId::IDS_QELMAC_POP_PROCESSING_FAILED;
const wchar_t* const MSG_NETWORK = TextId::IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE;
const wchar_t* const MSG_EMAIL = TextId::IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS;
const wchar_t* const MSG_PASSWORD = TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD;
const wchar_t* const MSG_EXISTS = TextId::IDS_QELIMAC_POP_ACCOUNT_ALREADY_EXISTS;
const wchar_t* const MSG_BIRTH = TextId::IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH;
const wchar_t* const MSG_BLOCKED = TextId::IDS_QELMAC_POP_USER_ACCOUNT_BLOCKED;
const wchar_t* const MSG_APPLICATION = TextId::IDS_QELMAC_POP_INVALID_APPLICATION;
const wchar_t* const MSG_AGE = TextId::IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP;
const wchar_t* const MSG_COUNTRY = TextId::IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY;
// Several codes share one message, so the map is many-to-one; GetErrorPopupMsg gives back the
// resource id, not the text.
const ErrorRow kErrorTable[] = {
    {L"ERR_0000", MSG_PROCESSING_FAILED},
    {L"SSO_2101", MSG_PROCESSING_FAILED},
    {L"NET_0000", MSG_NETWORK},
    {L"AUT_1804", MSG_EMAIL},
    {L"AUT_1805", MSG_PASSWORD},
    {L"USR_3111", MSG_EXISTS},
    {L"USR_1435", MSG_EMAIL},
    {L"USR_1511", MSG_EMAIL},
    {L"USR_1512", MSG_EMAIL},
    {L"USR_1513", MSG_PASSWORD},
    {L"IDM_3700", MSG_PASSWORD},
    {L"USR_1312", MSG_PASSWORD},
    {L"USR_3121", MSG_PASSWORD},
    {L"USR_1543", MSG_BIRTH},
    {L"IDM_3300", MSG_EXISTS},
    {L"SSO_2000", MSG_EMAIL},
    {L"SSO_2001", MSG_EMAIL},
    {L"SSO_2002", MSG_PASSWORD},
    {L"SSO_2200", MSG_BLOCKED},
    {L"SSO_8003", MSG_APPLICATION},
    {L"SSO_2017", MSG_EMAIL},
    {L"USR_3117", MSG_AGE},
    {L"PRT_3011", MSG_AGE},
    {L"PRT_1002", MSG_PROCESSING_FAILED},
    {L"PRT_2001", MSG_APPLICATION},
    {L"AAC_1000", MSG_APPLICATION},
    {L"PRT_1001", MSG_BIRTH},
    {L"USR_3113", MSG_EMAIL},
    {L"USR_1361", MSG_EMAIL},
    {L"IDM_1001", MSG_EMAIL},
    {L"SSO_1002", MSG_PASSWORD},
    {L"AUT_1013", MSG_PASSWORD},
    {L"USR_3125", MSG_COUNTRY},
    {L"USR_3112", MSG_COUNTRY},
    {L"USR_1011", MSG_EMAIL},
};

// The data directory of the application. Both programs share the package
// data folder, which is also where this code looks when no application
// object exists (tools and tests).
String AppDataPath() {
    // Without an application object (tools and tests) the package data folder is used instead.
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    if (pApp != nullptr) {
        return pApp->GetAppDataPath();
    }
    return String(CVKPackageSetting::PACKAGE_DATA_PATH);
}

String DataFilePath(const String& file) {
    // The file name is appended with no separator added between folder and name.
    String path = AppDataPath();
    path.Append(file);
    return path;
}

// A reply file of this instance (CVKReplyFolder; the data folder before the program opened one).
String ReplyFilePath(const String& replyFile) { return CVKReplyFolder::PathOf(replyFile); }

String LowerCased(const String& text) {
    // Returns a lowered copy; the argument is left as it was.
    String lower;
    text.ToLowerCase(lower);
    return lower;
}

using Xml = CVKXmlNodes;

// The handset identity the device id is derived from: the repository's IMEI
// when usable, else the kept fallback identity.
String UsableHandsetIdentity() {
    // A missing repository gives an empty IMEI, which leaves the choice of fallback identity to
    // CVKDeviceIdDeriver.
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    return CVKDeviceIdDeriver::UsableIdentityText(pRepository != nullptr ? pRepository->GetImei() : String());
}

// Puts one checklist value (or the user id, into the repository) in its
// place; false when the name is none of the checklist's values.
bool AssignChecklistValue(TncMandatoryParam& param, const String& name, const String& value) {
    struct Field {
        const wchar_t* name;
        String TncMandatoryParam::*member;
    };
    // Maps each checklist name to the String member it fills, so one loop serves all six fields.
    static const Field kFields[] = {
        {L"mobileCountryCode", &TncMandatoryParam::mobileCountryCode},
        {L"userCountryCode", &TncMandatoryParam::userCountryCode},
        {L"requireTncAccepted", &TncMandatoryParam::requireTncAccepted},
        {L"requireEmailValidation", &TncMandatoryParam::requireEmailValidation},
        {L"privacyAccepted", &TncMandatoryParam::privacyAccepted},
        {L"requireNameCheck", &TncMandatoryParam::requireNameCheck},
    };
    // The first row whose name matches wins; names are compared with Equals(..., true) as
    // everywhere in this file.
    for (const Field& field : kFields) {
        if (name.Equals(field.name, true)) {
            param.*field.member = value;
            return true;
        }
    }
    // The user id is not part of the record; it goes to the repository.
    if (name.Equals(L"userID", true)) {
        CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
        if (pRepository != nullptr) {
            pRepository->SetUserId(value);
        }
        // Counts as known even with no repository, so SetChecklistValues does not clear the
        // add-information flag for it.
        return true;
    }
    return false;
}

// The element walk of GetValueofXmlElement and GetValueofXmlTypeNElement. The
// visitor returns true to end the walk.
template <typename Visitor>
bool WalkElements(xmlNode* pRoot, Visitor visit) {
    // Only the root's descendants are walked; the root itself is never offered to the visitor.
    xmlNode* pCurrent = pRoot->children;
    while (pCurrent != nullptr) {
        xmlNode* pContinueFrom = pCurrent;
        // Nodes that fail IsElementWithContent, such as whitespace text, are passed over without a
        // visit but still lead on to their siblings.
        if (Xml::IsElementWithContent(pCurrent)) {
            if (visit(pCurrent)) {
                return true;
            }
            // Each visited element's first element child is offered right after it, before any
            // sibling of the parent.
            xmlNode* pFirst = Xml::FirstElementChild(pCurrent);
            if (pFirst != nullptr) {
                if (visit(pFirst)) {
                    return true;
                }
                // The walk continues from that first child's next sibling, so later siblings and
                // their first children are offered in turn while the first child's own children
                // are not.
                pContinueFrom = pFirst;
            }
        }
        // Continue: the next sibling, else climb to an ancestor's next sibling.
        xmlNode* p = pContinueFrom;
        // Cleared so that, once the climb finds no sibling, the outer loop ends.
        pCurrent = nullptr;
        while (p != nullptr) {
            if (p->next != nullptr) {
                pCurrent = p->next;
                break;
            }
            p = p->parent;
            // The climb stops at the document node or above the root, so the walk never leaves the
            // root's tree upward.
            if (p == nullptr || p->type == XML_DOCUMENT_NODE || p == pRoot->parent) {
                p = nullptr;
            }
        }
    }
    // False means the visitor never asked to stop, that is, nothing matched.
    return false;
}

}  // namespace

// ============================================================================
// Lifecycle
// ============================================================================

CJXUtil::CJXUtil()
    : __skipFlag(0),
      __pNameList(nullptr),
      __pValueList(nullptr),
      __pErrorMap(nullptr),
      __pTouchEffect(nullptr),
      __pTncListener(nullptr),
      __formWidth(0),
      __formHeight(0),
      __helpTextFontSize(0) {}

// Runs on Destroy; the map and lists are released here and nowhere else.
CJXUtil::~CJXUtil() {
    VK_LOG_ENTRY();
    if (__pErrorMap != nullptr) {
        // The map owns its heap keys and values, so RemoveAll(true) deletes them before the map
        // itself.
        __pErrorMap->RemoveAll(true);
        delete __pErrorMap;
    }
    // Frees the shared name and value lists filled by the JSON readers.
    CVKJsonReply::DeleteLists(__pNameList, __pValueList);
    delete __pTouchEffect;
}

result CJXUtil::CreateInstance() {
    VK_LOG_ENTRY();
    // Held for the whole check-and-create, so two callers cannot both see a null instance and each
    // make one.
    ControlManagerLocker locker;
    // A second call keeps the existing instance and still reports success.
    if (__pCJXUtil != nullptr) {
        return E_SUCCESS;
    }
    // nothrow new returns null on allocation failure instead of throwing, so the null check below
    // can catch it.
    __pCJXUtil = new (std::nothrow) CJXUtil();
    if (__pCJXUtil == nullptr) {
        AppLogException("%s new __pCJXUtil() Failed!", TAG);
        return E_FAILURE;
    }
    return E_SUCCESS;
}

CJXUtil* CJXUtil::GetInstance() {
    VK_LOG_ENTRY();
    return __pCJXUtil;
}

void CJXUtil::Destroy() {
    VK_LOG_ENTRY();
    // Deleting null is harmless, so calling Destroy twice or before CreateInstance does nothing.
    delete __pCJXUtil;
    __pCJXUtil = nullptr;
}

result CJXUtil::Initialize() {
    VK_LOG_ENTRY();
    // Builds the map once; a later call returns at once while a map exists.
    if (__pErrorMap != nullptr) {
        return E_SUCCESS;
    }
    __pErrorMap = new (std::nothrow) HashMap();
    if (__pErrorMap == nullptr) {
        return E_FAILURE;
    }
    // Initial capacity 16 and load factor 0.75; the map grows as rows are added.
    result r = __pErrorMap->Construct(16, 0.75f);
    if (IsFailed(r)) {
        return r;
    }
    // Each row adds a fresh key and value; a row whose allocation or Add fails is dropped and its
    // strings freed, and the rest still load.
    for (const ErrorRow& row : kErrorTable) {
        String* pKey = new (std::nothrow) String(row.code);
        String* pValue = new (std::nothrow) String(row.messageId);
        // An Add that fails leaves the map without the pair, so both strings are deleted here
        // instead of leaking.
        if (pKey == nullptr || pValue == nullptr || IsFailed(__pErrorMap->Add(pKey, pValue))) {
            delete pKey;
            delete pValue;
        }
    }
    return r;
}

void CJXUtil::SetTncMandatoryParamListener(ITncMandatoryParamListener* pListener) {
    VK_LOG_ENTRY();
    __pTncListener = pListener;
}

// These three values feed BitmapFromFilename, GetTotalStringHeight and GetHelpTextExtent; all
// start at 0 until this is called.
void CJXUtil::SetLayoutMetrics(int formWidth, int formHeight, int helpTextFontSize) {
    VK_LOG_ENTRY();
    __formWidth = formWidth;
    __formHeight = formHeight;
    __helpTextFontSize = helpTextFontSize;
}

// ============================================================================
// Registry file and encrypted values
// ============================================================================

result CJXUtil::RegistryAddItem(const String& file, const String& section, const String& key, const String& value) {
    VK_LOG_ENTRY();
    // Adds the key only (WRITE_ADD_ONLY); the line table logs just the refused line break and
    // success.
    return CVKRegistryAccess::Write(DataFilePath(file), section, {{key, value}}, CVKRegistryAccess::WRITE_ADD_ONLY,
                                    HEAD, ADD_ITEM_LINES);
}

result CJXUtil::RegistrySetValue(const String& file, const String& section, const String& key, const String& value) {
    VK_LOG_ENTRY();
    // Adds the key or replaces its value (WRITE_ADD_OR_REPLACE), logging each step that runs or
    // fails.
    return CVKRegistryAccess::Write(DataFilePath(file), section, {{key, value}},
                                    CVKRegistryAccess::WRITE_ADD_OR_REPLACE, HEAD, SET_VALUE_LINES);
}

String CJXUtil::RegistryGetValue(const String& file, const String& section, const String& key) {
    VK_LOG_ENTRY();
    // The file is resolved inside the data folder, as for the writes.
    return CVKRegistryAccess::GetValue(DataFilePath(file), section, key, HEAD);
}

// Removes the whole registry file, not one key.
result CJXUtil::RegistryRemove(const String& file) {
    VK_LOG_ENTRY();
    // Its lines read "[VKApp][VKU] RegistryRemove reg.Construct==error" and
    // "... reg.Remove==error".
    return CVKRegistryAccess::Remove(DataFilePath(file), "[VKApp][VKU] RegistryRemove");
}

result CJXUtil::RemoveReplyFile(const String& replyFile) {
    VK_LOG_ENTRY();
    // Reply files sit in the reply folder, not the data folder the registry files use.
    return File::Remove(ReplyFilePath(replyFile));
}

result CJXUtil::AesEncrypt(const String& plainText, String& out) {
    VK_LOG_ENTRY();
    // The cipher text is what the registry keeps for tokens and the user id.
    return CVKValueCipher::Encrypt(plainText, out, HEAD);
}

result CJXUtil::AesDecrypt(const String& cipherText, String& out) {
    VK_LOG_ENTRY();
    return CVKValueCipher::Decrypt(cipherText, out, HEAD);
}

Tizen::Security::ISecretKey* CJXUtil::KeyGenerator() {
    VK_LOG_ENTRY();
    // The key comes from CVKValueCipher; the N suffix marks a new object for the caller to free.
    return CVKValueCipher::KeyGeneratorN();
}

result CJXUtil::ParseJsonAndAddRegistry(const String& replyFile) {
    VK_LOG_ENTRY();
    // Fills the shared name and value lists from the reply; nothing is stored if the reply cannot
    // be read.
    if (!FlattenJsonReply(replyFile, "ParseJsonAndAddRegistry")) {
        return E_FAILURE;
    }
    // Encrypts the value into section/key; a failure is logged with what.
    auto addEncrypted = [this](const String& section, const wchar_t* pKey, const String& value, const char* pWhat) {
        String encrypted;
        result r = AesEncrypt(value, encrypted);
        if (!IsFailed(r)) {
            // The registry write runs only when encryption succeeded; a failure in either step is
            // logged by the lambda below.
            r = RegistryAddItem(CVKRegistryAccess::FILE_NAME, section, pKey, encrypted);
        }
        if (IsFailed(r)) {
            AppLogException("%s ParseJsonAndAddRegistry - %s RegistryAdd Error!", TAG, pWhat);
        }
        return r;
    };
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Names and values are read pairwise by the same index; pairs with a null side are skipped.
    const int count = __pNameList->GetCount();
    for (int i = 0; i < count; ++i) {
        const String* pName = static_cast<const String*>(__pNameList->GetAt(i));
        const String* pValue = static_cast<const String*>(__pValueList->GetAt(i));
        if (pName == nullptr || pValue == nullptr) {
            continue;
        }
        // The first failing write returns at once; values already written stay, and later pairs in
        // the reply are not stored.
        if (pName->Equals(KEY_USER_AUTH_TOKEN, true)) {
            if (pRepository != nullptr) {
                pRepository->SetUserAuthToken(*pValue);
            }
            result r = addEncrypted(SECTION_USER_INFO, KEY_USER_AUTH_TOKEN, *pValue, "UserAuthToken");
            if (IsFailed(r)) {
                return r;
            }
        } else if (pName->Equals(KEY_ACCESS_TOKEN, true)) {
            if (pRepository != nullptr) {
                pRepository->SetAccessToken(*pValue);
            }
            // The token is stored under the caller app's own section, so each calling application
            // keeps its own access token.
            String section = pRepository != nullptr ? pRepository->GetCallerAppId() : String();
            result r = addEncrypted(section, KEY_ACCESS_TOKEN, *pValue, "accessToken");
            if (IsFailed(r)) {
                return r;
            }
            // The login id that was being tried is stored unencrypted next to the token, under the
            // user-info section; the registry holds the pair once a sign-in has returned a token.
            String loginId = pRepository != nullptr ? pRepository->GetSignInTryId() : String();
            r = RegistryAddItem(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, KEY_LOGIN_ID, loginId);
            if (IsFailed(r)) {
                AppLogException("%s ParseJsonAndAddRegistry - LoginId RegistryAdd Error!", TAG);
                return r;
            }
        } else if (pName->Equals(KEY_USER_ID, true)) {
            if (pRepository != nullptr) {
                pRepository->SetUserId(*pValue);
            }
            result r = addEncrypted(SECTION_USER_INFO, KEY_USER_ID, *pValue, "UserId");
            if (IsFailed(r)) {
                return r;
            }
        }
    }
    return E_SUCCESS;
}

result CJXUtil::ParseJsonAndUpdateRegistry(const String& replyFile) {
    VK_LOG_ENTRY();
    if (!FlattenJsonReply(replyFile, "ParseJsonAndUpdateRegistry")) {
        return E_FAILURE;
    }
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    const int count = __pNameList->GetCount();
    for (int i = 0; i < count; ++i) {
        const String* pName = static_cast<const String*>(__pNameList->GetAt(i));
        const String* pValue = static_cast<const String*>(__pValueList->GetAt(i));
        // Only the access token is updated; every other name in the reply is ignored here.
        if (pName == nullptr || pValue == nullptr || !pName->Equals(KEY_ACCESS_TOKEN, true)) {
            continue;
        }
        if (pRepository != nullptr) {
            pRepository->SetAccessToken(*pValue);
        }
        // Same per-caller section as on sign-in; RegistrySetValue replaces an existing value
        // instead of adding a second.
        String section = pRepository != nullptr ? pRepository->GetCallerAppId() : String();
        String encrypted;
        result r = AesEncrypt(*pValue, encrypted);
        if (!IsFailed(r)) {
            // A failed encryption skips the write and is reported with the same log line.
            r = RegistrySetValue(CVKRegistryAccess::FILE_NAME, section, KEY_ACCESS_TOKEN, encrypted);
        }
        if (IsFailed(r)) {
            AppLogException("%s ParseJsonAndAddRegistry - accessToken RegistryAdd Error!", TAG);
            return r;
        }
    }
    return E_SUCCESS;
}

bool CJXUtil::GetTnCValidation() {
    VK_LOG_ENTRY();
    // Only the stored text "Y" counts as validated; a missing key or file reads as empty and gives
    // false.
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"TnCValidation").Equals(L"Y", true);
}

bool CJXUtil::GetNameValidation() {
    VK_LOG_ENTRY();
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"NameValidation").Equals(L"Y", true);
}

bool CJXUtil::GetEmailValidation() {
    VK_LOG_ENTRY();
    return RegistryGetValue(CVKRegistryAccess::FILE_NAME, SECTION_USER_INFO, L"EmailValidation").Equals(L"Y", true);
}

bool CJXUtil::GetAllValidation() {
    VK_LOG_ENTRY();
    // Stops at the first check that fails, so the later registry reads are skipped.
    return GetTnCValidation() && GetNameValidation() && GetEmailValidation();
}

result CJXUtil::XmlParsingToReg(const String& regFile, const char* xmlPath, int& count, ArrayList& names) {
    VK_LOG_ENTRY();
    // Every name found is added to this list, and count is set only when reading succeeds.
    names.Construct(10);
    int total = 0;
    // The callback receives each field with its section; writes use add-only mode, and a failed
    // write does not stop the list.
    result r = CVKXmlReply::ReadFieldList(
        xmlPath, total, names,
        [this, &regFile](const String& section, const String& key, const String& value) {
            // A field that cannot be stored is logged by RegistryAddItem; the list goes on.
            static_cast<void>(RegistryAddItem(regFile, section, key, value));
        },
        TAG, "XmlParsingToReg");
    if (IsFailed(r)) {
        return r;
    }
    // Left untouched when reading fails, so the caller keeps its earlier value.
    count = total;
    AppLog("%s XmlParsingToReg total : %d", TAG, total);
    return E_SUCCESS;
}

result CJXUtil::XmlParsingToModify(const char* xmlPath, int& count, ArrayList& names) {
    VK_LOG_ENTRY();
    names.Construct(10);
    int total = 0;
    // Reads the field list like XmlParsingToReg but with no callback, so nothing is written to any
    // registry.
    result r = CVKXmlReply::ReadFieldList(xmlPath, total, names, nullptr, TAG, "XmlParsingToModify ");
    if (IsFailed(r)) {
        return r;
    }
    count = total;
    AppLog("%s XmlParsingToModify total : %d", TAG, total);
    return E_SUCCESS;
}

// ============================================================================
// Reply readers and server error messages
// ============================================================================

String CJXUtil::GetErrorPopupMsg(const String& errorCode) {
    VK_LOG_ENTRY();
    // Empty both before Initialize and for a code the table does not hold; callers must handle the
    // empty id.
    if (__pErrorMap == nullptr) {
        return String();
    }
    // The map holds String keys, so the code matches by String equality.
    const String* pMessageId = static_cast<const String*>(__pErrorMap->GetValue(errorCode));
    if (pMessageId == nullptr) {
        return String();
    }
    return *pMessageId;
}

void CJXUtil::TraverseFunction(Tizen::Web::Json::IJsonValue* pValue) {
    VK_LOG_ENTRY();
    // Does nothing until FlattenJsonReply has created the lists.
    if (__pNameList == nullptr || __pValueList == nullptr) {
        return;
    }
    // Appends what it finds below pValue, with the shared skip flag passed in for the traversal.
    CVKJsonReply::Traverse(pValue, *__pNameList, *__pValueList, __skipFlag);
}

bool CJXUtil::FlattenJsonReply(const String& replyFile, const char* logName) {
    VK_LOG_ENTRY();
    // Every JSON reader starts here and reads the lists right after, so those lists always
    // describe the last reply flattened.
    if (!CVKJsonReply::CreateLists(__pNameList, __pValueList)) {
        return false;
    }
    // Reset before each file so a skip state left by an earlier traversal does not carry into this
    // one.
    __skipFlag = 0;
    return CVKJsonReply::FlattenFile(ReplyFilePath(replyFile), *__pNameList, *__pValueList, HEAD, logName);
}

String CJXUtil::GetValueofJSONKeyValue(const String& replyFile, const String& name) {
    VK_LOG_ENTRY();
    if (!FlattenJsonReply(replyFile, "GetValueofJSONKeyValue")) {
        return String();
    }
    // Empty when the reply cannot be read or the name is not among the flattened pairs.
    return CVKJsonReply::ValueOf(*__pNameList, *__pValueList, name);
}

result CJXUtil::ParseJsonNetError(const String& replyFile, String& errorCode, String& errorDescription) {
    VK_LOG_ENTRY();
    if (!FlattenJsonReply(replyFile, "ParseJsonNetError")) {
        return E_FAILURE;
    }
    // The codes come from the flattened pairs; a readable reply without them still returns
    // E_SUCCESS.
    CVKJsonReply::ReadNetError(*__pNameList, *__pValueList, errorCode, errorDescription);
    return E_SUCCESS;
}

String CJXUtil::ReadFile(const String& file) {
    VK_LOG_ENTRY();
    std::string bytes;
    // Reads at most Sim::kMaxReplyBytes; a failed or refused read yields an empty string.
    if (IsFailed(CVKFileBytes::Read(ReplyFilePath(file), Sim::kMaxReplyBytes, bytes))) {
        return String();
    }
    // Built from the C string, so the text ends at the first zero byte if the file holds one.
    return String(bytes.c_str());
}

// ============================================================================
// Device unique id
// ============================================================================

String CJXUtil::DeriveDuid(const String& text, bool meid) {
    VK_LOG_ENTRY();
    // The flag picks both the derivation variant and the name used in log lines.
    return CVKDeviceIdDeriver::Derive(text, meid ? CVKDeviceIdDeriver::VARIANT_MEID : CVKDeviceIdDeriver::VARIANT_IMEI,
                                      TAG, meid ? "getDUIDfromMEID" : "getDUIDfrom");
}

String CJXUtil::GetDeviceUniquID() {
    VK_LOG_ENTRY();
    // The phone type decides which identity rule applies: MEID rules for CDMA, IMEI rules
    // otherwise.
    const bool cdma = CVKDeviceIdDeriver::IsCdmaPhone(TAG, "GetDeviceUniquID");
    AppLog("%s GetDeviceUniquID cdma PHONE_TYPE_CDMA %d", TAG, cdma ? 1 : 0);

    const String identity = UsableHandsetIdentity();

    // Both branches derive from the same usable identity; only the variant differs.
    String id = cdma ? getDUIDfromMEID(identity) : getDUIDfromIMEI(identity);
    // An empty derivation is logged and reported as empty, never replaced by a made-up id.
    if (id.IsEmpty()) {
        AppLogException("%s DeviceManager GetDeviceUniquID null", TAG);
        return String();
    }
    return id;
}

String CJXUtil::getDUIDfromIMEI(const String& imei) {
    VK_LOG_ENTRY();
    return DeriveDuid(imei, false);
}

String CJXUtil::getDUIDfromMEID(const String& meid) {
    VK_LOG_ENTRY();
    return DeriveDuid(meid, true);
}

unsigned char* CJXUtil::LongLongToByte(long long value) {
    VK_LOG_ENTRY();
    return CVKDeviceIdDeriver::LongLongToByte(value, TAG);
}

String CJXUtil::GetDeviceID() {
    VK_LOG_ENTRY();
    return CVKDeviceIdDeriver::PlatformDeviceIdText();
}

String CJXUtil::GetDeviceTypeCode() {
    VK_LOG_ENTRY();
    // A fixed text; the device is not queried.
    return String(L"PHONE DEVICE");
}

String CJXUtil::GetDevicePhysicalAddressText() {
    VK_LOG_ENTRY();
    const bool cdma = CVKDeviceIdDeriver::IsCdmaPhone(TAG, "GetDeviceInfo");
    const String identity = UsableHandsetIdentity();
    // For a GSM phone this gives "IMEI:" followed by the identity; a CDMA phone gets the "MEID:"
    // prefix instead.
    String text(cdma ? L"MEID" : L"IMEI");
    text.Append(L":");
    text.Append(identity);
    return text;
}

String CJXUtil::GetIPAddress() {
    VK_LOG_ENTRY();
    // The loopback text is returned when the manager cannot be built, no connection exists, or the
    // first has no local address.
    String address(L"127.0.0.1");
    Tizen::Net::NetConnectionManager manager;
    if (!IsFailed(manager.Construct())) {
        // Only the first connection in the list is consulted.
        std::unique_ptr<IList> pList(manager.GetAllNetConnectionInfoN());
        // An empty list keeps the loopback default.
        if (pList && pList->GetCount() > 0) {
            const Tizen::Net::NetConnectionInfo* pInfo =
                static_cast<const Tizen::Net::NetConnectionInfo*>(pList->GetAt(0));
            if (pInfo != nullptr && pInfo->GetLocalAddress() != nullptr) {
                address = pInfo->GetLocalAddress()->ToString();
            }
        }
        // The list owns its info objects; RemoveAll(true) frees them before the unique_ptr deletes
        // the list.
        if (pList) {
            pList->RemoveAll(true);
        }
    }
    AppLog("%s GetIPAddress() %ls", TAG, address.GetPointer());
    return address;
}

// ============================================================================
// Country, network-code and language tables
// ============================================================================

bool CJXUtil::IsValidMcc(const String& mcc) {
    VK_LOG_ENTRY();
    return CVKCountryLookup::IsTableMcc(mcc);
}

bool CJXUtil::IsSeviceAvailabledMcc(const String& mcc) {
    VK_LOG_ENTRY();
    return CVKCountryLookup::IsServiceCodeMcc(mcc);
}

namespace {
String SimMcc() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    return pRepository != nullptr ? pRepository->GetMcc() : String();
}
}  // namespace

String CJXUtil::GetMccToCountryName() {
    VK_LOG_ENTRY();
    const String name = CVKCountryLookup::MccToCountryName(SimMcc());
    // An MCC that is unknown, or missing, gives "-".
    return name.IsEmpty() ? String(L"-") : name;
}

String CJXUtil::GetCountryCodeToMcc(const String& countryCode) {
    VK_LOG_ENTRY();
    return CVKCountryLookup::Alpha2ToMcc(countryCode);
}

String CJXUtil::GetMccToCountryCode() {
    VK_LOG_ENTRY();
    const String code = CVKCountryLookup::MccToServiceCode(SimMcc());
    // Uses the service-code lookup, with "GB" as the fallback when the SIM MCC has no entry.
    return code.IsEmpty() ? String(L"GB") : code;
}

String CJXUtil::GetMccToCountryCode(const String& mcc) {
    VK_LOG_ENTRY();
    return CVKCountryLookup::MccToAlpha2(mcc);
}

String CJXUtil::CountryCode2LetterToCountryullName(const String& countryCode) {
    VK_LOG_ENTRY();
    const String name = CVKCountryLookup::Alpha2ToCountryName(countryCode);
    return name.IsEmpty() ? String(L"-") : name;
}

String CJXUtil::CountryullNameToCountryCode2Letter(const String& countryName) {
    VK_LOG_ENTRY();
    // A linear search of the MCC country table; the first row whose name matches supplies the
    // code, "-" when none.
    for (const MccCountryRow& row : MccCountryTable) {
        if (countryName.Equals(row.name, true)) {
            return String(row.alpha2);
        }
    }
    return String(L"-");
}

String CJXUtil::CountryullNameToAlpha3CountryCode(const String& alpha3) {
    AppLog("%s CJXUtil::CountryullNameToAlpha3CountryCode()", TAG);
    // Matches the argument against each row's alpha3 code and returns that row's MCC; "-" when
    // none matches.
    for (const MccAlpha3Row& row : MccAlpha3Table) {
        if (alpha3.Equals(row.alpha3, true)) {
            return String(row.mcc);
        }
    }
    return String(L"-");
}

String CJXUtil::GetAlpha3CountryCodeToMcc(const String& mcc) {
    VK_LOG_ENTRY();
    // Takes an MCC and returns its alpha3 code; an empty or unknown MCC gives "GBR".
    if (mcc.IsEmpty()) {
        return String(L"GBR");
    }
    for (const MccAlpha3Row& row : MccAlpha3Table) {
        if (mcc.Equals(row.mcc, true)) {
            return String(row.alpha3);
        }
    }
    return String(L"GBR");
}

String CJXUtil::GetMccToServiceCode() {
    VK_LOG_ENTRY();
    const String code = CVKCountryLookup::MccToServiceCode(SimMcc());
    // The same lookup as GetMccToCountryCode(), but falling back to "en_GB".
    return code.IsEmpty() ? String(L"en_GB") : code;
}

String CJXUtil::GetEffectiveMcc() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Without a repository the fixed default "234" is returned.
    if (pRepository == nullptr) {
        return String(L"234");
    }
    String mcc = pRepository->GetMcc();
    // Only for this service category, an update-check MCC of exactly three characters that passes
    // IsValidMcc takes precedence over the SIM's.
    if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_NOTI1) {
        String updateMcc = pRepository->GetMccForUdateCheck();
        if (updateMcc.GetLength() == 3 && IsValidMcc(updateMcc)) {
            return updateMcc;
        }
    }
    // Next, the SIM MCC when present and found in the table.
    if (!mcc.IsEmpty() && IsValidMcc(mcc)) {
        return mcc;
    }
    // Then the country zone, lowered and turned into an MCC; for example a zone whose code maps to
    // "234" gives "234" once that passes IsValidMcc.
    String zoneMcc = GetCountryCodeToMcc(LowerCased(pRepository->GetMyCountryZone()));
    if (!zoneMcc.IsEmpty() && IsValidMcc(zoneMcc)) {
        return zoneMcc;
    }
    // Last, the user's selected country; its MCC is returned without the IsValidMcc check the
    // earlier steps apply.
    String selectedMcc = GetCountryCodeToMcc(LowerCased(pRepository->GetSelectedCountryCode()));
    // Empty only when the selected code maps to nothing; then the default "234".
    if (selectedMcc.IsEmpty()) {
        return String(L"234");
    }
    return selectedMcc;
}

String CJXUtil::GetMccToISO3166_1() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    String mcc;
    String zone;
    String selected;
    if (pRepository != nullptr) {
        mcc = pRepository->GetMcc();
        if (pRepository->GetServiceCategory() == SERVICE_CATEGORY_START_NOTI1) {
            String updateMcc = pRepository->GetMccForUdateCheck();
            if (updateMcc.GetLength() == 3 && IsValidMcc(updateMcc)) {
                mcc = updateMcc;
            }
        }
        zone = pRepository->GetMyCountryZone();
        selected = pRepository->GetSelectedCountryCode();
    }
    // The MCC (possibly the update-check one) is tried first; an unknown or empty MCC falls
    // through to the zone.
    const String alpha2 = CVKCountryLookup::MccToAlpha2(mcc);
    if (!alpha2.IsEmpty()) {
        return alpha2;
    }
    // The zone is returned lowered.
    if (!zone.IsEmpty()) {
        AppLog("%s GetMccToISO3166_1 %S", TAG, zone.GetPointer());
        return LowerCased(zone);
    }
    // The selected country code is returned as stored, without lowering.
    if (!selected.IsEmpty()) {
        return selected;
    }
    // Last resort: the country of the system locale, lowered.
    Tizen::Locales::LocaleManager localeManager;
    localeManager.Construct();
    Tizen::Locales::Locale systemLocale = localeManager.GetSystemLocale();
    String country = systemLocale.GetCountryCodeString();
    AppLog("%s GetMccToISO3166_1 Country %ls", TAG, country.GetPointer());
    return LowerCased(country);
}

String CJXUtil::GetMccToISO639_1() {
    VK_LOG_ENTRY();
    const String code = CVKCountryLookup::MccToIso639_1(SimMcc());
    // "-" when the SIM MCC has no language entry.
    return code.IsEmpty() ? String(L"-") : code;
}

String CJXUtil::GetDeviceLanguageCodeToISO639_1() {
    VK_LOG_ENTRY();
    return CVKCountryLookup::DeviceLanguageIso639_1();
}

String CJXUtil::GetDeviceLanguageCode_ISO639_2() {
    VK_LOG_ENTRY();
    String language;
    // The raw Language setting is returned as the platform gives it; a failed read leaves it
    // empty.
    Tizen::System::SettingInfo::GetValue(SETTING_LANGUAGE, language);
    AppLog("%s GetDeviceLanguageCode_ISO639_2 Language : %S", TAG, language.GetPointer());
    return language;
}

String CJXUtil::GetNSupportLanguageCode() {
    VK_LOG_ENTRY();
    Tizen::Locales::LocaleManager localeManager;
    localeManager.Construct();
    String language = localeManager.GetSystemLocale().GetLanguageCodeString();
    AppLog("%s GetNSupportLanguageCode devieceLangCode = %ls", TAG, language.GetPointer());
    String region = GetMccToISO3166_1();
    // The first row with this language whose region matches the country from GetMccToISO3166_1, or
    // whose region is empty, wins; an empty-region row therefore takes over every later row for
    // that language, so region rows must come first in the table.
    for (const LanguageRegionLocaleRow& row : LanguageRegionLocaleTable) {
        // The region here is a lowered alpha2 code, the zone or selected code, or the locale
        // country, depending on which step GetMccToISO3166_1 reached.
        if (language.Equals(row.iso639_2, true) && (region.Equals(row.region, true) || String(row.region).IsEmpty())) {
            AppLog("%s GetNSupportLanguageCode %ls", TAG, row.locale);
            return String(row.locale);
        }
    }
    // With no table row, the three-letter code is converted to two letters; "-" when it has none.
    const String code = CVKCountryLookup::Iso639_2To1(language);
    return code.IsEmpty() ? String(L"-") : code;
}

// ============================================================================
// Texts, images and small utilities
// ============================================================================

String CJXUtil::GetLocalLanguage(const String& id) {
    VK_LOG_ENTRY();
    String text;
    // The id names a string resource; any failure is logged and gives an empty text.
    result r = CVKLocalResources::GetString(id, text);
    if (IsFailed(r)) {
        AppLogException("%s GetLocalLanguage Failed to create local language because [%s]", TAG, GetErrorMessage(r));
        return String();
    }
    return text;
}

Tizen::Graphics::Bitmap* CJXUtil::BitmapFromFilename(const String& fileName, int pixelFormat) {
    VK_LOG_ENTRY();
    String path;
    // Only a 480-wide form looks in the 480x800 folder; any other width uses the file name as
    // given.
    if (__formWidth == 480) {
        path = L"/Res/480x800/";
    }
    path.Append(fileName);
    return CVKLocalResources::DecodeBitmapN(path, pixelFormat, "[VKApp][VKU] BitmapFromFilename");
}

Tizen::Graphics::Bitmap* CJXUtil::GetBitmapN(const String& fileName, int /*pixelFormat*/) {
    VK_LOG_ENTRY();
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    // Null without an application or resource object; the pixel format argument is not used.
    Tizen::App::AppResource* pResource = pApp != nullptr ? pApp->GetAppResource() : nullptr;
    if (pResource == nullptr) {
        return nullptr;
    }
    return pResource->GetBitmapN(fileName);
}

ByteBuffer* CJXUtil::ConvertStringToByteBuffer(const String& text) {
    VK_LOG_ENTRY();
    Tizen::Text::Utf8Encoding utf8;
    ByteBuffer* pBuffer = utf8.GetBytesN(text);
    if (pBuffer != nullptr && pBuffer->GetRemaining() > 0) {
        // Shrinks the readable range by one byte: with position 0 and 6 bytes remaining, the limit
        // becomes 5, so readers see 5 bytes.
        pBuffer->SetLimit(pBuffer->GetPosition() + pBuffer->GetRemaining() - 1);
    }
    return pBuffer;
}

result CJXUtil::GetTotalStringHeight(const String& text, int width, int& height) {
    VK_LOG_ENTRY();
    int fontSize = 0;
    // Font size follows the form width: 32 for 720, 30 for 480, and 0 for any other width.
    if (__formWidth == 720) {
        fontSize = 32;
    } else if (__formWidth == 480) {
        fontSize = 30;
    }
    // The form height and the chosen size are passed to the shared helper, which fills height.
    return CVKLocalResources::GetWrappedTextHeight(text, width, __formHeight, fontSize, height, "[VKApp]",
                                                   "[VKApp][VKU] GetTotalStringHeight");
}

result CJXUtil::GetTotalStringHeight(const String& text, int width, int fontSize, bool bold, int& height) {
    VK_LOG_ENTRY();
    // The same measure with a size and weight given by the caller, not derived from the form
    // width.
    return CVKLocalResources::GetWrappedTextHeight(text, width, __formHeight, fontSize, height, "[VKApp]",
                                                   "[VKApp][VKU] GetTotalStringHeight", bold);
}

void CJXUtil::GetHelpTextExtent(Tizen::Graphics::Dimension& extent, const String& text) {
    VK_LOG_ENTRY();
    // Uses the size stored by SetLayoutMetrics, which is 0 until that is called.
    GetHelpTextExtent(extent, text, __helpTextFontSize);
}

void CJXUtil::GetHelpTextExtent(Tizen::Graphics::Dimension& extent, const String& text, int fontSize) {
    VK_LOG_ENTRY();
    Tizen::Graphics::Font font;
    // A font that cannot be built leaves extent as the caller passed it.
    if (IsFailed(font.Construct(Tizen::Graphics::FONT_STYLE_PLAIN, fontSize))) {
        return;
    }
    font.GetTextExtent(text, text.GetLength(), extent);
}

String CJXUtil::GetCurrentSceneID() {
    VK_LOG_ENTRY();
    Tizen::Ui::Scenes::SceneManager* pSceneManager = Tizen::Ui::Scenes::SceneManager::GetInstance();
    // Expects a scene manager to exist, that is, a running UI.
    AppAssert(pSceneManager != nullptr);
    return pSceneManager->GetCurrentSceneId();
}

bool CJXUtil::IsXmlFile(const char* pPath) {
    VK_LOG_ENTRY();
    return CVKXmlReply::IsXmlFile(pPath, TAG);
}

bool CJXUtil::IsHtmlFile(const char* pPath) {
    VK_LOG_ENTRY();
    return CVKXmlReply::IsHtmlFile(pPath, TAG);
}

String CJXUtil::EmailToUrl(const String& email) {
    VK_LOG_ENTRY();
    String url(L"url:http://www.");
    int at = -1;
    if (!IsFailed(email.IndexOf(L'@', 0, at))) {
        String domain;
        email.SubString(at + 1, domain);
        url.Append(domain);
    }
    return url;
}

void CJXUtil::GetTagFieldList(const String& text, HashMap& map) {
    VK_LOG_ENTRY();
    String rest = text;
    int sectionIndex = -1;
    // Splits on ';' in turn; text after the last ';' is not read, so "a:1;b:2;c" yields only a and
    // b.
    while (!IsFailed(rest.IndexOf(L';', 0, sectionIndex))) {
        AppLog("%s GetTagFieldList sectionIndexof = %d", TAG, sectionIndex);
        String field;
        // The part before the separator is the field.
        rest.SubString(0, sectionIndex, field);
        // Drops the field and its ';' so the next search starts at the following field.
        rest.Remove(0, sectionIndex + 1);

        int colon = -1;
        // A field with no ':' or starting with one, such as ":x", has no label and is skipped.
        if (IsFailed(field.IndexOf(L':', 0, colon)) || colon < 1) {
            continue;
        }
        // The map takes these heap strings as its key and value.
        String* pLabel = new (std::nothrow) String();
        String* pValue = new (std::nothrow) String();
        if (pLabel == nullptr || pValue == nullptr) {
            delete pLabel;
            delete pValue;
            continue;
        }
        field.SubString(0, colon, *pLabel);
        field.SubString(colon + 1, *pValue);
        // An Add that fails, such as for a label the map may already hold, leaves the map
        // unchanged, so both strings are freed here.
        if (IsFailed(map.Add(pLabel, pValue))) {
            delete pLabel;
            delete pValue;
        }
    }
}

void CJXUtil::GetHyperLinkLocalLanguage(const String& id, String* pBefore, String* pLink, String* pAfter,
                                        const String& marker) {
    VK_LOG_ENTRY();
    String text;
    // The text is expected to hold the marker twice, around the link part.
    result r = CVKLocalResources::GetString(id, text);
    if (IsFailed(r)) {
        AppLogException("%s Failed to create local language because [%s]", TAG, GetErrorMessage(r));
        return;
    }
    const int total = text.GetLength();
    AppLog("%s totalLength [%d]", TAG, total);
    int start = -1;
    r = text.IndexOf(marker, 0, start);
    if (IsFailed(r)) {
        AppLogException("%s Failed to language IndexOf because [%s]", TAG, GetErrorMessage(r));
        return;
    }
    AppLog("%s hyperlink_start_index [%d]", TAG, start);
    int end = -1;
    // Searches backward from the last character, finding the last marker.
    r = text.LastIndexOf(marker, total - 1, end);
    if (IsFailed(r)) {
        AppLogException("%s Failed to language LastIndexOf because [%s]", TAG, GetErrorMessage(r));
        return;
    }
    AppLog("%s hyperlink_end_index [%d]", TAG, end);

    struct Cut {
        String* pOut;
        int from;
        int length;
    };
    const int markerLength = marker.GetLength();
    // With "See ##terms## here" and marker "##" (total 18, start 4, end 11, marker length 2), the
    // cuts are (0,4) "See ", (6,5) "terms" and (13,5) " here".
    const Cut cuts[] = {
        {pBefore, 0, start},
        {pLink, start + markerLength, end - start - markerLength},
        {pAfter, end + markerLength, total - end - markerLength},
    };
    for (const Cut& cut : cuts) {
        String piece;
        // With a single marker start equals end, so the link length is negative and counts as out
        // of range.
        r = cut.length < 0 ? E_OUT_OF_RANGE : text.SubString(cut.from, cut.length, piece);
        if (IsFailed(r)) {
            AppLogException("%s Failed to language SubString because [%s]", TAG, GetErrorMessage(r));
            if (cut.pOut != nullptr) {
                // On a failed cut only a space is appended to that output, and later parts are
                // left unfilled; parts cut before it keep their text.
                cut.pOut->Append(L" ");
            }
            return;
        }
        if (cut.pOut != nullptr) {
            // Pieces are appended, so outputs should be empty before the call.
            cut.pOut->Append(piece);
        }
    }
}

String CJXUtil::GetAccountBaseHost() {
    VK_LOG_ENTRY();
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // A staging host set in the repository overrides the default host.
    String staging = pRepository != nullptr ? pRepository->GetAccountStagingServerHost() : String();
    if (staging.IsEmpty()) {
        return String(DEFAULT_ACCOUNT_BASE_HOST);
    }
    Tizen::Base::Utility::Uri uri;
    uri.SetUri(staging);
    if (uri.GetScheme().IsEmpty()) {
        String host(L"https://");
        host.Append(staging);
        return host;
    }
    return staging;
}

bool CJXUtil::IsBackKeySupported() {
    VK_LOG_ENTRY();
    bool supported = false;
    Tizen::System::SystemInfo::GetValue(FEATURE_BACK_KEY, supported);
    return supported;
}

void CJXUtil::PlayTouchEffect() {
    VK_LOG_ENTRY();
    // The new effect is allocated before the old is deleted, so an allocation failure keeps the
    // current effect.
    Tizen::Ui::TouchEffect* pEffect = new (std::nothrow) Tizen::Ui::TouchEffect();
    if (pEffect == nullptr) {
        return;
    }
    delete __pTouchEffect;  // the replaced effect has played already
    __pTouchEffect = pEffect;
    // An effect that cannot be built is still kept but plays nothing.
    if (!IsFailed(__pTouchEffect->Construct())) {
        __pTouchEffect->Play(Tizen::Ui::TOUCH_EFFECT_TYPE_SOUND);
    }
}

String CJXUtil::AddUriScheme(const String& uri, int secure) {
    VK_LOG_ENTRY();
    Tizen::Base::Utility::Uri parsed;
    parsed.SetUri(uri);
    if (!parsed.GetScheme().IsEmpty()) {
        return uri;
    }
    String withScheme(secure == 1 ? L"https://" : L"http://");
    withScheme.Append(uri);
    return withScheme;
}

long long CJXUtil::GetCurrentTicks() {
    VK_LOG_ENTRY();
    DateTime now;
    Tizen::System::SystemTime::GetCurrentTime(now);
    // Ticks of the current system time; a failed read leaves the default DateTime.
    return now.GetTicks();
}

String CJXUtil::GetCallerAppName(const String& clientId, const String& clientSecret) {
    VK_LOG_ENTRY();
    // Looks the caller's name up from its client id and secret.
    return CVKStoreClient::CallerAppName(clientId, clientSecret);
}

// ============================================================================
// XML reply readers and the terms checklist record
// ============================================================================

String CJXUtil::GetValueofXmlElement(const char* pPath, const String& name) {
    VK_LOG_ENTRY();
    // Returns the value of the named element in the XML file; the lookup itself is in CVKXmlReply.
    return CVKXmlReply::GetValueofXmlElement(pPath, name, TAG, "GetValueofXmlElement");
}

result CJXUtil::GetValueofXmlElementFor2DepthNode(const char* pPath, const String& name, IList& out,
                                                  const String& filter) {
    VK_LOG_ENTRY();
    // Fills out with values of the named element from second-level nodes, subject to filter.
    return CVKXmlReply::GetValueofXmlElementFor2DepthNode(pPath, name, out, filter, TAG,
                                                          "GetValueofXmlElementFor2DepthNode");
}

namespace {

// GetValueofXmlTypeNElement's walk from the root of a reply: the text of the first element of
// that name met while the last element named typeName said typeValue.
String TypeNElementOf(xmlNode* pRoot, const String& typeName, const String& typeValue, const String& name) {
    String currentType;
    String found;
    // Type elements are seen in walk order, so each name element is judged by the type last seen
    // before it.
    bool matched = WalkElements(pRoot, [&](xmlNode* pNode) {
        // With an empty typeName the type is never set, so only an empty typeValue can match.
        if (!typeName.IsEmpty() && Xml::NameIs(pNode, typeName)) {
            currentType = Xml::ElementText(pNode);
        }
        // For <type>A</type><v>1</v><type>B</type><v>2</v> with typeValue "B" and name "v", the
        // first v is passed over and "2" is returned.
        if (Xml::NameIs(pNode, name) && currentType.Equals(typeValue, true)) {
            found = Xml::ElementText(pNode);
            return true;
        }
        return false;
    });
    // No match gives empty; a match is passed through NotAvailableAsEmpty.
    if (!matched) {
        AppLog("%s GetValueofXmlTypeNElement no searching..", TAG);
        return String();
    }
    return Xml::NotAvailableAsEmpty(found);
}

}  // namespace

String CJXUtil::GetValueofXmlTypeNElement(const char* pPath, const String& typeName, const String& typeValue,
                                          const String& name) {
    VK_LOG_ENTRY();
    Xml::DocPtr doc;
    xmlNode* pRoot = Xml::OpenXmlRoot(pPath, TAG, "GetValueofXmlTypeNElement", doc);
    if (pRoot == nullptr) {
        return String();
    }
    return TypeNElementOf(pRoot, typeName, typeValue, name);
}

String CJXUtil::GetValueofXmlTypeNElementOfReply(const std::string& reply, const String& typeName,
                                                 const String& typeValue, const String& name) {
    // The reply is parsed from memory; the document is freed when doc goes out of scope.
    const Xml::DocPtr doc = Xml::ParseXmlBytes(reply);
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // A root with no children has nothing to walk, so empty is returned.
    if (pRoot == nullptr || pRoot->children == nullptr) {
        AppLogException("%s GetValueofXmlTypeNElementOfReply pRoot is null", TAG);
        return String();
    }
    return TypeNElementOf(pRoot, typeName, typeValue, name);
}

String CJXUtil::GetValueofXmlElementOfReply(const std::string& reply, const String& name) {
    return CVKXmlReply::GetValueofXmlElementOfReply(reply, name, TAG, "GetValueofXmlElementOfReply");
}

String CJXUtil::GetValueofXmlStringElement(const char* pPath, const String& name) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlStringElement(pPath, name, TAG);
}

bool CJXUtil::IsXmlReply(const std::string& reply) {
    // True for any bytes that parse into a document with a root element.
    const Xml::DocPtr doc = Xml::ParseXmlBytes(reply);
    return doc && xmlDocGetRootElement(doc.get()) != nullptr;
}

String CJXUtil::GetValueofXmlStringElementOfReply(const std::string& reply, const String& name) {
    return CVKXmlReply::GetValueofXmlStringElementOfReply(reply, name, TAG);
}

result CJXUtil::GetValueofXmlElementForNetError(const char* pPath, String& code, String& message) {
    VK_LOG_ENTRY();
    // The error-name set selects which elements hold the code and the description.
    return CVKXmlReply::GetValueofXmlElementForNetError(pPath, code, message,
                                                        CVKXmlReply::ERROR_NAMES_WITH_ERRORCODE_ERRORDESC, TAG,
                                                        "GetValueofXmlElementForNetError");
}

result CJXUtil::GetValueofXmlElementForUpdateCheck(const char* pPath, String& upgrade, String& version,
                                                   String& downloadUri, String& contentSize) {
    VK_LOG_ENTRY();
    return CVKXmlReply::GetValueofXmlElementForUpdateCheck(pPath, upgrade, version, downloadUri, contentSize, TAG,
                                                           "GetValueofXmlElementForUpdateCheck");
}

namespace {

result ParseTwoListReply(const String& path, int& count, ArrayList* pFirst, ArrayList* pSecond,
                         const wchar_t* pFirstName, const wchar_t* pSecondName, const char* pLogName) {
    // libxml takes a narrow path, so the UTF-8 form is kept alive for the parse.
    std::string narrowPath = path.ToUtf8();
    // A missing file fails before any parse.
    if (!File::IsFileExist(path)) {
        return E_FAILURE;
    }
    Xml::DocPtr doc = Xml::ParseXml(narrowPath.c_str());
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    // The two lists pair by index, so a record adds to them only when it holds
    // both elements (the first of each); a record with one of them is skipped.
    for (xmlNode* pEntry = pRoot->children; pEntry != nullptr; pEntry = pEntry->next) {
        if (pEntry->type != XML_ELEMENT_NODE) {
            continue;
        }
        bool hasFirst = false;
        bool hasSecond = false;
        String first;
        String second;
        for (xmlNode* pChild = pEntry->children; pChild != nullptr; pChild = pChild->next) {
            if (pChild->type != XML_ELEMENT_NODE) {
                continue;
            }
            String childName = Xml::NodeName(pChild);
            String text = Xml::ElementText(pChild);
            // Only the first element of each name in a record counts; repeats are ignored.
            if (childName.Equals(pFirstName, true) && !hasFirst) {
                hasFirst = true;
                first = text;
            } else if (childName.Equals(pSecondName, true) && !hasSecond) {
                hasSecond = true;
                second = text;
            }
            AppLog("%s %s Node %ls, country : %ls\n", TAG, pLogName, childName.GetPointer(), text.GetPointer());
        }
        // For <c><countryName>Y</countryName></c> the record is skipped, keeping the two lists the
        // same length.
        if (!hasFirst || !hasSecond) {
            AppLog("%s %s a record without %ls is skipped", TAG, pLogName, hasFirst ? pSecondName : pFirstName);
            continue;
        }
        // A null list is not filled, but the record is still counted.
        if (pFirst != nullptr) {
            pFirst->Add(new (std::nothrow) String(first));
        }
        if (pSecond != nullptr) {
            pSecond->Add(new (std::nothrow) String(second));
        }
        // Added to the caller's count, not reset here, so the caller sets it beforehand.
        ++count;
    }
    return E_SUCCESS;
}

}  // namespace

result CJXUtil::ParsingCountryData(const String& file, int& count, ArrayList* pNames, ArrayList* pCodes) {
    VK_LOG_ENTRY();
    return ParseTwoListReply(ReplyFilePath(file), count, pNames, pCodes, L"countryName", L"mobileCountryCode",
                             "ParsingCountryData");
}

result CJXUtil::ParsingSpecialTermsData(const String& file, int& count, ArrayList* pDisplayNames,
                                        ArrayList* pFileNames) {
    VK_LOG_ENTRY();
    return ParseTwoListReply(ReplyFilePath(file), count, pDisplayNames, pFileNames, L"displayName", L"fileName",
                             "ParsingSpecialTermsData");
}

void CJXUtil::HandOverTncMandatoryParam(TncMandatoryParam* pParam) {
    VK_LOG_ENTRY();
    // With no listener set the record is dropped; the pointer is valid only during the call
    // because its owner frees it on return, so the listener must copy what it keeps.
    if (__pTncListener != nullptr) {
        __pTncListener->SetTncMandatoryParam(pParam);
    }
}

result CJXUtil::ParseXmlSetValues(const String& file) {
    VK_LOG_ENTRY();
    // The reply file is read from the reply folder; a file that is not a field reply stops with
    // E_FAILURE.
    const std::string narrowPath = ReplyFilePath(file).ToUtf8();
    Xml::DocPtr doc;
    xmlNode* pRoot = Xml::OpenFieldReply(narrowPath.c_str(), TAG, "ParseXmlSetValues", doc);
    if (pRoot == nullptr) {
        return E_FAILURE;
    }
    return SetChecklistValues(pRoot);
}

result CJXUtil::ParseXmlSetValuesOfReply(const std::string& reply) {
    VK_LOG_ENTRY();
    const Xml::DocPtr doc = Xml::ParseXmlBytes(reply);
    xmlNode* pRoot = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // As a field reply read from its file: the root's first element child has content.
    const xmlNode* pFirst = Xml::FirstElementChild(pRoot);
    // Matches the check made when the reply comes from a file: the root's first element child must
    // have content.
    if (pFirst == nullptr || pFirst->children == nullptr) {
        AppLogException("%s ParseXmlSetValuesOfReply not a field reply", TAG);
        return E_FAILURE;
    }
    return SetChecklistValues(pRoot);
}

result CJXUtil::SetChecklistValues(xmlNode* pRoot) {
    // Owns the record until return; the listener gets it only for the length of the call.
    std::unique_ptr<TncMandatoryParam> pParam(new (std::nothrow) TncMandatoryParam());
    if (!pParam) {
        return E_OUT_OF_MEMORY;
    }
    // Set once any of the four checklist flags appears; without one the reply is not treated as a
    // checklist.
    bool sawChecklistFlag = false;
    for (xmlNode* pNode = pRoot->children; pNode != nullptr; pNode = pNode->next) {
        if (!Xml::IsElementWithContent(pNode)) {
            continue;
        }
        String name = Xml::NodeName(pNode);
        AppLog("%s ParseXmlSetValues countryCode (%S)", TAG, name.GetPointer());
        // The checklist node sets whether additional information is needed; its own text is not
        // stored.
        if (name.Equals(L"mandatoryCheckListVO", true)) {
            // The last field the checklist names decides; only element
            // children count, so whitespace between them changes nothing.
            bool lastDecides = false;
            bool needsMore = false;
            for (xmlNode* pChild = pNode->children; pChild != nullptr; pChild = pChild->next) {
                if (pChild->type != XML_ELEMENT_NODE) {
                    continue;
                }
                String childName = Xml::NodeName(pChild);
                AppLog("%s ParseXmlSetValues XML_ELEMENT_NODE (%S)", TAG, childName.GetPointer());
                // Any element child makes the last one decide; a checklist with none leaves the
                // flag as it was.
                lastDecides = true;
                // The flag is true unless the last child is prefixName, genderTypeCode or
                // relationshepStatusCode: children prefixName then birthDate give true, birthDate
                // then genderTypeCode give false.
                needsMore = !childName.Equals(L"prefixName", true) && !childName.Equals(L"genderTypeCode", true) &&
                            !childName.Equals(L"relationshepStatusCode", true);
                if (needsMore) {
                    AppLog("%s ParseXmlSetValues tncMandatoryParam.isAddInfomarion true", TAG);
                }
            }
            if (lastDecides) {
                // Order matters: an unknown field after the checklist clears the flag again,
                // because of the branch below.
                pParam->isAddInfomarion = needsMore;
            }
        } else if (!AssignChecklistValue(*pParam, name, Xml::ElementText(pNode))) {
            // Any other field clears the flag the checklist set.
            pParam->isAddInfomarion = false;
        }
        // These four names mark the reply as a checklist, whatever their values.
        if (name.Equals(L"requireTncAccepted", true) || name.Equals(L"requireEmailValidation", true) ||
            name.Equals(L"privacyAccepted", true) || name.Equals(L"requireNameCheck", true)) {
            sawChecklistFlag = true;
        }
    }
    // A reply with only country codes, or only the checklist node, also fails here.
    if (!sawChecklistFlag) {
        // Another document (an error reply, a page): not a checklist. The
        // caller stops with its processing-failed road instead of signing in.
        AppLogException("%s ParseXmlSetValues no checklist field", TAG);
        return E_FAILURE;
    }
    // Handed over only after a checklist flag was seen.
    HandOverTncMandatoryParam(pParam.get());
    AppLog("%s ParseXmlSetValues  delete ptncMandatoryParam", TAG);
    return E_SUCCESS;
}

result CJXUtil::ParseJsonTNCMandatory(const String& file) {
    VK_LOG_ENTRY();
    if (!FlattenJsonReply(file, "ParseJsonTNCMandatory")) {
        return E_FAILURE;
    }
    // Unlike the XML path, there is no checklist-flag check and the add-information flag stays at
    // its default.
    std::unique_ptr<TncMandatoryParam> pParam(new (std::nothrow) TncMandatoryParam());
    if (!pParam) {
        return E_OUT_OF_MEMORY;
    }
    const int count = __pNameList->GetCount();
    for (int i = 0; i < count; ++i) {
        const String* pName = static_cast<const String*>(__pNameList->GetAt(i));
        const String* pValue = static_cast<const String*>(__pValueList->GetAt(i));
        if (pName == nullptr || pValue == nullptr) {
            continue;
        }
        // Names that are not checklist fields are ignored; userID still goes to the repository.
        AssignChecklistValue(*pParam, *pName, *pValue);
    }
    // Handed over even when the reply held none of the fields, as a record of defaults.
    HandOverTncMandatoryParam(pParam.get());
    return E_SUCCESS;
}
