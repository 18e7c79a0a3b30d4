// The service's token request, driven end to end as a calling application.
#include "ServiceHarness.h"

#include <Sim/Device.h>

#include <cctype>
#include <filesystem>

namespace VarnekTest { namespace {

using Kinds = std::vector<std::string>;

class ServiceTokenTest : public ServiceHarness {
protected:
    Kinds RequestKinds() const {
        Kinds kinds;
        for (const auto& r : servers.Requests()) kinds.push_back(r.kind);
        return kinds;
    }
    void ExpectNoSecretsInLog() {
        const std::string log = ServiceLog();
        EXPECT_NE(std::string::npos, log.find("SendResultToAppControlManager")) << "service log not captured";
        for (const std::string& secret : {std::string(kClientSecret), userAuthToken, accessToken, userId}) {
            if (!secret.empty()) {
                EXPECT_EQ(std::string::npos, log.find(secret)) << "logged: " << secret;
            }
        }
    }
};

TEST_F(ServiceTokenTest, ValidStoredTokenTakesOneChecklistAndAnswersTheFactsInFixedOrder) {
    SignIn();
    auto extra = Credentials();
    extra["additional"] = "server_url mcc email_id user_id";  // any order: answered in the fixed one
    const ServiceAnswer answer = CallView(extra);

    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ("q7rm21vx9k.VarnekService", answer.responder);
    EXPECT_EQ("0", answer.Get("resultCode"));
    EXPECT_EQ(accessToken, answer.Get("accessToken"));
    EXPECT_EQ("user_id:" + userId + ",email_id:" + kLoginId + ",mcc:234,server_url:" + servers.BaseUrl(),
              answer.Get("additionalValues"));
    EXPECT_EQ("1", answer.Get("accountId"));
    EXPECT_FALSE(answer.Has("errorMessage"));
    EXPECT_FALSE(answer.Has("checkValue"));

    ASSERT_EQ(Kinds{"checklist"}, RequestKinds());
    const auto checklist = servers.Requests()[0];
    EXPECT_EQ(
        "<?xml version=\"1.0\" standalone=\"yes\"?><TncMandatoryRequestVO><loginID>user@example.com</loginID>"
        "<tncAccepted>N</tncAccepted><privacyAccepted>N</privacyAccepted><checkCountryCode>Y</checkCountryCode>"
        "<checkNameCheck>Y</checkNameCheck><checkEmailValidation>Y</checkEmailValidation>"
        "<mandatoryServiceID>c7client1</mandatoryServiceID><langCode>EN</langCode>"
        "<mobileCountryCode>234</mobileCountryCode></TncMandatoryRequestVO>",
        checklist.body);
    EXPECT_EQ("Basic YzdjbGllbnQxOjAxMjM0NTY3ODlBQkNERUYwMTIzNDU2Nzg5QUJDREVG", checklist.Header("Authorization"));
    EXPECT_EQ(std::to_string(checklist.body.size()), checklist.Header("Content-Length"));
    EXPECT_EQ((std::vector<std::string>{"Host", "Content-Type", "x-osp-appId", "Authorization", "Content-Length"}),
              checklist.HeaderNames());
    // The checklist's validation flags reach the registry; the stored token stays.
    EXPECT_EQ("Y", RegistryValue("UserInfo", "TnCValidation"));
    EXPECT_EQ("Y", RegistryValue("UserInfo", "EmailValidation"));
    EXPECT_EQ(accessToken, RegistryValue(kClientId, "access_token"));
    EXPECT_TRUE(WaitServiceEnded());
    ExpectNoSecretsInLog();
}

TEST_F(ServiceTokenTest, NimbraCategoryAuthorizesWithTheCallersRedirectEncoded) {
    SignIn();
    auto extra = Credentials();
    extra["service_category"] = "NIMBRA";
    extra["extra_data"] = "https://app.example/cb?x=1&y=2";
    const ServiceAnswer answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    ASSERT_EQ((Kinds{"checklist", "authorize"}), RequestKinds());
    const auto authorize = servers.Requests()[1];
    EXPECT_EQ("GET", authorize.method);
    EXPECT_EQ(0u,
              authorize.query.find("client_id=c7client1&userauth_token=" + userAuthToken + "&physical_address_text="))
        << authorize.query;
    const std::string tail = "&response_type=token&redirect_uri=https%3A%2F%2Fapp.example%2Fcb%3Fx%3D1%26y%3D2";
    EXPECT_EQ(tail, authorize.query.substr(authorize.query.size() - tail.size()));
    EXPECT_FALSE(authorize.HasHeader("Authorization"));
    const std::string token = answer.Get("accessToken");
    EXPECT_FALSE(token.empty());
    EXPECT_NE(accessToken, token);
    EXPECT_EQ(token, RegistryValue(kClientId, "access_token"));
    EXPECT_FALSE(device.ReplyFileExists("Result.json")) << "token reply file left behind";
}

// A request the service cannot even put together (a redirect address of a megabyte does not
// fit the HTTP client's request) is a local failure, not a network one.
TEST_F(ServiceTokenTest, RequestTooLargeToBuildIsNoNetworkFailure) {
    SignIn();
    auto extra = Credentials();
    extra["service_category"] = "nimbra";
    extra["extra_data"] = "https://app.example/cb?d=" + std::string(1 << 20, 'a');
    const ServiceAnswer answer = CallView(extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));
    EXPECT_EQ("Processing Failed", answer.Get("errorMessage"));
    EXPECT_TRUE(WaitServiceEnded());
}

// Every road that may not hand out the stored token renews it at the server.
struct RenewalCase {
    const char* name;
    bool storedToken;
    bool markExpired;
    const char* secret;
};

class ServiceRenewalTest : public ServiceTokenTest, public ::testing::WithParamInterface<RenewalCase> {};

TEST_P(ServiceRenewalTest, RenewsAndStoresTheNewTokenForThatClient) {
    const RenewalCase& c = GetParam();
    SignIn(c.storedToken);
    auto extra = Credentials();
    extra["client_secret"] = c.secret;
    if (c.markExpired) {
        // Compared without regard to letter case.
        std::string upper = accessToken;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        extra["expired_access_token"] = upper;
    }
    if (std::string(c.secret) != kClientSecret) servers.AddClient(kClientId, c.secret);
    const ServiceAnswer answer = CallView(extra);

    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    ASSERT_EQ((Kinds{"checklist", "sign-in"}), RequestKinds());
    const auto signIn = servers.Requests()[1];
    EXPECT_NE(std::string::npos,
              signIn.body.find("client_id=c7client1&client_secret=" + std::string(c.secret) + "&userauth_token="))
        << signIn.body;
    EXPECT_NE(std::string::npos, signIn.body.find("&scope=&physical_address_text=")) << signIn.body;
    EXPECT_EQ("service_type=M", signIn.body.substr(signIn.body.size() - 14));

    const std::string renewed = answer.Get("accessToken");
    EXPECT_FALSE(renewed.empty());
    EXPECT_NE(accessToken, renewed);
    EXPECT_EQ(renewed, RegistryValue(kClientId, "access_token"));
    EXPECT_FALSE(device.ReplyFileExists("Result.xml")) << "token reply file left behind";
    EXPECT_TRUE(WaitServiceEnded());
    if (c.markExpired) {
        EXPECT_NE(std::string::npos, ServiceLog().find("expired_a_t exist"));
    }
    ExpectNoSecretsInLog();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ServiceRenewalTest,
    ::testing::Values(RenewalCase{"Expired", true, true, ServiceHarness::kClientSecret},
                      RenewalCase{"NoStoredToken", false, false, ServiceHarness::kClientSecret},
                      RenewalCase{"TokenIssuedForAnotherSecret", true, false, "FEDCBA9876543210FEDCBA9876543210"}),
    [](const ::testing::TestParamInfo<RenewalCase>& info) { return std::string(info.param.name); });

// Without a usable SIM country code the country zone of the network address comes first.
struct ZoneCase {
    const char* name;
    const char* simPresent;
    const char* mcc;
};

class ServiceCountryZoneTest : public ServiceTokenTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ServiceCountryZoneTest, AsksTheCountryZoneThenTheChecklistWithItsCountryCode) {
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", GetParam().simPresent));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", GetParam().mcc));
    servers.Store().SetSetting("countryZone", "KR");
    SignIn();
    const ServiceAnswer answer = CallView(Credentials());
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ(accessToken, answer.Get("accessToken"));
    ASSERT_EQ((Kinds{"country-zone", "checklist"}), RequestKinds());
    EXPECT_NE(std::string::npos, servers.Requests()[1].body.find("<mobileCountryCode>450</mobileCountryCode>"));
}

