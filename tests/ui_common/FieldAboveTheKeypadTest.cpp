// Every text field of the screens that take typing, opened in this process on both widths,
// upright and turned: the user types into each in turn, and while its keypad is open the field
// lies whole inside the part of the screen the keypad leaves (the form's client area) and inside
// the scroll panel around it, so what is typed is seen. Once the keypad is closed, every scroll
// panel reaches down to the client area's bottom again.
#include "ScreenFixture.h"

#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceCategory.h"

#include <Sim/UiDriver.h>

#include <ostream>
#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;
using Tizen::Base::String;

struct KeypadCase {
    const char* name;
    const wchar_t* scene;
    int category;
    int width;
    int status;                 // 1 upright, 2 turned
    bool signUpFields = false;  // the servers' field list fetched before (sign-up, profile rows)
};

void PrintTo(const KeypadCase& c, std::ostream* pOut) { *pOut << c.name << " " << c.width << " " << c.status; }

bool Inside(const std::vector<int>& outer, const std::vector<int>& inner) {
    return inner[1] >= outer[1] && inner[1] + inner[3] <= outer[1] + outer[3];
}

std::string Rect(const std::vector<int>& r) { return json(r).dump(); }

// The scroll panels around the control of that name, innermost first.
bool PanelsAround(const json& node, const std::string& name, std::vector<const json*>& around) {
    if (!node.is_object()) return false;
    if (node.value("name", std::string()) == name) return true;
    auto kids = node.find("children");
    if (kids == node.end()) return false;
    for (const json& kid : *kids) {
        if (PanelsAround(kid, name, around)) {
            if (node.value("type", std::string()) == "ScrollPanel") around.push_back(&node);
            return true;
        }
    }
    return false;
}

class FieldAboveTheKeypadTest : public ScreenFixture, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(FieldAboveTheKeypadTest, TheFieldTypedInLiesAboveTheKeypad) {
    const KeypadCase& c = GetParam();
    StartProgram(c.width);
    CVKAppRepository::GetInstance()->SetServiceCategory(static_cast<ServiceCategory>(c.category));
    // The password the user confirmed before (the change of password's first field is typed so).
    CVKAppRepository::GetInstance()->SetSignInTryPw(L"Pw4mix0");
    if (c.signUpFields) WriteSignUpFields();
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(c.scene));
    Turn(c.status);
    std::vector<std::string> fields;
    const json opened = Screen();
    for (const json* pField : FindAll(opened, "EditField"))
        if (pField->value("visible", true) && pField->value("enabled", true) && !pField->value("name", "").empty())
            fields.push_back(pField->value("name", ""));
    ASSERT_FALSE(fields.empty());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        SCOPED_TRACE(field);
        // A text of its own for each (a new password like the old one would be refused).
        ASSERT_EQ(E_SUCCESS, UiDriver::Type(String(field.c_str()), String(("Pw4mix" + std::to_string(i)).c_str()), true));
        const json screen = Screen();
        ASSERT_TRUE(screen["keypadOpen"].get<bool>());
        const json* pField = Find(screen, field);
        ASSERT_NE(nullptr, pField);
        const std::vector<int> box = (*pField)["screenBounds"].get<std::vector<int>>();
        std::vector<int> client = screen["form"]["clientArea"].get<std::vector<int>>();
        client[0] += screen["form"]["screenBounds"][0].get<int>();
        client[1] += screen["form"]["screenBounds"][1].get<int>();
        EXPECT_TRUE(Inside(client, box)) << Rect(box) << " outside the client area " << Rect(client);
        std::vector<const json*> around;
        PanelsAround(screen["form"], field, around);
        for (const json* pPanel : around) {
            const std::vector<int> panel = (*pPanel)["screenBounds"].get<std::vector<int>>();
            EXPECT_TRUE(Inside(panel, box)) << Rect(box) << " outside its scroll panel " << Rect(panel);
        }
    }
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(String(fields.back().c_str()), "hide"));
    const json screen = Screen();
    ASSERT_FALSE(screen["keypadOpen"].get<bool>());
    // (The screens build their panels one pixel short of the client area's bottom.)
    const json& area = screen["form"]["clientArea"];
    const int bottom = screen["form"]["screenBounds"][1].get<int>() + area[1].get<int>() + area[3].get<int>();
    for (const json* pPanel : FindAll(screen, "ScrollPanel")) {
        const std::vector<int> panel = (*pPanel)["screenBounds"].get<std::vector<int>>();
        EXPECT_LE(bottom - 1, panel[1] + panel[3]) << pPanel->value("name", "") << " " << Rect(panel);
        EXPECT_GE(bottom, panel[1] + panel[3]) << pPanel->value("name", "") << " " << Rect(panel);
    }
}

std::vector<KeypadCase> Cases() {
    const KeypadCase screens[] = {
        {"sign_in", ID_SCENE_SIGN_IN_FORM, SERVICE_CATEGORY_CLIENT_APP, 0, 0},
        {"sign_up", ID_SCENE_SIGN_UP_MANDATORY_FORM, SERVICE_CATEGORY_CLIENT_APP, 0, 0, true},
        {"password_check", ID_SCENE_PROFILE_CHECK_PASS_FORM, SERVICE_CATEGORY_ACCOUNT_DETAIL, 0, 0},
        {"change_password", ID_SCENE_CHANGE_PASSWORD_FORM, SERVICE_CATEGORY_ACCOUNT_DETAIL, 0, 0},
        {"profile", ID_SCENE_PROFILE_FORM, SERVICE_CATEGORY_ACCOUNT_DETAIL, 0, 0, true},
    };
    std::vector<KeypadCase> cases;
    for (int width : {480, 720})
        for (int status : {1, 2})
            for (KeypadCase c : screens) {
                c.width = width;
                c.status = status;
                cases.push_back(c);
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldAboveTheKeypadTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KeypadCase>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.width) +
                                    (info.param.status == 1 ? "_upright" : "_turned");
                         });

}}  // namespace UiCommonTest
