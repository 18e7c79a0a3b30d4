// The local account servers, driven over real HTTPS with libcurl the way the two programs talk to
// them: one request of each host role, failure rules, a dropped connection, a slow answer and a
// client that trusts another CA.
#include "AccountServers.h"
#include "CurlClient.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using Servers::AccountServers;
using Servers::FailureRule;
using Servers::RecordedRequest;
using Servers::TestCertificates;
using Servers::UserRecord;

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

std::string Base64(const std::string& bytes) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return out;
}

std::vector<std::string> Lines(const Headers& headers) {
    std::vector<std::string> lines;
    for (const auto& h : headers) {
        lines.push_back(h.first + ": " + h.second);
    }
    return lines;
}

const char* const kClientId = "q7rm21vx9k";
const char* const kSecret = "Secret-1234";

class AccountServersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("varnek-servers-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::string error;
        ASSERT_TRUE(TestCertificates::Make(dir_.string(), error)) << error;
        port_ = servers_.Start(dir_.string(), 0, error);
        ASSERT_NE(port_, 0) << error;
        servers_.AddClient(kClientId, kSecret);
        UserRecord user;
        user.userId = "u1000test";
        user.loginId = "ann@example.com";
        user.password = "Pass word&1";
        user.givenName = "Ann";
        user.familyName = "Lee";
        user.phone = "07700900123";
        ASSERT_EQ(servers_.AddUser(user), "u1000test");
    }

    void TearDown() override {
        servers_.Stop();
        std::filesystem::remove_all(dir_);
    }

    std::string Url(const std::string& target) const { return servers_.BaseUrl() + target; }
    std::string Host() const { return "localhost:" + std::to_string(port_); }
    CurlClient Client() const { return CurlClient((dir_ / TestCertificates::kCaFile).string()); }

    CurlClient::Result Send(const std::string& method, const std::string& target, const Headers& headers,
                            const std::string* body, long timeoutMs = 10000) const {
        return Client().Send(method, Url(target), Lines(headers), body, timeoutMs);
    }

    // The UI program counts the zero byte that ends the credential text into the Basic value.
    static std::string UiBasic() { return "Basic " + Base64(std::string(kClientId) + ":" + kSecret + '\0'); }
    static std::string ServiceBasic() { return "Basic " + Base64(std::string(kClientId) + ":" + kSecret); }

    // The header fields the server must have recorded: Host, then exactly what was sent.
    Headers Expected(const Headers& sent) const {
        Headers all{{"Host", Host()}};
        all.insert(all.end(), sent.begin(), sent.end());
        return all;
    }

    std::filesystem::path dir_;
    AccountServers servers_;
    int port_ = 0;
};

