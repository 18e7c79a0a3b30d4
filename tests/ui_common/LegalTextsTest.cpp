// The legal documents on both screen widths: the terms information list (normal
// and Korean), the special-terms list and the legal-text viewer, reached the way
// the user does against the local account servers; and the viewer's page for
// every encoding of a text.
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKSceneRegister.h"
#include "CVKWebinfoForm.h"
#include "EJXRequestMethodType.h"

#include <Sim/WebDriver.h>
#include <Tizen/Ui/Scenes/SceneManager.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/Web.h>

#include <filesystem>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;

// The markup the viewer writes before any text; every expected page below is built as mark, this
// header, the converted text, then kFooter.
const std::string kHeader =
    "<html>\n<head>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, user-scalable=no\">\n"
    "</head>\n<body style = \"word-wrap:break-word; break-word:keep-all\" bgcolor=\"#00000000\" text=\"FFFFFFFF\">\n";
const std::string kFooter = "</body>\n</html>\n";
// The UTF-8 byte-order mark; UTF-8 pages start with it, while UTF-16 pages start with their own
// two-byte mark instead.
const std::string kUtf8Bom = "\xEF\xBB\xBF";

// The parameter is the screen width; each test runs once per width listed at the end of the file.
class LegalTextsTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    // The Korean-device test passes "450" in place of the default "234".
    void Start(const std::string& mcc = "234") { StartProgram(GetParam(), mcc); }
    bool WaitForScene(const std::string& scene) {
        // Waiting for the popups to empty as well as for the scene means the busy popup has
        // closed, so the reply has been handled before the test reads the page; false on timeout.
        return RunUntil([&] { return CurrentScene() == scene && Screen()["popups"].empty(); });
    }
    // Text of the first element of each row in the named list, in list order; the list must be on
    // the screen, since Find's result is dereferenced.
    std::vector<std::string> Rows(const json& screen, const std::string& list) {
        std::vector<std::string> rows;
        for (const json& item : Find(screen, list)->at("items")) rows.push_back(item["elements"][0]["text"]);
        return rows;
    }
    // The background image of each row, which marks it as the top, a middle or the bottom of its
    // group.
    std::vector<std::string> Backgrounds(const json& screen, const std::string& list) {
        std::vector<std::string> rows;
        for (const json& item : Find(screen, list)->at("items")) rows.push_back(item["background"]["source"]);
        return rows;
    }
    // The HTML the viewer wrote for the text it shows, read back from the data folder.
    std::string Page() { return device.ReadDataFile("TncContentsHtml.html"); }
};

TEST_P(LegalTextsTest, TermsInformationOpensEachDocument) {
    Start();
    // Help is opened first so that backing out of the terms list at the end lands on HELPSCENE.
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), screen["form"]["children"][0]["title"]);
    EXPECT_EQ(std::vector<std::string>({Text("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2"),
                                        Text("IDS_QELMAC_BODY_SPECIAL_TERMS"), Text("IDS_QELMAC_BODY_PRIVACY_POLICY")}),
              Rows(screen, "MainList"));
    // Three rows give one top, one center and one bottom background.
    EXPECT_EQ(std::vector<std::string>({"00_list_group_bg_top_ef.#.png", "00_list_group_bg_center_ef.#.png",
                                        "00_list_group_bg_bottom_ef.#.png"}),
              Backgrounds(screen, "MainList"));

    // The terms: busy popup, the request, then the viewer with the servers' text.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 0));
    // Only events sent to the form manager are recorded, so this is the one request the tap made.
    EXPECT_EQ(std::vector<int>({JX_RM_TNC_GET_TAC}), PostedIds());
    // The driver's own screen read is used here because the fixture's Screen waits for idle first,
    // which would let the reply arrive and close the busy popup before it is seen.
    EXPECT_EQ(Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2"), Find(Sim::UiDriver::Screen(), "WaitLabel")->at("text"));
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2"), screen["form"]["children"][0]["title"]);
    // The servers' text comes out with an apostrophe escaped as &#39; and a "<BR>" after each line
    // break, framed by mark, header and footer.
    EXPECT_EQ(kUtf8Bom + kHeader +
                  "Varnek terms and conditions.\n<BR>\n<BR>These are the local test servers&#39; terms.\n<BR>\n" +
                  kFooter,
              Page());
    const json web = Sim::WebDriver::Describe(*Sim::WebDriver::GetCurrentWeb());
    // The web view loads the written page through a file URL, with JavaScript off, UTF-8 as
    // default encoding and font size 13.
    EXPECT_EQ("file://" + Utf8(CVKWebinfoForm::GetPagePath()), web["url"]);
    EXPECT_EQ(false, web["settings"]["javascript"]);
    EXPECT_EQ("UTF-8", web["settings"]["defaultTextEncoding"]);
    EXPECT_EQ(13, web["settings"]["fontSize"]);
    // Turned, the page fills the client area; back returns to the list.
    Turn(2);
    screen = Screen();
    // Index 2 of the bounds is the width; once turned, the web view is as wide as the client area.
    EXPECT_EQ(screen["form"]["clientArea"][2], Bounds(Find(screen, "WebView"))[2]);
    Turn(1);
    // Starting at true lets the next check prove that the viewer reported the select key as not
    // consumed.
    bool consumed = true;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_FALSE(consumed);
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("TNCINFOSCENE", CurrentScene());

    // The privacy policy, then Korean texts, select swallowed, back.
    ClearPosted();
    // Row 2 is the privacy policy in this three-row list.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 2));
    EXPECT_EQ(std::vector<int>({JX_RM_TNC_GET_PRIVACY_POLICY}), PostedIds());
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PRIVACY_POLICY"), Screen()["form"]["children"][0]["title"]);
    // A language change re-titles the viewer (the page stays).
    const std::string page = Page();
    ChangeLanguage("kor_KR");
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PRIVACY_POLICY", "kor_KR"), Screen()["form"]["children"][0]["title"]);
    EXPECT_EQ(page, Page());
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));
    // The redraw brings the list back up to date after it was left while the language changed.
    ASSERT_EQ(E_SUCCESS, UiDriver::Redraw());
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PRIVACY_POLICY", "kor_KR"), Rows(screen, "MainList")[2]);
    Turn(2);
    // Unlike the web view, the grouped list keeps the grouped-table margin on both sides: client
    // width minus twice STYLE_DEFAULT_GROUPED_TABLE_VIEW_X.
    EXPECT_EQ(
        static_cast<int>(Screen()["form"]["clientArea"][2]) - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
        Bounds(Find(Screen(), "MainList"))[2]);
    // The list, unlike the viewer, swallows select and stays where it is.
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("TNCINFOSCENE", CurrentScene());
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));
    EXPECT_EQ("HELPSCENE", CurrentScene());
}

