// The request client against the local account servers: every request kind
// with its method, path, query, header fields and body bytes; the reply in
// its file; the completion status for each outcome.
#include "ServerClientTest.h"

#include <CJXHostNames.h>
#include <CJXRequestCatalogue.h>
#include <CJXUtil.h>
#include <CVKAppRepository.h>
#include <CVKAsyncCommunicateServer.h>
#include <CVKCommunicateServer.h>
#include <CVKHttpBodyFactory.h>
#include <IAppControlStateSource.h>
#include <PrefixSqelog.h>

#include <FailureRule.h>

#include "StringPrinter.h"

#include <Sim/EventLoop.h>
#include <Sim/Faults.h>
#include <Sim/Log.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Utility/StringUtil.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using ServerTest::ServerClientTest;
using ServerTest::Utf8;

namespace {

// Percent-encoding of a Base64 text as a query value.
std::string QueryBase64(std::string text) {
    // Only '+', '/' and '=' are replaced with their escapes, and every other character is copied.
    // For example, "ab+/=" becomes "ab%2B%2F%3D".
    std::string out;
    for (char c : text) {
        if (c == '+')
            out += "%2B";
        else if (c == '/')
            out += "%2F";
        else if (c == '=')
            out += "%3D";
        else
            out += c;
    }
    return out;
}

std::string Base64WithZero(const std::string& text) {
    ByteBuffer b;
    // The capacity is one more than the text, for the zero byte put after it. Flip then makes all
    // of those bytes the encoded range, so "abc" is encoded as four bytes.
    b.Construct(static_cast<int>(text.size()) + 1);
    for (char c : text) b.SetByte(static_cast<byte>(c));
    b.SetByte(0);
    b.Flip();
    String out;
    Tizen::Base::Utility::StringUtil::EncodeToBase64String(b, out);
    return Utf8(out);
}

class FixedState : public IAppControlStateSource {
public:
    // GetState returns this value. It stays -1 unless a test sets it, as ValuesInUrlsAreEncoded
    // does to switch to the sign-up address.
    int state = -1;
    int GetState() const override { return state; }
};

ArrayList* NewList(std::initializer_list<const wchar_t*> items) {
    // The list deletes its String items through SingleObjectDeleter. The caller owns the list
    // itself, which the tests hold in unique_ptr.
    ArrayList* pList = new ArrayList(SingleObjectDeleter);
    pList->Construct();
    for (const wchar_t* p : items) pList->Add(new String(p));
    return pList;
}

// Header names as the server saw them, without the transport's own "Host" and,
// for a request with a body, without a "Content-Length" the client added by itself.
std::vector<std::string> ProgramFields(const Servers::RecordedRequest& r, const std::vector<std::string>& expected) {
    // The expected list matters only for whether it names "Content-Length". For example, if a
    // request with a body sends "Content-Type" and "Content-Length" and the expected list lacks
    // "Content-Length", the result is just "Content-Type". "Host" is always dropped, and the order
    // is kept.
    const bool programLength = std::find(expected.begin(), expected.end(), "Content-Length") != expected.end();
    std::vector<std::string> names;
    for (const auto& h : r.headers) {
        if (h.first == "Host") continue;
        if (h.first == "Content-Length" && !programLength && !r.body.empty()) continue;
        names.push_back(h.first);
    }
    return names;
}

class CommunicateServerTest : public ServerClientTest {
protected:
    CVKAppRepository& Repo() { return *CVKAppRepository::GetInstance(); }

    // Creates a client on the reply file (none for ""), runs start and waits
    // for the report. Returns the client (still alive) for further checks.
    std::unique_ptr<CVKCommunicateServer> RunRequest(const std::string& replyFile,
                                                     const std::function<result(CVKCommunicateServer&)>& start) {
        // Every client made here shares the fixture's listener and state source. Counting the
        // statuses before the start lets the wait stop on exactly this request's report, even when
        // earlier tests have left entries behind.
        std::unique_ptr<CVKCommunicateServer> pClient(new CVKCommunicateServer());
        pClient->SetListener(&listener);
        pClient->SetAppControlStateSource(&state);
        // An empty replyFile gives an empty String, for requests whose reply is not stored.
        pClient->Construct(replyFile.empty() ? String() : String(ReplyPath(replyFile).c_str()));
        const std::size_t before = listener.statuses.size();
        EXPECT_EQ(E_SUCCESS, start(*pClient));
        EXPECT_TRUE(Run([&] { return listener.statuses.size() > before; }));
        EXPECT_TRUE(RunToTheEnd());
        // After RunToTheEnd, a second report from the same request would show up as a count above
        // before + 1.
        EXPECT_EQ(before + 1, listener.statuses.size()) << "exactly one report per request";
        return pClient;
    }

