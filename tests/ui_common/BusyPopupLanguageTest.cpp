// The busy popup over the terms information screen, opened in this process on both widths while
// the servers hold the legal text a row asks for: the display language changes, in the
// foreground (the screen is drawn again) or in the background (the application tells the
// screen), and the popup's line reads the new language together with the screen behind it. The
// answer then closes it.
#include "ScreenFixture.h"
#include "HeldReply.h"

#include "SceneIds.h"

#include <Sim/AppHooks.h>
#include <Sim/UiDriver.h>
#include <Tizen/App/UiApp.h>

#include <ostream>
#include <string>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

struct LanguageCase {
    const char* name;
    int width;
    bool background;  // the language changes while the program is in the background
};

void PrintTo(const LanguageCase& c, std::ostream* pOut) { *pOut << c.name; }

class BusyPopupLanguageTest : public ScreenFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(BusyPopupLanguageTest, TheBusyLineTakesTheNewLanguage) {
    const LanguageCase& c = GetParam();
    StartProgram(c.width);
    servers->Store().SetLegalText("/gbr/eng/terms.txt", "The terms.\n");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    VarnekTest::HoldNextReply(*servers, "legal-text");
    const std::size_t asked = servers->Requests("legal-text").size();
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 0));
    ASSERT_TRUE(RunUntil([&] { return servers->Requests("legal-text").size() == asked + 1; }));
    const json before = Screen();
    const json* pBusy = Find(before, "WaitLabel");
    ASSERT_NE(nullptr, pBusy);
    EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"), pBusy->at("text"));

    if (c.background) {
        Sim::SetAppUiState(Tizen::App::APP_UI_STATE_BACKGROUND);
        ASSERT_EQ(E_SUCCESS, UiDriver::SetLanguage("kor_KR"));
        const json heard = Screen();
        const json* pHeard = Find(heard, "WaitLabel");
        ASSERT_NE(nullptr, pHeard);
        EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2", "kor_KR"), pHeard->at("text")) << "in the background";
        Sim::SetAppUiState(Tizen::App::APP_UI_STATE_FOREGROUND);
        ASSERT_EQ(E_SUCCESS, UiDriver::Redraw());
    } else {
        ChangeLanguage("kor_KR");
    }
    const json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK", "kor_KR"), screen["form"]["children"][0]["title"]);
    pBusy = Find(screen, "WaitLabel");
    ASSERT_NE(nullptr, pBusy);
    EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2", "kor_KR"), pBusy->at("text"));

    // The answer closes the popup and opens the text.
    servers->ReleaseDelayed();
    ASSERT_TRUE(RunUntil([&] { return CurrentScene() == "WEBINFOSCENE" && Find(Screen(), "WaitLabel") == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Widths, BusyPopupLanguageTest,
                         ::testing::Values(LanguageCase{"Foreground480", 480, false},
                                           LanguageCase{"Foreground720", 720, false},
                                           LanguageCase{"Background480", 480, true},
                                           LanguageCase{"Background720", 720, true}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}}  // namespace UiCommonTest