TEST_P(LegalTextsTest, TermsInformationOnAKoreanDevice) {
    // With this code the list gains a fourth row, the consent, so the privacy policy moves into
    // the middle.
    Start("450");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    const json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_CONSENT_TO_THE_COLLECTION_AND_USE_OF_PERSONAL_INFORMATION"),
              Rows(screen, "MainList").at(3));
    // The privacy policy sits in the middle; the consent closes the list.
    EXPECT_EQ(std::vector<std::string>({"00_list_group_bg_top_ef.#.png", "00_list_group_bg_center_ef.#.png",
                                        "00_list_group_bg_center_ef.#.png", "00_list_group_bg_bottom_ef.#.png"}),
              Backgrounds(screen, "MainList"));
    // The consent row asks for its own document, JX_RM_TNC_GET_PERSONAL_INFO.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 3));
    EXPECT_EQ(std::vector<int>({JX_RM_TNC_GET_PERSONAL_INFO}), PostedIds());
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    EXPECT_NE(std::string::npos,
              Page().find("Consent to the collection and use of personal information (local test text)."));
}

TEST_P(LegalTextsTest, SpecialTermsListAndItsDocuments) {
    Start();
    // Four entries: a complete one, one with an empty title, an ordinary one, and one whose file
    // name climbs out with "..". Only the empty-titled one is left out of the list below.
    servers->Store().SetSpecialTerms({{"Terms and conditions", "/global/default/general.txt"},
                                      {"", "/global/default/orphan.txt"},
                                      {"Location terms", "/gbr/eng/location.txt"},
                                      {"Unsafe name", "/global/../secret.txt"}});
    // Only the location text is stored; the other documents are never fetched in this test.
    servers->Store().SetLegalText("/gbr/eng/location.txt", "Where the services know where you are.\n");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    // Row 1 of the terms list is the special terms, which first asks for the list itself.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 1));
    EXPECT_EQ(std::vector<int>({JX_RM_GET_SPECIAL_TERMS_LIST}), PostedIds());
    ASSERT_TRUE(WaitForScene("SPECIALTERMSSCENE"));
    json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SPECIAL_TERMS"), screen["form"]["children"][0]["title"]);
    // Only complete documents; the general terms under their own localized name.
    EXPECT_EQ(
        std::vector<std::string>({Text("IDS_QELMAC_ACHEADER2_TERMS_AND_CONDITIONS"), "Location terms", "Unsafe name"}),
        Rows(screen, "SpecialTermsList"));
    EXPECT_EQ(std::vector<std::string>({"00_list_group_bg_top_ef.#.png", "00_list_group_bg_center_ef.#.png",
                                        "00_list_group_bg_bottom_ef.#.png"}),
              Backgrounds(screen, "SpecialTermsList"));

    // A document: busy popup, [file name, title], the viewer under that title.
    ClearPosted();
    // Row 1 is "Location terms"; its request carries two items, the file name and then the title.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"SpecialTermsList", 1));
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(JX_RM_GET_SPECIAL_TERMS_FN, posted[0].requestId);
    EXPECT_EQ(std::vector<std::string>({"/gbr/eng/location.txt", "Location terms"}), posted[0].items);
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    EXPECT_EQ("Location terms", Screen()["form"]["children"][0]["title"]);
    EXPECT_NE(std::string::npos, Page().find("Where the services know where you are."));
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));

    // The general terms pass the text id as title; the viewer localizes it.
    ClearPosted();
    // Row 0 is the general terms, shown under a text id; the id, not the shown text, travels as
    // the title.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"SpecialTermsList", 0));
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(std::vector<std::string>({"/global/default/general.txt", "IDS_QELMAC_ACHEADER2_TERMS_AND_CONDITIONS"}),
              posted[0].items);
    ASSERT_TRUE(WaitForScene("WEBINFOSCENE"));
    EXPECT_EQ(Text("IDS_QELMAC_ACHEADER2_TERMS_AND_CONDITIONS"), Screen()["form"]["children"][0]["title"]);
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));

    // A file name that would leave the legal-text folder is refused: nothing is asked.
    ClearPosted();
    // Row 2 still lists "Unsafe name", but its ".." file name is refused before any request is
    // posted, and a failure popup appears instead.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"SpecialTermsList", 2));
    EXPECT_TRUE(posted.empty());
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED"), Find(screen, "TextLabel")->at("text"));
    // The popup's button clears popups through a JX_RM_REMOVE_ALL_POPUP request.
    ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Normal_Button"));
    EXPECT_EQ(std::vector<int>({JX_RM_REMOVE_ALL_POPUP}), PostedIds());
    EXPECT_TRUE(Screen()["popups"].empty());

    // Select is swallowed; a language change re-localizes the title and the general row.
    bool consumed = false;
    // Starting at false lets the check prove the special-terms list marks select as consumed.
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    ChangeLanguage("kor_KR");
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SPECIAL_TERMS", "kor_KR"), screen["form"]["children"][0]["title"]);
    // Only the general row is re-localized; titles that came from the servers, such as row 1, stay
    // as sent.
    EXPECT_EQ(Text("IDS_QELMAC_ACHEADER2_TERMS_AND_CONDITIONS", "kor_KR"), Rows(screen, "SpecialTermsList")[0]);
    EXPECT_EQ("Location terms", Rows(screen, "SpecialTermsList")[1]);
    Turn(2);
    screen = Screen();
    EXPECT_EQ(
        static_cast<int>(screen["form"]["clientArea"][2]) - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
        Bounds(Find(screen, "SpecialTermsList"))[2]);
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_EQ("TNCINFOSCENE", CurrentScene());
}