    FixedState state;
    CVKHttpBodyFactory factory;
};

struct KindCase {
    const char* kind;  // the server's name of the request kind
    const char* method;
    // The path and query are functions because some of them read values, such as userId, authToken
    // and deviceId, that earlier cases fill in. These are read only when the case is checked.
    std::function<std::string()> path;
    std::function<std::string()> query;
    std::vector<std::string> fields;  // header names in order
    const char* authorization;        // "Basic", "Bearer" or "" (none)
    const char* replyFile;            // "" for none
    // Starts the request; body receives the body text the factory made.
    std::function<result(CVKCommunicateServer&, CVKHttpBodyFactory&, std::string& body)> start;
    // Runs on the reply file's contents, and only when the case has a reply file. It may record
    // tokens or ids that later cases need.
    std::function<void(const std::string& reply)> after;
};

// The cases run in order and depend on one another. Sign-in stores the tokens, auth-with-device
// replaces the access token, and register-device stores the device id that delete-device uses.
// Reordering them breaks the later cases.
TEST_F(CommunicateServerTest, EveryRequestKindReachesItsServerAsDescribed) {
    PREFIX_SQELOG_TESTID = L"T7";
    CVKAppRepository& repo = Repo();
    // The unique id appears as it is in the sign-in body. The device id appears in
    // auth-with-device encoded in Base64 with a zero byte and then percent-encoded.
    const std::string duid = Utf8(CJXUtil::GetInstance()->GetDeviceUniquID());
    const std::string deviceText = QueryBase64(Base64WithZero(Utf8(CJXUtil::GetInstance()->GetDeviceID())));
    std::string accessToken, authToken, deviceId;
    std::unique_ptr<ArrayList> pSignUp(NewList({L"loginId:new1@example.com", L"password:pw:1", L"givenName:Neo"}));
    std::unique_ptr<ArrayList> pPlus(NewList({L"loginId:new2@example.com", L"password:pw2", L"familyName:Two"}));
    std::unique_ptr<ArrayList> pModify(NewList({L"familyName:Byron", L"givenName:Ada"}));

    // Copies the body text before the buffer goes to the client, so it can later be compared byte
    // for byte with what the server received. A null buffer records an empty body.
    auto take = [](ByteBuffer* p, std::string& body) {
        body = p != nullptr ? BodyText(*p) : std::string();
        return p;
    };
    auto fixed = [](std::string s) { return [s] { return s; }; };
    // The checklist, change-password and create-account cases share this field list.
    const std::vector<std::string> xmlBasicLength = {"SQELOG", "Content-Type", "x-osp-appId", "Authorization",
                                                     "Content-Length"};

    // Both auth-with-device cases hit the same server path. The first sends the e-mail and
    // password, and the second sends the userauth_token that sign-in stored.
    std::vector<KindCase> cases = {
        {"sign-in",
         "POST",
         fixed("/auth/oauth2/requestAuthentication"),
         fixed(""),
         {"SQELOG", "Content-Type", "Content-Length"},
         "",
         "Authentication.json",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             result r = c.StartSignIn(take(f.MakeRequestOsp2SignInFieldBody(), b));
             EXPECT_EQ(
                 "client_id=c0ffee11&client_secret=s3cr3t-Value&username=user@example.com&password=Passw0rd%21"
                 "&signin_client_id=c0ffee11&signin_client_secret=s3cr3t-Value&scope=&physical_address_text=" +
                     duid + "&service_type=M",
                 b);
             return r;
         },
         [&](const std::string& reply) {
             accessToken = JsonValue(reply, "access_token");
             authToken = JsonValue(reply, "userauth_token");
             EXPECT_EQ(userId, JsonValue(reply, "userId"));
             repo.SetAccessToken(accessToken.c_str());
             repo.SetUserAuthToken(authToken.c_str());
             repo.SetUserId(userId.c_str());
         }},
        {"checklist", "POST", fixed("/profile/user/user/requestTncMandatory"), fixed(""), xmlBasicLength, "Basic",
         "TnCMandatory.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.StartChecklistRetrieve(take(f.MakeRequestTnc(), b));
         },
         nullptr},
        {"auth-with-device",
         "POST",
         fixed("/auth/oauth2/authWithAddUserDevice"),
         [&] {
             return "client_id=c0ffee11&client_secret=s3cr3t-Value&username=user@example.com&password=Passw0rd%21"
                    "&signin_client_id=c0ffee11&signin_client_secret=s3cr3t-Value&physical_address_text=" +
                    deviceText + "&service_type=M";
         },
         {"SQELOG", "x-osp-appId", "x-osp-userId", "Authorization", "Content-Length"},
         "Basic",
         "AUTHWITHUSERDEVICE.json",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             // The category is restored right after the start, so the second auth-with-device case
             // goes out with the token form instead.
             repo.SetServiceCategory(SERVICE_CATEGORY_START_RESIGN_IN);  // sends e-mail and password
             result r = c.startAuthWithUserDevice(take(f.MakeAuthWithUserDevice(), b));
             repo.SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
             return r;
         },
         [&](const std::string& reply) {
             EXPECT_FALSE(JsonValue(reply, "deviceID").empty());
             accessToken = JsonValue(reply, "access_token");  // replaces the earlier one
             repo.SetAccessToken(accessToken.c_str());
         }},
        {"auth-with-device",
         "POST",
         fixed("/auth/oauth2/authWithAddUserDevice"),
         [&] {
             // authToken is read here, after sign-in's after-hook has filled it. That is why the
             // query is built inside a function.
             return "client_id=c0ffee11&client_secret=s3cr3t-Value&userauth_token=" + authToken +
                    "&physical_address_text=" + deviceText + "&service_type=M";
         },
         {"SQELOG", "x-osp-appId", "x-osp-userId", "Authorization", "Content-Length"},
         "Basic",
         "AUTHWITHUSERDEVICE.json",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.startAuthWithUserDevice(take(f.MakeAuthWithUserDevice(), b));
         },
         [&](const std::string& reply) {
             accessToken = JsonValue(reply, "access_token");
             repo.SetAccessToken(accessToken.c_str());
         }},
        {"user-info",
         "GET",
         [&] { return "/profile/tapi10/member/" + userId; },
         fixed(""),
         {"SQELOG", "Content-Type", "Authorization", "x-osp-userId", "x-osp-appId"},
         "Bearer",
         "UserInfo.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) { return c.startGetUserInfo(); },
         [&](const std::string& reply) { EXPECT_NE(std::string::npos, reply.find("<loginID>user@example.com<")); }},
        {"modify-user-info",
         "PUT",
         fixed("/profile/user/user"),
         fixed(""),
         {"SQELOG", "Content-Type", "x-osp-userId", "x-osp-appId", "Authorization"},
         "Bearer",
         "ModifyUserInfo.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.startModifyUserInfo(take(f.MakeModifyUserInfo(pModify.get()), b));
         },
         [&](const std::string&) { EXPECT_EQ("Byron", servers->Store().FindUserById(userId)->familyName); }},
        {"confirm-password",
         "POST",
         fixed("/profile/user/user/confirm"),
         fixed(""),
         {"SQELOG", "Content-Type", "x-osp-appId", "Authorization"},
         "Bearer",
         "ConfirmPass.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.StartConfirmPassWord(take(f.MakeConfirmPassWord(), b));
         },
         [&](const std::string& reply) { EXPECT_NE(std::string::npos, reply.find("true")); }},
        {"change-password", "PUT", fixed("/profile/user/user/password"), fixed(""), xmlBasicLength, "Basic",
         "Changepassword.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.StartChangePasswd(take(f.MakeCPW(), b));
         },
         nullptr},
        {"sign-up-fields",
         "POST",
         fixed("/membership/api/getUserCreateField.do"),
         fixed(""),
         {"SQELOG", "Content-Type", "Content-Length"},
         "",
         "SignUpField.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.StartSignUpRetrieve(take(f.MakeRequestSignUpFieldBody(), b));
         },
         nullptr},
        {"email-domain",
         "POST",
         fixed("/membership/api/getMailUrl.do"),
         fixed(""),
         {"SQELOG", "Content-type", "Content-Length"},
         "",
         "EmailDomain.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.StartGelEmailDoamin(take(f.MakeRequesteEmailDoaminBody(), b));
         },
         nullptr},
        {"special-terms-list",
         "POST",
         fixed("/membership/api/getSpecialTermsList2.do"),
         fixed(""),
         {"SQELOG", "Content-type"},
         "",
         "SpecialTermsList.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.startGetSpecialTermsList(take(f.MakeSpecialTermsBody(), b));
         },
         nullptr},
        {"resend-email",
         "POST",
         fixed("/account/activation/accountActivationMailSend.do"),
         fixed("emailID=user@example.com"),
         {"SQELOG", "Content-type", "acesKey"},
         "",
         "",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) { return c.StartResendEmail(); },
         nullptr},
        {"country-list",
         "GET",
         fixed("/profile/user/countries/list"),
         fixed(""),
         {"SQELOG", "Content-Type", "Authorization"},
         "Basic",
         "CountryList.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) { return c.startGetCountryList(); },
         nullptr},
        {"country-zone",
         "GET",
         fixed("/license/rule/getMyCountryZone"),
         fixed(""),
         {"SQELOG", "Content-Type", "Authorization"},
         "Basic",
         "Countryzone.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) { return c.startGetMyCountryZone(); },
         nullptr},
        {"legal-text",
         "GET",
         fixed("/contents/legal/global/default/allinone.txt"),
         fixed(""),
         {},
         "",
         "TnCContents.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) {
             String url;
             // The URL is filled in at start and points at the local server's port. The legal-text
             // cases send no header fields of their own.
             result r = c.StartGetTermsAndConditions(JX_TERMSFORM_MODE_TERMS, 2, url);
             EXPECT_EQ(
                 "https://127.0.0.1:" + std::to_string(servers->Port()) + "/contents/legal/global/default/allinone.txt",
                 Utf8(url));
             return r;
         },
         nullptr},
        {"legal-text",
         "GET",
         fixed("/contents/legal/kor/kor/pdu.txt"),
         fixed(""),
         {},
         "",
         "TnCContents.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) {
             String url;
             return c.StartGetPersonalInfo(url);
         },
         nullptr},
        {"legal-text",
         "GET",
         fixed("/contents/legal/global/default/general.txt"),
         fixed(""),
         {},
         "",
         "TnCContents.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) {
             String url;
             return c.StartGetSpecialTermsFileName(url, 0, L"/global/default/general.txt");
         },
         nullptr},
        {"email-duplication",
         "POST",
         fixed("/profile/user/user/userid"),
         fixed(""),
         {"SQELOG", "Content-Type", "x-osp-appId", "Authorization"},
         "Basic",
         "CheckEmailDuplication.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             // The sign-up id must be set before the factory builds the body, which happens inside
             // take.
             repo.SetSignUpTryId(L"new1@example.com");
             return c.startCheckEmailDuplication(take(f.MakeCheckEmailDuplicationBody(), b));
         },
         nullptr},
        {"create-account", "POST", fixed("/profile/user/user/device"), fixed(""), xmlBasicLength, "Basic",
         "SignUPDevice.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.StartSignUpDevice(take(f.MakeRequestSignUpDeviceBody(pSignUp.get()), b));
         },
         [&](const std::string&) {
             auto user = servers->Store().FindUserByLogin("new1@example.com");
             ASSERT_TRUE(user.has_value());
             // The password must arrive unchanged, so the colon inside the "password:pw:1" item is
             // kept as part of the value.
             EXPECT_EQ("pw:1", user->password);
         }},
        {"check-plus-mobile",
         "POST",
         fixed("/profile/user/user/checkplusMobile"),
         fixed(""),
         {"Content-Type", "x-osp-appId", "Authorization"},
         "Basic",
         "SignUPDevice.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.startCheckPlusMobile(take(f.MakeCheckPlusMobileBody(pPlus.get()), b));
         },
         [&](const std::string&) { EXPECT_TRUE(servers->Store().FindUserByLogin("new2@example.com").has_value()); }},
        {"check-real-name",
         "POST",
         fixed("/profile/user/checkplus/mobile"),
         fixed(""),
         {"SQELOG", "Content-Type", "Content-Length", "x-osp-appId", "Authorization"},
         "Basic",
         "RealName.xml",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             // The real-name values must be in the repository before the factory reads them to
             // build the body.
             repo.SetRealNameResponseCheckCI(L"ci-value");
             repo.SetRealNameResponseCheckDI(L"di-value");
             repo.SetRealNameResponseCheckMethod(L"M");
             return c.startCheckRealName(take(f.MakeCheckRealNameBody(), b));
         },
         nullptr},
        {"register-device",
         "POST",
         [&] { return "/profile/user/" + userId + "/devices"; },
         fixed(""),
         {"SQELOG", "Content-Type", "x-osp-appId", "Authorization", "x-osp-userId", "Content-Length"},
         "Basic",
         "RegUserDevice.txt",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory& f, std::string& b) {
             return c.startRegUserDevice(take(f.MakeRegUserDeviceBody(), b));
         },
         [&](const std::string& reply) {
             // This reply is the device id itself. The whole file is stored for the delete-device
             // case.
             deviceId = reply;
             EXPECT_FALSE(deviceId.empty());
             repo.SetUserDeviceId(deviceId.c_str());
         }},
        {"delete-device",
         "DELETE",
         [&] { return "/profile/user/" + userId + "/devices/" + deviceId; },
         fixed("serviceRequired=Y"),
         {"SQELOG", "Authorization", "x-osp-userId"},
         "Basic",
         "",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string&) { return c.startDelUserDevice(); },
         nullptr},
        {"deauthenticate",
         "POST",
         fixed("/auth/oauth2/deauthenticate"),
         fixed(""),
         {"SQELOG", "Content-Type", "Content-Length", "x-osp-appId"},
         "",
         "DelAuthentication.json",
         [&](CVKCommunicateServer& c, CVKHttpBodyFactory&, std::string& b) {
             // The body is written here instead of by the factory, so b holds exactly the bytes
             // that are sent.
             b = "userauth_token=" + authToken;
             return c.StartDelAuthenticate(Tizen::Base::Utility::StringUtil::StringToUtf8N(String(b.c_str())));
         },
         nullptr},
    };

    // The log code handed with each completion, in the order of the cases.
    const std::vector<std::string> logCodes = {
        "euauoare",   "euprususre", "euauoaau",   "euauoaau",     "euprususu_i",    "euprusus",
        "euprususco", "euprususpa", "eumeapge",   "eumeapge",     "eumeapge",       "euacacac",
        "eupruscoli", "euliruge",   "wqcole",     "wqcolekokopd", "wqcole",         "euprususus",
        "euprususde", "euprususch", "eupruschmo", "euprusu_ide",  "euprusu_ided_i", "euauoade",
    };
    // logCodes is matched to cases by index. This check keeps the two lists in step when a case is
    // added.
    ASSERT_EQ(cases.size(), logCodes.size());

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const KindCase& k = cases[i];
        SCOPED_TRACE(k.kind);
        // Clearing the requests first makes Requests() hold only this case's single request.
        servers->ClearRequests();
        std::string body;
        auto pClient = RunRequest(k.replyFile, [&](CVKCommunicateServer& c) { return k.start(c, factory, body); });
        EXPECT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses.back());

        const auto requests = servers->Requests();
        ASSERT_EQ(1u, requests.size());
        const Servers::RecordedRequest& r = requests[0];
        EXPECT_EQ(k.kind, r.kind);
        EXPECT_EQ(k.method, r.method);
        EXPECT_EQ(k.path(), r.path);
        EXPECT_EQ(k.query(), r.query);
        EXPECT_EQ(k.fields, ProgramFields(r, k.fields));
        EXPECT_EQ(body, r.body) << "exactly the body's bytes, without its terminating zero";
        // A Content-Length header is checked only when a body was sent, and its value must equal
        // the body size.
        if (!r.body.empty()) {
            EXPECT_EQ(std::to_string(body.size()), r.Header("Content-Length"));
        }
        if (r.HasHeader("SQELOG")) {
            EXPECT_EQ("T7", r.Header("SQELOG"));
        }
        const std::string auth = r.Header("Authorization");
        // The Basic credential is the client id and secret joined by a colon, plus a zero byte,
        // all encoded in Base64.
        if (std::string(k.authorization) == "Basic") {
            EXPECT_EQ("Basic " + Base64WithZero("c0ffee11:s3cr3t-Value"), auth);
        } else if (std::string(k.authorization) == "Bearer") {
            EXPECT_EQ("Bearer " + accessToken, auth);
        } else {
            EXPECT_FALSE(r.HasHeader("Authorization"));
        }
        if (r.HasHeader("x-osp-appId")) {
            // Three kinds carry the caller's app id in this field, and every other kind carries
            // the other fixed id.
            const bool callerId = std::string(k.kind) == "user-info" || std::string(k.kind) == "modify-user-info" ||
                                  std::string(k.kind) == "auth-with-device";
            EXPECT_EQ(callerId ? "c0ffee11" : "q7rm21vx9k", r.Header("x-osp-appId"));
        }

        ASSERT_FALSE(listener.logCalls.empty());
        EXPECT_TRUE(listener.logCalls.back().success);
        EXPECT_EQ(logCodes[i], listener.logCalls.back().logCode);
        if (*k.replyFile != '\0') {
            const std::string path = ReplyPath(k.replyFile);
            struct stat st {};
            ASSERT_EQ(0, ::stat(path.c_str(), &st));
            // Only the owner may read and write the reply file, so its permission bits must be
            // exactly 0600.
            EXPECT_EQ(0600u, st.st_mode & 0777u) << "reply files are the package's only";
            const std::string reply = ReadFile(path);
            EXPECT_FALSE(reply.empty());
            if (k.after) k.after(reply);
        }
    }
}

