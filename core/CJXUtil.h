#pragma once
// The utility singleton of the UI program: the registry file with its
// encrypted values, the XML and JSON reply readers, the server error-code
// table, the device unique id, the country / network-code / language tables,
// localized texts, bitmaps, text measurement and small helpers.
//
// Everything runs on the main event loop. Readers report a missing file,
// element or key as an empty text; table lookups stop at the first matching
// row and give a fixed default for an unknown key.
#include "ITncMandatoryParamListener.h"

#include <Tizen/Base/String.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Collection/LinkedList.h>

#include <string>

struct _xmlNode;

namespace Tizen {
namespace Base {
class ByteBuffer;
}
namespace Graphics {
class Bitmap;
class Dimension;
}  // namespace Graphics
namespace Security {
class ISecretKey;
}
namespace Ui {
class TouchEffect;
}
namespace Web { namespace Json {
class IJsonValue;
}}  // namespace Web::Json
}  // namespace Tizen

class CJXUtil {
public:
    // Lifecycle (creation under ControlManagerLocker).
    static result CreateInstance();
    static CJXUtil* GetInstance();
    static void Destroy();
    virtual ~CJXUtil();

    // Builds the server error-code table.
    result Initialize();

    // Neighbours reached through narrow interfaces: the receiver of the
    // terms-checklist record, and the layout numbers of the current screen
    // (form width and height, help-text font size) used by the text and
    // bitmap helpers.
    void SetTncMandatoryParamListener(ITncMandatoryParamListener* pListener);
    void SetLayoutMetrics(int formWidth, int formHeight, int helpTextFontSize);

    // ---- Registry file and encrypted values --------------------------------
    // File names are bare names in the application data directory.
    result RegistryAddItem(const Tizen::Base::String& file, const Tizen::Base::String& section,
                           const Tizen::Base::String& key, const Tizen::Base::String& value);
    result RegistrySetValue(const Tizen::Base::String& file, const Tizen::Base::String& section,
                            const Tizen::Base::String& key, const Tizen::Base::String& value);
    Tizen::Base::String RegistryGetValue(const Tizen::Base::String& file, const Tizen::Base::String& section,
                                         const Tizen::Base::String& key);
    result RegistryRemove(const Tizen::Base::String& file);
    result AesEncrypt(const Tizen::Base::String& plainText, Tizen::Base::String& out);
    result AesDecrypt(const Tizen::Base::String& cipherText, Tizen::Base::String& out);
    Tizen::Security::ISecretKey* KeyGenerator();
    result ParseJsonAndAddRegistry(const Tizen::Base::String& replyFile);
    result ParseJsonAndUpdateRegistry(const Tizen::Base::String& replyFile);
    bool GetTnCValidation();
    bool GetNameValidation();
    bool GetEmailValidation();
    bool GetAllValidation();
    result XmlParsingToReg(const Tizen::Base::String& regFile, const char* xmlPath, int& count,
                           Tizen::Base::Collection::ArrayList& names);
    result XmlParsingToModify(const char* xmlPath, int& count, Tizen::Base::Collection::ArrayList& names);
    // Deletes a reply file of this instance (CVKReplyFolder). The flow controller calls it
    // for the token-bearing replies ("Authentication.json",
    // "AUTHWITHUSERDEVICE.json") once it has read them for the last time.
    result RemoveReplyFile(const Tizen::Base::String& replyFile);

    // ---- Reply readers and server error messages ---------------------------
    Tizen::Base::String GetErrorPopupMsg(const Tizen::Base::String& errorCode);
    void TraverseFunction(Tizen::Web::Json::IJsonValue* pValue);
    Tizen::Base::String GetValueofJSONKeyValue(const Tizen::Base::String& replyFile, const Tizen::Base::String& name);
    result ParseJsonNetError(const Tizen::Base::String& replyFile, Tizen::Base::String& errorCode,
                             Tizen::Base::String& errorDescription);
    Tizen::Base::String ReadFile(const Tizen::Base::String& file);

