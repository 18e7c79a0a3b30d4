// The country/region screen with the server's country list: the grouped list
// with its fast-scroll letters, the search and its plain result list, and where
// a choice leads by the flow that brought the user here.
#include "VarnekScreenTest.h"

#include "CVKAccountWebPageForm.h"
#include "CVKCountryRegionForm.h"
#include "DriverTestHelpers.h"
#include "QuietLoop.h"
#include "StringPrinter.h"

#include <Tizen/App/AppControlIds.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Ui/Controls/GroupedListView.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/Web.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace WebFormsTest { namespace {

using nlohmann::json;

// The server's list: 35 countries for "S" (more than a letter once held), a
// name-only and a code-only record, a lower-case and an accented name, and
// countries the search and the routing use.
std::vector<std::pair<std::string, std::string>> CountryList() {
    std::vector<std::pair<std::string, std::string>> list = {
        {"Korea", "450"},          {"Finland", "244"}, {"Nameonly", ""},  {"", "999"},       {"Iceland", "274"},
        {"United Kingdom", "234"}, {"éire", "272"},    {"poland", "260"}, {"Poland", "260"}, {"Zed", "001"},
    };
    for (int i = 0; i < 35; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Sample %02d", i);
        list.emplace_back(name, "310");
    }
    return list;
}

class CountryRegionScreenTest : public VarnekScreenWidthTest {
protected:
    // The flow that needs a country asks the server for the list; the form
    // manager goes forward to the screen once the list is stored.
    void Enter(const wchar_t* pFromScene, int category, AppControlState state) {
        servers->Store().SetCountries(CountryList());
        StartProgram(category, state);
        GoTo(pFromScene);
        FormManager().SendUserEvent(JX_RM_GET_COUNTRY_LIST, nullptr);
        ASSERT_TRUE(RunUntil([] { return Scene() == "COUNTRYREGIONSCENE"; }));
        Sim::UiDriver::WaitIdle();
        TakePosted();
    }

    static CVKCountryRegionForm& Form() {
        CVKCountryRegionForm* pForm = Current<CVKCountryRegionForm>();
        EXPECT_NE(nullptr, pForm);
        return *pForm;
    }
};

