// The group titles of the help screen and of the terms screen, opened in this process on both
// widths, upright and turned: each title lies inside its row and on the screen, starting at the
// row's left edge.
#include "ScreenFixture.h"
#include "ScreenFit.h"

#include "AppControlTypes.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "SceneIds.h"
#include "ServiceCategory.h"

#include <ostream>
#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;

// One screen and width, with the titles it should show in the order they appear.
struct TitlesCase {
    const char* name;
    int width;
    const wchar_t* scene;
    std::vector<std::wstring> args;
    // These are turned into displayed text by Text in the test, in the current language.
    std::vector<std::string> titles;  // text ids of the group titles
};

void PrintTo(const TitlesCase& c, std::ostream* pOut) { *pOut << c.name; }

class GroupTitlesTest : public ScreenFixture, public ::testing::WithParamInterface<TitlesCase> {};

TEST_P(GroupTitlesTest, EachTitleLiesInsideItsRowAndTheScreen) {
    const TitlesCase& c = GetParam();
    StartProgram(c.width);
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_UP);
    CVKAppRepository::GetInstance()->SetServiceCategory(SERVICE_CATEGORY_CLIENT_APP);
    // Another scene is opened first, about for the help case, so the scene under test opens over a
    // different one.
    ASSERT_EQ(E_SUCCESS, Open(c.scene == std::wstring(ID_SCENE_HELP_FORM) ? ID_SCENE_ABOUT_FORM : ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(c.scene, c.args));
    // The same opened screen is checked upright and then turned, without opening it again.
    for (int status : {1, 2}) {
        SCOPED_TRACE(status == 1 ? "upright" : "turned");
        Turn(status);
        const json screen = Screen();
        // The frame's width, index 2 of its bounds, is the right edge that no title may pass.
        const int screenWidth = screen["frame"]["bounds"][2].get<int>();
        std::vector<std::string> seen;
        // Only Label children of group rows are taken, in dump order, so an extra, missing or
        // reordered title fails the comparison below.
        for (const json* pRow : FindAll(screen, "TableViewGroupItem")) {
            for (const json& label : pRow->value("children", json::array())) {
                if (label.value("type", std::string()) != "Label") continue;
                seen.push_back(label.value("text", std::string()));
                const std::vector<int> row = (*pRow)["screenBounds"].get<std::vector<int>>();
                const std::vector<int> box = label["screenBounds"].get<std::vector<int>>();
                // The title starts exactly at the row's left edge, and its right edge must stay
                // within both the row and the screen.
                EXPECT_EQ(row[0], box[0]) << seen.back();
                EXPECT_LE(box[0] + box[2], row[0] + row[2]) << seen.back() << " runs out of its row";
                EXPECT_LE(box[0] + box[2], screenWidth) << seen.back() << " runs off the screen";
            }
        }
        std::vector<std::string> expected;
        for (const std::string& id : c.titles) expected.push_back(Text(id));
        EXPECT_EQ(expected, seen);
        // No control of the screen may be reported as lying off the screen.
        EXPECT_EQ(std::vector<std::string>(), VarnekTest::OffScreenControls(screen));
    }
}

// The terms screen gets a login ID and country code as its arguments; the help screen takes none.
const TitlesCase kCases[] = {
    {"Help480", 480, ID_SCENE_HELP_FORM, {}, {"IDS_QELMAC_BODY_HELP", "IDS_QELMAC_OPT_INFORMATION"}},
    {"Help720", 720, ID_SCENE_HELP_FORM, {}, {"IDS_QELMAC_BODY_HELP", "IDS_QELMAC_OPT_INFORMATION"}},
    {"Terms480", 480, ID_SCENE_TNC_FORM, {L"loginID:ann@example.com", L"countryCode:GBR"},
     {"IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2"}},
    {"Terms720", 720, ID_SCENE_TNC_FORM, {L"loginID:ann@example.com", L"countryCode:GBR"},
     {"IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2"}},
};

INSTANTIATE_TEST_SUITE_P(Screens, GroupTitlesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TitlesCase>& info) { return std::string(info.param.name); });

}}  // namespace UiCommonTest