// A language change writes the special-terms list again where the user left it: dragged to
// its end, it stays at its end, the same documents in view.
TEST_P(LegalTextsTest, ALanguageChangeKeepsTheSpecialTermsListWhereTheUserLeftIt) {
    Start();
    std::vector<std::pair<std::string, std::string>> terms;
    // Twenty rows make the list longer than the screen; they all share one file name, since no
    // document is opened here.
    for (int i = 0; i < 20; ++i) terms.emplace_back("Document " + std::to_string(i), "/gbr/eng/document.txt");
    servers->Store().SetSpecialTerms(terms);
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    ASSERT_EQ(E_SUCCESS, UiDriver::TapListItem(L"MainList", 1));
    ASSERT_TRUE(WaitForScene("SPECIALTERMSSCENE"));
    // A distance far beyond the list's length, to drag it to its end.
    ASSERT_EQ(E_SUCCESS, UiDriver::Scroll(L"SpecialTermsList", 100000));
    // The documents in view: their texts and places.
    const auto inView = [](const json& screen) {
        std::vector<std::pair<std::string, int>> rows;
        for (const json& item : Find(screen, "SpecialTermsList")->at("items"))
            if (item.contains("y")) rows.emplace_back(item["elements"][0]["text"], item["y"]);
        return rows;
    };
    const json dragged = Screen();
    // A scroll position above zero shows the drag actually moved the list.
    ASSERT_GT(Find(dragged, "SpecialTermsList")->value("scrollPosition", 0), 0);
    ChangeLanguage("kor_KR");
    const json changed = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SPECIAL_TERMS", "kor_KR"), changed["form"]["children"][0]["title"]);
    // A missing position after the change reads as null and so fails the comparison.
    EXPECT_EQ(Find(dragged, "SpecialTermsList")->at("scrollPosition"),
              Find(changed, "SpecialTermsList")->value("scrollPosition", json()));
    EXPECT_EQ(inView(dragged), inView(changed));
}

