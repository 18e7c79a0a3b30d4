// The local account servers' replies, fetched by the request client, read back
// with the readers the UI program uses on each reply file: the values the
// program takes from them, and the error code of a failed request.
#include "ServerClientTest.h"

#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <CVKCommunicateServer.h>
#include <CVKHttpBodyFactory.h>
#include <ITncMandatoryParamListener.h>
#include <TncMandatoryParam.h>

#include <FailureRule.h>

#include <Sim/EventLoop.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <functional>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using ServerTest::ServerClientTest;
using ServerTest::Utf8;

namespace {

// Stands in for the program's terms listener: caught tells whether the parser called it at all,
// and param keeps a copy of the values it was handed.
class ChecklistCatcher : public ITncMandatoryParamListener {
public:
    void SetTncMandatoryParam(TncMandatoryParam* pParam) override {
        caught = true;
        param = *pParam;  // the reader deletes its record afterwards
    }
    bool caught = false;
    TncMandatoryParam param;
};

class RepliesReadByTheProgramTest : public ServerClientTest {
protected:
    // Both singletons are created in the fixture's SetUp and destroyed in its TearDown, so these
    // references hold only for the length of one test.
    CVKAppRepository& Repo() { return *CVKAppRepository::GetInstance(); }
    CJXUtil& Util() { return *CJXUtil::GetInstance(); }

    // Runs one request on a client constructed on the reply file and returns
    // the completion status.
    int Fetch(const std::string& replyFile, const std::function<result(CVKCommunicateServer&)>& start) {
        // A fresh client for each request, constructed on the reply file's full path; it is
        // destroyed when Fetch returns, once its report has come in or the wait has ended.
        CVKCommunicateServer client;
        client.SetListener(&listener);
        client.Construct(String(ReplyPath(replyFile).c_str()));
        // Counting from the current size means a report left by an earlier Fetch cannot end the
        // wait for this one.
        const std::size_t before = listener.statuses.size();
        EXPECT_EQ(E_SUCCESS, start(client));
        EXPECT_TRUE(Run([&] { return listener.statuses.size() > before; }));
        // -1 only when the listener has recorded nothing at all; otherwise the newest report,
        // which after a successful wait is the one this request produced.
        return listener.statuses.empty() ? -1 : listener.statuses.back();
    }

    std::string Path(const std::string& replyFile) { return ReplyPath(replyFile); }

