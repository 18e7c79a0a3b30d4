// The help screen and the in-app browser on both screen widths: the help table,
// its links (built from the country and language) opening the browser or the
// about screen, and the browser against the local account servers: loading,
// history, the address field, refused addresses, a certificate that fails, keys,
// turns and a language change.
#include "HeldReply.h"
#include "ScreenFit.h"
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKHelpForm.h"
#include "CVKSceneRegister.h"
#include "CVKWebForm.h"

#include <Sim/UiInput.h>
#include <Sim/WebDriver.h>
#include <Tizen/Ui/UiTypes.h>
#include <Tizen/Web/Controls/Web.h>

namespace UiCommonTest { namespace {

using nlohmann::json;
using Sim::UiDriver;
using Tizen::Base::String;

class HelpAndBrowserTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartProgram(GetParam());
    }
    std::string Host() const { return "https://127.0.0.1:" + std::to_string(servers->Port()); }
    // The browser once a load of url has ended (or, with no url, once nothing is queued).
    json Web(const std::string& url = std::string()) {
        auto ended = [&] {
            Tizen::Web::Controls::Web* pWeb = Sim::WebDriver::GetCurrentWeb();
            return pWeb != nullptr && !pWeb->IsLoading() &&
                   (url.empty() || Sim::WebDriver::Describe(*pWeb)["page"]["url"] == url);
        };
        UiDriver::WaitIdle();
        RunUntil(ended);
        UiDriver::WaitIdle();
        Tizen::Web::Controls::Web* pWeb = Sim::WebDriver::GetCurrentWeb();
        return pWeb != nullptr ? Sim::WebDriver::Describe(*pWeb) : json();
    }
    std::string UrlField() { return Find(Screen(), "UrlField")->at("text"); }
};

TEST_P(HelpAndBrowserTest, HelpTableAndItsLinks) {
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_TNC_INFO_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    json screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK"), screen["form"]["children"][0]["title"]);
    const json* pTable = Find(screen, "HelpTable");
    ASSERT_NE(nullptr, pTable);
    EXPECT_EQ(2, (*pTable)["groupCount"]);
    // Group titles (not selectable) and rows (a blank, then the text).
    // (The rows are made as they come into view: the narrow screen shows four.)
    std::vector<std::string> labels, buttons;
    for (const json* p : FindAll(*pTable, "Label")) labels.push_back((*p)["text"]);
    for (const json* p : FindAll(*pTable, "Button")) buttons.push_back((*p)["text"]);
    EXPECT_EQ(std::vector<std::string>({Text("IDS_QELMAC_BODY_HELP"), Text("IDS_QELMAC_OPT_INFORMATION")}), labels);
    std::vector<std::string> rows = {" " + Text("IDS_QELMAC_BODY_FIND_EMAIL_OR_PASSWORD"),
                                     " " + Text("IDS_QELMAC_OPT_CONTACT_US"), " " + Text("IDS_QELMAC_BODY_SUPPORT"),
                                     " " + Text("IDS_QELMAC_OPT_ABOUT"), " " + Text("IDS_QELMAC_BODY_VARNEK_SERVICES")};
    rows.resize(width == 480 ? 4 : 5);
    EXPECT_EQ(rows, buttons);
    for (const json* p : FindAll(*pTable, "TableViewGroupItem")) EXPECT_EQ(false, (*p)["enabled"]);
    EXPECT_EQ(E_INVALID_STATE, UiDriver::TapGroupedItem(L"HelpTable", 0, -1));
    EXPECT_EQ(CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H - CJXSizeRepository::JX_HELP_FORM_TABLE_VIEW_H,
              Bounds(pTable)[3]);

    // The addresses: the account web server's pages carry the country and language,
    // the support site's are fixed (https).
    EXPECT_EQ(Host() + "//mobile/account/check.do?actionID=FindPassword&serviceID=apps&&countryCode=gb&languageCode=en",
              Utf8(CVKHelpForm::GetPageAddress(1)));
    EXPECT_EQ("https://www.varnek-support.example/support/emailInquiry.as", Utf8(CVKHelpForm::GetPageAddress(2)));
    EXPECT_EQ("https://www.varnek-support.example/support/support.as", Utf8(CVKHelpForm::GetPageAddress(3)));
    EXPECT_EQ(Host() + "/mobile/account/serviceListWithOuter.do?serviceID=apps&countryCode=gbr&languageCode=en",
              Utf8(CVKHelpForm::GetPageAddress(4)));

    // A link opens the browser on its page, which the servers serve.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapGroupedItem(L"HelpTable", 1, 1));
    EXPECT_EQ("WEBSCENE", CurrentScene());
    json web = Web(Utf8(CVKHelpForm::GetPageAddress(4)));
    EXPECT_EQ(Utf8(CVKHelpForm::GetPageAddress(4)), web["page"]["url"]);
    EXPECT_EQ(200, web["page"]["status"]);
    EXPECT_EQ(Utf8(CVKHelpForm::GetPageAddress(4)), UrlField());
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));
    EXPECT_EQ("HELPSCENE", CurrentScene());

    // Turned, the table spans the client area less its margins.
    Turn(2);
    screen = Screen();
    EXPECT_EQ(
        static_cast<int>(screen["form"]["clientArea"][2]) - 2 * CJXSizeRepository::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X,
        Bounds(Find(screen, "HelpTable"))[2]);
    Turn(1);

    // Korean texts; select is left alone, back goes one scene back.
    ChangeLanguage("kor_KR");
    screen = Screen();
    EXPECT_NE(nullptr, Find(screen, " " + Text("IDS_QELMAC_OPT_ABOUT", "kor_KR")));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK", "kor_KR"), screen["form"]["children"][0]["title"]);
    bool consumed = true;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_FALSE(consumed);
    EXPECT_EQ("HELPSCENE", CurrentScene());
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("TNCINFOSCENE", CurrentScene());
    EXPECT_TRUE(posted.empty());
}

