// The JavaScript bridge as a form uses it: a form in a frame holds a Web control,
// registers itself as "MyJsBridge", and trusts a call only from an https page of
// the account servers. The driver delivers what the page would send.
#include "WebTestSupport.h"

#include <Sim/EventLoop.h>
#include <Sim/UiDriver.h>
#include <Sim/WebDriver.h>
#include <Tizen/Ui/Controls.h>
#include <Tizen/Web/Json.h>

#include <filesystem>
#include <fstream>

using namespace Tizen::Base;
using namespace Tizen::Ui::Controls;
using namespace Tizen::Web::Controls;
using namespace Tizen::Web::Json;
using WebTest::RecordingLoadListener;

namespace {

// A test form that plays three roles: the Form holding the Web control, the JavaScript bridge it
// registers, and the listener of the web keypad. Each bridge call is appended to calls as one line
// of text, and each keypad event to keypad. Tests can then compare whole sequences.
class BridgeForm : public Form, public IJavaScriptBridge, public IWebKeypadEventListener {
public:
    std::string trustedOrigin;       // "https://localhost:PORT"
    std::vector<std::string> calls;  // what each bridge call amounted to
    // Keypad events in order of arrival. The "opened" entry carries 1 when the client area is then
    // shorter than the Web control.
    std::vector<std::string> keypad;
    // Set by SetUp. The bridge reads the current page address through it.
    Web* pWeb = nullptr;

    // The bridge's name; hides Control::GetName as in the application's forms.
    String GetName() override { return L"MyJsBridge"; }

    void HandleJavaScriptRequestN(IJsonValue* pArg) override {
        std::unique_ptr<IJsonValue> value(pArg);
        const std::string url = pWeb->GetUrl().ToUtf8();
        // rfind from position 0 can only match at index 0, so this is a starts-with test.
        if (url.rfind(trustedOrigin + "/", 0) != 0) {
            calls.push_back("rejected " + url);
            return;
        }
        // A call without an argument arrives as null and is recorded as "null", but only after the
        // origin check has passed.
        if (!value) {
            calls.push_back("null");
            return;
        }
        // Values that are not objects are recorded by their numeric type. The tests see 5 for JSON
        // null and 3 for an array.
        if (value->GetType() != JSON_TYPE_OBJECT) {
            calls.push_back("type " + std::to_string(static_cast<int>(value->GetType())));
            return;
        }
        auto* pObject = static_cast<JsonObject*>(value.get());
        std::string line = "object";
        // Only these three keys are reported, in this fixed order, and only when they hold
        // strings. Other keys such as "extra" or "x" are ignored, and the value text is kept as
        // sent, so "TRUE" stays "TRUE".
        for (const char* key : {"result", "closedAction", "familyName"}) {
            String name(key);
            IJsonValue* pValue = nullptr;
            // GetValue takes a pointer to the key and fills pValue. pValue is read only after
            // GetValue has succeeded.
            if (pObject->GetValue(&name, pValue) == E_SUCCESS && pValue->GetType() == JSON_TYPE_STRING) {
                line += std::string(" ") + key + "=" + static_cast<JsonString*>(pValue)->ToUtf8();
            }
        }
        calls.push_back(line);
    }