    // ---- Device unique id --------------------------------------------------
    Tizen::Base::String GetDeviceUniquID();
    Tizen::Base::String getDUIDfromIMEI(const Tizen::Base::String& imei);
    Tizen::Base::String getDUIDfromMEID(const Tizen::Base::String& meid);
    // New 9-byte array: the value most significant byte first, then 0. delete[].
    unsigned char* LongLongToByte(long long value);
    Tizen::Base::String GetDeviceID();
    Tizen::Base::String GetDeviceTypeCode();
    Tizen::Base::String GetDevicePhysicalAddressText();
    Tizen::Base::String GetIPAddress();

    // ---- Country, network-code and language tables -------------------------
    bool IsValidMcc(const Tizen::Base::String& mcc);
    bool IsSeviceAvailabledMcc(const Tizen::Base::String& mcc);
    Tizen::Base::String GetMccToCountryName();
    Tizen::Base::String GetCountryCodeToMcc(const Tizen::Base::String& countryCode);
    Tizen::Base::String GetMccToCountryCode();
    Tizen::Base::String GetMccToCountryCode(const Tizen::Base::String& mcc);
    Tizen::Base::String CountryCode2LetterToCountryullName(const Tizen::Base::String& countryCode);
    Tizen::Base::String CountryullNameToCountryCode2Letter(const Tizen::Base::String& countryName);
    Tizen::Base::String CountryullNameToAlpha3CountryCode(const Tizen::Base::String& alpha3);
    Tizen::Base::String GetAlpha3CountryCodeToMcc(const Tizen::Base::String& mcc);
    Tizen::Base::String GetMccToServiceCode();
    Tizen::Base::String GetEffectiveMcc();
    Tizen::Base::String GetMccToISO3166_1();
    Tizen::Base::String GetMccToISO639_1();
    Tizen::Base::String GetDeviceLanguageCodeToISO639_1();
    Tizen::Base::String GetDeviceLanguageCode_ISO639_2();
    Tizen::Base::String GetNSupportLanguageCode();

    // ---- Texts, images and small utilities ---------------------------------
    static Tizen::Base::String GetLocalLanguage(const Tizen::Base::String& id);
    Tizen::Graphics::Bitmap* BitmapFromFilename(const Tizen::Base::String& fileName, int pixelFormat);
    Tizen::Graphics::Bitmap* GetBitmapN(const Tizen::Base::String& fileName, int pixelFormat);
    Tizen::Base::ByteBuffer* ConvertStringToByteBuffer(const Tizen::Base::String& text);
    result GetTotalStringHeight(const Tizen::Base::String& text, int width, int& height);
    // The same in the font a label draws the text with (its text size, plain or bold).
    result GetTotalStringHeight(const Tizen::Base::String& text, int width, int fontSize, bool bold, int& height);
    // The extent of the text in the plain help-text font (size from
    // SetLayoutMetrics, or the given size).
    void GetHelpTextExtent(Tizen::Graphics::Dimension& extent, const Tizen::Base::String& text);
    void GetHelpTextExtent(Tizen::Graphics::Dimension& extent, const Tizen::Base::String& text, int fontSize);
    Tizen::Base::String GetCurrentSceneID();
    bool IsXmlFile(const char* pPath);
    bool IsHtmlFile(const char* pPath);
    Tizen::Base::String EmailToUrl(const Tizen::Base::String& email);
    void GetTagFieldList(const Tizen::Base::String& text, Tizen::Base::Collection::HashMap& map);
    void GetHyperLinkLocalLanguage(const Tizen::Base::String& id, Tizen::Base::String* pBefore,
                                   Tizen::Base::String* pLink, Tizen::Base::String* pAfter,
                                   const Tizen::Base::String& marker);
    Tizen::Base::String GetAccountBaseHost();
    bool IsBackKeySupported();
    void PlayTouchEffect();
    Tizen::Base::String AddUriScheme(const Tizen::Base::String& uri, int secure);
    long long GetCurrentTicks();
    Tizen::Base::String GetCallerAppName(const Tizen::Base::String& clientId, const Tizen::Base::String& clientSecret);

