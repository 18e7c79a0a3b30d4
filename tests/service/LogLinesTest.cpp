// The log lines of the service's utility, as the service writes them: the registry, the value
// cipher and the token-reply size with no blank after the tag, the device-id derivations
// under their own names. The UI program's lines of the same shared code keep their blank
// (tests/core).
#include "ServiceTestFixture.h"

#include <Sim/Log.h>

#include <cstdio>
#include <functional>

using Tizen::Base::String;

namespace {

// Runs one utility action per case and checks that one exact message line was captured. Each case
// removes the registry file, starts capture, acts, stops capture and clears injected failures, so
// a failure injected for one case never reaches the next. Failures are injected under the platform
// call's name, which sends the utility down its error branch. Matching is on the whole message, so
// a changed tag, spacing or wording fails the case, and the full capture is printed to show what
// was logged instead.
const wchar_t* const REG = L"JXRegistry.ini";

// Exact equality, not a substring search: a line with extra text does not count.
bool Logged(const std::string& message) {
    for (const auto& line : Sim::CapturedLog()) {
        if (line.message == message) {
            return true;
        }
    }
    return false;
}

// Joins the captured messages one per line for the failure output.
std::string CapturedText() {
    std::string text;
    for (const auto& line : Sim::CapturedLog()) {
        text += line.message + "\n";
    }
    return text;
}

class ServiceLogLinesTest : public VarnekTest::ServiceTest {};

TEST_F(ServiceLogLinesTest, UtilityLinesReadAsTheServiceWritesThem) {
    // A name for the trace, the action run on the service utility, and the message it must log.
    struct Case {
        const char* name;
        std::function<void(CVKSvcUtil&)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"stored", [](CVKSvcUtil& u) { u.RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example"); },
         "[VKService][VKSU]RegistryAddItem() Succeed!!"},
        {"registry cannot be opened",
         [](CVKSvcUtil& u) {
             // Opening the registry fails, so nothing is written.
             Sim::InjectFailure("Registry::Construct", E_ILLEGAL_ACCESS);
             u.RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example");
         },
         "[VKService][VKSU]RegistryAddItem() Construct Failed!"},
        {"registry cannot be written",
         [](CVKSvcUtil& u) {
             // Opening succeeds but writing to storage fails.
             Sim::InjectFailure("Registry::Flush", E_STORAGE_FULL);
             u.RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example");
         },
         "[VKService][VKSU]RegistryAddItem() Flush Failed!"},
        {"value with a line break",
         [](CVKSvcUtil& u) { u.RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example\n[x]"); },
         "[VKService][VKSU]RegistryAddItem() line break refused"},
        {"section the file cannot hold",
         [](CVKSvcUtil& u) { u.RegistryAddItem(REG, L"User]Info", L"loginId", L"a@b.example"); },
         "[VKService][VKSU]RegistryAddItem() AddSection Failed!"},
        {"key the file cannot hold", [](CVKSvcUtil& u) { u.RegistryAddItem(REG, L"UserInfo", L"a=b", L"x"); },
         "[VKService][VKSU]RegistryAddItem() AddValue Failed!"},
        {"no registry file", [](CVKSvcUtil& u) { u.RegistryGetValue(REG, L"UserInfo", L"loginId"); },
         "[VKService][VKSU]RegistryGetValue()1"},
        {"no such key",
         [](CVKSvcUtil& u) {
             // The file is created first, so the read reaches the key lookup and logs the second
             // numbered message rather than the first.
             u.RegistryAddItem(REG, L"UserInfo", L"loginId", L"a@b.example");
             u.RegistryGetValue(REG, L"UserInfo", L"deviceID");
         },
         "[VKService][VKSU]RegistryGetValue()2"},
        {"registry cannot be removed",
         [](CVKSvcUtil& u) {
             Sim::InjectFailure("Registry::Remove", E_ILLEGAL_ACCESS);
             // Removing the device registry path fails as injected.
             u.RegistryRemove(CVKRegistryAccess::DEVICE_PATH);
         },
         "[VKService][VKSU] reg.Remove==error"},
        {"cipher cannot be constructed",
         [](CVKSvcUtil& u) {
             String out;
             // The same injected failure gives a different message on the encrypt path than on the
             // decrypt path below.
             Sim::InjectFailure("AesCipher::Construct", E_INVALID_ARG);
             u.AesEncrypt(L"token", out);
         },
         "[VKService][VKSU]esEncrypt ERROR(E_INVALID_ARG)"},
        {"key refused",
         [](CVKSvcUtil& u) {
             String out;
             Sim::InjectFailure("AesCipher::SetKey", E_INVALID_ARG);
             u.AesEncrypt(L"token", out);
         },
         "[VKService][VKSU]AesEncrypt ERROR(E_INVALID_ARG)"},
        {"decryption cipher cannot be constructed",
         [](CVKSvcUtil& u) {
             String cipher;
             String out;
             // Encryption runs before the failure is injected, so only the decryption's cipher
             // construction fails.
             u.AesEncrypt(L"token", cipher);
             Sim::InjectFailure("AesCipher::Construct", E_INVALID_ARG);
             u.AesDecrypt(cipher, out);
         },
         "[VKService][VKSU]AesDecrypt ERROR(E_INVALID_ARG)"},
        {"token reply size",
         [this](CVKSvcUtil& u) {
             // The reply is 15 bytes, the number the size line reports.
             WriteDataFile("Result.json", "{\"result\":\"ok\"}");
             u.ParseJsonAndAddRegistry(L"Result.json");
         },
         "[VKService][VKSU]Size file [15]"},
        {"IMEI that is no number", [](CVKSvcUtil& u) { u.getDUIDfromIMEI(L"35693803564380X"); },
         "[VKService][VKSU] getDUIDfromIM LongLong::Parse error message E_NUM_FORMAT"},
        {"MEID that is no number", [](CVKSvcUtil& u) { u.getDUIDfromMEID(L"XYZ"); },
         "[VKService][VKSU] getDUIDfromME LongLong::Parse error message E_NUM_FORMAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no registry file; std::remove's failure on an absent file is
        // ignored.
        std::remove(DataFile("JXRegistry.ini").c_str());
        Sim::StartLogCapture();
        c.act(*util);
        Sim::StopLogCapture();
        // Cleared after each case so the next action runs without the injected failure.
        Sim::ClearInjectedFailures();
        EXPECT_TRUE(Logged(c.expected)) << CapturedText();
    }
}

}  // namespace
