/*
 * Builds the account-server request bodies. XML bodies go through CVKXmlBody, which chains Open,
 * Element, Secret, Raw and Close and ends with BodyN; form bodies go through CVKFormQuery. Each
 * builder reads the repository and utility singletons afresh on every call, so a body reflects the
 * state at the moment it is built. The list-driven builders split each "key:value" item and sort
 * keys into separate fragment builders. They then splice each fragment's Text into the outer
 * document with Raw, so section nesting follows a fixed order whatever order the list has.
 */
#include "CVKHttpBodyFactory.h"

#include "CVKFormQuery.h"
#include "CVKRegistryAccess.h"
#include "CVKRequestEncoding.h"
#include "CVKSignInCredentials.h"
#include "CVKXmlBody.h"
#include "IAppControlStateSource.h"

#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <PrefixSqelog.h>

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Base::Utility;

namespace {

// Used by the sign-in terms, sign-up field, sign-up device, modify-user and check-plus bodies. The
// UTF-8 declaration below heads confirm-password, special terms, e-mail duplication, real-name and
// device registration. MakeCPW, the e-mail domain body and DeviceRecord use CVKXmlBody's default
// constructor instead.
const wchar_t* const SHORT_DECLARATION = L"<?xml version=\"1.0\" standalone=\"yes\"?>";
const wchar_t* const UTF8_DECLARATION = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// Every builder reaches the state store through here; a null singleton stops at the assertion
// rather than being dereferenced.
CVKAppRepository& Repository() {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    AppAssert(pRepository != nullptr);
    return *pRepository;
}

CJXUtil& Util() {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    AppAssert(pUtil != nullptr);
    return *pUtil;
}

// Used only by MakeAuthWithUserDevice, which sends the device record with no XML declaration in
// front.
ByteBuffer* ToBuffer(const String& text) { return StringUtil::StringToUtf8N(text); }

// Splits "key:value" at the first colon; false when there is no colon.
bool SplitItem(const Object* pObject, String& key, String& value) {
    // Items that are not Strings are skipped by every caller, just like items without a colon.
    const String* pItem = dynamic_cast<const String*>(pObject);
    if (pItem == nullptr) {
        return false;
    }
    // For "loginId:a:b" the first colon is at 7, giving key "loginId" and value "a:b". For ":x"
    // the key is empty and matches no known name, so the item is dropped later.
    int colon = -1;
    if (IsFailed(pItem->IndexOf(L':', 0, colon)) || colon < 0) {
        return false;
    }
    pItem->SubString(0, colon, key);
    pItem->SubString(colon + 1, value);
    return true;
}

// The comparison is case-sensitive, so "LoginId" matches nothing and is silently ignored by the
// list builders.
bool Is(const String& key, const wchar_t* pName) { return key.Equals(String(pName), true); }

// Shared by the sign-up, device, special-terms and check-plus bodies; when the result is "450",
// extra privacy and name-check elements are added.
String CountryMcc() { return Util().GetCountryCodeToMcc(Util().GetMccToISO3166_1()); }

}  // namespace

// With no state source set, the e-mail domain body always uses the sign-in try id.
CVKHttpBodyFactory::CVKHttpBodyFactory() : __pStateSource(nullptr) {}

CVKHttpBodyFactory::~CVKHttpBodyFactory() {}

// ---- Terms check list, sign-in, sign-up ------------------------------------