TEST_P(CountryRegionScreenTest, GroupedListSearchAndFastScroll) {
    Enter(L"ACCOUNTSCENE", SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
    json screen = Screen();
    EXPECT_EQ("Country or region", screen["form"]["children"][0]["title"]);
    EXPECT_EQ(26, Field(screen, "CountryList", "groupCount"));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ", Field(screen, "CountryList", "fastScrollIndex"));
    EXPECT_EQ("Click here!", Field(screen, "CountrySearchBar", "text"));
    // Every "S" country is there, in the server's order; the half records and
    // the names that do not start with a capital letter are not.
    EXPECT_EQ(35, Form().GetItemCount(18));
    EXPECT_EQ("Sample 34", Form().GetGroups().GetName(18, 34).ToUtf8());
    EXPECT_EQ(0, Form().GetItemCount(13));  // "Nameonly" came without a code
    EXPECT_EQ(0, Form().GetItemCount(4));   // "éire"
    EXPECT_EQ(1, Form().GetItemCount(15));  // "Poland", not "poland"
    EXPECT_EQ(0, Form().GetItemCount(1));   // an empty "B"
    EXPECT_EQ(0, Form().GetItemCount(26));

    // The fast-scroll letter brings its group's header to the top.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::FastScroll(L"CountryList", L"S"));
    EXPECT_EQ(json::array({18, -1}), Field(Screen(), "CountryList", "top"));

    // Typing searches every name, anywhere in it, ignoring case, in letter order.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Type(L"CountrySearchBar", L"LAND"));
    screen = Screen();
    EXPECT_EQ("input", Field(screen, "CountrySearchBar", "mode"));
    EXPECT_EQ(true, Field(screen, "CountrySearchBar", "contentAreaVisible"));
    EXPECT_EQ(true, Field(screen, "SearchResultList", "visible"));
    EXPECT_EQ(false, Field(screen, "CountryList", "visible"));
    ASSERT_EQ(3, Form().GetItemCount());
    EXPECT_NE(std::string::npos, Field(screen, "SearchResultList", "items").dump().find("Finland"));
    const std::string results = Field(screen, "SearchResultList", "items").dump();
    EXPECT_LT(results.find("Finland"), results.find("Iceland"));
    EXPECT_LT(results.find("Iceland"), results.find("Poland"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Type(L"CountrySearchBar", L"xyz", true));
    EXPECT_EQ(0, Form().GetItemCount());
    EXPECT_EQ("No search result", Field(Screen(), "SearchResultList", "emptyText"));
    // Clearing the text shows the grouped list again.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Type(L"CountrySearchBar", L"", true));
    screen = Screen();
    EXPECT_EQ(true, Field(screen, "CountryList", "visible"));
    EXPECT_EQ(false, Field(screen, "CountrySearchBar", "contentAreaVisible"));
    // Leaving the search puts the prompt back.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::CancelSearch(L"CountrySearchBar"));
    screen = Screen();
    EXPECT_EQ("normal", Field(screen, "CountrySearchBar", "mode"));
    EXPECT_EQ("Click here!", Field(screen, "CountrySearchBar", "text"));

    // A turn keeps the lists below the search bar over the whole client area.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE));
    screen = Screen();
    const json client = screen["form"]["clientArea"];
    EXPECT_EQ(client[2], Field(screen, "CountryList", "bounds")[2]);
    EXPECT_EQ(client[3].get<int>() - 108, Field(screen, "CountryList", "bounds")[3].get<int>());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_PORTRAIT));

    // The display language changes: the header follows.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::SetLanguage("kor_KR"));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    EXPECT_NE("Country or region", Screen()["form"]["children"][0]["title"]);

    // The back key leaves without a choice.
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("ACCOUNTSCENE", Scene());
    EXPECT_EQ("", Repository().GetSelectedCountryCode().ToUtf8());
    EXPECT_TRUE(TakePosted().empty());
}

TEST_P(CountryRegionScreenTest, ChoiceFromTheResultListReturnsToSignIn) {
    Enter(L"ACCOUNTSCENE", SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Type(L"CountrySearchBar", L"ice"));
    ASSERT_EQ(1, Form().GetItemCount());
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::TapListItem(L"SearchResultList", 0));
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ("ACCOUNTSCENE", Scene());
    EXPECT_FALSE(Tizen::Ui::Scenes::SceneManager::GetInstance()->IsSceneAlive(L"COUNTRYREGIONSCENE"));
    EXPECT_EQ("is", Repository().GetSelectedCountryCode().ToUtf8());
    EXPECT_EQ(std::vector<int>{JX_RM_TNC}, TakePosted());
}

// On the picture the fast-scroll letters stand one under the other along the list's right
// edge, spread over its height: each of the 26 slots there holds a letter that reads on it.
TEST_P(CountryRegionScreenTest, FastScrollLettersAreDrawnAlongTheListsRightEdge) {
    Enter(L"ACCOUNTSCENE", SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
    const json screen = Screen();
    const std::string path = device.Path("countries.png");
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Snapshot(path));
    const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(path);
    ASSERT_TRUE(png.decoded);
    const UiDriverTest::PixelBox list = UiDriverTest::BoxOf(*UiDriverTest::FindNode(screen, "CountryList"));
    ASSERT_GT(list.h, 0);
    const int edge = list.w / 20;  // within the strip along the right edge
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(std::string(1, static_cast<char>('A' + i)));
        const UiDriverTest::PixelBox slot{list.x + list.w - edge, list.y + i * list.h / 26, edge, list.h / 26};
        const UiDriverTest::Ink ink = UiDriverTest::InkOf(png, slot);
        EXPECT_GT(ink.pixels, 10) << "no letter";
        EXPECT_GE(ink.contrast, 3.0) << "no letter that reads";
        // The letter lies inside its slot, not across the slot's edges.
        if (ink.bounds.w > 0) {
            EXPECT_GT(ink.bounds.y, slot.y);
            EXPECT_LT(ink.bounds.y + ink.bounds.h, slot.y + slot.h);
        }
    }
}

