#pragma once
// The service program's utility singleton: access to the registry file
// "JXRegistry.ini" shared with the UI program (same rules: encrypted keys,
// Base64, UTF-8; see CVKRegistryAccess), the readers of the server replies,
// the per-client token storage with its secret check, and the country,
// language, device-id and caller lookups.
//
// Log lines carry "[VKService][VKSU]". No token, secret, user id, login id or
// device id is ever logged. Main event loop only. The texts, bitmaps and the
// reader helpers that the service's flow does not call are built on the code
// the UI program uses for the same operations (CVKLocalResources, CVKXmlReply).
#include "ISvcChecklistListener.h"

#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Collection/LinkedList.h>

namespace Tizen {
namespace Base {
class ByteBuffer;
}
namespace Graphics {
class Bitmap;
}
namespace Security {
class ISecretKey;
}
namespace Web { namespace Json {
class IJsonValue;
}}  // namespace Web::Json
}  // namespace Tizen

class CVKSvcUtil {
public:
    // ---- Life cycle (creation under ControlManagerLocker) ------------------
    static result CreateInstance();    // 0, also when it exists; 0x80000000 on allocation failure
    static CVKSvcUtil* GetInstance();  // null before CreateInstance
    static void Destroy();
    ~CVKSvcUtil();

    // The receiver of ParseXmlSetValues (the request engine); may be null.
    void SetChecklistListener(ISvcChecklistListener* pListener);

    // ---- Paths --------------------------------------------------------------
    // The registry file's own name and path: CVKRegistryAccess::FILE_NAME, DEVICE_PATH.
    static const wchar_t* const REGISTRY_DIRECTORY;  // "/opt/apps/q7rm21vx9k/data/"
    // The program's data directory + fileName.
    static Tizen::Base::String GetDataFilePath(const Tizen::Base::String& fileName);
    // Where the engine writes and reads its reply fileName ("Result.xml", "Result.json", the
    // country-zone reply included): this instance's reply folder (CVKReplyFolder), or the data
    // directory before the program has opened one. The reply readers below take such names.
    static Tizen::Base::String GetReplyFilePath(const Tizen::Base::String& fileName);

    // ---- Registry file ------------------------------------------------------
    // fileName is a bare name under REGISTRY_DIRECTORY. The full path of it (for a
    // CVKRegistryBatch over the file).
    static Tizen::Base::String RegistryFilePath(const Tizen::Base::String& fileName);
    // Sets key = value (replacing or adding), as given (no encryption). Failures are
    // logged and returned; nothing is written after a failed step.
    result RegistryAddItem(const Tizen::Base::String& fileName, const Tizen::Base::String& section,
                           const Tizen::Base::String& key, const Tizen::Base::String& value);
    // The value; decrypted for UserInfo/userId, UserInfo/userauth_token and
    // access_token of any section. Empty on any failure.
    Tizen::Base::String RegistryGetValue(const Tizen::Base::String& fileName, const Tizen::Base::String& section,
                                         const Tizen::Base::String& key);
    // Deletes the registry file at the whole path.
    result RegistryRemove(const Tizen::Base::String& path);
    // Removes one key (and writes the file back).
    result RegistryRemoveValue(const Tizen::Base::String& fileName, const Tizen::Base::String& section,
                               const Tizen::Base::String& key);

    // ---- A calling client's access token ------------------------------------
    // Stores the token encrypted in the section named clientId, with a new
    // salted hash of clientSecret beside it, in one write. When the
    // encryption fails nothing is written (the stored token stays).
    result StoreCallerAccessToken(const Tizen::Base::String& clientId, const Tizen::Base::String& clientSecret,
                                  const Tizen::Base::String& accessToken);
    // True when clientId's section holds a secret hash that clientSecret matches.
    bool IsCallerSecretValid(const Tizen::Base::String& clientId, const Tizen::Base::String& clientSecret);
    // The stored access token of clientId, only for the secret it was issued
    // for; empty text for any other secret, a section without a hash, or no token.
    Tizen::Base::String GetCallerAccessToken(const Tizen::Base::String& clientId,
                                             const Tizen::Base::String& clientSecret);