ByteBuffer* CVKHttpBodyFactory::MakeTnc(bool accepted) {
    CVKAppRepository& repo = Repository();
    // Read before the XML is built so that one value decides both whether the password is added
    // and what it contains.
    const String password = repo.GetSignInTryPw();
    CVKXmlBody x(SHORT_DECLARATION);
    x.Open(L"TncMandatoryRequestVO")
        .Element(L"loginID", repo.GetSignInTryId())
        .Element(L"tncAccepted", accepted ? L"Y" : L"N")
        .Element(L"privacyAccepted", accepted ? L"Y" : L"N")
        .Element(L"checkCountryCode", L"Y")
        .Element(L"checkNameCheck", L"Y")
        .Element(L"checkEmailValidation", L"Y")
        .Element(L"mandatoryServiceID", repo.GetCallerAppId())
        .Element(L"langCode", Util().GetDeviceLanguageCodeToISO639_1())
        .Element(L"mobileCountryCode", Util().GetEffectiveMcc());
    // Only the not-yet-accepted request can carry the password, and only a non-empty one. The
    // accepted (update) body never holds it, and it goes in a CDATA section after the fixed
    // elements.
    if (!accepted && !password.IsEmpty()) {
        x.Secret(L"password", password);
    }
    x.Close(L"TncMandatoryRequestVO");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeRequestTnc() {
    VK_LOG_ENTRY();
    return MakeTnc(false);
}

ByteBuffer* CVKHttpBodyFactory::MakeUpdateTnc() {
    VK_LOG_ENTRY();
    return MakeTnc(true);
}

ByteBuffer* CVKHttpBodyFactory::MakeRequestOsp2SignInFieldBody() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    const String deviceId = Util().GetDeviceUniquID();
    CVKFormQuery f;
    // The credential pairs come first, followed by an empty scope, the device id and service type
    // "M", in that order.
    CVKSignInCredentials::AddTo(f, repo);
    f.Add(L"scope", String()).Value(L"physical_address_text", deviceId).Add(L"service_type", L"M");
    return f.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeRequestOsp2AuthTokenSignInFieldBody() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    // The token is read from the registry file under the caller app id. The same id and secret are
    // also sent a second time as the signin_client_* pairs.
    const String token =
        Util().RegistryGetValue(CVKRegistryAccess::FILE_NAME, repo.GetCallerAppId(), L"userauth_token");
    CVKFormQuery f;
    f.Value(L"client_id", repo.GetCallerAppId())
        .Value(L"client_secret", repo.GetCallerAppSecret())
        .Value(L"userauth_token", token)
        .Value(L"signin_client_id", repo.GetCallerAppId())
        .Value(L"signin_client_secret", repo.GetCallerAppSecret())
        .Add(L"scope", String())
        .Value(L"physical_address_text", Util().GetDeviceUniquID())
        .Add(L"service_type", L"M");
    return f.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeRequestSignUpFieldBody() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    const int category = repo.GetServiceCategory();
    // For example, a detail-view category gives "Y", and so does any category while
    // IsAddUserInformation is true; any other category with that flag false gives "N".
    const bool modified = category == SERVICE_CATEGORY_ACCOUNT_MODIFY ||
                          category == SERVICE_CATEGORY_ACCOUNT_DETAIL_FRONT ||
                          category == SERVICE_CATEGORY_ACCOUNT_DETAIL || repo.IsAddUserInformation();
    CVKXmlBody x(SHORT_DECLARATION);
    x.Open(L"reqCreateField")
        .Element(L"country", CountryMcc())
        .Element(L"appId", repo.GetCallerAppId())
        .Element(L"mobileNetworkCode", repo.GetMnc())
        .Element(L"customerSalesCode", repo.GetCsc())
        .Element(L"modelId", repo.GetModel())
        .Element(L"langCode", Util().GetDeviceLanguageCodeToISO639_1())
        .Element(L"isModified", modified ? L"Y" : L"N")
        .Close(L"reqCreateField");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeRequestSignUpDeviceBody(IList* pList) {
    VK_LOG_ENTRY();
    // A null list returns before any singleton is touched, so no body and no XML are produced.
    if (pList == nullptr) {
        return nullptr;
    }
    CVKAppRepository& repo = Repository();
    const String mcc = CountryMcc();
    CVKXmlBody x(SHORT_DECLARATION);
    x.Open(L"UserCreateForDeviceVO")
        .Element(L"countryCode", Util().GetAlpha3CountryCodeToMcc(mcc))
        .Element(L"mobileCountryCode", mcc)
        .Element(L"checkEmailValidation", repo.IsSignupWithJX() ? L"N" : L"Y")
        .Element(L"tncAccepted", L"Y")
        .Element(L"tncTypeCode", L"2");
    // The table maps list keys to element names; only loginId and extendedText are renamed. Keys
    // not in it (other than password) are dropped, and elements follow list order, so a duplicated
    // key is written twice.
    static const struct {
        const wchar_t* pKey;
        const wchar_t* pElement;
    } KEYS[] = {
        {L"loginId", L"loginID"},
        {L"birthDate", L"birthDate"},
        {L"familyName", L"familyName"},
        {L"givenName", L"givenName"},
        {L"postalCodeText", L"postalCodeText"},
        {L"streetText", L"streetText"},
        {L"extendedText", L"extendedAddress"},
        {L"receiveSMSPhoneNumberText", L"receiveSMSPhoneNumberText"},
        {L"emailReceiveYNFlag", L"emailReceiveYNFlag"},
        {L"localityText", L"localityText"},
        {L"regionText", L"regionText"},
    };
    for (int i = 0; i < pList->GetCount(); ++i) {
        String key;
        String value;
        if (!SplitItem(pList->GetAt(i), key, value)) {
            continue;
        }
        // Checked before the table, so the password goes only into a CDATA userPassword element
        // and never into a plain element.
        if (Is(key, L"password")) {
            x.Secret(L"userPassword", value);
            continue;
        }
        for (const auto& k : KEYS) {
            if (Is(key, k.pKey)) {
                x.Element(k.pElement, value);
                break;
            }
        }
    }
    // Added after all list elements, so privacyAccepted is the last child when the country code is
    // "450".
    if (mcc.Equals(String(L"450"), true)) {
        x.Element(L"privacyAccepted", L"Y");
    }
    x.Close(L"UserCreateForDeviceVO");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeConfirmPassWord() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    CVKXmlBody x(UTF8_DECLARATION);
    // The "003" login type code is also sent by the e-mail duplication and check-plus bodies.
    x.Open(L"UserConfirmVO")
        .Element(L"loginID", repo.GetSignInTryId())
        .Secret(L"userPassword", repo.GetSignInTryPw())
        .Element(L"loginIDTypeCode", L"003")
        .Close(L"UserConfirmVO");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeCPW() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    CVKXmlBody x;
    x.Open(L"UserResetPasswordVO")
        .Element(L"loginID", repo.GetSignInTryId())
        .Secret(L"newUserPassword", repo.GetChangePasswordTryPw())
        .Close(L"UserResetPasswordVO");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeRequesteEmailDoaminBody() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    // The sign-up id is used only when a source is set and reports the sign-up state; every other
    // case, including no source, sends the sign-in try id.
    const bool signUp =
        __pStateSource != nullptr && __pStateSource->GetState() == IAppControlStateSource::APP_CONTROL_STATE_SIGN_UP;
    CVKXmlBody x;
    x.Open(L"reqParam").Element(L"emailId", signUp ? repo.GetSignUpTryId() : repo.GetSignInTryId()).Close(L"reqParam");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeSpecialTermsBody() {
    VK_LOG_ENTRY();
    // Both values are lower-cased here, while the check-plus body upper-cases the same lookups.
    String country;
    Util().GetAlpha3CountryCodeToMcc(CountryMcc()).ToLowerCase(country);
    String language;
    Util().GetDeviceLanguageCode_ISO639_2().ToLowerCase(language);
    CVKXmlBody x(UTF8_DECLARATION);
    x.Open(L"reqParam").Element(L"country", country).Element(L"language", language).Close(L"reqParam");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeCheckEmailDuplicationBody() {
    VK_LOG_ENTRY();
    CVKXmlBody x(UTF8_DECLARATION);
    x.Open(L"UserLoginIDVO")
        .Element(L"loginID", Repository().GetSignUpTryId())
        .Element(L"loginIDTypeCode", L"003")
        .Close(L"UserLoginIDVO");
    return x.BodyN();
}

// ---- Devices, profile and identity check -----------------------------------

ByteBuffer* CVKHttpBodyFactory::MakeModifyUserInfo(IList* pList) {
    VK_LOG_ENTRY();
    if (pList == nullptr) {
        return nullptr;
    }
    // Three fragments collect items by section, so that list order cannot put an element in the
    // wrong wrapper; their text is spliced in during final assembly.
    CVKXmlBody base;
    CVKXmlBody individual;
    CVKXmlBody address;
    bool anyAddress = false;
    bool contact = false;
    // Held elements: the last item wins; some have a default.
    String addressType(L"ADR");
    String addressSequence;
    bool hasAddressSequence = false;
    String addressLocation(L"HOME");
    String preferenceAddress(L"Y");
    String contactType(L"TEL");
    String contactSequence;
    bool hasContactSequence = false;
    String contactLocation(L"HOME");
    String contactDetail(L"CELL");
    String contactValue;
    String preferenceContact(L"N");

    for (int i = 0; i < pList->GetCount(); ++i) {
        String key;
        String value;
        if (!SplitItem(pList->GetAt(i), key, value)) {
            continue;
        }
        if (Is(key, L"userDisplayName") || Is(key, L"emailReceiveYNFlag")) {
            // The list key itself becomes the element name, which is safe because Is only accepts
            // the exact spellings listed.
            base.Element(key.GetPointer(), value);
        } else if (Is(key, L"familyName") || Is(key, L"givenName") || Is(key, L"birthDate") ||
                   Is(key, L"companyName")) {
            individual.Element(key.GetPointer(), value);
        } else if (Is(key, L"streetText") || Is(key, L"extendedAddress") || Is(key, L"localityText") ||
                   Is(key, L"regionText") || Is(key, L"postalCodeText")) {
            address.Element(key.GetPointer(), value);
            anyAddress = true;
        } else if (Is(key, L"addressTypeText")) {
            addressType = value;
        } else if (Is(key, L"addressTypeSequence")) {
            addressSequence = value;
            hasAddressSequence = true;
        } else if (Is(key, L"addressLocationTypeText")) {
            addressLocation = value;
        } else if (Is(key, L"preferenceAddressTypeYNFlag")) {
            preferenceAddress = value;
        } else if (Is(key, L"contactMethodTypeText")) {
            contactType = value;
        } else if (Is(key, L"contactMethodTypeSequence")) {
            contactSequence = value;
            hasContactSequence = true;
        } else if (Is(key, L"contactMethodLocationTypeText")) {
            contactLocation = value;
        } else if (Is(key, L"contactMethodTypeDetailText")) {
            contactDetail = value;
        } else if (Is(key, L"preferenceContactMethodYNFlag")) {
            preferenceContact = value;
        } else if (Is(key, L"contactMethodValueText") || Is(key, L"receiveSMSPhoneNumberText")) {
            contactValue = value;
            contact = true;
            // Each occurrence of either key appends another receiveSMSPhoneNumberText to the base
            // fragment, while contactValue keeps only the last value.
            base.Element(L"receiveSMSPhoneNumberText", value);
        }
    }

    CVKXmlBody x(SHORT_DECLARATION);
    // The base and individual wrappers are always written, even when empty, after the fixed user
    // type and status codes.
    x.Open(L"UserUpdateVO")
        .Element(L"userID", Repository().GetUserId())
        .Open(L"userBaseVO")
        .Element(L"userTypeCode", L"1")
        .Element(L"userStatusCode", L"1")
        .Raw(base.Text())
        .Open(L"userBaseIndividualVO")
        .Raw(individual.Text())
        .Close(L"userBaseIndividualVO")
        .Close(L"userBaseVO");
    // Held address fields alone do not open the section. For example, a list with only
    // addressTypeText:X writes no address element at all.
    if (anyAddress) {
        x.Open(L"userContactAddressVO").Raw(address.Text()).Element(L"addressTypeText", addressType);
        // The sequence is written only when the list supplied one, because it has no default.
        if (hasAddressSequence) {
            x.Element(L"addressTypeSequence", addressSequence);
        }
        x.Element(L"addressLocationTypeText", addressLocation)
            .Element(L"preferenceAddressTypeYNFlag", preferenceAddress)
            .Close(L"userContactAddressVO");
    }
    // The contact section appears only when a contact value or SMS number key was seen; the other
    // contact keys on their own are ignored.
    if (contact) {
        x.Open(L"userContactMethodVO").Element(L"contactMethodTypeText", contactType);
        if (hasContactSequence) {
            x.Element(L"contactMethodTypeSequence", contactSequence);
        }
        x.Element(L"contactMethodLocationTypeText", contactLocation)
            .Element(L"contactMethodTypeDetailText", contactDetail)
            .Element(L"contactMethodValueText", contactValue)
            .Element(L"preferenceContactMethodYNFlag", preferenceContact)
            .Close(L"userContactMethodVO");
    }
    x.Close(L"UserUpdateVO");
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeCheckRealNameBody() {
    VK_LOG_ENTRY();
    CVKAppRepository& repo = Repository();
    CVKXmlBody x(UTF8_DECLARATION);
    x.Open(L"UserNameCheckPlusVO")
        .Element(L"birthDate", repo.GetRealNameResponseBirthDate())
        .Element(L"familyName", repo.GetRealNameResponseFamilyName())
        .Element(L"givenName", repo.GetRealNameResponseGivenName())
        .Element(L"nameCheckCI", repo.GetRealNameResponseCheckCI())
        .Element(L"nameCheckDI", repo.GetRealNameResponseCheckDI())
        .Element(L"nameCheckMethod", repo.GetRealNameResponseCheckMethod())
        .Element(L"userID", repo.GetUserId())
        .Close(L"UserNameCheckPlusVO");
    return x.BodyN();
}

// Returned as text without a declaration, so registration can wrap it with the UTF-8 declaration
// while auth-with-device sends it bare.
String CVKHttpBodyFactory::DeviceRecord() {
    CVKAppRepository& repo = Repository();
    CVKXmlBody x;
    x.Open(L"userDeviceCreate")
        .Element(L"deviceTypeCode", L"PHONE DEVICE")
        .Element(L"deviceModelID", repo.GetModel())
        .Element(L"deviceUniqueID", Util().GetDeviceUniquID())
        .Element(L"devicePhysicalAddressText", Util().GetDevicePhysicalAddressText())
        .Element(L"phoneNumberText", repo.GetPhoneNumber())
        .Element(L"mobileCountryCode", repo.GetMcc())
        .Element(L"mobileNetworkCode", repo.GetMnc())
        .Element(L"telephonyMobileCountryCode", String())
        .Element(L"customerCode", String())
        .Element(L"deviceName", repo.GetDeviceName())
        .Element(L"softwareVersion", repo.GetSoftwarVersion())
        .Element(L"serviceRequired", L"Y")
        .Close(L"userDeviceCreate");
    return x.Text();
}

ByteBuffer* CVKHttpBodyFactory::MakeRegUserDeviceBody() {
    VK_LOG_ENTRY();
    CVKXmlBody x(UTF8_DECLARATION);
    x.Raw(DeviceRecord());
    return x.BodyN();
}

ByteBuffer* CVKHttpBodyFactory::MakeAuthWithUserDevice() {
    VK_LOG_ENTRY();
    return ToBuffer(DeviceRecord());
}

ByteBuffer* CVKHttpBodyFactory::MakeCheckPlusMobileBody(IList* pList) {
    // Language and country are fetched and the base fragment is started before the null-list
    // check, so a null list still runs these lookups before returning null.
    CVKAppRepository& repo = Repository();
    String language;
    Util().GetDeviceLanguageCode_ISO639_2().ToUpperCase(language);
    const String mcc = CountryMcc();
    String country;
    Util().GetAlpha3CountryCodeToMcc(mcc).ToUpperCase(country);

    CVKXmlBody base;
    base.Element(L"userTypeCode", L"1")
        .Element(L"userStatusCode", L"1")
        .Element(L"languageCode", language)
        .Element(L"countryCode", country);
    CVKXmlBody identification;
    identification.Element(L"loginIDTypeCode", L"003");
    if (pList == nullptr) {
        return nullptr;
    }
    // Placed after language and country and before any list-derived base elements, which fixes its
    // position inside userBaseVO.
    base.Element(L"checkEmailValidation", repo.IsSignupWithJX() ? L"N" : L"Y");

    CVKXmlBody individual;
    CVKXmlBody address;
    bool contact = false;
    String contactValue;
    for (int i = 0; i < pList->GetCount(); ++i) {
        String key;
        String value;
        if (!SplitItem(pList->GetAt(i), key, value)) {
            continue;
        }
        if (Is(key, L"loginId")) {
            identification.Element(L"loginID", value);
        } else if (Is(key, L"password")) {
            identification.Secret(L"userPassword", value);
        } else if (Is(key, L"birthDate") || Is(key, L"familyName") || Is(key, L"givenName")) {
            individual.Element(key.GetPointer(), value);
        } else if (Is(key, L"postalCodeText") || Is(key, L"streetText") || Is(key, L"localityText") ||
                   Is(key, L"regionText")) {
            address.Element(key.GetPointer(), value);
        } else if (Is(key, L"extendedText")) {
            // The list's extendedText key is renamed here to the extendedAddress element.
            address.Element(L"extendedAddress", value);
        } else if (Is(key, L"receiveSMSPhoneNumberText")) {
            // The SMS number goes into the base fragment and also turns on the contact section
            // built after the loop.
            base.Element(L"receiveSMSPhoneNumberText", value);
            contactValue = value;
            contact = true;
        } else if (Is(key, L"emailReceiveYNFlag")) {
            base.Element(L"emailReceiveYNFlag", value);
        }
    }

    CVKXmlBody terms;
    terms.Element(L"tncTypeCode", L"2").Element(L"tncAccepted", L"Y");
    CVKXmlBody nameCheck;
    const int category = repo.GetServiceCategory();
    if (mcc.Equals(String(L"450"), true)) {
        terms.Element(L"privacyAccepted", L"Y");
        // The name-check values are omitted only for the setup wizard when real-name verification
        // is off. For example, SETUP_WIZARD with GetRealNameVerify() false leaves nameCheck empty,
        // while any other category includes them.
        if (!(category == SERVICE_CATEGORY_SETUP_WIZARD && !repo.GetRealNameVerify())) {
            nameCheck.Element(L"nameCheckMethod", repo.GetRealNameResponseCheckMethod())
                .Element(L"nameCheckCI", repo.GetRealNameResponseCheckCI())
                .Element(L"nameCheckDI", repo.GetRealNameResponseCheckDI());
        }
    }

    CVKXmlBody x(SHORT_DECLARATION);
    // Sections are written in a fixed order: base with its individual part, identification, then
    // terms. Name check, address and contact follow only when present.
    x.Open(L"UserCreateInCheckPlusForMobileVO")
        .Open(L"userBaseVO")
        .Raw(base.Text())
        .Open(L"userBaseIndividualVO")
        .Raw(individual.Text())
        .Close(L"userBaseIndividualVO")
        .Close(L"userBaseVO")
        .Open(L"userIdentificationVO")
        .Raw(identification.Text())
        .Close(L"userIdentificationVO")
        .Open(L"userTNCAcceptanceVO")
        .Raw(terms.Text())
        .Close(L"userTNCAcceptanceVO");
    // An empty fragment means either a country code other than "450" or the setup-wizard
    // exception, and then no wrapper is written.
    if (!nameCheck.Text().IsEmpty()) {
        x.Open(L"userCreateInNameCheckPlusVO").Raw(nameCheck.Text()).Close(L"userCreateInNameCheckPlusVO");
    }
    if (!address.Text().IsEmpty()) {
        // Fixed type, location and detail elements surround the list's address elements. The
        // section appears whenever any address key was given, and the held-value scheme of
        // MakeModifyUserInfo is not used here.
        x.Open(L"userContactAddressVO")
            .Element(L"addressTypeText", L"ADR")
            .Element(L"addressLocationTypeText", L"HOME")
            .Element(L"addressTypeDetailText", L"POSTAL")
            .Raw(address.Text())
            .Element(L"internationalYNFlag", L"N")
            .Element(L"preferenceAddressTypeYNFlag", L"Y")
            .Close(L"userContactAddressVO");
    }
    if (contact) {
        x.Open(L"userContactMethodVO")
            .Element(L"contactMethodTypeText", L"TEL")
            .Element(L"contactMethodLocationTypeText", L"HOME")
            .Element(L"contactMethodTypeDetailText", L"CELL")
            .Element(L"contactMethodValueText", contactValue)
            .Element(L"preferenceContactMethodYNFlag", L"N")
            .Close(L"userContactMethodVO");
    }
    x.Close(L"UserCreateInCheckPlusForMobileVO");
    return x.BodyN();
}