TEST_F(CommunicateServerTest, WithoutTestIdNoTestFieldAndTheCredentialCountsItsZeroByte) {
    // No test id: no "SQELOG" field. A three-letter client id with an empty
    // secret gives five credential bytes: "abc", the colon and one zero byte.
    Repo().SetCallerAppId(L"abc");
    // The caller credentials are changed before RunRequest, so this request uses them. They are
    // set back to CLIENT_ID and CLIENT_SECRET before the second request.
    Repo().SetCallerAppSecret(L"");
    RunRequest("CountryList.xml", [](CVKCommunicateServer& c) { return c.startGetCountryList(); });
    EXPECT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses.back());
    ASSERT_EQ(1u, servers->Requests().size());
    const Servers::RecordedRequest list = servers->Requests()[0];
    // A GET has no body, so passing an empty expected list still keeps any "Content-Length" out of
    // the picture.
    EXPECT_EQ(std::vector<std::string>({"Content-Type", "Authorization"}), ProgramFields(list, {}));
    EXPECT_EQ("Basic YWJjOgA=", list.Header("Authorization"));

    Repo().SetCallerAppId(CLIENT_ID);
    Repo().SetCallerAppSecret(CLIENT_SECRET);
    servers->ClearRequests();
    std::string body;
    RunRequest("SignUpField.xml", [&](CVKCommunicateServer& c) {
        ByteBuffer* pBody = factory.MakeRequestSignUpFieldBody();
        body = BodyText(*pBody);
        return c.StartSignUpRetrieve(pBody);
    });
    ASSERT_EQ(1u, servers->Requests().size());
    const Servers::RecordedRequest fields = servers->Requests()[0];
    // Here the expected list names "Content-Length", so ProgramFields keeps it. The sign-up
    // request has only the two content fields, with no test-id field.
    EXPECT_EQ(std::vector<std::string>({"Content-Type", "Content-Length"}), ProgramFields(fields, {"Content-Length"}));
    EXPECT_EQ(body, fields.body);
}