TEST_P(HelpAndBrowserTest, BrowserLoadsHistoryAndAddresses) {
    const std::string first = Host() + "/mobile/account/check.do?actionID=FindPassword&serviceID=apps";
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WEB_FORM, {std::wstring(first.begin(), first.end())}));
    json web = Web(first);
    EXPECT_EQ(first, web["page"]["url"]);
    EXPECT_EQ(1, web["settings"]["inputStyle"]);                    // overlay keypad
    EXPECT_EQ(1, web["settings"]["certificateErrorHandlingMode"]);  // cancel, never continue
    json screen = Screen();
    EXPECT_EQ(first, Find(screen, "UrlField")->at("text"));
    EXPECT_EQ(CVKWebForm::ACTION_ID_GO, Find(screen, "Refresh_Button")->at("actionId"));
    EXPECT_EQ(false, Find(screen, "Progress")->at("visible"));
    const json footer = screen["form"]["children"][0];
    EXPECT_EQ(Text("IDS_QELMAC_SK3_BACK"), footer["items"][0]["text"]);
    EXPECT_EQ(false, footer["items"][0]["enabled"]);  // nowhere to go back to yet
    EXPECT_EQ(false, footer["items"][1]["enabled"]);

    // A typed address without a scheme is loaded over https.
    const std::string second =
        "127.0.0.1:" + std::to_string(servers->Port()) + "/mobile/account/serviceListWithOuter.do";
    ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"UrlField", String(second.c_str()), true));
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"UrlField", "action"));
    web = Web("https://" + second);
    EXPECT_EQ("https://" + second, web["page"]["url"]);
    screen = Screen();
    EXPECT_EQ(true, screen["form"]["children"][0]["items"][0]["enabled"]);
    EXPECT_EQ(false, screen["form"]["children"][0]["items"][1]["enabled"]);

    // Back and forward through the history.
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKWebForm::ACTION_ID_BACK));
    EXPECT_EQ(first, Web(first)["page"]["url"]);
    EXPECT_EQ(true, Screen()["form"]["children"][0]["items"][1]["enabled"]);
    ASSERT_EQ(E_SUCCESS, UiDriver::TapAction(CVKWebForm::ACTION_ID_FORWARD));
    EXPECT_EQ("https://" + second, Web("https://" + second)["page"]["url"]);

    // Only http and https load: other addresses are refused and leave the page.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)"}) {
        ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"UrlField", String(refused), true));
        ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"Refresh_Button"));
        ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT));  // select on the go button loads the typed address
        // The user is told the address cannot be loaded.
        ASSERT_EQ(1u, Screen()["popups"].size()) << refused;
        ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Normal_Button"));
        web = Web();
        EXPECT_EQ("https://" + second, web["page"]["url"]) << refused;
        for (const json& loaded : web["loadedUrls"]) EXPECT_NE(0u, loaded.get<std::string>().find(refused));
    }
    EXPECT_FALSE(CVKWebForm::IsLoadableUrl(L"ftp://example.com/x"));
    EXPECT_TRUE(CVKWebForm::IsLoadableUrl(L"HTTPS://example.com/x"));

    // Select anywhere else goes back a page.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Focus(L"UrlField"));
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_SELECT));
    EXPECT_EQ(first, Web(first)["page"]["url"]);

    // A page opening a window keeps loading in this view.
    ASSERT_EQ(E_SUCCESS, Sim::WebDriver::OpenWindow("https://" + second));
    EXPECT_EQ("https://" + second, Web("https://" + second)["page"]["url"]);
    EXPECT_EQ(1u, Sim::WebDriver::GetLiveWebs().size());

    // Turned: the view, the bar and the field follow the client area.
    Turn(2);
    screen = Screen();
    const int clientWidth = screen["form"]["clientArea"][2];
    EXPECT_EQ(clientWidth, Bounds(Find(screen, "WebView"))[2]);
    EXPECT_EQ(clientWidth - 5 * CJXSizeRepository::JX_WEB_FORM_EDITFIELD_X, Bounds(Find(screen, "UrlField"))[2]);
    EXPECT_EQ(clientWidth - CJXSizeRepository::JX_WEB_FORM_WEBVIEW_Y, Bounds(Find(screen, "Refresh_Button"))[0]);
    EXPECT_EQ(clientWidth - 2 * CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_X, Bounds(Find(screen, "Progress"))[2]);
    Turn(1);

    // Korean footer; back leaves the browser.
    ChangeLanguage("kor_KR");
    EXPECT_EQ(Text("IDS_QELMAC_SK2_FORWARD", "kor_KR"), Screen()["form"]["children"][0]["items"][1]["text"]);
    bool consumed = false;
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ("HELPSCENE", CurrentScene());
}