    void OnWebKeypadWillOpen(Web&) override { keypad.push_back("will-open"); }
    void OnWebKeypadOpened(Web& web) override {
        // Records 1 when, after the keypad opened, the form's client area is shorter than the Web
        // control.
        keypad.push_back("opened " + std::to_string(GetClientAreaBounds().height < web.GetHeight() ? 1 : 0));
    }
    void OnWebKeypadClosed(Web&) override { keypad.push_back("closed"); }
};

class WebBridgeTest : public WebTest::WebServersTest {
protected:
    // Builds the control tree of the application's forms. A Frame holds the form, and a Web
    // control fills the form's client area, which is read once the form is in the frame. A
    // Progress bar sits inside the Web control. The setting, listeners, bridge and focus are all
    // in place before the loop runs idle, so each test starts from a settled state.
    void SetUp() override {
        WebServersTest::SetUp();
        frame.reset(new Frame());
        ASSERT_EQ(frame->Construct(), E_SUCCESS);
        form = new BridgeForm();
        ASSERT_EQ(form->Construct(FORM_STYLE_INDICATOR), E_SUCCESS);
        ASSERT_EQ(frame->AddControl(form), E_SUCCESS);
        // The servers' base URL is the only origin the bridge accepts.
        form->trustedOrigin = servers->BaseUrl();

        const Tizen::Graphics::Rectangle client = form->GetClientAreaBounds();
        auto* pWeb = new Web();
        ASSERT_EQ(pWeb->Construct(Tizen::Graphics::Rectangle(0, 0, client.width, client.height)), E_SUCCESS);
        ASSERT_EQ(form->AddControl(pWeb), E_SUCCESS);
        form->pWeb = pWeb;
        auto* pProgress = new Progress();  // the forms put a progress bar inside the web control
        ASSERT_EQ(pProgress->Construct(Tizen::Graphics::Rectangle(0, 0, client.width, 20), 0, 100), E_SUCCESS);
        ASSERT_EQ(pWeb->AddControl(pProgress), E_SUCCESS);
        // The progress bar must count as the Web control's single child control.
        ASSERT_EQ(pWeb->GetControlCount(), 1);
        WebSetting setting;
        // WebLoadTest shows that a certificate from another CA still cancels in this mode, as in
        // every other mode.
        setting.SetCertificateErrorHandlingMode(WEB_CERTIFICATE_ERROR_HANDLING_MODE_CONTINUE);
        setting.SetInputStyle(Tizen::Ui::INPUT_STYLE_OVERLAY);
        ASSERT_EQ(pWeb->SetSetting(setting), E_SUCCESS);
        pWeb->SetLoadingListener(&listener);
        pWeb->SetWebKeypadEventListener(form);
        // The bridge is registered under the form's GetName, "MyJsBridge". The drivers address
        // calls by that name.
        ASSERT_EQ(pWeb->AddJavaScriptBridge(*form), E_SUCCESS);
        ASSERT_EQ(pWeb->SetFocus(), E_SUCCESS);
        Sim::EventLoop::Main().RunUntilIdle();
    }
    // The frame, and with it the form and its controls, goes away before the servers stop.
    void TearDown() override {
        frame.reset();
        WebServersTest::TearDown();
    }
    // Counts from the current number of endings, so one Load waits for exactly one more ended load
    // even after earlier loads have ended.
    void Load(const std::string& url) {
        const int before = listener.ends;
        form->pWeb->LoadUrl(String(url.c_str()));
        ASSERT_TRUE(RunUntilEnds(listener, before + 1)) << url;
    }

    std::unique_ptr<Frame> frame;
    BridgeForm* form = nullptr;
    RecordingLoadListener listener;
};

const char* kIdentityPage =
    "/mobile/account/check.do?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2&countryCode=KR&languageCode=ko&osVer=tizen";

// Without a script name, DeliverPageAnswer sends the page's answer, which here carries the stored
// family name. With a name, it sends that script's answer. It returns E_OBJ_NOT_FOUND for a script
// the page lacks, and that call adds nothing to calls.
TEST_F(WebBridgeTest, PageAnswersOfTheTrustedPageReachTheForm) {
    servers->Store().SetSetting("identity.familyName", "Hong");
    Load(Url(kIdentityPage));
    ASSERT_EQ(listener.Last(), "completed");
    EXPECT_EQ(Sim::WebDriver::GetCurrentWeb(), form->pWeb);
    EXPECT_EQ(form->GetName(), String(L"MyJsBridge"));

    EXPECT_EQ(Sim::WebDriver::DeliverPageAnswer("MyJsBridge"), E_SUCCESS);
    EXPECT_EQ(Sim::WebDriver::DeliverPageAnswer("MyJsBridge", "bridge-cancel"), E_SUCCESS);
    EXPECT_EQ(Sim::WebDriver::DeliverPageAnswer("MyJsBridge", "no-such-script"), E_OBJ_NOT_FOUND);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"object result=true closedAction=NameCheckSuccess familyName=Hong",
                                                     "object result=false closedAction=cancel"}));
}

