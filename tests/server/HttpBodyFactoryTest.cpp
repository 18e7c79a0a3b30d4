// Request bodies: the described bytes for ordinary values, escaping for the
// others, and the list rules.
#include "ServerClientTest.h"

#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <CVKCommunicateServer.h>
#include <CVKHttpBodyFactory.h>
#include <IAppControlStateSource.h>

#include <Sim/Device.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Utility/StringUtil.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using ServerTest::ServerClientTest;

namespace {

// SHORT is the XML declaration without an encoding; the terms, field-list, sign-up device and
// profile bodies start with it, while UTF8 heads the confirm, name-check, special-terms,
// duplication and device-registration bodies.
const std::string SHORT = "<?xml version=\"1.0\" standalone=\"yes\"?>";
const std::string UTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// Converts to UTF-8 and keeps capacity minus one bytes, dropping the trailing zero byte, so
// expected strings can be built from the same device values the factory reads.
std::string Text(const String& s) {
    std::unique_ptr<ByteBuffer> p(Tizen::Base::Utility::StringUtil::StringToUtf8N(s));
    return std::string(reinterpret_cast<const char*>(p->GetPointer()), p->GetCapacity() - 1);
}

class HttpBodyFactoryTest : public ServerClientTest {
protected:
    // The body text; checks the buffer ends with exactly one zero byte.
    static std::string Take(ByteBuffer* pBody) {
        // Owning the buffer frees it even when a check below fails.
        std::unique_ptr<ByteBuffer> p(pBody);
        EXPECT_NE(nullptr, p);
        // A null body yields an empty string, so the caller's comparison fails instead of
        // crashing.
        if (p == nullptr) return std::string();
        EXPECT_EQ(0, p->GetPointer()[p->GetCapacity() - 1]);
        return BodyText(*p);
    }
    // Builds the "key:value" item lists the factory parses; the list deletes its Strings through
    // SingleObjectDeleter, and Construct must run before Add.
    static std::unique_ptr<ArrayList> List(std::initializer_list<const wchar_t*> items) {
        std::unique_ptr<ArrayList> p(new ArrayList(SingleObjectDeleter));
        p->Construct();
        for (const wchar_t* item : items) p->Add(new String(item));
        return p;
    }
    CVKAppRepository& Repo() { return *CVKAppRepository::GetInstance(); }
    CJXUtil& Util() { return *CJXUtil::GetInstance(); }
    // A device with a SIM of that network code: the state store is made anew,
    // since it keeps the code it read first.
    void SetSimMcc(const char* mcc) {
        // The SIM facts are set before the store is recreated, so the new instance reads this
        // network code.
        Sim::Device::SetFact("sim_present", "true");
        Sim::Device::SetFact("mcc", mcc);
        CVKAppRepository::Destroy();
        ASSERT_EQ(E_SUCCESS, CVKAppRepository::CreateInstance());
        // The new instance is initialized and then given the caller credentials, sign-in values
        // and category again, which the later expectations depend on.
        Repo().Initialize();
        Repo().SetCallerAppId(CLIENT_ID);
        Repo().SetCallerAppSecret(CLIENT_SECRET);
        Repo().SetSignInTryId(LOGIN);
        Repo().SetSignInTryPw(PASSWORD);
        Repo().SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
    }

