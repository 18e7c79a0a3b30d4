#pragma once
// The UI program in this test process, started as the platform starts it (its
// application object, singletons, frame and scene table), with the package's
// resources on a fresh device whose test property file points every host at the
// local account servers. A test opens the sign-up screen the way the program
// does (the form manager fetches the server's field list, then moves on to the
// scene) and drives it through the UI driver as a user would. The parameter is
// the screen width (480 or 720).
#include "AccountServersTest.h"

#include <Tizen/App/AppRegistry.h>
#include <Tizen/Base/String.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VarnekApp;
namespace Tizen { namespace Ui { namespace Controls {
class Frame;
}}}  // namespace Tizen::Ui::Controls
class CVKSignUpForm;

namespace SignUpTest {

using FieldList = std::vector<std::pair<std::string, std::string>>;

class SignUpScreenTest : public VarnekTest::AccountServersTest, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override;
    void TearDown() override;

    int Width() const { return GetParam(); }

    // The servers' field list every field "1" but the news letter "0".
    static FieldList AllFields();
    // Serves fields, then lets the program fetch them and open the sign-up
    // screen (state "sign-up", event JX_RM_GET_SIGN_UP_FIELD).
    void OpenSignUp(const FieldList& fields);
    void OpenSignUp();  // the servers' default list
    // The same on the road through the maker's account, where the screen opens
    // once the field list and the account application's answer are both in
    // (here: a second field list stands for that answer).
    void OpenSignUpWithMakersAccount();
    // The SIM's country code ("" for no SIM), as the program reads it at start.
    void SetSimMcc(const std::string& mcc);
    // The sign-up form on screen (null when another scene is current).
    CVKSignUpForm* Form() const;

    // The current screen once queued work is done.
    nlohmann::json Screen() const;
    // The named control's node of the screen (null when absent).
    static const nlohmann::json* Node(const nlohmann::json& screen, const std::string& name);
    static std::string Text(const nlohmann::json& screen, const std::string& name);
    // The scroll panel's children in order: names, with ":<group style>" for the
    // input fields and the birth-date panel.
    static std::string Rows(const nlohmann::json& screen);
    // The text of the top popup ("" when none) and a tap on its button.
    static std::string PopupText(const nlohmann::json& screen);
    void ClosePopup();
    // The localized text of a string id on this device (from the package's files).
    static std::string Localized(const std::string& id, const std::string& language = "eng-GB");
    // A formatted popup text of a resource with one number or text.
    static std::string Formatted(const std::string& id, int n);

    // Taps the named field and types into it (replacing its text).
    void TypeInto(const std::string& name, const std::string& text);
    // Fills every shown field with valid values (address, passwords, names, ...)
    // and picks a birth date old enough everywhere.
    // The confirmation is the password unless given.
    void FillValidForm(const std::string& email = "new.user@example.com", const std::string& password = "Pw4mix9q",
                       const std::string& confirmation = "");
    void PickBirthDate(int year, int month, int day);
    // The user changes the display language in the settings and comes back to
    // the program (background, setting change, foreground).
    void ChangeLanguage(const std::string& language);
    // Taps the footer's sign-up item.
    void TapSignUp();

    // The user events the screens and popups posted to the form manager so far.
    std::vector<int> PostedEvents() const { return posted; }
    // The sign-up list kept by the state store, one text per item.
    std::vector<std::string> KeptSignUpList() const;
    std::vector<std::string> RequestKinds() const;

    static std::string Narrow(const Tizen::Base::String& s);

    Tizen::App::AppRegistry registry;
    VarnekApp* pApp = nullptr;
    Tizen::Ui::Controls::Frame* pFrame = nullptr;
    std::vector<int> posted;
};

}  // namespace SignUpTest
