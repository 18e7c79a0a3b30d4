// Every screen of the screen gallery (tools/make-screen-gallery.sh), reached the way the gallery
// reaches it, on a 480-wide device, upright and turned, in English and in Korean: every visible
// control lies inside the screen. On a 480-wide and a 720-wide device, every row of every list the
// screen shows can be dragged whole into the part of the screen the list shows (below the header),
// and a finger on it there does what it does at 720. The screens run in their own processes
// (varnek-screens, the UI program opening the scene its launch names, and for the signed-in
// screens the sign-in through Varnek first), driven with the device tool against the local account
// servers.
#include "AccountServersTest.h"
#include "BackAsAUser.h"
#include "DeviceTool.h"
#include "HeldReply.h"
#include "ScreenFit.h"

#include <CJXHostNames.h>
#include <Sim/EventLoop.h>
#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Ui/UiTypes.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace UiCommonTest { namespace {

using nlohmann::json;
using namespace Tizen::App;
using Tizen::Base::String;

const std::string kViewer = "q7rm21vx9k.VarnekScreens";
const std::string kUi = "q7rm21vx9k.Varnek";
const std::string kCaller = "fit.test.Caller";
const std::string kLogin = "ann@example.com";
const std::string kPassword = "Ann-Passw0rd1";
const std::map<std::string, std::string> kClient{{"client_id", "g4llery"},
                                                 {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}};

// How a screen is reached before its launch.
enum class Before { Nothing, SignUpFields, SignedIn };

struct GalleryScreen {
    std::string name;
    std::map<std::string, std::string> launch;  // the viewer's launch (scene=..., args=..., ...)
    std::vector<std::string> steps;             // device tool UI commands, without the app id
    std::string scene;                          // the scene read
    std::string shows = "";                     // a control the read screen shows (a popup's, say)
    Before before = Before::Nothing;
    std::string mcc = "234";
    bool openedTurned = false;  // the steps turn the device before the screen opens: read turned only
    std::string held = "";      // a kind of request the servers hold: the screen is read while it waits
};

void PrintTo(const GalleryScreen& s, std::ostream* os) { *os << s.name; }

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

