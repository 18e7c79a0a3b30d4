#pragma once
// Opening the profile editor the way a user does: account detail list, Profile,
// the password, OK; and reading the editor's rows from a screen dump.
#include "ProfileHarness.h"

#include "CVKProfileCheckPassForm.h"

#include <string>
#include <vector>

namespace VarnekTest {

class ProfileFlowTest : public ProfileHarness {
protected:
    // From the account detail list (category 8) to the profile editor, settled.
    nlohmann::json OpenProfile(const Servers::UserRecord& user) {
        SignIn(user);
        LaunchAccountDetail();
        EXPECT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
        EXPECT_TRUE(WaitRequests("checklist"));
        SettledScreen();
        EXPECT_TRUE(TapItem("MainList", 0));
        EXPECT_TRUE(WaitScene("PROFILECHECKPASSSCENE"));
        EXPECT_TRUE(Type("PasswordEditField", user.password));
        EXPECT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
        EXPECT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
        servers.ClearRequests();
        return SettledScreen();
    }

    // The scroll panel's direct children as "name:groupStyle" ("-" for none).
    static std::vector<std::string> Rows(const nlohmann::json& screen) {
        std::vector<std::string> rows;
        const nlohmann::json* panel = ScrollPanelOf(screen);
        if (panel == nullptr) return rows;
        for (const nlohmann::json& child : (*panel)["children"]) {
            std::string row = child.value("name", std::string());
            if (child.contains("groupStyle")) row += ":" + std::to_string(child["groupStyle"].get<int>());
            rows.push_back(row);
        }
        return rows;
    }

    // The header's title ("" without a header).
    static std::string HeaderTitle(const nlohmann::json& screen) {
        for (const nlohmann::json& child : screen["form"]["children"]) {
            if (child.value("type", std::string()) == "Header") return child.value("title", std::string());
        }
        return "";
    }

    // The texts painted on the form's canvas, with where they start.
    struct Painted {
        std::string text;
        int x;
        int y;
    };
    static std::vector<Painted> PaintedTexts(const nlohmann::json& screen) {
        std::vector<Painted> out;
        if (!screen["form"].contains("canvas")) return out;
        for (const nlohmann::json& op : screen["form"]["canvas"]) {
            if (op.value("op", std::string()) != "text") continue;
            out.push_back(Painted{op.value("text", std::string()), op["at"][0].get<int>(), op["at"][1].get<int>()});
        }
        return out;
    }

    // The source file of a button's bitmap of that state ("" when none).
    static std::string ButtonBitmap(const nlohmann::json& screen, const std::string& name, const std::string& state) {
        const nlohmann::json bitmaps = FieldOf(screen, name, "bitmaps");
        if (!bitmaps.is_object() || !bitmaps.contains(state)) return "";
        return bitmaps[state].value("source", std::string());
    }

    static const nlohmann::json* ScrollPanelOf(const nlohmann::json& screen) {
        for (const nlohmann::json& child : screen["form"]["children"]) {
            if (child.value("type", std::string()) == "ScrollPanel") return &child;
        }
        return nullptr;
    }
};

}  // namespace VarnekTest