// A finger on a letter of the index strip, named to the UI driver or at its point on the strip,
// moves the list to that letter's group and chooses no country.
TEST_P(CountryRegionScreenTest, ALetterOfTheIndexMovesTheListAndChoosesNothing) {
    Enter(L"ACCOUNTSCENE", SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_IN);
    const json before = Screen();
    const UiDriverTest::PixelBox form = UiDriverTest::BoxOf(before["form"]);
    const UiDriverTest::PixelBox list = UiDriverTest::BoxOf(*FindNode(before, "CountryList"));
    // "U", the 21st of 26 letters spread over the list's height, near the list's right edge.
    const json uOnTheStrip = {list.x + list.w - 4 - form.x, list.y + (20 * list.h + list.h / 2) / 26 - form.y};
    const json taps[] = {{{"cmd", "tap"}, {"name", "CountryList"}, {"index", "U"}},
                         {{"cmd", "tap"}, {"at", uOnTheStrip}}};
    for (const json& tap : taps) {
        SCOPED_TRACE(tap.dump());
        ASSERT_EQ(true, Sim::UiDriver::Execute({{"cmd", "scroll"}, {"name", "CountryList"}, {"position", 0}})["ok"]);
        ASSERT_EQ(true, Sim::UiDriver::Execute(tap)["ok"]);
        const json screen = Screen();
        EXPECT_EQ("COUNTRYREGIONSCENE", Scene());
        EXPECT_EQ("Click here!", Field(screen, "CountrySearchBar", "text"));
        EXPECT_TRUE(TakePosted().empty());
        EXPECT_EQ("", Repository().GetSelectedCountryCode().ToUtf8());
        // The U group, its header and "United Kingdom", lies whole inside the list.
        int inView = 0;
        for (const json& item : Field(screen, "CountryList", "items")) {
            if (item["group"] != 20 || !item.contains("y")) continue;
            EXPECT_GE(item["y"].get<int>(), 0);
            EXPECT_LE(item["y"].get<int>() + item["size"][1].get<int>(), list.h);
            ++inView;
        }
        EXPECT_EQ(2, inView);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, CountryRegionScreenTest, ::testing::Values(480, 720));

// A choice in the grouped list, by flow.
struct ChoiceCase {
    const wchar_t* pFromScene;
    int category;
    AppControlState state;
    bool withMakerAccount;
    int group;
    int index;
    const char* selected;     // the stored two-letter code
    const char* scene;        // where the flow brings the user
    const char* popupText;    // a popup showing this ("" for none)
    std::vector<int> posted;  // what the screen posted
};

class CountryRegionChoiceTest : public VarnekScreenTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CountryRegionChoiceTest, TheFlowDecidesWhereAChoiceLeads) {
    const ChoiceCase& c = GetParam();
    servers->Store().SetCountries(CountryList());
    StartProgram(c.category, c.state);
    Repository().SetSignupWithJX(c.withMakerAccount);
    GoTo(c.pFromScene);
    FormManager().SendUserEvent(JX_RM_GET_COUNTRY_LIST, nullptr);
    ASSERT_TRUE(RunUntil([] { return Scene() == "COUNTRYREGIONSCENE"; }));
    Sim::UiDriver::WaitIdle();
    TakePosted();
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapGroupedItem(L"CountryList", c.group, c.index));
    if (*c.popupText != '\0') {
        EXPECT_TRUE(PopupShows(c.popupText)) << Sim::UiDriver::DumpScreen();
    }
    EXPECT_EQ(c.posted, TakePosted());
    EXPECT_EQ(c.selected, Repository().GetSelectedCountryCode().ToUtf8());
    // The flow goes on from there.
    EXPECT_TRUE(RunUntil([&] { return Scene() == c.scene; })) << Scene();
    Sim::UiDriver::WaitIdle();
    EXPECT_EQ(c.scene, Scene());
    EXPECT_EQ(c.withMakerAccount, Repository().IsSignupWithJX());
}