    // ---- Registry value cipher (CVKValueCipher, key from the package setting)
    result AesEncrypt(const Tizen::Base::String& plainText, Tizen::Base::String& cipherText);
    result AesDecrypt(const Tizen::Base::String& cipherText, Tizen::Base::String& plainText);
    Tizen::Security::ISecretKey* KeyGenerator();  // new key; caller deletes; null on failure
    // New buffer of the UTF-8 bytes (no terminating zero); caller deletes; null on failure.
    Tizen::Base::ByteBuffer* ConvertStringToByteBuffer(const Tizen::Base::String& text);

    // ---- XML replies (paths as UTF-8 bytes) ---------------------------------
    Tizen::Base::String GetValueofXmlElement(const char* pPath, const Tizen::Base::String& name);
    // Uses no state of the object: callable before the singleton exists.
    static result GetValueofXmlElementFor2DepthNode(const char* pPath, const Tizen::Base::String& name,
                                                    Tizen::Base::Collection::IList& out,
                                                    const Tizen::Base::String& filter);
    result GetValueofXmlElementForNetError(const char* pPath, Tizen::Base::String& code, Tizen::Base::String& message);
    // The text of a reply that is one element of that name ("<boolean>true</boolean>"); empty
    // for any other reply.
    Tizen::Base::String GetValueofXmlStringElement(const char* pPath, const Tizen::Base::String& name);
    bool IsXmlFile(const char* pPath);
    bool IsHtmlFile(const char* pPath);
    // Not called by the service's flow; the same readers as the UI program's.
    // The sign-up field list into section "Join" (and "ListableField") of fileName
    // (under REGISTRY_DIRECTORY); names receives the field names, count their number.
    result XmlParsingToReg(const Tizen::Base::String& fileName, const char* pXmlPath, int& count,
                           Tizen::Base::Collection::ArrayList& names);
    result GetValueofXmlElementForUpdateCheck(const char* pPath, Tizen::Base::String& upgrade,
                                              Tizen::Base::String& version, Tizen::Base::String& downloadUri,
                                              Tizen::Base::String& contentSize);
    // The terms-checklist reply fileName (GetReplyFilePath): hands the
    // record to the checklist listener for the duration of the call. An
    // unreadable reply (missing, not XML, no fields) returns 0x80000000 and
    // calls nobody: the engine must treat it as a failed request.
    result ParseXmlSetValues(const Tizen::Base::String& fileName);
    bool GetTnCValidation();
    bool GetNameValidation();
    bool GetEmailValidation();
    bool GetAllValidation();

    // ---- JSON replies (fileName as GetReplyFilePath places it) ----------------
    // Token reply: "userauth_token" goes to the store and, encrypted, to
    // UserInfo; "access_token" to the store and, encrypted with the caller's
    // secret hash, to the caller's section (StoreCallerAccessToken). The reply
    // file is removed once read. 0x80000000 when it does not parse (nothing
    // changes); a failed encryption or write is returned and leaves the stored
    // token as it was.
    result ParseJsonAndAddRegistry(const Tizen::Base::String& fileName);
    // The same, and accessToken receives the reply's access token (empty when it has
    // none): the token a renewal or an authorization brought, for its answer.
    result ParseJsonAndAddRegistry(const Tizen::Base::String& fileName, Tizen::Base::String& accessToken);
    // The value of the first member of that name; empty when there is none or the reply does
    // not parse.
    Tizen::Base::String GetValueofJSONKeyValue(const Tizen::Base::String& fileName, const Tizen::Base::String& name);
    // "error_code" / "error_description" of a JSON error reply; 0x80000000
    // when it does not parse.
    result ParseJsonNetError(const Tizen::Base::String& fileName, Tizen::Base::String& errorCode,
                             Tizen::Base::String& errorDescription);
    // One step of the JSON walk into the object's name and value lists.
    void TraverseFunction(Tizen::Web::Json::IJsonValue* pValue);
    // Deletes the reply file fileName (GetReplyFilePath).
    result RemoveReplyFile(const Tizen::Base::String& fileName);