// Sign-in (authentication host) and terms checklist (profile host), as the UI program sends them;
// the replies carry what the reply readers look for, and the record holds every header field in
// order with its name as sent, and the body bytes.
TEST_F(AccountServersTest, SignInAndChecklistAreAnsweredAndRecordedExactly) {
    const std::string signInBody =
        "client_id=q7rm21vx9k&client_secret=Secret-1234&username=ann%40example.com&password=Pass+word%261"
        "&signin_client_id=q7rm21vx9k&signin_client_secret=Secret-1234&scope=&physical_address_text=ABC123"
        "&service_type=M";
    const Headers signInHeaders{{"SQELOG", "SQELOGT42"},
                                {"Content-Type", "application/x-www-form-urlencoded"},
                                {"Content-Length", std::to_string(signInBody.size())}};
    const auto signIn = Send("POST", "/auth/oauth2/requestAuthentication", signInHeaders, &signInBody);
    ASSERT_EQ(signIn.code, CURLE_OK);
    ASSERT_EQ(signIn.status, 200) << signIn.body;
    const auto tokens = nlohmann::json::parse(signIn.body);
    EXPECT_EQ(tokens.at("userId"), "u1000test");
    EXPECT_EQ(tokens.at("access_token").get<std::string>().size(), 32u);
    EXPECT_EQ(tokens.at("userauth_token").get<std::string>().size(), 32u);

    // A checklist that accepts the terms, with a password that holds XML's special characters.
    const std::string checklistBody =
        "<?xml version=\"1.0\" standalone=\"yes\"?><TncMandatoryRequestVO><loginID>ann@example.com</loginID>"
        "<tncAccepted>Y</tncAccepted><privacyAccepted>Y</privacyAccepted><checkCountryCode>Y</checkCountryCode>"
        "<checkNameCheck>Y</checkNameCheck><checkEmailValidation>Y</checkEmailValidation>"
        "<mandatoryServiceID>q7rm21vx9k</mandatoryServiceID><langCode>en</langCode>"
        "<mobileCountryCode>234</mobileCountryCode><password><![CDATA[Pass word&1]]></password>"
        "</TncMandatoryRequestVO>";
    const Headers checklistHeaders{{"SQELOG", "SQELOGT42"},
                                   {"Content-Type", "text/xml"},
                                   {"x-osp-appId", "q7rm21vx9k"},
                                   {"Authorization", UiBasic()},
                                   {"Content-Length", std::to_string(checklistBody.size())}};
    const auto checklist = Send("POST", "/profile/user/user/requestTncMandatory", checklistHeaders, &checklistBody);
    ASSERT_EQ(checklist.code, CURLE_OK);
    EXPECT_EQ(checklist.status, 200);
    EXPECT_EQ(checklist.body,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><TncMandatoryResultVO>"
              "<userID>u1000test</userID><userCountryCode>GBR</userCountryCode>"
              "<mobileCountryCode>234</mobileCountryCode><requireTncAccepted>N</requireTncAccepted>"
              "<privacyAccepted>N</privacyAccepted><requireNameCheck>N</requireNameCheck>"
              "<requireEmailValidation>N</requireEmailValidation></TncMandatoryResultVO>");

    const auto record = servers_.Requests();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].sequence, 1u);
    EXPECT_EQ(record[0].kind, "sign-in");
    EXPECT_EQ(record[0].role, "auth");
    EXPECT_EQ(record[0].method, "POST");
    EXPECT_EQ(record[0].target, "/auth/oauth2/requestAuthentication");
    EXPECT_EQ(record[0].headers, Expected(signInHeaders));
    EXPECT_EQ(record[0].body, signInBody);
    EXPECT_EQ(record[1].kind, "checklist");
    EXPECT_EQ(record[1].role, "profile");
    EXPECT_EQ(record[1].headers, Expected(checklistHeaders));
    EXPECT_EQ(record[1].body, checklistBody);

    // The same password, wrong, is refused with the code the program maps to its popup.
    std::string wrong = checklistBody;
    wrong.replace(wrong.find("Pass word&1"), 11, "Pass word&2");
    const auto refused = Send("POST", "/profile/user/user/requestTncMandatory", checklistHeaders, &wrong);
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("<code>USR_3121</code>"), std::string::npos) << refused.body;
}