Box BoxOf(const json& node, const char* key = "screenBounds") {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 4) return Box();
    return Box{(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
}

Box Cut(const Box& a, const Box& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return Box{x, y, std::max(0, right - x), std::max(0, bottom - y)};
}

bool Holds(const Box& outer, const Box& inner) {
    return inner.w > 0 && inner.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// A list of a screen dump as the user sees it: the part of the screen it shows (inside its
// parents, below the header), its scroll position and that of the scroll panel around it, every
// row it has ("group,item" or "item", in order) and where the rows in view lie.
struct ListSeen {
    std::string name;
    Box window;  // the form's
    Box shows;
    int scroll = -1;
    std::string panel;
    int panelScroll = 0;
    std::vector<std::string> rows;
    std::map<std::string, Box> inView;
};

std::string Row(int group, int item) { return std::to_string(group) + "," + std::to_string(item); }

void ReadList(const json& node, const std::string& type, ListSeen& list) {
    const Box r = BoxOf(node);
    if (type == "GroupedTableView" || type == "GroupedListView") {
        const json counts = node.value("itemCounts", json::array());
        for (std::size_t g = 0; g < counts.size(); ++g)
            for (int i = -1; i < counts[g].get<int>(); ++i) list.rows.push_back(Row(static_cast<int>(g), i));
    } else {
        for (int i = 0; i < node.value("itemCount", 0); ++i) list.rows.push_back(std::to_string(i));
    }
    if (type == "GroupedTableView" || type == "TableView") {
        // Its rows in view are its children, in the order it names them.
        const json shown = node.value("shownItems", json::array());
        const json kids = node.value("children", json::array());
        for (std::size_t k = 0; k < shown.size() && k < kids.size(); ++k)
            list.inView[shown[k].is_array() ? Row(shown[k][0], shown[k][1]) : std::to_string(shown[k].get<int>())] =
                BoxOf(kids[k]);
        return;
    }
    for (const json& item : node.value("items", json::array())) {
        if (!item.contains("y")) continue;
        const std::string key = type == "GroupedListView" ? Row(item.value("group", 0), item.value("index", 0))
                                                          : std::to_string(item.value("index", 0));
        list.inView[key] = Box{r.x, r.y + item["y"].get<int>(), r.w, item["size"][1].get<int>()};
    }
}

// The lists a control shows: a control shows what it holds only inside itself (a form's client
// controls inside its client area; a search bar's results below it).
void FindLists(const json& node, const Box& window, Box shows, const std::string& panel, int panelScroll,
               std::vector<ListSeen>& out) {
    if (!node.is_object() || !node.value("visible", true)) return;
    const std::string type = node.value("type", std::string());
    if (type == "Header" || type == "Footer") return;
    const Box r = BoxOf(node);
    if (type == "ListView" || type == "GroupedListView" || type == "TableView" || type == "GroupedTableView") {
        ListSeen list;
        list.window = window;
        list.name = node.value("name", std::string());
        list.shows = Cut(shows, r);
        list.scroll = node.value("scrollPosition", -1);
        list.panel = panel;
        list.panelScroll = panelScroll;
        ReadList(node, type, list);
        out.push_back(list);
        return;
    }
    Box inner = type == "SearchBar" ? shows : Cut(shows, r);
    if (type == "Form") {
        const Box area = BoxOf(node, "clientArea");
        inner = Cut(inner, Box{r.x + area.x, r.y + area.y, area.w, area.h});
    }
    std::string around = panel;
    int aroundScroll = panelScroll;
    if (type == "ScrollPanel") {
        around = node.value("name", std::string());
        aroundScroll = node.value("scrollPosition", 0);
    }
    for (const json& kid : node.value("children", json::array()))
        FindLists(kid, window, inner, around, aroundScroll, out);
}

std::vector<ListSeen> ListsOf(const json& screen) {
    std::vector<ListSeen> lists;
    const json& form = screen["form"];
    FindLists(form, BoxOf(form), BoxOf(form), "", 0, lists);
    return lists;
}

std::string SelfExecutable() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

class Caller : public IAppControlResponseListener {
public:
    void OnAppControlCompleteResponseReceived(const AppId&, const String&, AppCtrlResult,
                                              const Tizen::Base::Collection::IMap*) override {
        ++answers;
    }
    int answers = 0;
};

class ScreensInsideTheScreenTest : public VarnekTest::AccountServersTest,
                                   public ::testing::WithParamInterface<GalleryScreen> {
protected:
    void SetUp() override {
        AccountServersTest::SetUp();
        if (HasFatalFailure()) return;
        Sim::EventLoop::Main().Reset();
        ASSERT_EQ(0, Tool("install --bin-dir '" VARNEK_BINARY_DIR "' --res '" VARNEK_SOURCE_DIR
                          "/res' --install-time 2026-01-12T09:30:00Z --app-version 1.0.0"));
        ASSERT_EQ(0, Tool("install-app " + kViewer +
                          " --package q7rm21vx9k --executable '" VARNEK_BINARY_DIR
                          "/tools/testapps/screens/varnek-screens' --operations " +
                          OPERATION_VIEW_UTF8));
        ASSERT_EQ(0, Tool("install-app " + kCaller + " --executable '" + SelfExecutable() + "'"));
        std::filesystem::create_directories(device.Path("opt/usr/media/Others"));
        const std::string host = "https://127.0.0.1:" + std::to_string(servers->Port());
        std::ofstream(device.Path("opt/usr/media/Others/zud_service.prop"))
            << "<prop><group><name>Varnek</name><host>auth:" << host << "</host><host>profile:" << host
            << "</host><host>account:" << host << "</host><host>license:" << host << "</host><host>"
            << String(CJX_TERMS_HOST_NAME).ToUtf8() << ":" << host << "</host></group></prop>";
        Sim::Device::SetCurrentAppId(kCaller);
    }
    void TearDown() override {
        for (const std::string& app : {kViewer, kUi}) {
            if (Sim::IsAppRunning(app)) End(app);
            EXPECT_FALSE(Sim::IsAppRunning(app)) << app;
        }
        Sim::StopAppEndpoint();
        Sim::EventLoop::Main().Reset();
        Sim::Device::SetCurrentAppId("");
    }

    int Tool(const std::string& args, std::string* pOut = nullptr) {
        return VarnekTest::RunDeviceTool(
            device.Root(), args + " 2>/dev/null >" + (pOut != nullptr ? "&1" : std::string("/dev/null")), pOut);
    }
    // The screen of app once it is idle (an empty object when it does not answer), read on its
    // UI driver's socket as the device tool reads it: a wait polls it many times.
    json Shown(const std::string& app) {
        json answer;
        std::string error;
        Sim::UiDriver::Request(app, {{"cmd", "wait-idle"}}, answer, error);
        if (!Sim::UiDriver::Request(app, {{"cmd", "screen"}}, answer, error)) return json::object();
        return answer.value("screen", json::object());
    }
    // This test, as the calling application, starts app with the extra data.
    void Send(const std::string& app, const std::map<std::string, std::string>& extra) {
        std::unique_ptr<AppControl> control(AppManager::FindAppControlN(String(app.c_str()), OPERATION_VIEW));
        ASSERT_NE(nullptr, control);
        Tizen::Base::Collection::HashMap map(Tizen::Base::Collection::SingleObjectDeleter);
        map.Construct();
        for (const auto& kv : extra) map.Add(new String(kv.first.c_str()), new String(kv.second.c_str()));
        ASSERT_EQ(E_SUCCESS, control->Start(nullptr, nullptr, &map, &caller));
    }
    void End(const std::string& app) {
        if (app == kViewer) {
            Send(kViewer, {{"end", "true"}});
        } else {
            Tool("key " + app + " 157");
        }
        Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(app); }, 20000);
    }
    // Polls the program's screen until it shows scene (and, when given, the control shown) with
    // no busy popup over it; the last screen read.
    json WaitFor(const std::string& app, const std::string& scene, const std::string& shown = "") {
        json screen;
        const std::int64_t deadline = Sim::EventLoop::NowMs() + 30000;
        while (Sim::EventLoop::NowMs() < deadline) {
            screen = Shown(app);
            const std::string dump = screen.dump();
            if (screen.value("scene", "") == scene && dump.find("\"WaitLabel\"") == std::string::npos &&
                (shown.empty() || dump.find("\"" + shown + "\"") != std::string::npos))
                return screen;
            Sim::EventLoop::Main().RunFor(50);
        }
        ADD_FAILURE() << app << " did not show " << scene << " " << shown << ": " << screen.dump();
        return screen;
    }

    // A request to the viewer's UI driver, on the socket the device tool talks to (the walk over
    // every row takes many): whether it was done.
    bool Drive(const json& request, json* pAnswer = nullptr) {
        json answer;
        std::string error;
        EXPECT_TRUE(Sim::UiDriver::Request(kViewer, request, answer, error)) << error;
        if (pAnswer != nullptr) *pAnswer = answer;
        return answer.value("ok", false);
    }
    // The viewer's screen now (settled: once its loop has nothing more to do).
    json ScreenNow(bool settled = false) {
        if (settled) Drive({{"cmd", "wait-idle"}});
        json answer;
        Drive({{"cmd", "screen"}}, &answer);
        return answer.value("screen", json());
    }
    // The list of that name on the viewer's screen now (an empty name when it shows none).
    ListSeen ListNow(const std::string& name) {
        for (const ListSeen& list : ListsOf(ScreenNow()))
            if (list.name == name) return list;
        return ListSeen();
    }
    // The user drags the scroll panel around the list and the list to those positions.
    void Drag(const ListSeen& list, int listScroll, int panelScroll) {
        if (!list.panel.empty()) Drive({{"cmd", "scroll"}, {"name", list.panel}, {"position", panelScroll}});
        Drive({{"cmd", "scroll"}, {"name", list.name}, {"position", listScroll}});
    }
    // Polls the viewer's screen until it shows scene with no popup over it.
    bool BackTo(const std::string& scene) {
        const std::int64_t deadline = Sim::EventLoop::NowMs() + 30000;
        while (Sim::EventLoop::NowMs() < deadline) {
            const json screen = ScreenNow(true);
            if (screen.value("scene", "") == scene && screen.value("inputWindow", "") == "Form") return true;
            Sim::EventLoop::Main().RunFor(50);
        }
        return false;
    }
    // What a finger at the centre of box (a row of list) does on the screen of scene: whether the
    // touch was taken, the scene then shown and the texts of the popup opened. The screen is
    // brought back.
    std::string Touch(const ListSeen& list, const Box& box, const std::string& scene) {
        const bool taken =
            Drive({{"cmd", "tap"}, {"at", {box.x + box.w / 2 - list.window.x, box.y + box.h / 2 - list.window.y}}});
        json after = ScreenNow(true);
        // Roads to the servers: until the busy popup has gone.
        const std::int64_t deadline = Sim::EventLoop::NowMs() + 30000;
        while (after.dump().find("\"WaitLabel\"") != std::string::npos && Sim::EventLoop::NowMs() < deadline) {
            Sim::EventLoop::Main().RunFor(50);
            after = ScreenNow(true);
        }
        std::string did = std::string(taken ? "taken" : "refused") + ", " + after.value("scene", "");
        bool popup = false;
        for (const json& shown : after.value("popups", json::array())) {
            if (!shown.value("shown", false)) continue;
            popup = true;
            did += ", popup:";
            for (const json& label : shown.value("children", json::array()))
                if (label.value("type", "") == "Label") did += " \"" + label.value("text", "") + "\"";
        }
        if (popup || after.value("scene", "") != scene) {
            // The user's back (a keypad the screen opened closes first).
            EXPECT_TRUE(VarnekTest::BackAsAUser(kViewer));
            EXPECT_TRUE(BackTo(scene)) << "back from " << did;
        }
        return did;
    }
    // Every row of every list of the viewer's screen (showing scene) in turn: dragged whole into
    // the part of the screen the list shows, by the list and, past its end, by the scroll panel
    // around it, then touched. What each touch did, by list and row; a row never seen whole
    // fails. The rows of a long list are all brought into view, and the first, middle and last
    // touched.
    std::map<std::string, std::string> EveryRowTouched(const std::string& scene) {
        struct Whole {
            int listScroll, panelScroll;
            Box box;
        };
        std::map<std::string, std::string> did;
        for (const ListSeen& first : ListsOf(ScreenNow())) {
            SCOPED_TRACE(first.name);
            EXPECT_FALSE(first.name.empty()) << "a list without a name cannot be found to drag";
            if (first.name.empty()) continue;
            std::map<std::string, Whole> wholeAt;  // each row: where the list and panel stood, the row's place
            Drag(first, 0, 0);
            for (std::size_t step = 0; step < 4 * first.rows.size() + 8; ++step) {
                const ListSeen list = ListNow(first.name);
                if (list.scroll < 0) {
                    ADD_FAILURE() << "the list's scroll position is not known";
                    break;
                }
                for (const auto& row : list.inView)
                    if (Holds(list.shows, row.second) && wholeAt.count(row.first) == 0)
                        wholeAt[row.first] = Whole{list.scroll, list.panelScroll, row.second};
                auto next = std::find_if(list.rows.begin(), list.rows.end(),
                                         [&](const std::string& row) { return wholeAt.count(row) == 0; });
                if (next == list.rows.end()) break;
                // The first row not yet seen whole goes to the top of what the list shows.
                auto at = list.inView.find(*next);
                const int by = at != list.inView.end() ? at->second.y - list.shows.y : std::max(1, list.shows.h);
                if (by <= 0) break;
                Drive({{"cmd", "scroll"}, {"name", list.name}, {"position", list.scroll + by}});
                const ListSeen moved = ListNow(list.name);
                if (moved.scroll != list.scroll || list.panel.empty()) continue;
                // The list is at its end: the panel around it moves on.
                Drive({{"cmd", "scroll"}, {"name", list.panel}, {"position", list.panelScroll + by}});
                if (ListNow(list.name).panelScroll == list.panelScroll) break;
            }
            std::vector<std::string> unseen;
            for (const std::string& row : first.rows)
                if (wholeAt.count(row) == 0) unseen.push_back(row);
            EXPECT_EQ(std::vector<std::string>(), unseen) << "rows never seen whole";
            std::vector<std::string> touched = first.rows;
            if (touched.size() > 8)
                touched = {first.rows.front(), first.rows[first.rows.size() / 2], first.rows.back()};
            for (const std::string& row : touched) {
                auto whole = wholeAt.find(row);
                if (whole == wholeAt.end()) continue;
                Drag(first, whole->second.listScroll, whole->second.panelScroll);
                did[first.name + " " + row] = Touch(first, whole->second.box, scene);
            }
        }
        return did;
    }

    // The user signs in on Varnek's sign-in screen for another application, as the gallery does.
    void SignIn() {
        Servers::UserRecord user;
        user.loginId = kLogin;
        user.password = kPassword;
        user.givenName = "Ann";
        user.familyName = "Lee";
        user.birthDate = "19900705";
        user.street = "1 High Street";
        user.postalCode = "AB1 2CD";
        user.phone = "07700900123";
        user.emailReceive = "Y";
        servers->AddUser(user);
        ASSERT_EQ(0, Tool("set developer_mode=true sim_present=true mcc=234 language=eng_GB screen_width=720"));
        ASSERT_NO_FATAL_FAILURE(Send(kUi, kClient));
        WaitFor(kUi, "ACCOUNTSCENE");
        ASSERT_EQ(0, Tool("type " + kUi + " emailAddressEditField " + kLogin));
        ASSERT_EQ(0, Tool("type " + kUi + " passwordEditField " + kPassword));
        ASSERT_EQ(0, Tool("tap " + kUi + " --action 204"));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return caller.answers > 0; }, 30000));
        ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([&] { return !Sim::IsAppRunning(kUi); }, 20000));
        ASSERT_TRUE(device.DataFileExists("JXRegistry.ini"));
        caller.answers = 0;
    }
    // The sign-up screen's field list, as the program fetched it from the servers before it opens.
    void WriteSignUpFields() {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><UserCreateFieldVO>";
        for (const auto& field : servers->Store().SignUpFields())
            xml += "<" + field.first + ">" + field.second + "</" + field.first + ">";
        device.WriteDataFile("SignUpField.xml", xml + "</UserCreateFieldVO>");
    }

    Caller caller;
};