    // ---- Country and language -----------------------------------------------
    bool IsValidMcc(const Tizen::Base::String& mcc);                          // "1000" or a table MCC
    Tizen::Base::String GetMccToCountryName(const Tizen::Base::String& mcc);  // empty when unknown
    Tizen::Base::String GetMccToCountryName();                                // of the SIM MCC; "-" when unknown
    // SIM MCC when valid, else the country zone's MCC when valid, else the
    // stored UserInfo/mobileCountryCode (may be empty).
    Tizen::Base::String GetEffectiveMcc();
    Tizen::Base::String GetCountryCodeToMcc(const Tizen::Base::String& alpha2);                 // empty when unknown
    Tizen::Base::String CountryCode2LetterToCountryullName(const Tizen::Base::String& alpha2);  // "-"
    Tizen::Base::String GetMccToISO3166_1();
    Tizen::Base::String GetMccToISO639_1();
    Tizen::Base::String GetMccToServiceCode();              // "en_GB" when unknown
    Tizen::Base::String GetDeviceLanguageCodeToISO639_1();  // "en" when unknown
    Tizen::Base::String GetDeviceLanguageCode_ISO639_2();

    // ---- Device and caller facts ---------------------------------------------
    Tizen::Base::String GetDeviceID();       // platform duid, or the kept fallback identity
    Tizen::Base::String GetDeviceUniquID();  // same derivation as the UI program
    Tizen::Base::String getDUIDfromIMEI(const Tizen::Base::String& imei);
    Tizen::Base::String getDUIDfromMEID(const Tizen::Base::String& meid);
    unsigned char* LongLongToByte(long long value);  // new 9-byte array; delete[]
    // "VarnekStore, Games" for the store client's id and secret, else empty.
    Tizen::Base::String GetCallerAppName(const Tizen::Base::String& clientId, const Tizen::Base::String& clientSecret);
    bool CommaAppend(int position, const Tizen::Base::String& notificationCase, Tizen::Base::String& out);
    // Puts "https://" (secure 1) or "http://" in front of a URI without scheme.
    Tizen::Base::String AddUriScheme(Tizen::Base::String& uri, int secure);
    long long GetCurrentTicks();

    // ---- Texts and bitmaps (not called by the service's flow) ----------------
    // They follow CVKSvcSizeRepository, whose numbers stay 0 in the running service.
    // A string resource in the device language; empty (and logged) when missing.
    static Tizen::Base::String GetLocalLanguage(const Tizen::Base::String& id);
    // The bitmap under "/Res/ScreenDensity-Low/", "-Middle/" or "-High/" for a form width
    // of 240, 320 or 480 (no folder for other widths); new, caller deletes; null when
    // the file is missing or does not decode.
    Tizen::Graphics::Bitmap* BitmapFromFilename(const Tizen::Base::String& fileName, int pixelFormat);
    // The height of text word-wrapped at width in the plain font of the form width
    // (40, 23 or 21 for 480, 320 or 240; 0 otherwise); platform failures are returned.
    result GetTotalStringHeight(const Tizen::Base::String& text, int width, int& height);

private:
    CVKSvcUtil();
    CVKSvcUtil(const CVKSvcUtil&) = delete;
    CVKSvcUtil& operator=(const CVKSvcUtil&) = delete;

    // Reads fileName of the data directory into the name and value lists.
    bool FlattenJsonReply(const Tizen::Base::String& fileName);

    static CVKSvcUtil* __pCVKSvcUtil;

    int __inArray;
    Tizen::Base::Collection::LinkedList* __pValueList;
    Tizen::Base::Collection::ArrayList* __pNameList;
    ISvcChecklistListener* __pChecklistListener;
};