// The service's road: country zone from the licence host, token renewal at the authentication
// host; the renewed token replaces the old one for the profile host's user record. Also a
// header-less legal text from the legal host, a name-cased field of the resend mail, and a body
// sent with a zero byte that must reach the record unchanged.
TEST_F(AccountServersTest, CountryZoneTokenRenewalAndOtherRoles) {
    servers_.Store().SetSetting("countryZone", "KR");
    const Headers zoneHeaders{{"Content-Type", "text/xml"}, {"Authorization", ServiceBasic()}};
    const auto zone = Send("GET", "/license/rule/getMyCountryZone", zoneHeaders, nullptr);
    ASSERT_EQ(zone.code, CURLE_OK);
    EXPECT_EQ(zone.status, 200);
    EXPECT_EQ(zone.body,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><countryZoneVO>"
              "<countryCode>KR</countryCode></countryZoneVO>");

    const std::string password =
        "client_id=q7rm21vx9k&client_secret=Secret-1234&username=ann%40example.com"
        "&password=Pass+word%261&scope=&physical_address_text=ABC123&service_type=M";
    const auto first = nlohmann::json::parse(Send("POST", "/auth/oauth2/requestAuthentication",
                                                  {{"Content-Type", "application/x-www-form-urlencoded"}}, &password)
                                                 .body);
    const std::string renewal = "client_id=q7rm21vx9k&client_secret=Secret-1234&userauth_token=" +
                                first.at("userauth_token").get<std::string>() +
                                "&signin_client_id=q7rm21vx9k&signin_client_secret=Secret-1234&scope="
                                "&physical_address_text=ABC123&service_type=M";
    const auto renewed = Send("POST", "/auth/oauth2/requestAuthentication",
                              {{"Content-Type", "application/x-www-form-urlencoded"},
                               {"Content-Length", std::to_string(renewal.size())},
                               {"x-osp-appId", "q7rm21vx9k"}},
                              &renewal);
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    const auto second = nlohmann::json::parse(renewed.body);
    EXPECT_EQ(second.at("userauth_token"), first.at("userauth_token"));
    EXPECT_NE(second.at("access_token"), first.at("access_token"));

    // A renewal with the wrong client secret is refused.
    std::string badSecret = renewal;
    badSecret.replace(badSecret.find("Secret-1234"), 11, "Secret-9999");
    EXPECT_EQ(Send("POST", "/auth/oauth2/requestAuthentication", {}, &badSecret).status, 401);

    auto userInfo = [&](const nlohmann::json& tokens) {
        return Send("GET", "/profile/tapi10/member/u1000test",
                    {{"Content-Type", "text/xml"},
                     {"Authorization", "Bearer " + tokens.at("access_token").get<std::string>()},
                     {"x-osp-userId", "u1000test"},
                     {"x-osp-appId", "q7rm21vx9k"}},
                    nullptr);
    };
    const auto old = userInfo(first);
    EXPECT_EQ(old.status, 401);
    EXPECT_NE(old.body.find("<code>AUT_1302</code>"), std::string::npos);
    const auto current = userInfo(second);
    EXPECT_EQ(current.status, 200);
    EXPECT_NE(current.body.find("<loginID>ann@example.com</loginID>"), std::string::npos);
    EXPECT_NE(current.body.find("<contactMethodTypeText>TEL</contactMethodTypeText>"
                                "<contactMethodValueText>07700900123</contactMethodValueText>"),
              std::string::npos);

    // Legal texts: the country's text is missing (404), the global default is there.
    EXPECT_EQ(Send("GET", "/contents/legal/gbr/eng/allinone.txt", {}, nullptr).status, 404);
    const auto legal = Send("GET", "/contents/legal/global/default/allinone.txt", {}, nullptr);
    EXPECT_EQ(legal.status, 200);
    EXPECT_EQ(legal.body, *servers_.Store().LegalText("/global/default/allinone.txt"));

    // Resend mail: POST without a body; header names keep their case.
    const auto mail = Send("POST", "/account/activation/accountActivationMailSend.do?emailID=ann@example.com",
                           {{"Content-type", "text/xml"}, {"acesKey", "q7rm21vx9k"}}, nullptr);
    EXPECT_EQ(mail.status, 200);
    const auto sent = servers_.Requests("resend-email");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].role, "account");
    EXPECT_EQ(sent[0].query, "emailID=ann@example.com");
    EXPECT_EQ(sent[0].headers, Expected({{"Content-type", "text/xml"}, {"acesKey", "q7rm21vx9k"}}));
    EXPECT_TRUE(sent[0].body.empty());

    // A body that carries its terminating zero byte is recorded with it (a client fault shows).
    const std::string withZero = std::string("userauth_token=abc") + '\0';
    Send("POST", "/auth/oauth2/deauthenticate", {{"Content-Type", "application/x-www-form-urlencoded"}}, &withZero);
    const auto deauth = servers_.Requests("deauthenticate");
    ASSERT_EQ(deauth.size(), 1u);
    EXPECT_EQ(deauth[0].body, withZero);
    EXPECT_EQ(deauth[0].Header("content-length"), "19");
}

// Rules come in as JSON on the control interface: numbers that do not fit are refused (the
// fuzzer found a status of 4e29 converted to int).
TEST(FailureRuleTest, RulesFromJsonRefuseWhatDoesNotFit) {
    struct Case {
        const char* json;
        bool accepted;
    } cases[] = {
        {R"({"kind":"checklist","status":500,"code":"E","delayMs":10,"times":2})", true},
        {R"({"kind":"checklist","code":"E"})", true},
        {R"({"kind":"delete-device","body":"<boolean>tr"})", true},
        {R"({"kind":"delete-device","body":7})", false},
        {R"({"kind":"checklist","status":444444444444444444444444444444})", false},
        {R"({"kind":"checklist","status":500.5})", false},
        {R"({"kind":"checklist","delayMs":4294967296})", false},
        {R"({"kind":"checklist","times":-2147483649})", false},
        {R"({"kind":"checklist","status":"500"})", false},
        {R"({"status":500})", false},
    };
    for (const auto& c : cases) {
        FailureRule rule;
        std::string error;
        EXPECT_EQ(c.accepted, FailureRule::FromJson(nlohmann::json::parse(c.json), rule, error)) << c.json;
        EXPECT_EQ(c.accepted, error.empty()) << c.json << ": " << error;
    }
}

