// The account detail list and the front page, through the real program: the entry check
// that verifies the account at the server (SIM, network code, country zone), the three
// entries, the card of the front page and the back key by service category.
#include "ProfileHarness.h"

#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/UiTypes.h>

namespace VarnekTest { namespace {

using nlohmann::json;

class AccountDetailTest : public ProfileHarness {
protected:
    // The account-detail list after its entry check has run (no popup left).
    json OpenAccountDetail() {
        LaunchAccountDetail();
        EXPECT_TRUE(WaitScene("ACCOUNTDETAILSCENE")) << LastScreen().dump(1);
        EXPECT_TRUE(WaitRequests("checklist")) << ProgramLog(kUiApp);
        return SettledScreen();
    }
};

TEST_F(AccountDetailTest, WithAServedSimTheAccountIsCheckedAtOnce) {
    SignIn(DefaultUser());
    const json screen = OpenAccountDetail();
    // No country-zone lookup: the SIM's network code is known.
    EXPECT_EQ((std::vector<std::string>{"checklist"}), RequestKinds());
    EXPECT_EQ("ACCOUNTDETAILSCENE", screen["scene"]);
    EXPECT_TRUE(screen["popups"].empty()) << screen["popups"].dump(1);
    // The entry check made the stored login id the one the checklist asks about.
    EXPECT_NE(std::string::npos,
              servers.Requests("checklist")[0].body.find(std::string("<loginID>") + kLoginId + "</loginID>"));
    ASSERT_NE(nullptr, Find(screen, "MainList"));
}

TEST_F(AccountDetailTest, WithoutSimOrAKnownNetworkCodeTheCountryZoneComesFirst) {
    struct Case {
        const char* what;
        const char* simPresent;
        const char* mcc;
    };
    for (const Case c : {Case{"no SIM", "false", "234"}, Case{"network code outside the table", "true", "999"}}) {
        SCOPED_TRACE(c.what);
        servers.ClearRequests();
        SetFact("sim_present", c.simPresent);
        SetFact("mcc", c.mcc);
        if (userId.empty()) SignIn(DefaultUser());
        OpenAccountDetail();
        const std::vector<std::string> kinds = RequestKinds();
        ASSERT_EQ(2u, kinds.size()) << ProgramLog(kUiApp);
        EXPECT_EQ("country-zone", kinds[0]);
        EXPECT_EQ("checklist", kinds[1]);
        EXPECT_EQ("ACCOUNTDETAILSCENE", LastScreen()["scene"]);
        ASSERT_TRUE(Back());
        EXPECT_EQ("2", WaitAnswer().Get("resultCode"));
        ASSERT_TRUE(WaitProgramEnded(kUiApp));
    }
}

TEST_F(AccountDetailTest, EntriesOpenTheirScreensAndBackAnswersTheCaller) {
    SignIn(DefaultUser());
    OpenAccountDetail();
    ASSERT_TRUE(TapItem("MainList", 1));
    EXPECT_TRUE(WaitScene("TNCINFOSCENE"));
    ASSERT_TRUE(Back());
    EXPECT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    ASSERT_TRUE(TapItem("MainList", 2));
    EXPECT_TRUE(WaitScene("HELPSCENE"));
    ASSERT_TRUE(Back());
    EXPECT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    ASSERT_TRUE(TapItem("MainList", 0));
    EXPECT_TRUE(WaitScene("PROFILECHECKPASSSCENE"));
    ASSERT_TRUE(Back());
    EXPECT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));

    // Back on the list started for the account detail answers "back" and ends the program.
    bool consumed = false;
    ASSERT_TRUE(Back(&consumed));
    EXPECT_TRUE(consumed);
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("2", answer.Get("resultCode"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
}

TEST_F(AccountDetailTest, TheFrontCardOpensTheListAndBackComesHome) {
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
    ASSERT_TRUE(Tap("LabelEmailId"));
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    ASSERT_TRUE(WaitRequests("checklist"));
    SettledScreen();
    // From the front page, back returns to it (the list scene is destroyed).
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
    EXPECT_EQ(json::array(), LastScreen()["history"]);
    // The select key elsewhere than on the card is taken without effect.
    bool consumed = false;
    ASSERT_TRUE(Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("ACCOUNTDETAILFRONTSCENE", Screen()["scene"]);
    // Back on the front page answers "back" and ends the program.
    ASSERT_TRUE(Back());
    const AppAnswer answer = WaitAnswer();
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("2", answer.Get("resultCode"));
    EXPECT_TRUE(WaitProgramEnded(kUiApp));
    // Nothing was signed out.
    EXPECT_TRUE(RegistryExists());
    EXPECT_EQ(1, PlatformAccountCount());
}

// The front page's card leaves the same gap under the header as the account detail list does,
// on both screen widths.
TEST_F(AccountDetailTest, TheFrontCardLeavesTheListsGapUnderTheHeader) {
    const auto gapUnderHeader = [](const json& screen, const std::string& name) {
        int headerBottom = -1;
        for (const json& child : screen["form"]["children"])
            if (child.value("type", std::string()) == "Header")
                headerBottom = child["screenBounds"][1].get<int>() + child["screenBounds"][3].get<int>();
        const json* pNode = Find(screen, name);
        return headerBottom < 0 || pNode == nullptr ? -1 : (*pNode)["screenBounds"][1].get<int>() - headerBottom;
    };
    SignIn(DefaultUser());
    for (int width : {480, 720}) {
        SCOPED_TRACE(width);
        servers.ClearRequests();
        SetScreenWidth(width);
        LaunchAccountDetailFront();
        ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
        const int cardGap = gapUnderHeader(SettledScreen(), "LabelBackGrund");
        ASSERT_TRUE(Tap("LabelEmailId"));
        ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
        ASSERT_TRUE(WaitRequests("checklist"));
        const int listGap = gapUnderHeader(SettledScreen(), "MainList");
        EXPECT_GT(listGap, 0);
        EXPECT_EQ(listGap, cardGap);
        // Back to the front page, and back again ends the program.
        ASSERT_TRUE(Back());
        ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
        ASSERT_TRUE(Back());
        ASSERT_TRUE(WaitAnswer().arrived);
        ASSERT_TRUE(WaitProgramEnded(kUiApp));
    }
}

}}  // namespace VarnekTest
