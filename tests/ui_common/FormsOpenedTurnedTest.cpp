// Every screen that lays itself out for a turned device, opened in this process on both widths
// while the device is turned, against the same screen opened upright and then turned: each
// visible control has the same place and size both ways, and the form and the frame show the
// orientation the form allows (a screen made for upright use stays upright, the frame too).
#include "ScreenFixture.h"

#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceCategory.h"

#include <Sim/UiDriver.h>
#include <Tizen/Ui/Scenes/BackwardSceneTransition.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;

// One screen to check; width is 0 in the table below and Cases fills it in, once per width, so
// each screen runs at 480 and at 720.
struct TurnedCase {
    const char* name;
    const wchar_t* scene;
    int width;
    int category;                     // the run's ServiceCategory
    std::vector<std::wstring> args = {};  // the scene's arguments
    bool signUpFields = false;        // the servers' sign-up field list fetched before
};

// Gtest prints a case with this in failure messages, as the name and width, such as "help 480".
void PrintTo(const TurnedCase& c, std::ostream* pOut) { *pOut << c.name << " " << c.width; }

// Where every visible control of a dump lies on the screen, by its path of names (or types and
// places) from the form down.
void Places(const json& node, const std::string& path, std::map<std::string, std::vector<int>>& out) {
    // A control without "visible" counts as visible; a hidden one is skipped with all its
    // children, so a control shown only one way appears in the list as absent on one side.
    if (!node.is_object() || !node.value("visible", true)) return;
    // A node without screenBounds gets no entry, but its children are still walked below.
    if (node.contains("screenBounds")) out[path] = node["screenBounds"].get<std::vector<int>>();
    const json kids = node.value("children", json::array());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::string name = kids[i].value("name", std::string());
        // A named child is keyed by its name alone, and an unnamed one by its type and its index
        // among its siblings: the third child of the form, an unnamed Label, becomes
        // "form/Label#2". Two named siblings with the same name share a key, and the later one's
        // bounds overwrite the earlier one's.
        Places(kids[i], path + "/" + (name.empty() ? kids[i].value("type", std::string("?")) + "#" + std::to_string(i) : name),
               out);
    }
}

// The walk starts at the form, so the frame and any popups are left out of the place comparison;
// the frame is checked only by its orientation.
std::map<std::string, std::vector<int>> PlacesOf(const json& screen) {
    std::map<std::string, std::vector<int>> out;
    Places(screen["form"], "form", out);
    return out;
}

class FormsOpenedTurnedTest : public ScreenFixture, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(FormsOpenedTurnedTest, OpenedTurnedAsTurnedAfterOpening) {
    const TurnedCase& c = GetParam();
    StartProgram(c.width);
    CVKAppRepository::GetInstance()->SetServiceCategory(static_cast<ServiceCategory>(c.category));
    if (c.signUpFields) WriteSignUpFields();
    // A different scene is opened first so that the backward step further down has somewhere to
    // land; the help case uses about, because help cannot open over itself.
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM == std::wstring(c.scene) ? ID_SCENE_ABOUT_FORM : ID_SCENE_HELP_FORM));
    // Opened upright, then turned.
    ASSERT_EQ(E_SUCCESS, Open(c.scene, c.args));
    // Turned after the screen has been laid out upright; this dump is the reference for the second
    // opening.
    Turn(2);
    const json turnedAfter = Screen();
    // Back (the form goes), and opened again on the turned device.
    ASSERT_EQ(E_SUCCESS, Tizen::Ui::Scenes::SceneManager::GetInstance()->GoBackward(
                             Tizen::Ui::Scenes::BackwardSceneTransition()));
    Sim::UiDriver::WaitIdle();
    // Opened again, now on a device that is already turned, with the same arguments.
    ASSERT_EQ(E_SUCCESS, Open(c.scene, c.args));
    const json openedTurned = Screen();
    // Guards against comparing against the scene the backward step returned to, should the second
    // opening not have taken place.
    ASSERT_EQ(Utf8(c.scene), openedTurned.value("scene", std::string()));
    // A missing orientationStatus reads as 0 on both sides, so it is compared, not treated as a
    // failure.
    for (const char* window : {"form", "frame"}) {
        EXPECT_EQ(turnedAfter[window].value("orientationStatus", 0), openedTurned[window].value("orientationStatus", 0))
            << window;
    }
    const auto after = PlacesOf(turnedAfter);
    const auto opened = PlacesOf(openedTurned);
    std::vector<std::string> differ;
    // Every place in the first dump is checked against the second: a missing path or any
    // difference in its four numbers is recorded, with both rectangles dumped as JSON arrays.
    for (const auto& place : after) {
        auto it = opened.find(place.first);
        const std::string was = json(place.second).dump();
        if (it == opened.end())
            differ.push_back(place.first + ": " + was + " turned after opening, absent opened turned");
        else if (it->second != place.second)
            differ.push_back(place.first + ": " + was + " turned after opening, " + json(it->second).dump() +
                             " opened turned");
    }
    // The reverse pass catches controls that are visible only when the screen is opened turned.
    for (const auto& place : opened)
        if (after.count(place.first) == 0) differ.push_back(place.first + ": only opened turned");
    // Comparing the whole list, not each entry, makes one failure report every differing control.
    EXPECT_EQ(std::vector<std::string>(), differ);
}