// The viewer's page for each kind of text (the file handed over as the scene argument).
TEST_P(LegalTextsTest, ThePageForEveryEncoding) {
    Start();
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    // Widens ASCII to UTF-16LE bytes, each character followed by a zero byte: "ab" becomes 'a', 0,
    // 'b', 0. be puts the zero byte first.
    auto le = [](const std::string& ascii) {
        std::string out;
        for (char c : ascii) out += std::string(1, c) + '\0';
        return out;
    };
    auto be = [](const std::string& ascii) {
        std::string out;
        for (char c : ascii) out += std::string(1, '\0') + c;
        return out;
    };
    struct Case {
        const char* name;
        std::string text;  // the file's bytes ("" with missing: no file)
        bool missing;
        std::string page;      // the page's bytes
        const char* encoding;  // handed to the web view
    };
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", kUtf8Bom + "One\nTwo <b>&</b>", false,
         kUtf8Bom + kHeader + "One\n<BR>Two &lt;b&gt;&amp;&lt;/b&gt;<BR>\n" + kFooter, "UTF-8"},
        {"ASCII", "line 1\r\nline 2\n", false, kUtf8Bom + kHeader + "line 1\r\n<BR>line 2\n<BR>\n" + kFooter, "UTF-8"},
        {"UTF-8 without a mark", "caf\xC3\xA9 \xE2\x80\x94 ok\n", false,
         kUtf8Bom + kHeader + "caf\xC3\xA9 \xE2\x80\x94 ok\n<BR>\n" + kFooter, "UTF-8"},
        {"KSC5601", "\xBE\xC8\xB3\xE7\n\xB5\xBF\xC0\xC7", false,
         kUtf8Bom + kHeader + "\xEC\x95\x88\xEB\x85\x95\n<BR>\xEB\x8F\x99\xEC\x9D\x98<BR>\n" + kFooter, "UTF-8"},
        {"UTF-16LE", "\xFF\xFE" + le("a\r\nb\rc\nd<"), false,
         "\xFF\xFE" + le(kHeader + "a<BR>b<BR>c<BR>d&lt;\n" + kFooter), "UTF-16LE"},
        {"UTF-16BE", "\xFE\xFF" + be("x\ny"), false, "\xFE\xFF" + be(kHeader + "x<BR>y" + kFooter), "UTF-16BE"},
        {"script in the text", "<script>alert('x')</script>", false,
         kUtf8Bom + kHeader + "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;<BR>\n" + kFooter, "UTF-8"},
        {"no known encoding", "\x80\xFF\x80\x00\x81", false, kUtf8Bom + kHeader + "\n" + kFooter, "NONE"},
        {"a file that cannot be read", "", true, kUtf8Bom + kHeader + "\n" + kFooter, "NONE"},
        {"two bytes only", "ab", false, kUtf8Bom + kHeader + "ab<BR>\n" + kFooter, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page of an earlier document is never what a failed one shows.
        device.WriteDataFile("TncContentsHtml.html", "the previous document");
        std::string path = device.DataPath() + "legal.txt";
        // Removing the file first guarantees the missing case has no file left from the case
        // before.
        std::filesystem::remove(path);
        if (!c.missing) device.WriteDataFile("legal.txt", c.text);
        // The scene gets two arguments: the title as a text id, then the file's full path.
        ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WEBINFO_FORM,
                                  {L"IDS_QELMAC_BODY_PRIVACY_POLICY", std::wstring(path.begin(), path.end())}));
        EXPECT_EQ(c.page, Page());
        // The encoding name is read from the form itself, since the screen dump does not carry it.
        CVKWebinfoForm* pForm = dynamic_cast<CVKWebinfoForm*>(CVKBaseForm::GetAppCurrentForm());
        ASSERT_NE(nullptr, pForm);
        EXPECT_EQ(c.encoding, Utf8(pForm->GetEncodingName()));
        EXPECT_EQ(Text("IDS_QELMAC_BODY_PRIVACY_POLICY"), Screen()["form"]["children"][0]["title"]);
        // No temporary file stays behind.
        for (const auto& entry : std::filesystem::directory_iterator(device.DataPath()))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find("Tmp")) << entry.path();
        // Going back to help before the next case means each case opens a fresh viewer.
        ASSERT_EQ(E_SUCCESS, Tizen::Ui::Scenes::SceneManager::GetInstance()->GoBackward(
                                 Tizen::Ui::Scenes::BackwardSceneTransition()));
    }
    // A ready title is shown as it is.
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WEBINFO_FORM, {L"Our own terms", L""}));
    EXPECT_EQ("Our own terms", Screen()["form"]["children"][0]["title"]);
    EXPECT_EQ(kUtf8Bom + kHeader + "\n" + kFooter, Page());
}

// Every test runs at widths 480 and 720.
INSTANTIATE_TEST_SUITE_P(Widths, LegalTextsTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