    // The factory reads the repository on each Make call, so the tests change repository values
    // between calls and expect different bodies.
    CVKHttpBodyFactory factory;
};

TEST_F(HttpBodyFactoryTest, OrdinaryValuesGiveTheDescribedBytes) {
    // Language and country code come from the same utility the factory uses, so the expectation
    // follows the device.
    const std::string lang = Text(Util().GetDeviceLanguageCodeToISO639_1());
    const std::string mcc = Text(Util().GetEffectiveMcc());
    const std::string head = SHORT + "<TncMandatoryRequestVO><loginID>user@example.com</loginID>";
    const std::string tail =
        "<checkCountryCode>Y</checkCountryCode><checkNameCheck>Y</checkNameCheck>"
        "<checkEmailValidation>Y</checkEmailValidation><mandatoryServiceID>c0ffee11"
        "</mandatoryServiceID><langCode>" +
        lang + "</langCode><mobileCountryCode>" + mcc + "</mobileCountryCode>";
    // With a password set, the request body has both flags at N and ends with the password in a
    // CDATA section.
    EXPECT_EQ(head + "<tncAccepted>N</tncAccepted><privacyAccepted>N</privacyAccepted>" + tail +
                  "<password><![CDATA[Passw0rd!]]></password></TncMandatoryRequestVO>",
              Take(factory.MakeRequestTnc()));
    // The update body differs in two ways: both flags are Y, and no password element is written.
    EXPECT_EQ(
        head + "<tncAccepted>Y</tncAccepted><privacyAccepted>Y</privacyAccepted>" + tail + "</TncMandatoryRequestVO>",
        Take(factory.MakeUpdateTnc()));
    // An empty password omits the password element entirely.
    Repo().SetSignInTryPw(L"");
    EXPECT_EQ(
        head + "<tncAccepted>N</tncAccepted><privacyAccepted>N</privacyAccepted>" + tail + "</TncMandatoryRequestVO>",
        Take(factory.MakeRequestTnc()));
    // Restores the password the later bodies expect.
    Repo().SetSignInTryPw(L"Passw0rd!");

    EXPECT_EQ(UTF8 +
                  "<UserConfirmVO><loginID>user@example.com</loginID><userPassword><![CDATA[Passw0rd!]]>"
                  "</userPassword><loginIDTypeCode>003</loginIDTypeCode></UserConfirmVO>",
              Take(factory.MakeConfirmPassWord()));
    // The password change sends the new password, not the confirmed one.
    Repo().SetChangePasswordTryPw(L"N3w-Passw0rd");
    // This body has no XML declaration at all.
    EXPECT_EQ(
        "<UserResetPasswordVO><loginID>user@example.com</loginID><newUserPassword><![CDATA[N3w-Passw0rd]]>"
        "</newUserPassword></UserResetPasswordVO>",
        Take(factory.MakeCPW()));
    // With no state source set, the domain body uses the sign-in id.
    EXPECT_EQ("<reqParam><emailId>user@example.com</emailId></reqParam>", Take(factory.MakeRequesteEmailDoaminBody()));

    // Name-check fields come out in a fixed order, with userID last regardless of when it was set.
    Repo().SetUserId(L"u123");
    Repo().SetRealNameResponseBirthDate(L"19801210");
    Repo().SetRealNameResponseFamilyName(L"Kim");
    Repo().SetRealNameResponseGivenName(L"Min");
    Repo().SetRealNameResponseCheckCI(L"CI");
    Repo().SetRealNameResponseCheckDI(L"DI");
    Repo().SetRealNameResponseCheckMethod(L"M");
    EXPECT_EQ(UTF8 +
                  "<UserNameCheckPlusVO><birthDate>19801210</birthDate><familyName>Kim</familyName><givenName>Min"
                  "</givenName><nameCheckCI>CI</nameCheckCI><nameCheckDI>DI</nameCheckDI><nameCheckMethod>M"
                  "</nameCheckMethod><userID>u123</userID></UserNameCheckPlusVO>",
              Take(factory.MakeCheckRealNameBody()));

    const std::string device = Take(factory.MakeAuthWithUserDevice());
    // rfind at position 0 is a starts-with check; only a prefix and one fragment are matched
    // because other fields vary with the device.
    EXPECT_EQ(0u, device.rfind("<userDeviceCreate><deviceTypeCode>PHONE DEVICE</deviceTypeCode>", 0));
    // Telephony country code and customer code are written as empty elements here.
    EXPECT_NE(std::string::npos,
              device.find("<telephonyMobileCountryCode></telephonyMobileCountryCode><customerCode></customerCode>"));
    // The registration body is the same device body with the UTF8 declaration put in front.
    EXPECT_EQ(UTF8 + device, Take(factory.MakeRegUserDeviceBody()));
}

TEST_F(HttpBodyFactoryTest, FieldListTermsListDuplicationAndDomainBodies) {
    // The country is the network code mapped to a country and back, not the raw SIM value.
    const std::string mcc = Text(Util().GetCountryCodeToMcc(Util().GetMccToISO3166_1()));
    String alpha3;
    Util().GetAlpha3CountryCodeToMcc(Util().GetCountryCodeToMcc(Util().GetMccToISO3166_1())).ToLowerCase(alpha3);
    String lang2;
    Util().GetDeviceLanguageCode_ISO639_2().ToLowerCase(lang2);
    // Everything up to isModified is fixed for one device; only that flag varies across the cases
    // below.
    const std::string fieldHead = SHORT + "<reqCreateField><country>" + mcc +
                                  "</country><appId>c0ffee11</appId>"
                                  "<mobileNetworkCode>" +
                                  Text(Repo().GetMnc()) +
                                  "</mobileNetworkCode>"
                                  "<customerSalesCode>" +
                                  Text(Repo().GetCsc()) + "</customerSalesCode><modelId>" + Text(Repo().GetModel()) +
                                  "</modelId><langCode>" + Text(Util().GetDeviceLanguageCodeToISO639_1()) +
                                  "</langCode><isModified>";
    // isModified: "Y" for the account-modify and account-detail categories or
    // while user information is being added.
    const struct {
        int category;
        bool addInformation;
        const char* modified;
    } fieldCases[] = {
        {SERVICE_CATEGORY_CLIENT_APP, false, "N"},
        {SERVICE_CATEGORY_CLIENT_APP, true, "Y"},
        {4, false, "Y"},
        {7, false, "Y"},
        {8, false, "Y"},
        {SERVICE_CATEGORY_SETUP_WIZARD, false, "N"},
    };
    // For example, the client-app category with addInformation true gives "Y", while the same
    // category without it gives "N"; the setup-wizard category also gives "N".
    for (const auto& c : fieldCases) {
        // Labels a failure with the category being checked.
        SCOPED_TRACE(c.category);
        Repo().SetServiceCategory(c.category);
        Repo().SetAddUserInformation(c.addInformation);
        EXPECT_EQ(fieldHead + c.modified + "</isModified></reqCreateField>",
                  Take(factory.MakeRequestSignUpFieldBody()));
    }

    // Special terms use the three-letter country and ISO 639-2 language, both lowercased.
    EXPECT_EQ(
        UTF8 + "<reqParam><country>" + Text(alpha3) + "</country><language>" + Text(lang2) + "</language></reqParam>",
        Take(factory.MakeSpecialTermsBody()));

    // Duplication checks the sign-up id, not the sign-in id.
    Repo().SetSignUpTryId(L"new@example.com");
    EXPECT_EQ(UTF8 +
                  "<UserLoginIDVO><loginID>new@example.com</loginID><loginIDTypeCode>003</loginIDTypeCode>"
                  "</UserLoginIDVO>",
              Take(factory.MakeCheckEmailDuplicationBody()));

    // The webmail domain of the sign-up address only while the flow is sign-up (state 5).
    struct State : IAppControlStateSource {
        // A minimal state source whose state the test sets directly.
        int state = 0;
        int GetState() const override { return state; }
    } flow;
    // The factory keeps only this pointer; it is cleared at the end because flow is a local that
    // dies with the test.
    factory.SetAppControlStateSource(&flow);
    // State 0 is not sign-up, so the sign-in id is still sent.
    EXPECT_EQ("<reqParam><emailId>user@example.com</emailId></reqParam>", Take(factory.MakeRequesteEmailDoaminBody()));
    flow.state = IAppControlStateSource::APP_CONTROL_STATE_SIGN_UP;
    EXPECT_EQ("<reqParam><emailId>new@example.com</emailId></reqParam>", Take(factory.MakeRequesteEmailDoaminBody()));
    factory.SetAppControlStateSource(nullptr);
}

TEST_F(HttpBodyFactoryTest, SignInVariantFollowsTokenAndResignIn) {
    const std::string duid = Text(Util().GetDeviceUniquID());
    // A space and an ampersand show the form encoding: "p w&d" becomes "p+w%26d".
    Repo().SetSignInTryPw(L"p w&d");
    // The password form carries username, password and the sign-in client pair; scope is always
    // sent empty.
    const std::string password =
        "client_id=c0ffee11&client_secret=s3cr3t-Value&username=user@example.com"
        "&password=p+w%26d&signin_client_id=c0ffee11&signin_client_secret=s3cr3t-Value"
        "&scope=&physical_address_text=" +
        duid + "&service_type=M";
    EXPECT_EQ(password, Take(factory.MakeRequestOsp2SignInFieldBody()));
    // Once a token is stored, the username, password and sign-in client fields are replaced by
    // userauth_token.
    Repo().SetUserAuthToken(L"tok123");
    EXPECT_EQ(
        "client_id=c0ffee11&client_secret=s3cr3t-Value&userauth_token=tok123&scope="
        "&physical_address_text=" +
            duid + "&service_type=M",
        Take(factory.MakeRequestOsp2SignInFieldBody()));
    // The resign-in category ignores the stored token and goes back to the password form.
    Repo().SetServiceCategory(SERVICE_CATEGORY_START_RESIGN_IN);
    EXPECT_EQ(password, Take(factory.MakeRequestOsp2SignInFieldBody()));
}

TEST_F(HttpBodyFactoryTest, AccountCreationListRulesAndKoreanConsent) {
    // "nocolon" and "unknown:x" produce nothing; "password:a:b" splits at the first colon, giving
    // "a:b"; loginId and extendedText map to loginID and extendedAddress; both givenName items are
    // written in list order.
    auto pList = List({L"givenName:Ann", L"nocolon", L"unknown:x", L"password:a:b", L"loginId:n@example.com",
                       L"extendedText:Flat 2", L"givenName:Second"});
    // Two network codes are checked: 234 gets no privacy element, while 450 gets privacyAccepted
    // Y.
    for (const char* mcc : {"234", "450"}) {
        SCOPED_TRACE(mcc);
        SetSimMcc(mcc);
        const std::string countryMcc = Text(Util().GetCountryCodeToMcc(Util().GetMccToISO3166_1()));
        // Guards that the SIM code actually took effect before the body is compared.
        ASSERT_EQ(mcc, countryMcc);
        const std::string alpha3 = Text(Util().GetAlpha3CountryCodeToMcc(String(mcc)));
        EXPECT_EQ(SHORT + "<UserCreateForDeviceVO><countryCode>" + alpha3 + "</countryCode><mobileCountryCode>" + mcc +
                      "</mobileCountryCode><checkEmailValidation>Y</checkEmailValidation><tncAccepted>Y</tncAccepted>"
                      "<tncTypeCode>2</tncTypeCode><givenName>Ann</givenName><userPassword><![CDATA[a:b]]>"
                      "</userPassword><loginID>n@example.com</loginID><extendedAddress>Flat 2</extendedAddress>"
                      "<givenName>Second</givenName>" +
                      (std::string(mcc) == "450" ? "<privacyAccepted>Y</privacyAccepted>" : "") +
                      "</UserCreateForDeviceVO>",
                  Take(factory.MakeRequestSignUpDeviceBody(pList.get())));
    }
    // Building the body twice must leave all seven items in the caller's list.
    EXPECT_EQ(7, pList->GetCount()) << "the list is only read";
    // A null list yields a null body.
    EXPECT_EQ(nullptr, factory.MakeRequestSignUpDeviceBody(nullptr));
}

TEST_F(HttpBodyFactoryTest, ProfileChangeBlocks) {
    Repo().SetUserId(L"u1");
    const std::string base = SHORT +
                             "<UserUpdateVO><userID>u1</userID><userBaseVO><userTypeCode>1</userTypeCode>"
                             "<userStatusCode>1</userStatusCode>";
    // Each case is a list of edits and the full body it must produce.
    struct Case {
        std::initializer_list<const wchar_t*> items;
        std::string expected;
    } cases[] = {
        {{L"familyName:"},
         base + "<userBaseIndividualVO><familyName></familyName></userBaseIndividualVO></userBaseVO></UserUpdateVO>"},
        {{L"addressTypeText:X"}, base + "<userBaseIndividualVO></userBaseIndividualVO></userBaseVO></UserUpdateVO>"},
        {{L"regionText:R", L"addressTypeText:X"},
         base + "<userBaseIndividualVO></userBaseIndividualVO></userBaseVO><userContactAddressVO><regionText>R"
                "</regionText><addressTypeText>X</addressTypeText><addressLocationTypeText>HOME"
                "</addressLocationTypeText><preferenceAddressTypeYNFlag>Y</preferenceAddressTypeYNFlag>"
                "</userContactAddressVO></UserUpdateVO>"},
        {{L"contactMethodTypeText:A", L"contactMethodValueText:0101", L"contactMethodTypeText:B"},
         base + "<receiveSMSPhoneNumberText>0101</receiveSMSPhoneNumberText><userBaseIndividualVO>"
                "</userBaseIndividualVO></userBaseVO><userContactMethodVO><contactMethodTypeText>B"
                "</contactMethodTypeText><contactMethodLocationTypeText>HOME</contactMethodLocationTypeText>"
                "<contactMethodTypeDetailText>CELL</contactMethodTypeDetailText><contactMethodValueText>0101"
                "</contactMethodValueText><preferenceContactMethodYNFlag>N</preferenceContactMethodYNFlag>"
                "</userContactMethodVO></UserUpdateVO>"},
    };
    for (const Case& c : cases) {
        auto pList = List(c.items);
        EXPECT_EQ(c.expected, Take(factory.MakeModifyUserInfo(pList.get())));
    }
}

TEST_F(HttpBodyFactoryTest, AccountCreationAfterIdentityCheck) {
    // A null list yields a null body before any repository value is read.
    EXPECT_EQ(nullptr, factory.MakeCheckPlusMobileBody(nullptr));
    String language;
    // This body uses the uppercased ISO 639-2 language, unlike the lowercase one in special terms.
    Util().GetDeviceLanguageCode_ISO639_2().ToUpperCase(language);
    struct Case {
        const char* mcc;
        int category;
        bool realNameVerified;
        bool privacy;
        bool nameCheck;
    } cases[] = {
        {"234", SERVICE_CATEGORY_CLIENT_APP, false, false, false},
        {"450", SERVICE_CATEGORY_CLIENT_APP, false, true, true},
        {"450", SERVICE_CATEGORY_SETUP_WIZARD, false, true, false},
        {"450", SERVICE_CATEGORY_SETUP_WIZARD, true, true, true},
    };
    // An empty list adds no user fields, so only the fixed structure varies.
    auto pEmpty = List({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mcc) + "/" + std::to_string(c.category));
        // The repository is recreated per case, so the name-check values and category are set
        // after it.
        SetSimMcc(c.mcc);
        Repo().SetRealNameResponseCheckCI(L"CI");
        Repo().SetRealNameResponseCheckDI(L"DI");
        Repo().SetRealNameResponseCheckMethod(L"M");
        Repo().SetServiceCategory(c.category);
        Repo().SetRealNameVerify(c.realNameVerified);
        String alpha3;
        // The three-letter country is uppercased here.
        Util().GetAlpha3CountryCodeToMcc(String(c.mcc)).ToUpperCase(alpha3);
        EXPECT_EQ(SHORT +
                      "<UserCreateInCheckPlusForMobileVO><userBaseVO><userTypeCode>1</userTypeCode>"
                      "<userStatusCode>1</userStatusCode><languageCode>" +
                      Text(language) + "</languageCode><countryCode>" + Text(alpha3) +
                      "</countryCode><checkEmailValidation>Y</checkEmailValidation><userBaseIndividualVO>"
                      "</userBaseIndividualVO></userBaseVO><userIdentificationVO><loginIDTypeCode>003"
                      "</loginIDTypeCode></userIdentificationVO><userTNCAcceptanceVO><tncTypeCode>2</tncTypeCode>"
                      "<tncAccepted>Y</tncAccepted>" +
                      (c.privacy ? "<privacyAccepted>Y</privacyAccepted>" : "") + "</userTNCAcceptanceVO>" +
                      (c.nameCheck ? "<userCreateInNameCheckPlusVO><nameCheckMethod>M</nameCheckMethod><nameCheckCI>"
                                     "CI</nameCheckCI><nameCheckDI>DI</nameCheckDI></userCreateInNameCheckPlusVO>"
                                   : "") +
                      "</UserCreateInCheckPlusForMobileVO>",
                  Take(factory.MakeCheckPlusMobileBody(pEmpty.get())));
    }

