// Replies that come after the user has left the screen that asked for them: a legal text or the
// special terms asked for on the terms information or special-terms screen, the servers holding
// the answer until the user has gone back during "Connecting...". Once the answer is in and
// everything it started has ended, the user is still where the back key led, with no popup.
#include "ScreenFixture.h"
#include "HeldReply.h"

#include "QuietLoop.h"
#include "SceneIds.h"

#include <Sim/HttpActivity.h>
#include <Tizen/Ui/UiTypes.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace UiCommonTest { namespace {

using Sim::UiDriver;

struct LateReplyCase {
    const char* name;
    int specialTerms;      // documents the servers list (one: it opens without the list)
    bool onSpecialTerms;   // asked on the special-terms screen, reached from terms information
    const wchar_t* pList;  // the list of the row tapped
    int row;
    const char* pHeld;    // the request kind the servers hold
    const char* pBackTo;  // the scene the back key leads to
};

void PrintTo(const LateReplyCase& c, std::ostream* pOut) { *pOut << c.name; }

class LateRepliesTest : public ScreenFixture, public ::testing::WithParamInterface<LateReplyCase> {
protected:
    void Hold(const std::string& kind) { VarnekTest::HoldNextReply(*servers, kind); }
    // Until no request is in flight, the ones the answer started included, and past every time-out.
    static bool Settle() {
        for (int round = 0; round < 20; ++round) {
            if (!VarnekTest::RunUntilNetworkIdle()) return false;
            if (Sim::HttpTransactionsInFlight() == 0) return VarnekTest::RunPastTimeouts();
        }
        return false;
    }
};

TEST_P(LateRepliesTest, NothingOpensOverTheScreenTheUserWentBackTo) {
    const LateReplyCase& c = GetParam();
    StartProgram(480);
    using Documents = std::vector<std::pair<std::string, std::string>>;
    const Documents documents{{"Location terms", "/gbr/eng/location.txt"}, {"Payment terms", "/gbr/eng/payment.txt"}};
    servers->Store().SetSpecialTerms(Documents(documents.begin(), documents.begin() + c.specialTerms));
    servers->Store().SetLegalText("/gbr/eng/location.txt", "Where the services know where you are.\n");
    servers->Store().SetLegalText("/gbr/eng/payment.txt", "What the services cost.\n");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    if (c.onSpecialTerms) {
        ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 1));
        ASSERT_TRUE(RunUntil([&] { return CurrentScene() == "SPECIALTERMSSCENE" && Screen()["popups"].empty(); }));
    }

    Hold(c.pHeld);
    const std::size_t asked = servers->Requests(c.pHeld).size();
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(c.pList, c.row));
    ASSERT_TRUE(RunUntil([&] { return servers->Requests(c.pHeld).size() == asked + 1; }));
    const nlohmann::json busy = Screen();
    const nlohmann::json* pBusy = Find(busy, "WaitLabel");
    ASSERT_NE(nullptr, pBusy);
    EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"), pBusy->at("text"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));
    ASSERT_EQ(std::string(c.pBackTo), CurrentScene());

    servers->ReleaseDelayed();
    ASSERT_TRUE(Settle());
    const nlohmann::json screen = Screen();
    EXPECT_EQ(std::string(c.pBackTo), screen["scene"]);
    EXPECT_EQ(nlohmann::json::array(), screen["popups"]);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LateRepliesTest,
    ::testing::Values(
        LateReplyCase{"TermsAndConditions", 2, false, L"MainList", 0, "legal-text", "HELPSCENE"},
        LateReplyCase{"SpecialTermsList", 2, false, L"MainList", 1, "special-terms-list", "HELPSCENE"},
        LateReplyCase{"TheOnlySpecialTermsDocument", 1, false, L"MainList", 1, "special-terms-list", "HELPSCENE"},
        LateReplyCase{"DocumentOfTheSpecialTerms", 2, true, L"SpecialTermsList", 1, "legal-text", "TNCINFOSCENE"}),
    [](const ::testing::TestParamInfo<LateReplyCase>& info) { return std::string(info.param.name); });

}}  // namespace UiCommonTest