TEST_P(HelpAndBrowserTest, ACertificateThatFailsIsNotShown) {
    const std::string page = WrongUrl("/mobile/account/check.do?actionID=FindPassword");
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WEB_FORM, {std::wstring(page.begin(), page.end())}));
    // The load is fetched and ends.
    ASSERT_TRUE(RunUntil([&] {
        const json d = Sim::WebDriver::Describe(*Sim::WebDriver::GetCurrentWeb());
        return !d["loadedUrls"].empty() && !d["loading"].get<bool>();
    }));
    const json web = Web();
    EXPECT_EQ(page, web["loadedUrls"][0]);
    EXPECT_EQ("", web["page"]["text"]);
    EXPECT_EQ(0, web["page"]["status"]);
    const json screen = Screen();
    EXPECT_EQ(false, Find(screen, "Progress")->at("visible"));
    EXPECT_EQ(CVKWebForm::ACTION_ID_GO, Find(screen, "Refresh_Button")->at("actionId"));
}

// An address the browser cannot load, such as a host and port without a scheme (read as the
// scheme "localhost"), ends as a load error the user sees: the message, the progress bar
// hidden at 0 and the go button back; the page shown before stays, and the user goes on.
TEST_P(HelpAndBrowserTest, AnAddressThatCannotBeLoadedShowsTheLoadError) {
    const std::string first = Host() + "/mobile/account/check.do?actionID=FindPassword&serviceID=apps";
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_WEB_FORM, {std::wstring(first.begin(), first.end())}));
    Web(first);
    const std::string typed = "localhost:" + std::to_string(servers->Port()) + "/mobile/account/check.do";
    for (const std::string& address : {typed, std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(address);
        ASSERT_EQ(E_SUCCESS, UiDriver::Type(L"UrlField", String(address.c_str()), true));
        ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"UrlField", "action"));
        UiDriver::WaitIdle();
        const json screen = Screen();
        ASSERT_EQ(1u, screen["popups"].size()) << screen.dump(1);
        EXPECT_NE(std::string::npos, screen["popups"][0].dump().find(Text("IDS_QELMAC_COM_POP_NETWORK_ERROR")));
        EXPECT_EQ(false, Find(screen, "Progress")->at("visible"));
        EXPECT_EQ(0, Find(screen, "Progress")->value("value", -1));
        EXPECT_EQ(CVKWebForm::ACTION_ID_GO, Find(screen, "Refresh_Button")->at("actionId"));
        ASSERT_EQ(E_SUCCESS, UiDriver::Tap(L"Normal_Button"));
        UiDriver::WaitIdle();
        EXPECT_TRUE(Screen()["popups"].empty());
        EXPECT_EQ("WEBSCENE", CurrentScene());
        EXPECT_EQ(first, Web()["page"]["url"]);  // the page shown before stays
    }
}