TEST_F(CommunicateServerTest, UserInfoTakesTheRegistryUserIdWhenTheStoreHasNone) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    String cipher;
    // The user id is stored encrypted in the registry, and the repository's own id is then
    // emptied. The path can only contain userId if the client reads the registry and decrypts it.
    ASSERT_EQ(E_SUCCESS, pUtil->AesEncrypt(String(userId.c_str()), cipher));
    ASSERT_EQ(E_SUCCESS, pUtil->RegistryAddItem(L"JXRegistry.ini", L"UserInfo", L"userId", cipher));
    Repo().SetUserId(L"");
    RunRequest("UserInfo.xml", [](CVKCommunicateServer& c) { return c.startGetUserInfo(); });
    ASSERT_EQ(1u, servers->Requests().size());
    EXPECT_EQ("/profile/tapi10/member/" + userId, servers->Requests()[0].path);
}

TEST_F(CommunicateServerTest, StatusFollowsTheOutcome) {
    // Each case takes a known legal text path. The empty text tests an empty 200 reply, and the
    // 20000-byte text tests the size limit.
    servers->Store().SetLegalText("/global/default/empty.txt", "");
    servers->Store().SetLegalText("/global/default/big.txt", std::string(20000, 'x'));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* file;    // legal text asked for
        long long maxReply;  // 0: default
        int status;
        // "?" means the reply file must not be empty, without naming what it must contain.
        const char* replyHolds;  // "" : reply file empty
    } cases[] = {
        {"200 with a text", [] {}, "/global/default/pp.txt", 0, EJXNET_STATUS_SUCCESS, "?"},
        {"200 with an empty reply", [] {}, "/global/default/empty.txt", 0, EJXNET_STATUS_SUCCESS, ""},
        {"404 with an HTML error page", [] {}, "/global/default/missing.txt", 0, EJXNET_STATUS_FAILED, "<HTML>"},
        {"503 from a failure rule",
         [] {
             Servers::FailureRule rule;
             rule.kind = "legal-text";
             rule.status = 503;
             rule.code = "ERR_0000";
             rule.message = "busy";
             servers->AddFailure(rule);
         },
         "/global/default/pp.txt", 0, EJXNET_STATUS_FAILED, "busy"},
        {"reply far larger than expected", [] {}, "/global/default/big.txt", 4096, EJXNET_STATUS_FAILED, ""},
        {"connection closed without a reply",
         [] {
             Servers::FailureRule rule;
             rule.kind = "legal-text";
             rule.drop = true;
             servers->AddFailure(rule);
         },
         "/global/default/pp.txt", 0, EJXNET_STATUS_ABORTED, ""},
        {"server certificate from another CA",
         [this] {
             // This points the property file at servers whose certificate comes from another CA,
             // and re-reads it into the repository so the client connects there.
             WritePropertyFile(wrongServers->Port());
             Repo().Initialize();
         },
         "/global/default/pp.txt", 0, EJXNET_STATUS_ABORTED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from reset servers and an empty log list, so rules and log calls from
        // one case do not reach the next.
        servers->Reset(false);
        c.arrange();
        listener.logCalls.clear();
        auto pClient = RunRequest("TnCContents.xml", [&](CVKCommunicateServer& client) {
            if (c.maxReply > 0) client.SetMaxReplySize(c.maxReply);
            String url;
            return client.StartGetSpecialTermsFileName(url, 0, c.file);
        });
        EXPECT_EQ(c.status, listener.statuses.back());
        const std::string reply = ReadFile(ReplyPath("TnCContents.xml"));
        if (std::string(c.replyHolds).empty()) {
            EXPECT_EQ("", reply);
        } else if (std::string(c.replyHolds) != "?") {
            EXPECT_NE(std::string::npos, reply.find(c.replyHolds)) << reply;
        } else {
            EXPECT_FALSE(reply.empty());
        }
        // An aborted request writes no log line. Every other outcome writes exactly one line with
        // the same log code, marked as a success only for EJXNET_STATUS_SUCCESS.
        if (c.status == EJXNET_STATUS_ABORTED) {
            EXPECT_TRUE(listener.logCalls.empty());
        } else {
            ASSERT_EQ(1u, listener.logCalls.size());
            EXPECT_EQ(c.status == EJXNET_STATUS_SUCCESS, listener.logCalls[0].success);
            EXPECT_EQ("wqcole", listener.logCalls[0].logCode);
        }
    }
}