// Each case checks both the driver's return code and what the form recorded. Text that fails to
// parse returns E_PARSING_FAILED and never reaches the form. Every value that does parse reaches
// it, null and arrays included.
TEST_F(WebBridgeTest, DeliveredTextIsParsedOrRefused) {
    Load(Url(kIdentityPage));
    struct Case {
        const char* text;  // null: a call without argument
        result expected;
        const char* call;  // what the form saw; null: no call
    } cases[] = {
        {R"({"result":"TRUE","closedAction":"NameCheckSuccess","extra":[1,{"a":null}]})", E_SUCCESS,
         "object result=TRUE closedAction=NameCheckSuccess"},
        {nullptr, E_SUCCESS, "null"},
        {"null", E_SUCCESS, "type 5"},
        {"[\"a\"]", E_SUCCESS, "type 3"},
        {"{\"result\":", E_PARSING_FAILED, nullptr},
        {"{\"result\":\"true\"} trailing", E_PARSING_FAILED, nullptr},
        {"", E_PARSING_FAILED, nullptr},
        {"{\"result\":\"\xFF\"}", E_PARSING_FAILED, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        form->calls.clear();
        EXPECT_EQ(Sim::WebDriver::DeliverBridgeCall("MyJsBridge", c.text), c.expected);
        if (c.call == nullptr) {
            EXPECT_TRUE(form->calls.empty());
        } else {
            EXPECT_EQ(form->calls, std::vector<std::string>{c.call});
        }
    }
    // A text with a zero byte inside is not one whole value.
    const std::string withZero("{\"result\":\"true\"}\0{", 19);
    EXPECT_EQ(form->pWeb->_DeliverBridgeCall(L"MyJsBridge", &withZero), E_PARSING_FAILED);
    EXPECT_EQ(Sim::WebDriver::DeliverBridgeCall("OtherBridge", "{}"), E_OBJ_NOT_FOUND);
    // An answer nested deeper than the parser's 512 levels reaches no form; 512 do.
    for (const int depth : {513, 100000}) {
        form->calls.clear();
        const std::string deep = R"({"result":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
        EXPECT_EQ(Sim::WebDriver::DeliverBridgeCall("MyJsBridge", deep.c_str()), E_PARSING_FAILED) << depth;
        EXPECT_TRUE(form->calls.empty()) << depth;
    }
    form->calls.clear();
    // The object is one level and the 511 brackets make 512, exactly the limit, which still
    // parses. "x" is not a reported key, so only result=Y shows.
    const std::string deepest = R"({"result":"Y","x":)" + std::string(511, '[') + std::string(511, ']') + "}";
    EXPECT_EQ(Sim::WebDriver::DeliverBridgeCall("MyJsBridge", deepest.c_str()), E_SUCCESS);
    EXPECT_EQ(form->calls, std::vector<std::string>{"object result=Y"});
}

// The UI driver's bridge command reaches the form the same way. When it fails, it fills error with
// a message.
TEST_F(WebBridgeTest, TheUiDriversBridgeCommandReachesThePage) {
    Load(Url(kIdentityPage));
    std::string error;
    EXPECT_EQ(Sim::UiDriver::BridgeCall("MyJsBridge", "{\"result\":\"true\"}", &error), E_SUCCESS) << error;
    EXPECT_EQ(Sim::UiDriver::BridgeCall("OtherBridge", "{}", &error), E_OBJ_NOT_FOUND);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(form->calls, std::vector<std::string>{"object result=true"});
}

TEST_F(WebBridgeTest, FormRefusesCallsFromPagesItDoesNotTrust) {
    // Before any page: the control has no page that could call.
    EXPECT_EQ(Sim::WebDriver::DeliverBridgeCall("MyJsBridge", "{}"), E_INVALID_STATE);

    // A device page carrying the same answer is not the account server's page.
    std::ofstream(device.DataPath() + "fake.html")
        << "<title>x</title><script type=\"application/json\" id=\"bridge-answer\">{\"result\":\"true\"}</script>";
    const std::string fake = "file://" + device.DataPath() + "fake.html";
    Load(fake);
    EXPECT_EQ(Sim::WebDriver::DeliverPageAnswer("MyJsBridge"), E_SUCCESS);

    // Neither is a page of another host that redirected the address bar's origin away.
    Load(WrongUrl(kIdentityPage));  // canceled: the current address is the refused page's
    EXPECT_EQ(listener.Last(), "canceled");
    // The call still returns E_SUCCESS because the driver did deliver it. It is the form that
    // rejects it, by the current URL.
    EXPECT_EQ(Sim::WebDriver::DeliverBridgeCall("MyJsBridge", "{\"result\":\"true\"}"), E_SUCCESS);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"rejected " + fake, "rejected " + WrongUrl(kIdentityPage)}));

    // With JavaScript off no page can call.
    WebSetting setting = form->pWeb->GetSetting();
    setting.SetJavascriptEnabled(false);
    form->pWeb->SetSetting(setting);
    Load(Url(kIdentityPage));
    EXPECT_EQ(Sim::WebDriver::DeliverPageAnswer("MyJsBridge"), E_INVALID_STATE);
    EXPECT_EQ(form->calls.size(), 2u);
}