TEST_P(ScreensInsideTheScreenTest, EveryControlLiesInsideTheScreenAt480) {
    const GalleryScreen& s = GetParam();
    if (s.before == Before::SignedIn) {
        ASSERT_NO_FATAL_FAILURE(SignIn());
    }
    if (s.before == Before::SignUpFields) WriteSignUpFields();
    // What a touch on each row of each list does, by language and turn: at 720 first.
    std::map<std::string, std::map<std::string, std::string>> at720;
    for (int width : {720, 480}) {
        SCOPED_TRACE(width);
        for (const char* language : {"eng_GB", "kor_KR"}) {
            SCOPED_TRACE(language);
            ASSERT_EQ(0, Tool("set developer_mode=true sim_present=true screen_width=" + std::to_string(width) +
                              " mcc=" + s.mcc + " language=" + language));
            std::map<std::string, std::string> launch = s.launch;
            if (s.before == Before::SignedIn && launch["category"] == "8")
                launch.insert(kClient.begin(), kClient.end());
            const std::size_t asked = s.held.empty() ? 0 : servers->Requests(s.held).size();
            if (!s.held.empty()) {
                servers->ClearFailures();  // a hold of its own, not let go with the last one
                VarnekTest::HoldNextReply(*servers, s.held);
            }
            ASSERT_NO_FATAL_FAILURE(Send(kViewer, launch));
            // A launch with a post goes on to its scene by itself.
            WaitFor(kViewer, s.launch.count("post") != 0 ? s.scene : s.launch.at("scene"));
            for (const std::string& step : s.steps) {
                if (step[0] == '@') {
                    WaitFor(kViewer, step.substr(1));
                    continue;
                }
                const std::size_t gap = step.find(' ');
                ASSERT_EQ(0, Tool(step.substr(0, gap) + " " + kViewer + " " + step.substr(gap + 1))) << step;
            }
            if (!s.held.empty()) {
                ASSERT_TRUE(Sim::EventLoop::Main().RunUntil(
                    [&] { return servers->Requests(s.held).size() == asked + 1; }, 30000));
            }
            for (int status : {1, 2}) {
                if (status == 1 && s.openedTurned) continue;
                if (status == 2) {
                    ASSERT_EQ(0, Tool("rotate " + kViewer + " --to 2"));
                }
                const json screen = WaitFor(kViewer, s.scene, s.shows);
                SCOPED_TRACE(status == 1 ? "upright" : "turned");
                // Turned, a screen that may turn is shown turned; one made for upright use stays
                // upright, and so does the frame around it.
                const int allows = screen["form"].value("orientation", 0);
                const bool turns = allows == Tizen::Ui::ORIENTATION_AUTOMATIC ||
                                   allows == Tizen::Ui::ORIENTATION_AUTOMATIC_FOUR_DIRECTION;
                const int shown = status == 2 && turns ? 2 : 1;
                EXPECT_EQ(shown, screen["frame"].value("orientationStatus", 0));
                EXPECT_EQ(shown, screen["form"].value("orientationStatus", 0));
                if (width == 480) {
                    EXPECT_EQ(std::vector<std::string>(), VarnekTest::OffScreenControls(screen));
                }
                // The lists of a screen under a popup are not the user's to touch.
                if (!s.shows.empty()) continue;
                const std::string where = std::string(language) + (status == 1 ? " upright" : " turned");
                const std::map<std::string, std::string> did = EveryRowTouched(s.scene);
                if (width == 720) {
                    at720[where] = did;
                } else {
                    EXPECT_EQ(at720[where], did);
                }
            }
            servers->ReleaseDelayed();
            End(kViewer);
            ASSERT_FALSE(Sim::IsAppRunning(kViewer));
        }
    }
}