    SetSimMcc("234");
    // Both receiveSMSPhoneNumberText items are written in order. streetText alone opens an address
    // block with ADR, HOME and POSTAL defaults. The contact method takes the last number, 2.
    auto pList = List({L"receiveSMSPhoneNumberText:1", L"streetText:S", L"receiveSMSPhoneNumberText:2"});
    const std::string body = Take(factory.MakeCheckPlusMobileBody(pList.get()));
    EXPECT_NE(std::string::npos, body.find("<checkEmailValidation>Y</checkEmailValidation><receiveSMSPhoneNumberText>1"
                                           "</receiveSMSPhoneNumberText><receiveSMSPhoneNumberText>2"
                                           "</receiveSMSPhoneNumberText><userBaseIndividualVO>"));
    EXPECT_NE(std::string::npos,
              body.find("<userContactAddressVO><addressTypeText>ADR</addressTypeText><addressLocationTypeText>HOME"
                        "</addressLocationTypeText><addressTypeDetailText>POSTAL</addressTypeDetailText><streetText>S"
                        "</streetText><internationalYNFlag>N</internationalYNFlag><preferenceAddressTypeYNFlag>Y"
                        "</preferenceAddressTypeYNFlag></userContactAddressVO><userContactMethodVO>"
                        "<contactMethodTypeText>TEL</contactMethodTypeText><contactMethodLocationTypeText>HOME"
                        "</contactMethodLocationTypeText><contactMethodTypeDetailText>CELL"
                        "</contactMethodTypeDetailText><contactMethodValueText>2</contactMethodValueText>"
                        "<preferenceContactMethodYNFlag>N</preferenceContactMethodYNFlag></userContactMethodVO>"
                        "</UserCreateInCheckPlusForMobileVO>"));
}