TEST_F(CommunicateServerTest, CompletionWithoutARequestKindReportsNothing) {
    CVKCommunicateServer client;
    client.SetListener(&listener);
    client.Construct(ReplyPath("CountryList.xml").c_str());
    ASSERT_EQ(E_SUCCESS, client.startGetCountryList());
    // The request kind is cleared after the start and before the reply arrives. The request still
    // reaches the server, but its completion is only logged and produces no report.
    client.SetCurrentCalledByType(EJXNET_CALLED_BY_NONE);
    Sim::StartLogCapture();
    ASSERT_TRUE(Run([] { return Sim::LogContains("CalledByType is nothing"); }));
    ASSERT_TRUE(RunToTheEnd());
    Sim::StopLogCapture();
    EXPECT_TRUE(listener.statuses.empty());
    EXPECT_TRUE(listener.logCalls.empty());
    EXPECT_EQ(1u, servers->Requests("country-list").size());
}

// The client is deleted inside its own completion callback, after a success and after a 500
// failure. The wait ends only when that callback has cleared pClient.
TEST_F(CommunicateServerTest, ClientDeletedInsideItsReportLeavesNothingBehind) {
    // The flow controller deletes the client while handling the report.
    struct DeletingListener : ServerTest::RecordingListener {
        CVKCommunicateServer* pClient = nullptr;
        void OnCommunicateCompleted(EJXNetStatus status) override {
            RecordingListener::OnCommunicateCompleted(status);
            delete pClient;
            pClient = nullptr;
        }
    } deleting;
    for (bool fail : {false, true}) {
        servers->Reset(false);
        if (fail) {
            Servers::FailureRule rule;
            rule.kind = "country-list";
            rule.status = 500;
            servers->AddFailure(rule);
        }
        // A new client is made for each round, because the previous one was deleted inside its own
        // report.
        deleting.pClient = new CVKCommunicateServer();
        deleting.pClient->SetListener(&deleting);
        ASSERT_EQ(E_SUCCESS, deleting.pClient->Construct(ReplyPath("CountryList.xml").c_str()));
        ASSERT_EQ(E_SUCCESS, deleting.pClient->startGetCountryList());
        ASSERT_TRUE(Run([&] { return deleting.pClient == nullptr; }));
        EXPECT_EQ(fail ? EJXNET_STATUS_FAILED : EJXNET_STATUS_SUCCESS, deleting.statuses.back());
    }
}