// Opening the keypad shrinks the client area, and closing it restores the same height. A second
// close, with no keypad open, returns E_INVALID_STATE.
TEST_F(WebBridgeTest, WebKeypadShrinksTheClientArea) {
    const int before = form->GetClientAreaBounds().height;
    EXPECT_EQ(Sim::WebDriver::OpenKeypad(), E_SUCCESS);
    EXPECT_LT(form->GetClientAreaBounds().height, before);
    EXPECT_EQ(Sim::WebDriver::CloseKeypad(), E_SUCCESS);
    EXPECT_EQ(form->GetClientAreaBounds().height, before);
    EXPECT_EQ(form->keypad, (std::vector<std::string>{"will-open", "opened 1", "closed"}));
    EXPECT_EQ(Sim::WebDriver::CloseKeypad(), E_INVALID_STATE);
}

// GetCurrentWeb reports the shown Web control that has the input. A hidden one gives nullptr. A
// shown popup's own Web control takes over, and once the popup is deleted the form's control is
// current again.
TEST_F(WebBridgeTest, CurrentWebFollowsTheInputWindow) {
    EXPECT_EQ(Sim::WebDriver::GetCurrentWeb(), form->pWeb);
    form->pWeb->SetShowState(false);
    EXPECT_EQ(Sim::WebDriver::GetCurrentWeb(), nullptr);
    form->pWeb->SetShowState(true);

    // A popup with its own web control takes the input.
    auto* pPopup = new Popup();
    ASSERT_EQ(pPopup->Construct(true, Tizen::Graphics::Dimension(400, 500)), E_SUCCESS);
    auto* pPopupWeb = new Web();
    ASSERT_EQ(pPopupWeb->Construct(Tizen::Graphics::Rectangle(0, 0, 400, 300)), E_SUCCESS);
    ASSERT_EQ(pPopup->AddControl(pPopupWeb), E_SUCCESS);
    ASSERT_EQ(pPopup->SetShowState(true), E_SUCCESS);
    EXPECT_EQ(Sim::WebDriver::GetCurrentWeb(), pPopupWeb);
    delete pPopup;
    EXPECT_EQ(Sim::WebDriver::GetCurrentWeb(), form->pWeb);
}

}  // namespace