INSTANTIATE_TEST_SUITE_P(Routing, CountryRegionChoiceTest,
                         ::testing::Values(
                             // Sign-in: back to the sign-in scene, then the check list.
                             ChoiceCase{L"ACCOUNTSCENE",
                                        SERVICE_CATEGORY_CLIENT_APP,
                                        APP_CONTROL_STATE_SIGN_IN,
                                        false,
                                        20,
                                        0,
                                        "gb",
                                        "ACCOUNTSCENE",
                                        "",
                                        {JX_RM_TNC}},
                             // A code missing from the country table is stored empty.
                             ChoiceCase{L"ACCOUNTSCENE",
                                        SERVICE_CATEGORY_CLIENT_APP,
                                        APP_CONTROL_STATE_SIGN_IN,
                                        false,
                                        25,
                                        0,
                                        "",
                                        "ACCOUNTSCENE",
                                        "",
                                        {JX_RM_TNC}},
                             // Sign-up in Korea: the identity check comes first.
                             ChoiceCase{L"SIGNINUPSCENE",
                                        SERVICE_CATEGORY_CLIENT_APP,
                                        APP_CONTROL_STATE_SIGN_UP,
                                        false,
                                        10,
                                        0,
                                        "kr",
                                        "COUNTRYREGIONSCENE",
                                        "You must verify your identity",
                                        {}},
                             // ... but not in the setup wizard: on to the sign-up fields.
                             ChoiceCase{L"SIGNINUPWIZARDSCENE",
                                        SERVICE_CATEGORY_SETUP_WIZARD,
                                        APP_CONTROL_STATE_SIGN_UP,
                                        false,
                                        10,
                                        0,
                                        "kr",
                                        "SIGNUPMANDATORYSCENE",
                                        "Connecting",
                                        {JX_RM_GET_SIGN_UP_FIELD}},
                             // Sign-up with the maker's account: the agree/cancel question.
                             ChoiceCase{L"SIGNINUPSCENE",
                                        SERVICE_CATEGORY_CLIENT_APP,
                                        APP_CONTROL_STATE_SIGN_UP,
                                        true,
                                        10,
                                        0,
                                        "kr",
                                        "COUNTRYREGIONSCENE",
                                        "You can sign up with your Dravik account",
                                        {}},
                             // Any other sign-up: on to the sign-up fields.
                             ChoiceCase{L"SIGNINUPSCENE",
                                        SERVICE_CATEGORY_CLIENT_APP,
                                        APP_CONTROL_STATE_SIGN_UP,
                                        false,
                                        5,
                                        0,
                                        "fi",
                                        "SIGNUPMANDATORYSCENE",
                                        "Connecting",
                                        {JX_RM_GET_SIGN_UP_FIELD}}));

// The identity popup of a Korean sign-up leads on to the identity check.
TEST_F(VarnekScreenTest, KoreanSignUpChoiceLeadsToTheIdentityCheck) {
    servers->Store().SetCountries(CountryList());
    StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
    GoTo(L"SIGNINUPSCENE");
    FormManager().SendUserEvent(JX_RM_GET_COUNTRY_LIST, nullptr);
    ASSERT_TRUE(RunUntil([] { return Scene() == "COUNTRYREGIONSCENE"; }));
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapGroupedItem(L"CountryList", 10, 0));
    Sim::UiDriver::WaitIdle();
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Normal_Button"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "NAMEVALIDATIONWEBSCENE"; }));
    // The country list is not kept behind it.
    EXPECT_FALSE(Tizen::Ui::Scenes::SceneManager::GetInstance()->IsSceneAlive(L"COUNTRYREGIONSCENE"));
}

