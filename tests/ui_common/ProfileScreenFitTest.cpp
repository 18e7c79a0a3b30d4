// The profile editor opened in this process as the screen viewer opens it (no keypad on the
// way), on both widths: its scroll panel fills the client area, with no empty band below it,
// and every row lies on the screen with a margin on both sides, upright, turned and upright
// again.
#include "ScreenFixture.h"
#include "ScreenFit.h"

#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceCategory.h"

#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;

class ProfileScreenFitTest : public ScreenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ProfileScreenFitTest, TheScrollPanelFillsTheClientArea) {
    StartProgram(GetParam());
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_ACCOUNT_DETAIL);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_PROFILE_FORM));
    json screen = Screen();
    ASSERT_EQ("PROFILESCENE", screen.value("scene", std::string()));
    ASSERT_FALSE(screen["keypadOpen"].get<bool>());
    for (int status : {0, 2, 1}) {
        if (status != 0) {
            Turn(status);
            screen = Screen();
        }
        SCOPED_TRACE(status);
        const std::vector<int> panel = Bounds(Find(screen, "ProfileScrollPanel"));
        ASSERT_EQ(4u, panel.size());
        EXPECT_EQ(screen["form"]["clientArea"][2].get<int>(), panel[2]);
        EXPECT_EQ(screen["form"]["clientArea"][3].get<int>(), panel[3]) << "an empty band below the panel";
        EXPECT_EQ(std::vector<std::string>(), VarnekTest::LayoutFaults(screen));
        // Each row (field, panel, button) as far from the right edge as from the left.
        const int screenWidth = screen["form"]["screenBounds"][2].get<int>();
        for (const json& row : Find(screen, "ProfileScrollPanel")->at("children")) {
            const std::vector<int> r = row["screenBounds"].get<std::vector<int>>();
            if (row.value("type", std::string()) != "Label") {
                EXPECT_EQ(r[0], screenWidth - (r[0] + r[2])) << row.value("name", std::string());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ProfileScreenFitTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