// Failure rules answer the HTTP status with the code and message in the format of the kind's
// error reader, for as many requests as the rule says.
TEST_F(AccountServersTest, FailureRulesAnswerInTheFormatOfTheKind) {
    struct Case {
        FailureRule rule;
        std::string method;
        std::string target;
        std::string expectedBody;
    };
    const std::vector<Case> cases = {
        {{"sign-in", 401, "AUT_1302", "token expired", 0, false, 1},
         "POST",
         "/auth/oauth2/requestAuthentication",
         R"({"error":"server_error","error_code":"AUT_1302","error_description":"token expired"})"},
        {{"checklist", 403, "USR_3113", "deactivated <account>", 0, false, 1},
         "POST",
         "/profile/user/user/requestTncMandatory",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><error><code>USR_3113</code>"
         "<message>deactivated &lt;account&gt;</message></error>"},
        {{"country-zone", 500, "ERR_0000", "down", 0, false, 1},
         "GET",
         "/license/rule/getMyCountryZone",
         R"({"error":"server_error","error_code":"ERR_0000","error_description":"down"})"},
        // A body as it stands: a reply cut short.
        {{"deauthenticate", 200, "", "", 0, false, 1, R"({"result":"tr)"},
         "POST",
         "/auth/oauth2/deauthenticate",
         R"({"result":"tr)"},
    };
    const std::string body = "x";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule.kind);
        servers_.AddFailure(c.rule);
        const auto failed =
            Send(c.method, c.target, {{"Authorization", ServiceBasic()}}, c.method == "GET" ? nullptr : &body);
        ASSERT_EQ(failed.code, CURLE_OK);
        EXPECT_EQ(failed.status, c.rule.status);
        EXPECT_EQ(failed.body, c.expectedBody);
        // Used up: the next request of the kind gets the ordinary answer (here a refusal of the
        // nonsense body, or the zone).
        const auto next =
            Send(c.method, c.target, {{"Authorization", ServiceBasic()}}, c.method == "GET" ? nullptr : &body);
        EXPECT_NE(next.body, c.expectedBody);
    }
    EXPECT_TRUE(servers_.Failures().empty());
    EXPECT_EQ(servers_.Requests().size(), 8u);
}

// A dropped connection ends without any HTTP response; a slow answer runs past a short client
// time-out; both requests are in the record and the server goes on answering.
TEST_F(AccountServersTest, DroppedConnectionAndSlowAnswer) {
    servers_.AddFailure({"country-list", 0, "", "", 0, true, 1});
    const Headers headers{{"Content-Type", "text/xml"}, {"Authorization", UiBasic()}};
    const auto dropped = Send("GET", "/profile/user/countries/list", headers, nullptr);
    EXPECT_NE(dropped.code, CURLE_OK);
    EXPECT_NE(dropped.code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_TRUE(dropped.body.empty());

    // Held far longer than the client's 300 ms: only the client's time-out can end the request.
    servers_.AddFailure({"country-list", 0, "", "", 60000, false, 1});
    const auto slow = Send("GET", "/profile/user/countries/list", headers, nullptr, 300);
    EXPECT_EQ(slow.code, CURLE_OPERATION_TIMEDOUT);
    servers_.ReleaseDelayed();

    const auto list = Send("GET", "/profile/user/countries/list", headers, nullptr);
    EXPECT_EQ(list.status, 200);
    EXPECT_NE(list.body.find("<country><countryName>United Kingdom</countryName>"
                             "<mobileCountryCode>234</mobileCountryCode></country>"),
              std::string::npos);
    EXPECT_EQ(servers_.Requests("country-list").size(), 3u);

    // A country with an empty name or code is sent as a malformed record, without that element.
    servers_.Store().SetCountries({{"Nameonly", ""}, {"", "999"}, {"Korea", "450"}});
    EXPECT_NE(Send("GET", "/profile/user/countries/list", headers, nullptr)
                  .body.find("<countryList><country><countryName>Nameonly</countryName></country>"
                             "<country><mobileCountryCode>999</mobileCountryCode></country>"
                             "<country><countryName>Korea</countryName><mobileCountryCode>450</mobileCountryCode>"
                             "</country></countryList>"),
              std::string::npos);

    // Stopping does not wait for a slow answer still being held back.
    servers_.AddFailure({"country-list", 0, "", "", 600000, false, 1});
    Send("GET", "/profile/user/countries/list", headers, nullptr, 200);
    const auto stopStart = std::chrono::steady_clock::now();
    servers_.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::seconds(60)) << "did not wait out the 10-minute hold";
}