// Sign-up with the maker's account from the country list: the user agrees to it, the field list
// comes and waits for the maker's account application, whose answer completes the pair. The
// sign-up screen opens only where the user still is: on the country list, or on the maker's
// sign-in page the answer led to; after the user went back to the landing, nothing opens there.
TEST_F(VarnekScreenTest, TheMakersAccountAnswerOpensTheSignUpScreenOnlyWhereTheUserStillIs) {
    const struct {
        const char* name;
        bool back;          // the user goes back during "Connecting..."
        bool throughAPage;  // the application answers that the user must sign in on the maker's page
        const char* scene;  // where the user is in the end
    } cases[] = {{"the user waits", false, false, "SIGNUPMANDATORYSCENE"},
                 {"through the maker's page", false, true, "SIGNUPMANDATORYSCENE"},
                 {"the user went back", true, false, "SIGNINUPSCENE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        servers->Store().SetCountries(CountryList());
        StartProgram(SERVICE_CATEGORY_CLIENT_APP, APP_CONTROL_STATE_SIGN_UP);
        Repository().SetSignupWithJX(true);
        GoTo(L"SIGNINUPSCENE");
        FormManager().SendUserEvent(JX_RM_GET_COUNTRY_LIST, nullptr);
        ASSERT_TRUE(RunUntil([] { return Scene() == "COUNTRYREGIONSCENE"; }));
        Sim::UiDriver::WaitIdle();
        ASSERT_EQ(E_SUCCESS, Sim::UiInput::TapGroupedItem(L"CountryList", 5, 0));
        ASSERT_TRUE(PopupShows("You can sign up with your Dravik account")) << Sim::UiDriver::DumpScreen();
        ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Button_Yes"));
        // The field list has come; it waits for its partner.
        ASSERT_TRUE(RunUntil([] { return Sim::LogContains("[VKApp][VKFM] Async Test"); }));
        Sim::UiDriver::WaitIdle();
        ASSERT_EQ("COUNTRYREGIONSCENE", Scene());
        if (c.back) {
            ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Key(Tizen::Ui::KEY_BACK));
            ASSERT_EQ("SIGNINUPSCENE", Scene());
        }

        // The maker's account application answers, as the platform delivers its answer.
        Tizen::Base::Collection::HashMap answer(Tizen::Base::Collection::SingleObjectDeleter);
        ASSERT_EQ(E_SUCCESS, answer.Construct());
        const std::vector<std::pair<const wchar_t*, const wchar_t*>> values =
            c.throughAPage
                ? std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"errorMessage", L"sign in"}}
                : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
                      {L"firstName", L"Alex"},          {L"lastName", L"Morgan"}, {L"dateOfBirth", L"19850615"},
                      {L"emaiId", L"alex@example.com"}, {L"countryCode", L"GBR"}, {L"checkValue", L""}};
        for (const auto& v : values) answer.Add(new Tizen::Base::String(v.first), new Tizen::Base::String(v.second));
        FormManager().OnAppControlCompleteResponseReceived(L"w9fp36zd0h.DravikAccountService",
                                                           Tizen::App::OPERATION_ACCOUNT_USERINFO,
                                                           Tizen::App::APP_CTRL_RESULT_SUCCEEDED, &answer);
        if (c.throughAPage) {
            ASSERT_TRUE(RunUntil([] { return Scene() == "JXWITHSIGNINHYBRIDWEBSCENE"; }));
            CVKAccountWebPageForm* pPage = Current<CVKAccountWebPageForm>();
            ASSERT_NE(nullptr, pPage);
            // Loaded: the busy popup over the page has gone (until then the page takes no bridge call).
            ASSERT_TRUE(RunUntil([pPage] { return !pPage->GetWeb()->IsLoading() && Screen()["popups"].empty(); }));
            const json bridged = Sim::UiDriver::Execute(
                {{"cmd", "bridge"},
                 {"json",
                  R"({"myEmail":"alex@example.com","birthday":"19850615","firstName":"Alex",)"
                  R"("lastName":"Morgan","countryCode":"GBR","checkNameCheck":"Y","checkEmailValidation":"Y"})"}});
            ASSERT_EQ(true, bridged.value("ok", false)) << bridged.dump();
        }
        ASSERT_TRUE(VarnekTest::RunUntilNetworkIdle());
        Sim::UiDriver::WaitIdle();
        EXPECT_EQ(c.scene, Scene());
        if (c.back) {
            EXPECT_EQ(json::array(), Screen()["popups"]);
        }
    }
}

}}  // namespace WebFormsTest