TEST_F(CommunicateServerTest, MissingBodyOrUnsendableValueSendsNothing) {
    CVKCommunicateServer client;
    client.SetListener(&listener);
    client.Construct(ReplyPath("SignUPDevice.xml").c_str());
    EXPECT_EQ(E_FAILURE, client.StartSignUpDevice(nullptr));
    EXPECT_EQ(E_FAILURE, client.startModifyUserInfo(nullptr));
    // A body made from a null list is refused just as a null body is.
    EXPECT_EQ(E_FAILURE, client.startCheckPlusMobile(factory.MakeCheckPlusMobileBody(nullptr)));
    // A token holding a line break cannot become a header field.
    Repo().SetAccessToken(L"abc\r\nX-Injected: 1");
    Repo().SetUserId(userId.c_str());
    // The header-field check happens at start, so the start fails before anything is sent.
    EXPECT_TRUE(IsFailed(client.startGetUserInfo()));
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_TRUE(servers->Requests().empty());
    EXPECT_TRUE(listener.statuses.empty()) << "no report follows a failed start";
}

// Only the profile update and the password change go out with PUT: for any other kind the
// send submits nothing and still answers success; a missing body is refused first.
TEST_F(CommunicateServerTest, PutOfAnotherKindSubmitsNothingAndSucceeds) {
    CVKCommunicateServer client;
    client.SetListener(&listener);
    client.Construct(ReplyPath("ModifyUserInfo.xml").c_str());
    // For each kind, a null body is refused with E_FAILURE, and a real body then returns E_SUCCESS
    // without sending anything.
    for (EJXNetCalledByType kind : {EJXNET_CALLED_BY_SIGN_IN, EJXNET_CALLED_BY_GET_USER_INFO, EJXNET_CALLED_BY_NONE}) {
        SCOPED_TRACE(static_cast<int>(kind));
        client.SetCurrentCalledByType(kind);
        EXPECT_EQ(E_FAILURE, client.SendHttpRequestPut(nullptr));
        EXPECT_EQ(E_SUCCESS, client.SendHttpRequestPut(Tizen::Base::Utility::StringUtil::StringToUtf8N(L"<x/>")));
    }
    // The loop runs until idle, so any request or report that had been queued would be seen below.
    Sim::EventLoop::Main().RunUntilIdle();
    EXPECT_TRUE(servers->Requests().empty());
    EXPECT_TRUE(listener.statuses.empty()) << "nothing was submitted, so nothing is reported";
}

TEST_F(CommunicateServerTest, ValuesInUrlsAreEncoded) {
    // An e-mail address with a plus sign, and ids that would otherwise change the path.
    Servers::UserRecord plus;
    plus.loginId = "first+tag@example.com";
    plus.password = "x";
    ASSERT_FALSE(servers->AddUser(plus).empty());
    // The state source still reports -1, so the resend uses the sign-in address. Its '+' is
    // escaped as %2B, while '@' is left as it is.
    Repo().SetSignInTryId(L"first+tag@example.com");
    RunRequest("", [](CVKCommunicateServer& c) { return c.StartResendEmail(); });
    EXPECT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses.back());
    ASSERT_EQ(1u, servers->Requests().size());
    EXPECT_EQ("emailID=first%2Btag@example.com", servers->Requests()[0].query);

    // In the sign-up flow the sign-up address is used.
    state.state = IAppControlStateSource::APP_CONTROL_STATE_SIGN_UP;
    Repo().SetSignUpTryId(L"user@example.com");
    servers->ClearRequests();
    RunRequest("", [](CVKCommunicateServer& c) { return c.StartResendEmail(); });
    EXPECT_EQ("emailID=user@example.com", servers->Requests()[0].query);

    servers->ClearRequests();
    // The ids hold '/', '?', '=' and a space. In the path they become %2F, %3F, %3D and %20, so
    // the ids cannot add path segments or a query. The expected status for this request is
    // EJXNET_STATUS_FAILED.
    Repo().SetUserId(L"../x?y=1");
    Repo().SetUserDeviceId(L"d 1/2");
    RunRequest("", [](CVKCommunicateServer& c) { return c.startDelUserDevice(); });
    ASSERT_EQ(1u, servers->Requests().size());
    EXPECT_EQ("/profile/user/..%2Fx%3Fy%3D1/devices/d%201%2F2?serviceRequired=Y", servers->Requests()[0].target);
    EXPECT_EQ(EJXNET_STATUS_FAILED, listener.statuses.back());
}