// A client that trusts only the unrelated CA refuses the server, and nothing reaches the record.
TEST_F(AccountServersTest, ClientTrustingAnotherCaFailsVerification) {
    namespace fs = std::filesystem;
    for (const char* key : {TestCertificates::kServerKeyFile, TestCertificates::kWrongServerKeyFile}) {
        EXPECT_EQ(fs::status(dir_ / key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << key;
    }
    const CurlClient other((dir_ / TestCertificates::kWrongCaFile).string());
    const auto refused = other.Send("GET", Url("/license/rule/getMyCountryZone"), {}, nullptr);
    EXPECT_EQ(refused.code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(refused.status, 0);
    EXPECT_TRUE(servers_.Requests().empty());
    // The same request with the device's CA goes through.
    EXPECT_EQ(Client()
                  .Send("GET", Url("/license/rule/getMyCountryZone"), {"Authorization: " + ServiceBasic()}, nullptr)
                  .status,
              200);
}

// Another process works the servers through the control endpoints: seed a user, set a failure
// rule, read the record as JSON (headers in order, body bytes in Base64), reset.
TEST_F(AccountServersTest, ControlEndpointsSeedFailAndReadTheRecord) {
    const std::string user = R"({"loginId":"kim@example.kr","password":"pw","countryCode":"KOR","mcc":"450"})";
    const auto added = Send("POST", "/__control/users", {{"Content-Type", "application/json"}}, &user);
    ASSERT_EQ(added.status, 201) << added.body;
    const std::string rule = R"({"kind":"email-duplication","code":"USR_3111","message":"exists","times":1})";
    ASSERT_EQ(Send("POST", "/__control/failures", {{"Content-Type", "application/json"}}, &rule).status, 200);

    const std::string dup =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><UserLoginIDVO>"
        "<loginID>kim@example.kr</loginID><loginIDTypeCode>003</loginIDTypeCode></UserLoginIDVO>";
    const Headers dupHeaders{{"Content-Type", "text/xml"}, {"x-osp-appId", "q7rm21vx9k"}, {"Authorization", UiBasic()}};
    const auto failed = Send("POST", "/profile/user/user/userid", dupHeaders, &dup);
    EXPECT_EQ(failed.status, 400);
    EXPECT_NE(failed.body.find("<code>USR_3111</code>"), std::string::npos);
    const auto found = Send("POST", "/profile/user/user/userid", dupHeaders, &dup);
    const std::string userId = nlohmann::json::parse(added.body).at("userId");
    EXPECT_EQ(found.body,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><string>" + userId + "</string>");

    const auto listed = Send("GET", "/__control/requests?kind=email-duplication", {}, nullptr);
    ASSERT_EQ(listed.status, 200);
    const auto requests = nlohmann::json::parse(listed.body).at("requests");
    ASSERT_EQ(requests.size(), 2u);  // control requests are not recorded
    const auto& first = requests[0];
    EXPECT_EQ(first.at("kind"), "email-duplication");
    EXPECT_EQ(first.at("role"), "profile");
    EXPECT_EQ(first.at("headers"),
              nlohmann::json::parse(R"([["Host",")" + Host() +
                                    R"("],["Content-Type","text/xml"],["x-osp-appId","q7rm21vx9k"],)"
                                    R"(["Authorization",")" +
                                    UiBasic() + R"("],["Content-Length",")" + std::to_string(dup.size()) + R"("]])"));
    EXPECT_EQ(first.at("bodyBase64"), Base64(dup));

    // The identity page of a Korean sign-up carries the bridge answer for a driver to deliver.
    const auto page = Send("GET",
                           "/mobile/account/check.do?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2"
                           "&countryCode=KR&languageCode=ko&osVer=tizen",
                           {}, nullptr);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(R"("nameCheckMethod":"PHONE","CI":"test-ci-0001")"), std::string::npos);

    // A page can send the web control on to another address.
    servers_.Store().SetSetting("accountPage.redirect", "https://127.0.0.1/elsewhere");
    const auto moved = Send("GET", "/mobile/account/check.do?actionID=withJXOAuth2", {}, nullptr);
    EXPECT_EQ(moved.status, 302);
    EXPECT_NE(moved.body.find("https://127.0.0.1/elsewhere"), std::string::npos);

    ASSERT_EQ(Send("POST", "/__control/reset?state=1", {}, nullptr).status, 200);
    EXPECT_TRUE(servers_.Requests().empty());
    EXPECT_FALSE(servers_.Store().FindUserByLogin("kim@example.kr").has_value());
}

}  // namespace