INSTANTIATE_TEST_SUITE_P(Sims, ServiceCountryZoneTest,
                         ::testing::Values(ZoneCase{"NoSim", "false", "234"}, ZoneCase{"UnknownMcc", "true", "999"}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

// Requests refused before any server request, each with its exact message.
struct RefusalCase {
    const char* name;
    bool signedIn;
    const char* operation;  // "view", "signout" or another id
    std::map<std::string, std::string> extra;
    const char* message;
};

class ServiceRefusalTest : public ServiceTokenTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ServiceRefusalTest, AnswersOneWithTheMessageAndKeepsTheRegistry) {
    const RefusalCase& c = GetParam();
    if (c.signedIn) SignIn();
    const std::string op = std::string(c.operation) == "view"      ? ViewOperation()
                           : std::string(c.operation) == "signout" ? SignOutOperation()
                                                                   : std::string(c.operation);
    if (op != ViewOperation() && op != SignOutOperation()) {
        // The service must declare the operation for the platform to deliver it.
        InstallApp("q7rm21vx9k.VarnekService", VARNEK_BINARY_DIR "/service/VarnekService",
                   ViewOperation() + ";" + SignOutOperation() + ";" + op);
    }
    const ServiceAnswer answer = Call(op, c.extra);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(1, answer.result);
    EXPECT_EQ("1", answer.Get("resultCode"));
    EXPECT_EQ(c.message, answer.Get("errorMessage"));
    EXPECT_FALSE(answer.Has("accessToken"));
    EXPECT_TRUE(servers.Requests().empty());
    EXPECT_EQ(c.signedIn, RegistryExists());
    if (c.signedIn) {
        EXPECT_EQ(1, PlatformAccountCount());
    }
    EXPECT_TRUE(WaitServiceEnded());
}

const std::string kSecret32 = "0123456789ABCDEF0123456789ABCDEF";

INSTANTIATE_TEST_SUITE_P(
    Refusals, ServiceRefusalTest,
    ::testing::Values(
        RefusalCase{"NoSecret", true, "view", {{"client_id", "c7client1"}}, "Params  must not be null"},
        RefusalCase{"NoExtraKeys", true, "view", {}, "Params  must not be null"},
        RefusalCase{"ClientIdTooLong",
                    true,
                    "view",
                    {{"client_id", "c7client123"}, {"client_secret", kSecret32}},
                    "Params client_id is too long"},
        RefusalCase{"ClientIdOf100KB",
                    true,
                    "view",
                    {{"client_id", std::string(100 * 1024, 'c')}, {"client_secret", kSecret32}},
                    "Params client_id is too long"},
        RefusalCase{"ClientIdTooShort",
                    true,
                    "view",
                    {{"client_id", "c7"}, {"client_secret", kSecret32}},
                    "Params client_id must not be null"},
        RefusalCase{"EmptyClientId",
                    true,
                    "view",
                    {{"client_id", ""}, {"client_secret", kSecret32}},
                    "Params client_id must not be null"},
        RefusalCase{"SecretTooLong",
                    true,
                    "view",
                    {{"client_id", "c7client1"}, {"client_secret", kSecret32 + "0"}},
                    "Params client_secret is too long"},
        RefusalCase{"SecretOf100KB",
                    true,
                    "view",
                    {{"client_id", "c7client1"}, {"client_secret", std::string(100 * 1024, 's')}},
                    "Params client_secret is too long"},
        RefusalCase{"SecretTooShort",
                    true,
                    "view",
                    {{"client_id", "c7client1"}, {"client_secret", "ab"}},
                    "Params client_secret must not be null"},
        RefusalCase{"NoPlatformAccount",
                    false,
                    "view",
                    {{"client_id", "c7client1"}, {"client_secret", kSecret32}},
                    "Varnek does not exist"},
        RefusalCase{"SignOutFromOtherApp",
                    true,
                    "signout",
                    {{"client_id", "q7rm21vx9k"}, {"client_secret", kSecret32}, {"other_action", "sign_out"}},
                    "Sign out is not allowed for this caller"},
        RefusalCase{"OtherActionWithoutCheck",
                    true,
                    "view",
                    {{"client_id", "c7client1"}, {"client_secret", kSecret32}, {"other_action", "verify"}},
                    "Unsupported request"},
        RefusalCase{"SetupWizardWithoutCase",
                    true,
                    "view",
                    {{"client_id", "c7client1"}, {"client_secret", kSecret32}, {"check_notification", "notification"}},
                    "Unsupported request"},
        RefusalCase{"UnknownOperation",
                    true,
                    "http://tizen.org/appcontrol/operation/pick",
                    {{"client_id", "c7client1"}, {"client_secret", kSecret32}},
                    "Unsupported request"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