TEST_F(CommunicateServerTest, NoSecretReachesTheLog) {
    // Capture covers sign-in, auth-with-device and user info. All three must succeed, with status
    // 0, so that every secret has really passed through the client.
    Sim::StartLogCapture();
    RunRequest("Authentication.json",
               [this](CVKCommunicateServer& c) { return c.StartSignIn(factory.MakeRequestOsp2SignInFieldBody()); });
    const std::string reply = ReadFile(ReplyPath("Authentication.json"));
    const std::string access = JsonValue(reply, "access_token");
    const std::string token = JsonValue(reply, "userauth_token");
    ASSERT_FALSE(access.empty());
    Repo().SetAccessToken(access.c_str());
    Repo().SetUserAuthToken(token.c_str());
    Repo().SetUserId(userId.c_str());
    RunRequest("AUTHWITHUSERDEVICE.json",
               [this](CVKCommunicateServer& c) { return c.startAuthWithUserDevice(factory.MakeAuthWithUserDevice()); });
    const std::string access2 = JsonValue(ReadFile(ReplyPath("AUTHWITHUSERDEVICE.json")), "access_token");
    ASSERT_FALSE(access2.empty());
    Repo().SetAccessToken(access2.c_str());
    RunRequest("UserInfo.xml", [](CVKCommunicateServer& c) { return c.startGetUserInfo(); });
    Sim::StopLogCapture();
    EXPECT_EQ(std::vector<int>({0, 0, 0}), listener.statuses);

    // The client id is expected in the log, which is why it is not in the list of secrets below.
    EXPECT_TRUE(Sim::LogContains("a_i c0ffee11 u_i exist"));
    const std::string deviceId = Utf8(CJXUtil::GetInstance()->GetDeviceID());
    // Each secret is searched for in every captured line. A failure shows the function and the
    // message that contained it.
    for (const std::string& secret :
         {std::string(PASSWORD), std::string(CLIENT_SECRET), access, access2, token, userId, deviceId}) {
        for (const auto& line : Sim::CapturedLog()) {
            EXPECT_EQ(std::string::npos, line.message.find(secret)) << line.function << ": " << line.message;
        }
    }
}

}  // namespace

namespace {

TEST_F(CommunicateServerTest, LegalTextFallsBackLevelByLevel) {
    CJXUtil& util = *CJXUtil::GetInstance();
    String country;
    // The country code comes from the SIM chain as a lowercase alpha-3 code. The language comes
    // from the device in ISO 639-2, also lowercased. Together they make the level-0 path.
    util.GetAlpha3CountryCodeToMcc(util.GetCountryCodeToMcc(util.GetMccToISO3166_1())).ToLowerCase(country);
    String language;
    util.GetDeviceLanguageCode_ISO639_2().ToLowerCase(language);
    const std::string c = Utf8(country);
    const std::string l = Utf8(language);
    ASSERT_FALSE(c.empty());
    // This gives the country a default privacy text only. The country's terms and its language
    // folder stay absent, so terms levels 0 and 1 fail and level 2 reaches the global file.
    servers->Store().SetLegalText("/" + c + "/default/pp.txt", "country privacy text");
    struct Case {
        JX_TERMSFORM_MODE mode;
        int level;
        std::string path;
        int status;
    } cases[] = {
        {JX_TERMSFORM_MODE_TERMS, 0, "/contents/legal/" + c + "/" + l + "/allinone.txt", EJXNET_STATUS_FAILED},
        {JX_TERMSFORM_MODE_TERMS, 1, "/contents/legal/" + c + "/default/allinone.txt", EJXNET_STATUS_FAILED},
        {JX_TERMSFORM_MODE_TERMS, 2, "/contents/legal/global/default/allinone.txt", EJXNET_STATUS_SUCCESS},
        {JX_TERMSFORM_MODE_PRIVACY_POLICY, 1, "/contents/legal/" + c + "/default/pp.txt", EJXNET_STATUS_SUCCESS},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        servers->ClearRequests();
        String url;
        RunRequest("TnCContents.xml", [&](CVKCommunicateServer& client) {
            // Each level asks for exactly one path, with no automatic fallback. The caller chooses
            // the level.
            return client.StartGetTermsAndConditions(k.mode, k.level, url);
        });
        EXPECT_EQ(k.status, listener.statuses.back());
        ASSERT_EQ(1u, servers->Requests().size());
        EXPECT_EQ(k.path, servers->Requests()[0].path);
        EXPECT_EQ("https://127.0.0.1:" + std::to_string(servers->Port()) + k.path, Utf8(url));
        // The fallback levels start from an empty file; the reply of this level is in it.
        const std::string reply = ReadFile(ReplyPath("TnCContents.xml"));
        if (k.status == EJXNET_STATUS_SUCCESS) {
            // value_or("?") makes a text missing from the store fail the comparison instead of
            // matching an empty reply.
            EXPECT_EQ(servers->Store().LegalText(k.path.substr(std::string("/contents/legal").size())).value_or("?"),
                      reply);
        } else {
            EXPECT_NE(std::string::npos, reply.find("404")) << reply;
        }
    }
}

// A reply that reaches the program but cannot be written whole to its file is a failed
// request, for the foreground and the background client alike. No part of it stays in the
// file; the foreground client keeps what the servers answered, so that its reader can still
// decide from it. A reply file that cannot even be made counts the same.
TEST_F(CommunicateServerTest, ReplyThatCannotBeStoredWholeIsAFailure) {
    // A first request that succeeds records what the servers answer for the country list. Each
    // failing case must then keep exactly this reply.
    CVKCommunicateServer stored;
    stored.SetListener(&listener);
    ASSERT_EQ(E_SUCCESS, stored.Construct(ReplyPath("CountryList.xml").c_str()));
    ASSERT_EQ(E_SUCCESS, stored.startGetCountryList());
    ASSERT_TRUE(Run([&] { return !listener.statuses.empty(); }));
    ASSERT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses.back());
    EXPECT_FALSE(stored.IsReceivedButNotStored());
    const std::string countryList = ReadFile(ReplyPath("CountryList.xml"));
    ASSERT_FALSE(countryList.empty());