// While its page loads (the servers hold it), the browser's page fills exactly the space between
// the address bar and the footer, or the address keypad while that is open, and every control
// (the progress bar among them) lies inside the screen: opened upright or turned, after each
// turn and turn back, with the keypad opened and closed in either orientation.
TEST_P(HelpAndBrowserTest, ThePageFillsTheSpaceBetweenTheAddressBarAndTheFooter) {
    auto fits = [&](const std::string& where, bool keypad) {
        SCOPED_TRACE(where);
        const json screen = Screen();
        const json& form = screen["form"];
        const std::vector<int> formBox = form["screenBounds"].get<std::vector<int>>();
        const std::vector<int> client = form["clientArea"].get<std::vector<int>>();
        const std::vector<int> bar = Find(screen, "AddressPanel")->at("screenBounds").get<std::vector<int>>();
        const std::vector<int> page = Find(screen, "WebView")->at("screenBounds").get<std::vector<int>>();
        const std::vector<int> footer = form["children"][0]["screenBounds"].get<std::vector<int>>();
        EXPECT_EQ(keypad, screen.value("keypadOpen", false));
        EXPECT_EQ(true, Find(screen, "Progress")->at("visible"));  // still loading
        EXPECT_EQ(bar[1] + bar[3], page[1]);                       // right below the address bar
        EXPECT_EQ(formBox[1] + client[1] + client[3], page[1] + page[3]) << "the page's bottom";
        if (!keypad) {
            EXPECT_EQ(footer[1], page[1] + page[3]) << "the footer's top";
        }
        EXPECT_EQ(client[2], page[2]);
        EXPECT_EQ(std::vector<std::string>(), VarnekTest::OffScreenControls(screen));
    };
    // The help screen's first row opens its page in the browser; the servers hold the page.
    auto open = [&] {
        const std::size_t asked = servers->Requests("account-page").size();
        servers->ClearFailures();  // a hold of its own, not let go with the last one
        VarnekTest::HoldNextReply(*servers, "account-page");
        ASSERT_EQ(E_SUCCESS, UiDriver::TapGroupedItem(L"HelpTable", 0, 0));
        ASSERT_EQ("WEBSCENE", CurrentScene());
        ASSERT_TRUE(RunUntil([&] { return servers->Requests("account-page").size() == asked + 1; }));
    };
    ASSERT_EQ(E_SUCCESS, Open(ID_SCENE_HELP_FORM));
    ASSERT_NO_FATAL_FAILURE(open());
    fits("opened upright", false);
    Turn(2);
    fits("turned", false);
    Turn(1);
    fits("turned back", false);
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"UrlField", "show"));
    fits("keypad open", true);
    Turn(2);
    fits("keypad open, turned", true);
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"UrlField", "hide"));
    fits("keypad closed, turned", false);
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"UrlField", "show"));
    Turn(1);
    fits("keypad open, turned back", true);
    ASSERT_EQ(E_SUCCESS, UiDriver::Keypad(L"UrlField", "hide"));
    fits("keypad closed, turned back", false);

    // Opened on a turned device, and turned back.
    servers->ReleaseDelayed();
    ASSERT_EQ(E_SUCCESS, UiDriver::Key(Tizen::Ui::KEY_BACK));
    ASSERT_EQ("HELPSCENE", CurrentScene());
    Turn(2);
    ASSERT_NO_FATAL_FAILURE(open());
    fits("opened turned", false);
    Turn(1);
    fits("opened turned, turned back", false);
    servers->ReleaseDelayed();
}

INSTANTIATE_TEST_SUITE_P(Widths, HelpAndBrowserTest, ::testing::Values(480, 720));

}}  // namespace UiCommonTest
