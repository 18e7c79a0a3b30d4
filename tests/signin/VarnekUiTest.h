#pragma once
// The UI program as it runs on a device: a fresh device with both packages, the local account
// servers (its test property file points every host at them), this test process installed as
// a calling application, and the real Varnek started by an AppControl request and driven
// through its UI driver (UiProgram) as a user would. WidthTest runs a test on both widths.
#include "AccountServersTest.h"
#include "AppCaller.h"
#include "DriverTestHelpers.h"
#include "UiProgram.h"

#include <map>
#include <string>
#include <vector>

namespace VarnekTest {

class VarnekUiTest : public AccountServersTest {
public:
    static constexpr const char* kCallerAppId = "signin.Caller";
    static constexpr const char* kClientId = "s1client";
    static constexpr const char* kClientSecret = "0123456789ABCDEF0123456789ABCDEF";
    static constexpr const char* kLoginId = "ann.lee@example.com";
    static constexpr const char* kPassword = "Secret-Pw1";

protected:
    // The screen width of the test (480 or 720): 720 unless a derived fixture says otherwise.
    virtual int Width() const { return 720; }

    void SetUp() override;
    void TearDown() override;

    // Replaces (or adds) the packages.ini section of appId.
    void InstallApp(const std::string& appId, const std::string& executable, const std::string& operations);
    // Another calling application, run by this test process (sends as it while it is the
    // current app: Sim::Device::SetCurrentAppId).
    void InstallCallingApp(const std::string& appId);
    // The maker's account-service application (its package decides the landing screens' third button).
    void InstallJXAccountApp();
    // The servers' account kLoginId / kPassword (fields of user override the defaults).
    std::string AddUser(Servers::UserRecord user = Servers::UserRecord());

    // Starts Varnek with operation and extra as kCallerAppId and waits until it serves its driver.
    AppCaller::SentRequest& Launch(const std::map<std::string, std::string>& extra,
                                   const std::string& operation = OperationView());
    // A sign-in request of another application (view with its client id and secret): the
    // sign-in screen, whose first draw has run when this returns.
    AppCaller::SentRequest& LaunchSignIn(const std::map<std::string, std::string>& more = {});
    static std::string OperationView();

    // Types the address and the password and taps Sign in.
    void SignInWith(const std::string& email, const std::string& password);
    // The localized text of a string id in the device language (from the package's files).
    static std::string Text(const std::string& id, const std::string& language = "eng-GB");
    // The text of the popup shown last ("" when none), and a tap on its button.
    static std::string PopupText(const nlohmann::json& screen);
    void ClosePopup();
    std::vector<std::string> RequestKinds() const;
    // Waits until appId no longer runs on the device.
    static bool WaitAppEnded(const std::string& appId, int timeoutMs = 10000);
    // Every file of the device (the servers' own state aside) that holds text.
    std::vector<std::string> FilesHolding(const std::string& text) const;

    AppCaller caller;
    UiProgram ui{"q7rm21vx9k.Varnek"};
};

// The same on both screen widths (the parameter).
class WidthTest : public VarnekUiTest, public ::testing::WithParamInterface<int> {
protected:
    int Width() const override { return GetParam(); }
};

}  // namespace VarnekTest