    struct Case {
        const char* name;
        const char* failingCall;
    } cases[] = {{"write", "File::Write"}, {"flush", "File::Flush"}, {"no file", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener = ServerTest::RecordingListener();
        CVKCommunicateServer client;
        client.SetListener(&listener);
        // The "no file" case points into a directory that does not exist. Construct fails there,
        // but the start still succeeds and the request goes out.
        const std::string path = c.failingCall != nullptr ? ReplyPath("CountryList.xml") : ReplyPath("none/List.xml");
        EXPECT_EQ(c.failingCall != nullptr ? E_SUCCESS : E_FAILURE, client.Construct(path.c_str()));
        // The injected storage-full error makes the named file call fail during storage of this
        // reply.
        if (c.failingCall != nullptr) Sim::InjectFailure(c.failingCall, E_STORAGE_FULL);
        ASSERT_EQ(E_SUCCESS, client.startGetCountryList());
        ASSERT_TRUE(Run([&] { return !listener.statuses.empty(); }));
        EXPECT_EQ(std::vector<int>({EJXNET_STATUS_FAILED}), listener.statuses);
        ASSERT_EQ(1u, listener.logCalls.size());
        EXPECT_FALSE(listener.logCalls[0].success);
        EXPECT_TRUE(client.IsReceivedButNotStored());
        EXPECT_EQ(countryList, client.GetReceivedReply());
        // The failed request removes the file, even though it held the earlier successful reply at
        // this same path.
        EXPECT_FALSE(std::filesystem::exists(path));
        if (c.failingCall == nullptr) continue;

        listener = ServerTest::RecordingListener();
        CVKAsyncCommunicateServer background;
        background.SetListener(&listener);
        ASSERT_EQ(E_SUCCESS, background.Construct(ReplyPath("SignUpField.xml").c_str()));
        Sim::InjectFailure(c.failingCall, E_STORAGE_FULL);
        ASSERT_EQ(E_SUCCESS, background.startSignUpFeild(factory.MakeRequestSignUpFieldBody()));
        ASSERT_TRUE(Run([&] { return !listener.asyncReports.empty(); }));
        EXPECT_EQ(static_cast<int>(EJXNET_STATUS_FAILED), listener.asyncReports[0].first);
        // Clearing the injections keeps them from reaching the next case or test.
        Sim::ClearInjectedFailures();
    }
}

TEST_F(CommunicateServerTest, ReplyInManyChunksIsStoredWhole) {
    std::string text;
    // The text grows line by line until it reaches 3 MiB. That is far larger than one read of the
    // reply, so the client must append many chunks in order.
    for (int i = 0; text.size() < 3 * 1024 * 1024; ++i) text += "line " + std::to_string(i) + " of the terms\n";
    servers->Store().SetLegalText("/global/default/long.txt", text);
    RunRequest("TnCContents.xml", [](CVKCommunicateServer& c) {
        String url;
        return c.StartGetSpecialTermsFileName(url, 0, L"/global/default/long.txt");
    });
    EXPECT_EQ(EJXNET_STATUS_SUCCESS, listener.statuses.back());
    // This compares with == inside EXPECT_TRUE, so a mismatch is reported without gtest printing
    // two strings of several megabytes.
    EXPECT_TRUE(ReadFile(ReplyPath("TnCContents.xml")) == text);
}

TEST_F(CommunicateServerTest, StagingHostsGetTheirScheme) {
    // The property file gives host entries in three forms: without a scheme (profile, account),
    // with a scheme (auth), and the terms host.
    std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
        << "<prop><group><name>Varnek</name><host>profile:127.0.0.1:8443</host>"
        << "<host>" << Utf8(CJX_TERMS_HOST_NAME) << ":127.0.0.1:8443</host>"
        << "<host>auth:https://127.0.0.1:9443</host><host>account:127.0.0.1:7443</host></group></prop>";
    CVKAppRepository::Destroy();  // a fresh state store reads the file anew
    ASSERT_EQ(E_SUCCESS, CVKAppRepository::CreateInstance());
    Repo().Initialize();
    CVKCommunicateServer client;
    // A host without a scheme gets https, but the terms host gets http. A scheme written in the
    // file is kept. The license host, which is not in the file, keeps its built-in address.
    EXPECT_EQ(String(L"https://127.0.0.1:8443"), client.GetProfileBaseHost());
    EXPECT_EQ(String(L"http://127.0.0.1:8443"), client.GetTncBaseHost());
    EXPECT_EQ(String(L"https://127.0.0.1:9443"), client.GetAuthBaseHost());
    EXPECT_EQ(String(CJX_LICENSE_BASE_HOST_ADDRESS), client.GetLicenseBaseHost());
    EXPECT_EQ(String(L"https://127.0.0.1:7443"), client.GetAccountBaseHost());
    CVKAsyncCommunicateServer background;
    // The background client reads the same account entry and gets the same https address.
    EXPECT_EQ(String(L"https://127.0.0.1:7443"), background.GetAccountBaseHost());
}

}  // namespace