    CVKHttpBodyFactory factory;
};

TEST_F(RepliesReadByTheProgramTest, EachReplyGivesTheValuesItsReaderLooksFor) {
    // The seeded user is changed before any request: the phone number comes back in the user info
    // reply below, and the listed missing birth date is what the checklist reply turns into
    // isAddInfomarion.
    auto user = servers->Store().FindUserById(userId);
    ASSERT_TRUE(user.has_value());
    user->phone = "07700900123";
    user->missingFields = {"birthDate"};
    servers->Store().UpdateUser(*user);

    // Sign-in and authentication with the device: JSON read by key.
    ASSERT_EQ(EJXNET_STATUS_SUCCESS, Fetch("Authentication.json", [this](CVKCommunicateServer& c) {
                  return c.StartSignIn(factory.MakeRequestOsp2SignInFieldBody());
              }));
    // The JSON reader takes the bare reply file name, not the full path, and the key to look up.
    const String access = Util().GetValueofJSONKeyValue(L"Authentication.json", L"access_token");
    const String authToken = Util().GetValueofJSONKeyValue(L"Authentication.json", L"userauth_token");
    EXPECT_FALSE(access.IsEmpty());
    EXPECT_FALSE(authToken.IsEmpty());
    EXPECT_EQ(userId, Utf8(Util().GetValueofJSONKeyValue(L"Authentication.json", L"userId")));
    // The tokens and user id go into the repository before the device authentication is started,
    // in the order the sign-in steps run here.
    Repo().SetAccessToken(access);
    Repo().SetUserAuthToken(authToken);
    Repo().SetUserId(String(userId.c_str()));
    ASSERT_EQ(EJXNET_STATUS_SUCCESS, Fetch("AUTHWITHUSERDEVICE.json", [this](CVKCommunicateServer& c) {
                  return c.startAuthWithUserDevice(factory.MakeAuthWithUserDevice());
              }));
    EXPECT_FALSE(Util().GetValueofJSONKeyValue(L"AUTHWITHUSERDEVICE.json", L"deviceID").IsEmpty());
    // The sign-in ends with the tokens of this reply.
    Repo().SetAccessToken(Util().GetValueofJSONKeyValue(L"AUTHWITHUSERDEVICE.json", L"access_token"));

    // The terms checklist, compact, with a missing field last.
    ChecklistCatcher catcher;
    // The listener is set just before the parse and cleared right after it: catcher lives on this
    // test's stack, so a pointer left in the singleton would outlast it.
    Util().SetTncMandatoryParamListener(&catcher);
    ASSERT_EQ(EJXNET_STATUS_SUCCESS, Fetch("TnCMandatory.xml", [this](CVKCommunicateServer& c) {
                  return c.StartChecklistRetrieve(factory.MakeRequestTnc());
              }));
    // The check on catcher.caught straight after this call expects the parse itself to hand the
    // parsed values to the listener.
    EXPECT_EQ(E_SUCCESS, Util().ParseXmlSetValues(L"TnCMandatory.xml"));
    Util().SetTncMandatoryParamListener(nullptr);
    ASSERT_TRUE(catcher.caught);
    EXPECT_EQ("GBR", Utf8(catcher.param.userCountryCode));
    EXPECT_EQ("234", Utf8(catcher.param.mobileCountryCode));
    EXPECT_EQ("N", Utf8(catcher.param.requireNameCheck));
    EXPECT_TRUE(catcher.param.isAddInfomarion) << "a missing birth date asks for more information";

    // Each case names the reply file, starts its request on the client, and checks the file with
    // the reader the program uses on it; read is given the full path.
    const struct {
        const char* file;
        std::function<result(CVKCommunicateServer&)> start;
        std::function<void(const std::string& path)> read;
    } cases[] = {
        {"ConfirmPass.xml",
         [this](CVKCommunicateServer& c) { return c.StartConfirmPassWord(factory.MakeConfirmPassWord()); },
         [this](const std::string& p) {
             EXPECT_EQ("true", Utf8(Util().GetValueofXmlStringElement(p.c_str(), L"boolean")));
         }},
        {"UserInfo.xml", [](CVKCommunicateServer& c) { return c.startGetUserInfo(); },
         [this](const std::string& p) {
             EXPECT_EQ("Lovelace", Utf8(Util().GetValueofXmlTypeNElement(p.c_str(), L"", L"", L"familyName")));
             EXPECT_EQ("19801210", Utf8(Util().GetValueofXmlElement(p.c_str(), L"birthDate")));
             EXPECT_EQ("07700900123", Utf8(Util().GetValueofXmlTypeNElement(p.c_str(), L"contactMethodTypeText", L"TEL",
                                                                            L"contactMethodValueText")));
         }},
        {"CountryList.xml", [](CVKCommunicateServer& c) { return c.startGetCountryList(); },
         [this](const std::string&) {
             // SingleObjectDeleter makes each list delete the Strings put into it, and Construct
             // has to run before the parser can add entries.
             ArrayList names(SingleObjectDeleter);
             ArrayList codes(SingleObjectDeleter);
             names.Construct();
             codes.Construct();
             int count = 0;
             // The parser fills count and both lists, with names and codes lined up by index, so
             // entry 0 is the United Kingdom with code 234 in the seven-country list.
             EXPECT_EQ(E_SUCCESS, Util().ParsingCountryData(L"CountryList.xml", count, &names, &codes));
             EXPECT_EQ(7, count);
             ASSERT_EQ(7, codes.GetCount());
             EXPECT_EQ("234", Utf8(*static_cast<String*>(codes.GetAt(0))));
             EXPECT_EQ("United Kingdom", Utf8(*static_cast<String*>(names.GetAt(0))));
         }},
        {"SpecialTermsList.xml",
         [this](CVKCommunicateServer& c) { return c.startGetSpecialTermsList(factory.MakeSpecialTermsBody()); },
         [this](const std::string&) {
             ArrayList names(SingleObjectDeleter);
             ArrayList files(SingleObjectDeleter);
             names.Construct();
             files.Construct();
             int count = 0;
             EXPECT_EQ(E_SUCCESS, Util().ParsingSpecialTermsData(L"SpecialTermsList.xml", count, &names, &files));
             EXPECT_EQ(2, count);
             ASSERT_EQ(2, files.GetCount());
             EXPECT_EQ("/global/default/general.txt", Utf8(*static_cast<String*>(files.GetAt(0))));
         }},
        {"EmailDomain.xml",
         [this](CVKCommunicateServer& c) { return c.StartGelEmailDoamin(factory.MakeRequesteEmailDoaminBody()); },
         [this](const std::string& p) {
             EXPECT_EQ("http://www.example.com", Utf8(Util().GetValueofXmlElement(p.c_str(), L"url")));
         }},
        {"Countryzone.xml", [](CVKCommunicateServer& c) { return c.startGetMyCountryZone(); },
         [this](const std::string& p) {
             EXPECT_EQ("GB", Utf8(Util().GetValueofXmlElement(p.c_str(), L"countryCode")));
         }},
        {"CheckEmailDuplication.xml",
         [this](CVKCommunicateServer& c) {
             // The duplication check is made for the sign-up login set here, the seeded user's, so
             // the reply carries that user's id.
             Repo().SetSignUpTryId(LOGIN);
             return c.startCheckEmailDuplication(factory.MakeCheckEmailDuplicationBody());
         },
         [this](const std::string& p) {
             EXPECT_EQ(userId, Utf8(Util().GetValueofXmlStringElement(p.c_str(), L"string")));
         }},
        {"RegUserDevice.txt",
         [this](CVKCommunicateServer& c) { return c.startRegUserDevice(factory.MakeRegUserDeviceBody()); },
         [this](const std::string& p) {
             // This reply is not XML, so the plain file reader is used on it instead of an element
             // reader.
             EXPECT_FALSE(Util().IsXmlFile(p.c_str())) << "the device id is plain text";
             EXPECT_FALSE(Util().ReadFile(L"RegUserDevice.txt").IsEmpty());
         }},
        {"SignUpField.xml",
         [this](CVKCommunicateServer& c) { return c.StartSignUpRetrieve(factory.MakeRequestSignUpFieldBody()); },
         [this](const std::string& p) {
             EXPECT_EQ("1", Utf8(Util().GetValueofXmlElement(p.c_str(), L"loginID")));
             EXPECT_EQ("0", Utf8(Util().GetValueofXmlElement(p.c_str(), L"emailReceiveYNFlag")));
         }},
    };
    // The cases run in table order against one server store; ASSERT_EQ ends the test at the first
    // failed request, and SCOPED_TRACE labels every failure with the file name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(EJXNET_STATUS_SUCCESS, Fetch(c.file, c.start));
        c.read(Path(c.file));
    }
}