// A step "@SCENE" waits for that scene (with no busy popup) before the next.
const std::vector<std::string> kToProfile{"type PasswordEditField " + kPassword, "tap --action 201", "@PROFILESCENE",
                                          "keypad givenName hide"};

std::vector<std::string> Then(std::vector<std::string> steps, const std::string& more) {
    steps.push_back(more);
    return steps;
}

// The gallery's screens (one case for the shots that differ only by width, language or turn).
const GalleryScreen kScreens[] = {
    {"terms_agreement",
     {{"scene", "TNCSCENE"}, {"state", "5"}, {"args", "loginID:ann@example.com"}},
     {"tap Terms_Agree"},
     "TNCSCENE"},
    {"terms_agreement_korea",
     {{"scene", "TNCSCENE"}, {"state", "5"}, {"args", "loginID:ann@example.com"}},
     {},
     "TNCSCENE",
     "",
     Before::Nothing,
     "450"},
    {"terms_information", {{"scene", "TNCINFOSCENE"}}, {}, "TNCINFOSCENE"},
    {"legal_text_viewer", {{"scene", "TNCINFOSCENE"}}, {"tap MainList --item 0"}, "WEBINFOSCENE"},
    {"special_terms", {{"scene", "TNCINFOSCENE"}}, {"tap MainList --item 1"}, "SPECIALTERMSSCENE"},
    {"help", {{"scene", "HELPSCENE"}}, {}, "HELPSCENE"},
    {"help_dragged_to_its_end", {{"scene", "HELPSCENE"}}, {"scroll HelpTable 10000"}, "HELPSCENE"},
    {"help_opened_turned",
     {{"scene", "ACCOUNTSCENE"}, {"category", "1"}},
     {"rotate --to 2", "tap FindEmailPassword", "@HELPSCENE"},
     "HELPSCENE",
     "",
     Before::Nothing,
     "234",
     true},
    // Read while its page loads: the progress bar shows.
    {"in_app_browser",
     {{"scene", "HELPSCENE"}},
     {"tap HelpTable --group 0 --item 0"},
     "WEBSCENE",
     "",
     Before::Nothing,
     "234",
     false,
     "account-page"},
    {"about", {{"scene", "ABOUTSCENE"}}, {}, "ABOUTSCENE"},
    {"welcome", {{"scene", "WELLCOMESCENE"}, {"signin_id", "ann@example.com"}}, {}, "WELLCOMESCENE"},
    {"information_popup",
     {{"scene", "TNCSCENE"}, {"state", "5"}},
     {"tap Terms_Agree", "tap --action 103"},
     "TNCSCENE",
     "Normal_Button"},
    {"identity_check", {{"scene", "NAMEVALIDATIONWEBSCENE"}, {"state", "5"}}, {}, "NAMEVALIDATIONWEBSCENE"},
    {"maker_account_sign_up",
     {{"scene", "JXWITHSIGNINHYBRIDWEBSCENE"}, {"state", "5"}},
     {},
     "JXWITHSIGNINHYBRIDWEBSCENE"},
    {"temporary_email",
     {{"scene", "TEMPEMAILSCENE"}, {"category", "1001"}, {"signin_id", "ann@example.com"}},
     {},
     "TEMPEMAILSCENE"},
    {"email_verification",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"signin_id", "ann@example.com"}, {"post", "14"}},
     {},
     "EMAILVERIFICATIONSCENE"},
    {"email_verification_long_address",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"signin_id", "annabel.newbury.long@example-mail.com"}, {"post", "14"}},
     {},
     "EMAILVERIFICATIONSCENE"},
    {"country_region",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"client_id", "gallery1"}, {"client_secret", "s3cret"}, {"post", "15"}},
     {},
     "COUNTRYREGIONSCENE"},
    {"country_search",
     {{"scene", "HELPSCENE"}, {"state", "0"}, {"client_id", "gallery1"}, {"client_secret", "s3cret"}, {"post", "15"}},
     {"type CountrySearchBar an", "keypad CountrySearchBar hide"},
     "COUNTRYREGIONSCENE"},
    {"sign_in",
     {{"scene", "ACCOUNTSCENE"}, {"category", "1"}},
     {"type emailAddressEditField ann@example.com", "keypad emailAddressEditField hide"},
     "ACCOUNTSCENE"},
    {"sign_in_opened_turned",
     {{"scene", "SIGNINUPSCENE"}, {"category", "6"}},
     {"rotate --to 2", "tap Sign_Button", "@ACCOUNTSCENE", "type emailAddressEditField ann@example.com",
      "keypad emailAddressEditField hide"},
     "ACCOUNTSCENE",
     "",
     Before::Nothing,
     "234",
     true},
    {"sign_in_refused",
     {{"scene", "ACCOUNTSCENE"}, {"category", "1"}},
     {"type emailAddressEditField admin@example.com", "tap --action 204"},
     "ACCOUNTSCENE",
     "Normal_Button"},
    {"sign_in_again",
     {{"scene", "ACCOUNTSCENE"}, {"category", "1003"}, {"signin_id", "ann@example.com"}},
     {},
     "ACCOUNTSCENE"},
    {"landing", {{"scene", "SIGNINUPSCENE"}, {"category", "6"}}, {}, "SIGNINUPSCENE"},
    {"landing_korea", {{"scene", "SIGNINUPSCENE"}, {"category", "6"}}, {}, "SIGNINUPSCENE", "", Before::Nothing, "450"},
    {"setup_wizard", {{"scene", "SIGNINUPWIZARDSCENE"}, {"category", "2"}}, {}, "SIGNINUPWIZARDSCENE"},
    {"sign_up",
     {{"scene", "SIGNUPMANDATORYSCENE"}, {"state", "5"}},
     {},
     "SIGNUPMANDATORYSCENE",
     "",
     Before::SignUpFields},
    {"sign_up_typing_the_first_name",
     {{"scene", "SIGNUPMANDATORYSCENE"}, {"state", "5"}},
     {"type givenName Ann"},
     "SIGNUPMANDATORYSCENE",
     "",
     Before::SignUpFields},
    {"sign_up_refused",
     {{"scene", "SIGNUPMANDATORYSCENE"}, {"state", "5"}},
     {"type loginID admin@example.com", "type password Pw4mix9q", "type confirmPassword Pw4mix9q", "type givenName Ann",
      "type familyName Lee", "tap --action 106"},
     "SIGNUPMANDATORYSCENE",
     "Normal_Button",
     Before::SignUpFields},
    {"account_detail_front",
     {{"scene", "ACCOUNTDETAILFRONTSCENE"}, {"category", "7"}, {"signin_id", "ann@example.com"}},
     {},
     "ACCOUNTDETAILFRONTSCENE",
     "",
     Before::SignedIn},
    {"account_detail",
     {{"scene", "ACCOUNTDETAILSCENE"}, {"category", "8"}},
     {},
     "ACCOUNTDETAILSCENE",
     "",
     Before::SignedIn},
    {"password_check",
     {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     {"type PasswordEditField secret-1", "tap ShowPassword", "keypad PasswordEditField hide"},
     "PROFILECHECKPASSSCENE",
     "",
     Before::SignedIn},
    {"password_check_empty",
     {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     {"tap --action 201"},
     "PROFILECHECKPASSSCENE",
     "Normal_Button",
     Before::SignedIn},
    {"profile",
     {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     kToProfile,
     "PROFILESCENE",
     "",
     Before::SignedIn},
    {"profile_scrolled",
     {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     Then(kToProfile, "scroll ProfileScrollPanel 200"),
     "PROFILESCENE",
     "",
     Before::SignedIn},
    {"profile_birth_date_refused",
     {{"scene", "PROFILECHECKPASSSCENE"}, {"category", "8"}},
     Then(kToProfile, "date birthDate 2030 1 1"),
     "PROFILESCENE",
     "Normal_Button",
     Before::SignedIn},
    {"change_password",
     {{"scene", "CHANGEPASSWORDSCENE"}},
     {"keypad OLD_PASSWD_FIELD hide"},
     "CHANGEPASSWORDSCENE",
     "",
     Before::SignedIn},
    {"temp_profile", {{"scene", "TEMPPROFILESCENE"}}, {}, "TEMPPROFILESCENE", "", Before::SignedIn},
};

INSTANTIATE_TEST_SUITE_P(Gallery, ScreensInsideTheScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<GalleryScreen>& info) { return info.param.name; });

}}  // namespace UiCommonTest