// 24 screens times two widths gives 48 cases.
std::vector<TurnedCase> Cases() {
    const TurnedCase screens[] = {
        {"help", ID_SCENE_HELP_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"about", ID_SCENE_ABOUT_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"terms_information", ID_SCENE_TNC_INFO_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"terms_agreement", ID_SCENE_TNC_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"special_terms", ID_SCENE_SPECIAL_TERMS_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"welcome", ID_SCENE_WELLCOME_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"sign_in", ID_SCENE_SIGN_IN_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"landing", ID_SCENE_SIGN_INUP_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"setup_wizard", ID_SCENE_SIGN_INUP_WIZARD_FORM, 0, SERVICE_CATEGORY_SETUP_WIZARD},
        {"sign_up", ID_SCENE_SIGN_UP_MANDATORY_FORM, 0, SERVICE_CATEGORY_CLIENT_APP, {}, true},
        {"country_region", ID_SCENE_COUNTRY_REGION_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"email_verification", ID_SCENE_EMAIL_VERIFICATION_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"temporary_email", ID_SCENE_TEMP_EMAIL_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"password_check", ID_SCENE_PROFILE_CHECK_PASS_FORM, 0, SERVICE_CATEGORY_ACCOUNT_DETAIL},
        {"change_password", ID_SCENE_CHANGE_PASSWORD_FORM, 0, SERVICE_CATEGORY_ACCOUNT_DETAIL},
        {"account_detail", ID_SCENE_ACCOUNT_DETAIL_FORM, 0, SERVICE_CATEGORY_ACCOUNT_DETAIL},
        {"account_detail_front", ID_SCENE_ACCOUNT_DETAIL_FRONT_FORM, 0, SERVICE_CATEGORY_ACCOUNT_DETAIL},
        {"profile", ID_SCENE_PROFILE_FORM, 0, SERVICE_CATEGORY_ACCOUNT_DETAIL},
        {"temp_profile", ID_SCENE_TEMP_PROFILE_FORM, 0, SERVICE_CATEGORY_ACCOUNT_DETAIL},
        {"temp_deactivated", ID_SCENE_TEMP_DEACTIVATEDPOPUP_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"in_app_browser", ID_SCENE_WEB_FORM, 0, SERVICE_CATEGORY_CLIENT_APP, {L"https://127.0.0.1/"}},
        {"legal_text_viewer", ID_SCENE_WEBINFO_FORM, 0, SERVICE_CATEGORY_CLIENT_APP, {L"Our own terms", L""}},
        {"identity_check", ID_SCENE_NAME_VALIDATION_WEB_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
        {"maker_account_sign_up", ID_SCENE_JX_WITH_SIGNIN_HYBRID_WEB_FORM, 0, SERVICE_CATEGORY_CLIENT_APP},
    };
    std::vector<TurnedCase> cases;
    for (int width : {480, 720})
        for (TurnedCase c : screens) {
            c.width = width;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, FormsOpenedTurnedTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TurnedCase>& info) {
                             // Names such as "help_480" are unique because each screen name
                             // appears once per width.
                             return std::string(info.param.name) + "_" + std::to_string(info.param.width);
                         });

}}  // namespace UiCommonTest
