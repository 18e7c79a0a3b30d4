// varnek-demo-signin --device DIR --login EMAIL --password PW
//
// Signs EMAIL in on the device the way the UI program's sign-in leaves it: the sign-in with
// device registration at the device's local account servers (run/servers.port, trusting
// DIR/ca/ca.pem), then the registry file (section UserInfo, tokens and user id encrypted
// with the package's value key), and the platform account of the UI program.
// Prints {"loginId", "userId", "deviceID"} (no token) on success; exit 1 on failure.
#include "CVKRegistryAccess.h"

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Tizen/Base/String.h>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

using Tizen::Base::String;

namespace {

// This is the libcurl write callback. It appends each received chunk to the std::string given as
// WRITEDATA and returns size*count, which tells libcurl that the whole chunk was taken.
size_t Collect(char* data, size_t size, size_t count, void* pOut) {
    static_cast<std::string*>(pOut)->append(data, size * count);
    return size * count;
}

// Percent-encodes value for the query string, passing its length explicitly. A null result from
// curl_easy_escape gives an empty string, and curl's buffer is released with curl_free.
std::string Escape(CURL* curl, const std::string& value) {
    char* p = curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size()));
    std::string out = p ? p : "";
    curl_free(p);
    return out;
}

// Writes the message to standard error with the tool's prefix and returns 1, so main can exit
// through return Fail(...).
int Fail(const std::string& message) {
    std::cerr << "varnek-demo-signin: " << message << "\n";
    return 1;
}

std::pair<String, String> Entry(const char* key, const std::string& value) {
    return std::make_pair(String(key), String(value.c_str()));
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string root, login, password;
    // Options are read as flag/value pairs. The loop stops while a value would still be missing,
    // so a trailing flag with no value is ignored. For example, "--device d --login" sets only
    // root. An unknown flag fails at once.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--device") root = argv[i + 1];
        else if (a == "--login") login = argv[i + 1];
        else if (a == "--password") password = argv[i + 1];
        else return Fail("unknown option " + a);
    }
    if (root.empty() || login.empty()) return Fail("usage: --device DIR --login EMAIL --password PW");
    // Setting the root first makes Sim::Device::DataPath() below resolve inside DIR.
    Sim::Device::SetRoot(root);
    std::ifstream portFile(root + "/run/servers.port");
    int port = 0;
    // A missing or unreadable port file leaves port at 0, which the next check turns into a
    // failure.
    portFile >> port;
    if (port <= 0) return Fail("no local account servers (varnek-device servers start)");

    CURL* curl = curl_easy_init();
    if (curl == nullptr) return Fail("no libcurl");
    const std::string clientId = "q7rm21vx9k";
    const std::string clientSecret = "demo-ui-client-secret";
    // Login and password are escaped because they are user input; for example "a+b@x" becomes
    // "a%2Bb%40x". The client id is sent as it stands.
    const std::string url = "https://localhost:" + std::to_string(port) +
                            "/auth/oauth2/authWithAddUserDevice?client_id=" + clientId +
                            "&client_secret=" + Escape(curl, clientSecret) + "&username=" + Escape(curl, login) +
                            "&password=" + Escape(curl, password) + "&physical_address_text=DEMO";
    const std::string body =
        "<?xml version=\"1.0\" standalone=\"yes\"?><userDeviceCreate><deviceUniqueID>DEMO</deviceUniqueID>"
        "<devicePhysicalAddressText>DEMO</devicePhysicalAddressText><deviceModelID>SIM-1</deviceModelID>"
        "<deviceName>Demo</deviceName><mobileCountryCode>234</mobileCountryCode></userDeviceCreate>";
    std::string reply;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The servers' certificate is checked against the CA file in DIR.
    curl_easy_setopt(curl, CURLOPT_CAINFO, (root + "/ca/ca.pem").c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The client credentials also go as HTTP basic authentication, in addition to the query
    // string.
    curl_easy_setopt(curl, CURLOPT_USERPWD, (clientId + ":" + clientSecret).c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // status stays 0 when the transfer itself fails, so the message below then reads "HTTP 0".
    long status = 0;
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Headers and handle are freed before any result check, so no return path below holds curl
    // resources.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (status != 200) return Fail("sign-in at the servers failed (HTTP " + std::to_string(status) + ")");
    // Parsing without exceptions yields a discarded value on bad JSON. That value is no object and
    // fails the next check. An absent userId or deviceID becomes an empty string.
    const nlohmann::json tokens = nlohmann::json::parse(reply, nullptr, false);
    if (!tokens.is_object()) return Fail("unreadable sign-in reply");
    const std::string userId = tokens.value("userId", "");
    const std::string deviceId = tokens.value("deviceID", "");

    // The programs' own registry code: it knows which values are stored encrypted.
    const CVKRegistryAccess::Entries userInfo = {
        Entry("loginId", login), Entry("userId", userId), Entry("userauth_token", tokens.value("userauth_token", "")),
        Entry("access_token", tokens.value("access_token", "")), Entry("deviceID", deviceId),
        Entry("mobileCountryCode", "234"), Entry("TnCValidation", "Y"), Entry("NameValidation", "Y"),
        Entry("EmailValidation", "Y"), Entry("AllValidation", "Y")};
    const String path((Sim::Device::DataPath() + "JXRegistry.ini").c_str());
    // All entries go under section UserInfo of the data path's JXRegistry.ini in one call. A
    // result other than E_SUCCESS stops the run before any platform account is added.
    if (CVKRegistryAccess::SetPlainValues(path, L"UserInfo", userInfo, "[demo] ") != E_SUCCESS) {
        return Fail("cannot write the registry file");
    }
    int accountId = -1;
    // The platform account is added only after the registry write succeeded; Insert fills
    // accountId.
    if (Sim::AccountStore::Insert(Sim::kUiAppId, login, accountId) != E_SUCCESS) {
        return Fail("cannot add the platform account");
    }
    // The printed object adds the new platform account id to login, user id and device id; no
    // token is printed.
    std::cout << nlohmann::json{{"loginId", login}, {"userId", userId}, {"deviceID", deviceId},
                                {"accountId", accountId}}
                     .dump(2)
              << "\n";
    return 0;
}