TEST_F(HttpBodyFactoryTest, SpecialCharactersAreEscapedAndReachTheServerIntact) {
    // Characters that are special in XML are stored to check both the element escaping and the
    // CDATA handling.
    Repo().SetSignInTryId(L"a&b<c>@example.com");
    Repo().SetSignInTryPw(L"p]]>w&<d");
    Repo().SetChangePasswordTryPw(L"p]]>w&<d");
    // Text values become entities ("&" to "&amp;", "<" to "&lt;"). The "]]>" inside the password
    // splits the CDATA: the first section holds "p]]" and is closed by "]]>"; a second section
    // holds ">w&<d".
    EXPECT_EQ(
        "<UserResetPasswordVO><loginID>a&amp;b&lt;c&gt;@example.com</loginID><newUserPassword>"
        "<![CDATA[p]]]]><![CDATA[>w&<d]]></newUserPassword></UserResetPasswordVO>",
        Take(factory.MakeCPW()));

    // An apostrophe, a plus, a CDATA terminator, markup characters and a non-ASCII letter are all
    // sent through the real sign-up exchange.
    auto pList = List({L"loginId:o'brien+x@example.com", L"password:p]]>w&<d", L"familyName:O'Brien & <Sons>",
                       L"givenName:Zo\u00eb"});
    // The client is built from the test's reply file and reports status to the fixture's listener.
    CVKCommunicateServer client;
    client.SetListener(&listener);
    ASSERT_EQ(E_SUCCESS, client.Construct(ReplyPath("SignUPDevice.xml").c_str()));
    ASSERT_EQ(E_SUCCESS, client.StartSignUpDevice(factory.MakeRequestSignUpDeviceBody(pList.get())));
    // Run waits until the listener has recorded a status for the sign-up.
    ASSERT_TRUE(Run([&] { return !listener.statuses.empty(); }));
    EXPECT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses[0]);
    const auto created = servers->Requests("create-account");
    ASSERT_EQ(1u, created.size());
    // The apostrophe is sent as is and "&", "<" and ">" are escaped in text, while the letter goes
    // out as its two UTF-8 bytes.
    EXPECT_NE(std::string::npos, created[0].body.find("<loginID>o'brien+x@example.com</loginID><userPassword>"
                                                      "<![CDATA[p]]]]><![CDATA[>w&<d]]></userPassword><familyName>"
                                                      "O'Brien &amp; &lt;Sons&gt;</familyName><givenName>Zo\xc3\xab"
                                                      "</givenName>"));
    // The server's store parsed the body back to the original values, so the escaping round-trips.
    auto user = servers->Store().FindUserByLogin("o'brien+x@example.com");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ("p]]>w&<d", user->password);
    EXPECT_EQ("O'Brien & <Sons>", user->familyName);
    EXPECT_EQ("Zo\xc3\xab", user->givenName);

    // Sign in with the new account: form values are percent-encoded.
    Repo().SetSignInTryId(L"o'brien+x@example.com");
    CVKCommunicateServer signIn;
    signIn.SetListener(&listener);
    ASSERT_EQ(E_SUCCESS, signIn.Construct(ReplyPath("Authentication.json").c_str()));
    ASSERT_EQ(E_SUCCESS, signIn.StartSignIn(factory.MakeRequestOsp2SignInFieldBody()));
    // The listener is shared with the sign-up, so the sign-in status is the second entry.
    ASSERT_TRUE(Run([&] { return listener.statuses.size() == 2; }));
    EXPECT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses[1]);
    const auto signIns = servers->Requests("sign-in");
    ASSERT_EQ(1u, signIns.size());
    // Values are percent-encoded: "'" becomes %27, "+" %2B, "]" %5D, ">" %3E, "&" %26 and "<" %3C,
    // while "@" is left as is.
    EXPECT_NE(std::string::npos,
              signIns[0].body.find("&username=o%27brien%2Bx@example.com&password=p%5D%5D%3Ew%26%3Cd&"));
}

}  // namespace