    // ---- XML reply readers and the terms checklist record -------------------
    // Paths are full paths, used unchanged.
    Tizen::Base::String GetValueofXmlElement(const char* pPath, const Tizen::Base::String& name);
    // Uses no state of the object: callable before the singleton exists.
    static result GetValueofXmlElementFor2DepthNode(const char* pPath, const Tizen::Base::String& name,
                                                    Tizen::Base::Collection::IList& out,
                                                    const Tizen::Base::String& filter);
    Tizen::Base::String GetValueofXmlTypeNElement(const char* pPath, const Tizen::Base::String& typeName,
                                                  const Tizen::Base::String& typeValue,
                                                  const Tizen::Base::String& name);
    Tizen::Base::String GetValueofXmlStringElement(const char* pPath, const Tizen::Base::String& name);
    // The same two readers over a reply held in memory (one the program received but could
    // not store in its file).
    static bool IsXmlReply(const std::string& reply);
    static Tizen::Base::String GetValueofXmlStringElementOfReply(const std::string& reply,
                                                                 const Tizen::Base::String& name);
    // GetValueofXmlElement and GetValueofXmlTypeNElement over a reply kept in memory once its
    // file has gone (the user's record, which the profile reads while it shows it).
    static Tizen::Base::String GetValueofXmlElementOfReply(const std::string& reply, const Tizen::Base::String& name);
    static Tizen::Base::String GetValueofXmlTypeNElementOfReply(const std::string& reply,
                                                                const Tizen::Base::String& typeName,
                                                                const Tizen::Base::String& typeValue,
                                                                const Tizen::Base::String& name);
    result GetValueofXmlElementForNetError(const char* pPath, Tizen::Base::String& code, Tizen::Base::String& message);
    result GetValueofXmlElementForUpdateCheck(const char* pPath, Tizen::Base::String& upgrade,
                                              Tizen::Base::String& version, Tizen::Base::String& downloadUri,
                                              Tizen::Base::String& contentSize);
    // Bare names of this instance's reply files (CVKReplyFolder; of the data directory before
    // the program has opened its folder), as for every reader here that takes a reply's name.
    result ParsingCountryData(const Tizen::Base::String& file, int& count, Tizen::Base::Collection::ArrayList* pNames,
                              Tizen::Base::Collection::ArrayList* pCodes);
    result ParsingSpecialTermsData(const Tizen::Base::String& file, int& count,
                                   Tizen::Base::Collection::ArrayList* pDisplayNames,
                                   Tizen::Base::Collection::ArrayList* pFileNames);
    result ParseXmlSetValues(const Tizen::Base::String& file);
    // The same over a checklist reply held in memory (one the program received but could not
    // store in its file).
    result ParseXmlSetValuesOfReply(const std::string& reply);
    result ParseJsonTNCMandatory(const Tizen::Base::String& file);

private:
    CJXUtil();
    CJXUtil(const CJXUtil&) = delete;
    CJXUtil& operator=(const CJXUtil&) = delete;

    // Reads and flattens a JSON reply of the data directory into the name and
    // value lists; false when it does not parse. logName names the caller in
    // the size log line.
    bool FlattenJsonReply(const Tizen::Base::String& replyFile, const char* logName);
    Tizen::Base::String DeriveDuid(const Tizen::Base::String& text, bool meid);
    void HandOverTncMandatoryParam(TncMandatoryParam* pParam);
    // The checklist's values from a parsed field reply's root, handed over to the listener.
    result SetChecklistValues(_xmlNode* pRoot);

    static CJXUtil* __pCJXUtil;

    int __skipFlag;
    Tizen::Base::Collection::ArrayList* __pNameList;
    Tizen::Base::Collection::LinkedList* __pValueList;
    Tizen::Base::Collection::HashMap* __pErrorMap;
    Tizen::Ui::TouchEffect* __pTouchEffect;
    ITncMandatoryParamListener* __pTncListener;
    int __formWidth;
    int __formHeight;
    int __helpTextFontSize;
};