// Each case makes its kind of request fail with the same code and message, then reads them back
// with the error reader for that reply's format and maps the code to a popup text.
TEST_F(RepliesReadByTheProgramTest, ErrorRepliesGiveTheirCodeToTheKindsErrorReader) {
    // The error reader of each kind: XML for the profile and account replies,
    // JSON for the authentication replies and the country list.
    const struct {
        const char* kind;
        const char* file;
        std::function<result(CVKCommunicateServer&, CVKHttpBodyFactory&)> start;
        bool json;
    } cases[] = {
        {"checklist", "TnCMandatory.xml",
         [](CVKCommunicateServer& c, CVKHttpBodyFactory& f) { return c.StartChecklistRetrieve(f.MakeRequestTnc()); },
         false},
        {"sign-up-fields", "SignUpField.xml",
         [](CVKCommunicateServer& c, CVKHttpBodyFactory& f) {
             return c.StartSignUpRetrieve(f.MakeRequestSignUpFieldBody());
         },
         false},
        {"sign-in", "Authentication.json",
         [](CVKCommunicateServer& c, CVKHttpBodyFactory& f) {
             return c.StartSignIn(f.MakeRequestOsp2SignInFieldBody());
         },
         true},
        {"country-list", "CountryList.xml",
         [](CVKCommunicateServer& c, CVKHttpBodyFactory&) { return c.startGetCountryList(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The servers are reset at the start of every case, before its one failure rule is added.
        servers->Reset(false);
        Servers::FailureRule rule;
        rule.kind = c.kind;
        // The same 400 and USR_3121 on every kind, even those unrelated to passwords; the popup
        // lookup at the end is given only the code.
        rule.status = 400;
        rule.code = "USR_3121";
        rule.message = "The password is not correct";
        servers->AddFailure(rule);
        ASSERT_EQ(EJXNET_STATUS_FAILED,
                  Fetch(c.file, [&](CVKCommunicateServer& client) { return c.start(client, factory); }));
        String code;
        String message;
        if (c.json) {
            // The JSON error reader takes the bare file name; the XML one below takes the full
            // path.
            EXPECT_EQ(E_SUCCESS, Util().ParseJsonNetError(String(c.file), code, message));
        } else {
            // Confirms the failure reply was written as XML before the XML error reader is used on
            // it.
            EXPECT_TRUE(Util().IsXmlFile(Path(c.file).c_str()));
            EXPECT_EQ(E_SUCCESS, Util().GetValueofXmlElementForNetError(Path(c.file).c_str(), code, message));
        }
        EXPECT_EQ("USR_3121", Utf8(code));
        EXPECT_EQ("The password is not correct", Utf8(message));
        // USR_3121 maps to the program's incorrect-password popup string id.
        EXPECT_EQ("IDS_QELMAC_POP_INCORRECT_PASSWORD", Utf8(Util().GetErrorPopupMsg(code)));
    }
}

}  // namespace
