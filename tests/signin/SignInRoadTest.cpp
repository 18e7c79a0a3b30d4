// Sign-in roads of the real program with the local account servers: the road another
// application starts, which country the sign-in asks the servers for first (SIM, network
// country code, country zone), the back action in each way the sign-in screen is reached, and
// the re-sign-in that a notification opens with the signed-out address filled in.
#include "VarnekUiTest.h"
#include "HeldReply.h"
#include "LogMarks.h"

#include "CVKSignInForm.h"
#include "CVKTNCForm.h"
#include "CVKValueCipher.h"
#include "RegistryFile.h"
#include "WireByHand.h"

#include <IdleDrop.h>

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/Notifications.h>
#include <Sim/TestClock.h>
#include <Sim/UnixSocket.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Ui/UiTypes.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

namespace VarnekTest { namespace {

using nlohmann::json;
using UiDriverTest::Field;

class SignInRoadTest : public VarnekUiTest {
protected:
    std::string Registry(const std::string& key) const { return ReadRegistryValue(device.DataPath(), "UserInfo", key); }
    std::vector<std::string> Accounts() const {
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider(Sim::kUiAppId, rows);
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.userName);
        return names;
    }
    // Polls what another process does (the limit only bounds a failure).
    static bool Poll(const std::function<bool()>& cond) {
        for (int waited = 0; waited < 20000 && !cond(); waited += 20) Sim::EventLoop::Main().RunFor(20);
        return cond();
    }
    // Another application's sign-in, the user signing in, and its authentication held at the
    // servers (until ReleaseDelayed) once it has reached them: the road of a sign-in in flight.
    AppCaller::SentRequest& SignInHeldAtTheServers() {
        VarnekTest::HoldNextReply(*servers, "auth-with-device");
        AppCaller::SentRequest& first = LaunchSignIn();
        SignInWith(kLoginId, kPassword);
        EXPECT_TRUE(Poll([this] { return !servers->Requests("auth-with-device").empty(); }));
        return first;
    }
};

// The main road: another application's request, the user signs in, the caller has its result,
// the device is signed in, and the password is nowhere but in the request that carried it.
TEST_F(SignInRoadTest, AnotherApplicationsSignInEndsWithItsResultAndASignedInDevice) {
    const std::string userId = AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    // A client application's sign-in is answered with the code alone.
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "0"}}), answer.extra);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), RequestKinds());
    EXPECT_EQ(kLoginId, Registry("loginId"));
    EXPECT_EQ(userId, Registry("userId"));
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    EXPECT_EQ(std::vector<std::string>(), FilesHolding(kPassword));
}

// Control characters typed or pasted into the address or the password are dropped as they come:
// the fields hold what the user meant, the requests are readable bodies and the sign-in goes
// through (it once ended in "Processing failed.").
TEST_F(SignInRoadTest, ControlCharactersTypedIntoTheSignInAreDropped) {
    AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    ASSERT_TRUE(ui.Type("emailAddressEditField", std::string("ann.lee@\x01") + "example.com\x1f", true));
    ASSERT_TRUE(ui.Type("passwordEditField", std::string("Secret\x02-Pw1\x1b"), true));
    const json screen = ui.Screen();
    EXPECT_EQ(kLoginId, Field(screen, "emailAddressEditField", "text").get<std::string>());
    EXPECT_EQ(std::string(std::string(kPassword).size(), '*'),
              Field(screen, "passwordEditField", "text").get<std::string>());
    ASSERT_TRUE(ui.TapAction(CVKSignInForm::ACTION_ID_SIGN_IN));
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), RequestKinds());
    for (const auto& sent : servers->Requests()) {
        for (const char ch : sent.body) {
            const unsigned char u = static_cast<unsigned char>(ch);
            EXPECT_FALSE(u < 0x20 && u != '\t' && u != '\n' && u != '\r')
                << sent.kind << " carries " << static_cast<int>(u);
        }
    }
    EXPECT_EQ(kLoginId, Registry("loginId"));
}

// Watches a folder for the renames onto one file name (each an atomic replacement) and the
// removals of it.
class FileReplacements {
public:
    FileReplacements(const std::string& folder, const std::string& name) : __name(name) {
        __fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (__fd >= 0) ::inotify_add_watch(__fd, folder.c_str(), IN_MOVED_TO | IN_DELETE);
    }
    ~FileReplacements() {
        if (__fd >= 0) ::close(__fd);
    }
    bool Watching() const { return __fd >= 0; }
    // Reads the events queued so far (the writers have finished).
    void Collect() {
        alignas(inotify_event) char buf[64 * 1024];
        ssize_t n;
        while ((n = ::read(__fd, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + n;) {
                const inotify_event* pEvent = reinterpret_cast<const inotify_event*>(p);
                if (pEvent->len > 0 && __name == pEvent->name) {
                    if (pEvent->mask & IN_MOVED_TO) ++renames;
                    if (pEvent->mask & IN_DELETE) ++removals;
                }
                p += sizeof(inotify_event) + pEvent->len;
            }
        }
    }
    int renames = 0;
    int removals = 0;

private:
    std::string __name;
    int __fd = -1;
};

// The sign-in's state replaces the registry file in one piece: on a device that still holds an
// earlier user's state, the file is never removed on the way and changes twice, once for the
// terms checklist's flags and once for the whole signed-in state, which leaves nothing of the
// earlier state behind.
TEST_F(SignInRoadTest, TheSignedInStateReplacesTheRegistryFileInOnePiece) {
    const std::string userId = AddUser();
    const std::string file = device.DataPath() + "JXRegistry.ini";
    {
        std::ofstream earlier(file);
        earlier << "[UserInfo]\nloginId=earlier@example.com\ndeviceID=EARLIER\n[old.Caller]\naccess_token=x\n";
    }
    int earlierAccount = -1;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::Insert(Sim::kUiAppId, "earlier@example.com", earlierAccount));
    FileReplacements watch(device.DataPath(), "JXRegistry.ini");
    ASSERT_TRUE(watch.Watching());
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_TRUE(ui.WaitEnded());
    watch.Collect();
    // Two replacements (some file systems' watches merge renames that follow one another
    // unread into one event, so the count can only be bounded), and never a removal.
    EXPECT_GE(watch.renames, 1);
    EXPECT_LE(watch.renames, 2);
    EXPECT_EQ(0, watch.removals);
    EXPECT_EQ(kLoginId, Registry("loginId"));
    EXPECT_EQ(userId, Registry("userId"));
    EXPECT_NE("<none>", Registry("userauth_token"));
    EXPECT_NE("EARLIER", Registry("deviceID"));
    EXPECT_EQ("Y", Registry("TnCValidation"));
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    Tizen::Io::Registry registry;
    ASSERT_EQ(E_SUCCESS, registry.Construct(Tizen::Base::String(file.c_str()), "r"));
    Tizen::Base::String value;
    EXPECT_EQ(E_SECTION_NOT_FOUND, registry.GetValue(L"old.Caller", L"access_token", value));
}

// While the sign-in screen waits for the user, the program has its HTTP client (libcurl and
// its TLS library) loaded and its connection to the account store open beside the screen, so
// the sign-in does not pay for them; no request goes out and no account is added before the
// user acts.
TEST_F(SignInRoadTest, TheHttpClientAndTheAccountStoreArePreparedWhileTheUserTypes) {
    AddUser();
    LaunchSignIn();
    const std::string proc = "/proc/" + std::to_string(ui.Pid());
    auto curlLoaded = [&proc] {
        std::ifstream in(proc + "/maps");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("libcurl") != std::string::npos;
    };
    auto storeOpen = [&proc] {
        std::error_code ec;
        for (const auto& fd : std::filesystem::directory_iterator(proc + "/fd", ec)) {
            const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
            if (!ec && target == std::filesystem::path(Sim::AccountStore::Path())) return true;
        }
        return false;
    };
    ASSERT_TRUE(ui.WaitFor([&](const json&) { return curlLoaded() && storeOpen(); }, 30000));
    EXPECT_EQ(std::vector<std::string>(), RequestKinds());
    std::vector<Sim::AccountRow> accounts;
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListAll(accounts));
    EXPECT_TRUE(accounts.empty());
    // And the sign-in works as ever after it.
    SignInWith(kLoginId, kPassword);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), RequestKinds());
    ASSERT_EQ(E_SUCCESS, Sim::AccountStore::ListAll(accounts));
    EXPECT_EQ(1u, accounts.size());
}

// ---- The connection the sign-in goes over --------------------------------------------------

struct ConnectionCase {
    const char* name;
    bool died;        // the servers close the prepared connection before Sign in is tapped
    int connections;  // TLS connections the servers accept from the user's first keystroke on
    // The prepared connection dropped on the way once it sat idle (a proxy's close_notify with
    // TCP left open, or a network that forgot it), and the user's pause on the test clock before
    // Sign in.
    Servers::IdleDrop drop = Servers::IdleDrop::kNone;
    std::int64_t pauseMs = 0;
};

void PrintTo(const ConnectionCase& c, std::ostream* os) { *os << c.name; }

class SignInConnectionTest : public VarnekUiTest, public ::testing::WithParamInterface<ConnectionCase> {};

// Once the user starts typing, the program connects to the servers (asking them for nothing:
// "OPTIONS *" over a new TLS connection), and the sign-in's requests go over that connection;
// when it has died by the time Sign in is tapped, or was dropped on the way while the user typed,
// the sign-in connects anew and succeeds all the same.
TEST_P(SignInConnectionTest, TheSignInGoesOverTheConnectionOpenedWhileTheUserTypes) {
    const ConnectionCase& c = GetParam();
    AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    ASSERT_TRUE(ui.WaitIdle());
    const int connections = servers->Connections();
    const int options = servers->ServerOptionsAnswered();
    const int dropped = servers->IdleConnectionsDropped();
    if (c.drop != Servers::IdleDrop::kNone) servers->DropIdleConnections(c.drop, 20, 1);
    ASSERT_TRUE(ui.Type("emailAddressEditField", kLoginId, true));
    ASSERT_TRUE(servers->WaitForServerOptions(options + 1, 20000)) << "no connection opened on the first keystroke";
    ASSERT_TRUE(ui.WaitIdle());  // the program has read the answer: the connection waits in its pool
    EXPECT_EQ(connections + 1, servers->Connections());
    EXPECT_EQ(std::vector<std::string>(), RequestKinds());
    ASSERT_TRUE(ui.Type("passwordEditField", kPassword, true));
    if (c.drop != Servers::IdleDrop::kNone) {
        ASSERT_TRUE(servers->WaitForIdleConnectionsDropped(dropped + 1, 20000));
    }
    if (c.pauseMs > 0) {
        ASSERT_TRUE(Sim::TestClock::Advance(c.pauseMs));
    }
    if (c.died) {
        const int port = servers->Port();
        servers->Stop();  // closes every connection the servers hold
        ASSERT_EQ(port, servers->Start(certDir, port));
    }
    ASSERT_TRUE(ui.TapAction(CVKSignInForm::ACTION_ID_SIGN_IN));
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), RequestKinds());
    EXPECT_EQ(connections + c.connections, servers->Connections());
    EXPECT_EQ(options + 1, servers->ServerOptionsAnswered()) << "one connection opened for the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Connections, SignInConnectionTest,
    ::testing::Values(ConnectionCase{"Kept", false, 1}, ConnectionCase{"DiedMeanwhile", true, 2},
                      ConnectionCase{"ClosedByCloseNotifyMeanwhile", false, 2, Servers::IdleDrop::kCloseNotify},
                      ConnectionCase{"ForgottenOnTheWayMeanwhile", false, 2, Servers::IdleDrop::kForget, 2000}),
    [](const ::testing::TestParamInfo<ConnectionCase>& info) { return info.param.name; });

// ---- Which request the sign-in starts with --------------------------------------------------

struct RoutingCase {
    const char* name;
    bool sim;
    const char* mcc;
    bool served;                     // false: the not-available message, nothing sent
    std::vector<std::string> kinds;  // the first requests of the sign-in
};

void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

class SignInRoutingTest : public VarnekUiTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(SignInRoutingTest, TheSimOrTheNetworkDecidesTheCountry) {
    const RoutingCase& c = GetParam();
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", c.sim ? "true" : "false"));
    ASSERT_TRUE(Sim::Device::SetFact("mcc", c.mcc));
    AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    if (!c.served) {
        const json screen = ui.Screen();
        EXPECT_EQ(Text("IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY"), PopupText(screen));
        // Closing it would go back to a landing screen; there is none, so the caller is answered.
        ClosePopup();
        const CallAnswer answer = AppCaller::Wait(request);
        EXPECT_EQ("1", answer.Get("resultCode"));
        EXPECT_TRUE(ui.WaitEnded());
        EXPECT_TRUE(servers->Requests().empty());
        return;
    }
    const CallAnswer answer = AppCaller::Wait(request, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("0", answer.Get("resultCode"));
    const std::vector<std::string> kinds = RequestKinds();
    ASSERT_GE(kinds.size(), c.kinds.size());
    EXPECT_EQ(c.kinds, std::vector<std::string>(kinds.begin(), kinds.begin() + static_cast<long>(c.kinds.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Countries, SignInRoutingTest,
    ::testing::Values(RoutingCase{"ServedSim", true, "234", true, {"checklist", "auth-with-device"}},
                      RoutingCase{"SimOfACountryNotServed", true, "412", false, {}},
                      RoutingCase{"NoSim", false, "234", true, {"country-zone", "checklist", "auth-with-device"}},
                      RoutingCase{"SimCodeNotInTheTable", true, "999", true, {"country-zone", "checklist"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

// Once the network's country is known, a second try does not ask for it again.
TEST_F(SignInRoadTest, AKnownCountryZoneIsNotAskedForAgain) {
    ASSERT_TRUE(Sim::Device::SetFact("sim_present", "false"));
    AddUser();
    AppCaller::SentRequest& request = LaunchSignIn();
    SignInWith(kLoginId, "Wrong-Pw1");
    const std::string incorrect = Text("IDS_QELMAC_POP_INCORRECT_PASSWORD");
    json screen;
    ASSERT_TRUE(
        ui.WaitFor([&](const json& s) { return PopupText(s) == incorrect && s["popups"].size() == 1; }, 20000, &screen))
        << screen.dump(1);
    ClosePopup();
    const std::size_t first = servers->Requests().size();
    EXPECT_EQ("country-zone", servers->Requests().at(0).kind);
    SignInWith(kLoginId, kPassword);
    ASSERT_TRUE(AppCaller::Wait(request, 30000).arrived);
    const std::vector<std::string> kinds = RequestKinds();
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}),
              std::vector<std::string>(kinds.begin() + static_cast<long>(first), kinds.end()));
}

// Another application's request reaches Varnek while the sign-in it shows is at the servers
// (held there): the sign-in ends first, so the device and the servers agree on it. Its caller
// hears its result once, then the new request's screen shows for the new caller.
TEST_F(SignInRoadTest, ARequestDuringTheSignInWaitsForItsEnd) {
    const std::string userId = AddUser();
    AppCaller::SentRequest& first = SignInHeldAtTheServers();
    ASSERT_FALSE(HasFailure());

    const std::string log = device.Path("run/q7rm21vx9k.Varnek.log");
    const auto intakes = [&log] { return MarksInLog(log, "OnAppControlRequestReceived~"); };
    AppCaller::SentRequest& second =
        caller.Send(Sim::kUiAppId, OperationView(), {{"client_id", "s2client"}, {"client_secret", kClientSecret}});
    ASSERT_TRUE(Poll([&] { return intakes() >= 2; }));
    servers->ReleaseDelayed();

    const CallAnswer answer = AppCaller::Wait(first, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "0"}}), answer.extra);
    // Device and servers agree: signed in, with the session the servers hold.
    EXPECT_EQ(kLoginId, Registry("loginId"));
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    EXPECT_EQ(userId, servers->Store().UserOfUserAuthToken(Registry("userauth_token")).value_or(""));
    EXPECT_EQ(1u, servers->Store().Devices(userId).size());

    // The new caller's screen, as on a fresh start.
    ASSERT_TRUE(ui.WaitFor([](const json& s) {
        return s.value("scene", "") == "ACCOUNTSCENE" && s.contains("history") && s["history"].empty();
    })) << ui.Screen().dump(1);
    EXPECT_FALSE(second.answer.arrived);
    bool consumed = false;
    ASSERT_TRUE(ui.Back(&consumed));
    const CallAnswer secondAnswer = AppCaller::Wait(second);
    ASSERT_TRUE(secondAnswer.arrived);
    EXPECT_EQ("2", secondAnswer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

// The requests that wait for the sign-in's end keep their data meanwhile: like the service,
// Varnek bounds them, per caller (32 requests, 262,144 characters and 4,096 entries of extra
// data) and all callers together (the service's figures). A request past a bound is refused at
// once with the bound's own message, the sign-in and the requests waiting left alone, each
// taken in its turn once the sign-in has ended.

// One request sent while the sign-in is at the servers: by app (the test's own caller when
// empty), with its extra data, and the message it is refused with at once (empty: it waits).
struct BoundSend {
    std::string app;
    std::map<std::string, std::string> extra;
    std::string refusal;
    std::string what;
};

struct BoundCase {
    const char* name;
    std::vector<BoundSend> sends;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

// An invalid client pair and short keys beside it, entries entries in all.
std::map<std::string, std::string> WideExtra(std::size_t entries) {
    std::map<std::string, std::string> wide = {{"client_id", "x"}, {"client_secret", "x"}};
    for (int i = 0; wide.size() < entries; ++i) wide["k" + std::to_string(i)] = "";
    return wide;
}

std::vector<BoundCase> BoundCases() {
    const std::string overCaller = "Too many requests of this caller waiting";
    const std::map<std::string, std::string> invalid = {{"client_id", "x"}, {"client_secret", "x"}};
    // One caller: a request of 4,097 entries, then 32 that wait and a 33rd.
    BoundCase perCaller{"PerCaller", {{"", WideExtra(4097), overCaller, "4,097 entries"}}};
    for (int i = 0; i < 32; ++i) perCaller.sends.push_back({"", invalid, "", ""});
    perCaller.sends.push_back({"", invalid, overCaller, "a 33rd request"});
    // Eight applications whose waiting requests hold 4,096 entries each fill the bound of all,
    // and a ninth application's small request is refused.
    constexpr int kFillers = 8;
    BoundCase allCallers{"AllCallers", {}};
    for (int i = 0; i < kFillers; ++i)
        allCallers.sends.push_back({"signin.Filler" + std::to_string(i), WideExtra(4096), "", ""});
    allCallers.sends.push_back({"signin.Filler" + std::to_string(kFillers),
                                {{"client_id", "s2client"}, {"client_secret", VarnekUiTest::kClientSecret}},
                                "Too many requests waiting",
                                "a ninth application's request"});
    return {perCaller, allCallers};
}

class SignInWaitingBoundTest : public SignInRoadTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SignInWaitingBoundTest, RequestsWaitingForTheSignInAreBoundedAndTheRestRefusedAtOnce) {
    const BoundCase& c = GetParam();
    AddUser();
    for (const BoundSend& s : c.sends)
        if (!s.app.empty()) InstallCallingApp(s.app);
    AppCaller::SentRequest& first = SignInHeldAtTheServers();
    ASSERT_FALSE(HasFailure());

    std::vector<AppCaller::SentRequest*> waiting;
    for (const BoundSend& s : c.sends) {
        Sim::Device::SetCurrentAppId(s.app.empty() ? kCallerAppId : s.app);
        AppCaller::SentRequest& sent = caller.Send(Sim::kUiAppId, OperationView(), s.extra);
        Sim::Device::SetCurrentAppId(kCallerAppId);
        if (s.refusal.empty()) {
            waiting.push_back(&sent);
            continue;
        }
        const CallAnswer refused = AppCaller::Wait(sent);
        ASSERT_TRUE(refused.arrived) << s.what << ": answered at once";
        EXPECT_EQ(1, refused.result) << s.what;
        EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "1"}, {"errorMessage", s.refusal}}), refused.extra)
            << s.what;
    }
    EXPECT_FALSE(first.answer.arrived) << "the sign-in goes on";
    servers->ReleaseDelayed();

    const CallAnswer answer = AppCaller::Wait(first, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const CallAnswer later = AppCaller::Wait(*waiting[i]);
        ASSERT_TRUE(later.arrived) << "waiting request " << i;
        EXPECT_EQ("Params client_id is invalid", later.Get("errorMessage")) << "taken in its turn: " << i;
    }
    EXPECT_EQ(kLoginId, Registry("loginId"));
}

INSTANTIATE_TEST_SUITE_P(Bounds, SignInWaitingBoundTest, ::testing::ValuesIn(BoundCases()),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// While a sign-in is at the servers one process sends request after request: three on
// connections it keeps reading, though it has ended its sending (each with a client id Varnek
// refuses), then five whole view requests on connections it closes at once; then another
// application sends its view request. Once the sign-in has ended the callers take turns: the
// process's first request, then the application's (its screen shows), then the process's
// others, each answered; the requests whose caller has gone take nothing over (nobody could
// hear their answer).
TEST_F(SignInRoadTest, AProcessesFloodTakesTurnsWithAnotherApplicationAndItsGoneCallersTakeNoScreen) {
    AddUser();
    InstallCallingApp("signin.Other");
    AppCaller::SentRequest& first = SignInHeldAtTheServers();
    ASSERT_FALSE(HasFailure());

    const std::string socket = device.Path("run/q7rm21vx9k.Varnek.sock");
    const json refused = {{"kind", "request"},
                          {"operation", OperationView()},
                          {"listener", true},
                          {"extra", {{"client_id", "x"}, {"client_secret", kClientSecret}}}};
    json whole = refused;
    whole["extra"]["client_id"] = "s3client";
    struct Kept {
        std::vector<int> fds;
        ~Kept() {
            for (int fd : fds) ::close(fd);
        }
    } kept;
    std::vector<int> keptIds;
    for (int i = 0; i < 3; ++i) {
        kept.fds.push_back(Sim::UnixSocket::Connect(socket));
        ASSERT_TRUE(WireByHand::SkipProviderFrame(kept.fds.back()));  // a caller writes only after it
        ASSERT_TRUE(WireByHand::WriteFrame(kept.fds.back(), refused));
        const json ack = WireByHand::ReadFrame(kept.fds.back());
        ASSERT_EQ("ack", ack.value("kind", "")) << ack.dump();
        keptIds.push_back(ack.value("request_id", -1));
        ::shutdown(kept.fds.back(), SHUT_WR);  // done sending; it still reads its answer
    }
    for (int i = 0; i < 5; ++i) {
        const int fd = Sim::UnixSocket::Connect(socket);
        EXPECT_TRUE(WireByHand::SkipProviderFrame(fd));
        EXPECT_TRUE(WireByHand::WriteFrame(fd, whole));
        ::close(fd);
    }
    Sim::Device::SetCurrentAppId("signin.Other");
    AppCaller::SentRequest& other =
        caller.Send(Sim::kUiAppId, OperationView(), {{"client_id", "s2client"}, {"client_secret", kClientSecret}});
    Sim::Device::SetCurrentAppId(kCallerAppId);
    const std::string logPath = device.Path("run/q7rm21vx9k.Varnek.log");
    ASSERT_TRUE(Poll([&logPath] { return MarksInLog(logPath, "OnAppControlRequestReceived~") >= 10; }));
    servers->ReleaseDelayed();

    const CallAnswer answer = AppCaller::Wait(first, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ(0, answer.result);
    for (std::size_t i = 0; i < kept.fds.size(); ++i) {
        const json result = WireByHand::ReadFrame(kept.fds[i]);
        EXPECT_EQ("Params client_id is invalid", result["extra"].value("errorMessage", "")) << result.dump();
    }
    ASSERT_TRUE(ui.WaitFor([](const json& s) {
        return s.value("scene", "") == "ACCOUNTSCENE" && s.contains("history") && s["history"].empty();
    })) << ui.Screen().dump(1);

    // The requests taken, in their order, as Varnek logs them.
    const std::string log = LogText(logPath);
    const std::string mark = "OnAppControlRequestReceived Log = [reqId : ";
    std::vector<int> taken;
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        taken.push_back(std::atoi(log.c_str() + at + mark.size()));
    ASSERT_EQ(4u, taken.size()) << "the process's three kept requests and the application's";
    EXPECT_EQ(keptIds[0], taken[0]);
    EXPECT_EQ(keptIds.end(), std::find(keptIds.begin(), keptIds.end(), taken[1])) << "then the application's";
    EXPECT_EQ(std::vector<int>(keptIds.begin() + 1, keptIds.end()), std::vector<int>(taken.begin() + 2, taken.end()));
    EXPECT_EQ(1u, MarksIn(log, "the one in hand is left")) << "only the application's request took the screen over";

    EXPECT_FALSE(other.answer.arrived);
    bool consumed = false;
    ASSERT_TRUE(ui.Back(&consumed));
    const CallAnswer otherAnswer = AppCaller::Wait(other);
    ASSERT_TRUE(otherAnswer.arrived);
    EXPECT_EQ("2", otherAnswer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

// The same, with the "Your Varnek has been created" notification opened before the new request
// (both wait for the sign-in): the notification only starts the store, and leaves the request
// behind it to be served (Varnek used to end from it, the new caller hearing TERMINATED).
TEST_F(SignInRoadTest, AnOpenedNotificationWaitingForTheSignInLeavesTheNextRequestServed) {
    AddUser();
    AppCaller::SentRequest& first = SignInHeldAtTheServers();
    ASSERT_FALSE(HasFailure());

    // The key Varnek keeps for the notification it posted (account created).
    const std::string key = "00112233445566778899aabbccddeeff";
    std::filesystem::create_directories(device.DataPath() + "NotificationKeys");
    std::filesystem::permissions(device.DataPath() + "NotificationKeys", std::filesystem::perms::owner_all);
    std::ofstream(device.DataPath() + "NotificationKeys/" + key) << "NOTICASE2\nnoti_success\ns2client\n"
                                                                 << kClientSecret << "\n234\n";
    ASSERT_EQ(E_SUCCESS,
              Sim::LaunchApp(Sim::kUiAppId, Tizen::App::OPERATION_MAIN_UTF8,
                             {{Tizen::App::DATA_KEY_NOTIFICATION_UTF8, "NOTICASE2;noticase:noti_success;KEY:" + key}}));
    AppCaller::SentRequest& second =
        caller.Send(Sim::kUiAppId, OperationView(), {{"client_id", "s2client"}, {"client_secret", kClientSecret}});
    const std::string log = device.Path("run/q7rm21vx9k.Varnek.log");
    ASSERT_TRUE(Poll([&log] { return MarksInLog(log, "waits for the sign-in in flight") >= 2; }));
    servers->ReleaseDelayed();

    const CallAnswer answer = AppCaller::Wait(first, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ((std::map<std::string, std::string>{{"resultCode", "0"}}), answer.extra);
    ASSERT_TRUE(ui.WaitFor([](const json& s) {
        return s.value("scene", "") == "ACCOUNTSCENE" && s.contains("history") && s["history"].empty();
    })) << ui.Screen().dump(1);
    EXPECT_NE(std::string::npos, LogText(log).find("[service_category : 1001]"));
    EXPECT_FALSE(second.answer.arrived);
    bool consumed = false;
    ASSERT_TRUE(ui.Back(&consumed));
    const CallAnswer secondAnswer = AppCaller::Wait(second);
    ASSERT_TRUE(secondAnswer.arrived);
    EXPECT_EQ("2", secondAnswer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

// ---- Back ----------------------------------------------------------------------------------

// Another application's sign-in (category 1) and an account check without an account
// (category 3): back answers the caller with "back" and ends the program.
TEST_F(SignInRoadTest, BackAnswersTheCallerWhenItAskedForTheSignIn) {
    for (const std::map<std::string, std::string>& more :
         std::vector<std::map<std::string, std::string>>{{}, {{"service_category", "account_verify"}}}) {
        SCOPED_TRACE(more.empty() ? "client app" : "account_verify");
        AppCaller::SentRequest& request = LaunchSignIn(more);
        bool consumed = false;
        ASSERT_TRUE(ui.Back(&consumed));
        EXPECT_TRUE(consumed);
        const CallAnswer answer = AppCaller::Wait(request);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ(1, answer.result);
        EXPECT_EQ("2", answer.Get("resultCode"));
        EXPECT_TRUE(ui.WaitEnded());
    }
    EXPECT_TRUE(servers->Requests().empty());
}

// From the landing screen (category 6) the sign-in screen goes back one scene; once the user
// started to create an account it goes back to the landing screen by name.
TEST_F(SignInRoadTest, BackFromTheLandingScreensSignInReturnsToIt) {
    ASSERT_TRUE(Sim::Device::SetFact("mcc", "412"));  // not served: Create account stops at its message
    AppCaller::SentRequest& request =
        Launch({{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", "from_applications"}});
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    EXPECT_FALSE(request.answer.arrived);

    ASSERT_TRUE(ui.Tap("Create_Button"));  // the sign-up flow starts (and stops at the message)
    EXPECT_EQ(Text("IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY"), PopupText(ui.Screen()));
    ClosePopup();
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.TapAction(CVKSignInForm::ACTION_ID_CANCEL));  // Cancel is the back action too
    ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
    EXPECT_TRUE(ui.Screen()["history"].empty());

    // Back on the landing screen answers the caller.
    ASSERT_TRUE(ui.Back());
    const CallAnswer answer = AppCaller::Wait(request);
    EXPECT_EQ("2", answer.Get("resultCode"));
}

// In the setup wizard the sign-in screen goes back to the wizard, whose back key is Previous.
TEST_F(SignInRoadTest, BackInTheSetupWizardReturnsToItAndItsBackIsPrevious) {
    AppCaller::SentRequest& request =
        Launch({{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", "setup_wizard"}});
    ASSERT_TRUE(ui.WaitScene("SIGNINUPWIZARDSCENE"));
    ASSERT_TRUE(ui.Tap("Sign_Button"));
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitScene("SIGNINUPWIZARDSCENE"));
    ASSERT_TRUE(ui.Back());
    const CallAnswer answer = AppCaller::Wait(request);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("4", answer.Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
}

// Back during the sign-in at the servers (the authentication held there until ReleaseDelayed):
// back waits with "Connecting..." as a request of another application does, and once the
// servers have answered the caller hears what happened: "0" with the device signed in as the
// servers have it, or, when the servers refused, the sign-in's failure on the sign-in screen
// (whose back then answers "2"), nothing signed in on either side.
struct BackDuringSignInCase {
    const char* name;
    const char* pCategory;  // the caller's service category ("": another application's sign-in)
    bool termsFirst;        // the user agrees to updated terms first: the sign-in goes on from there
    int refusal;            // the authentication's error status (0: it signs in)
};

void PrintTo(const BackDuringSignInCase& c, std::ostream* os) { *os << c.name; }

class BackDuringSignInTest : public SignInRoadTest, public ::testing::WithParamInterface<BackDuringSignInCase> {};

TEST_P(BackDuringSignInTest, BackWaitsForTheSignInAndTheCallerHearsHowItEnded) {
    const BackDuringSignInCase& c = GetParam();
    Servers::UserRecord user;
    user.tncAccepted = !c.termsFirst;
    const std::string userId = AddUser(user);
    Servers::FailureRule late;
    late.status = c.refusal;
    if (c.refusal != 0) late.code = "AUT_1805";
    HoldNextReply(*servers, "auth-with-device", late);
    AppCaller::SentRequest* pRequest = nullptr;
    if (*c.pCategory == '\0') {
        pRequest = &LaunchSignIn();
    } else {
        pRequest =
            &Launch({{"client_id", kClientId}, {"client_secret", kClientSecret}, {"service_category", c.pCategory}});
        ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
        ASSERT_TRUE(ui.Tap("Sign_Button"));
        ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    }
    SignInWith(kLoginId, kPassword);
    std::string where = "ACCOUNTSCENE";
    if (c.termsFirst) {
        const std::string terms = Text(
            "IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_CONTINUE_WITH_VARNEK_"
            "SERVICES");
        ASSERT_TRUE(ui.WaitFor([&](const json& s) { return PopupText(s) == terms; }, 30000)) << ui.Screen().dump(1);
        ClosePopup();
        ASSERT_TRUE(ui.WaitScene("TNCSCENE"));
        ASSERT_TRUE(ui.Tap("Terms_Agree"));
        ASSERT_TRUE(ui.TapAction(CVKTNCForm::ACTION_ID_AGREE));
        where = "TNCSCENE";
    }
    ASSERT_TRUE(Poll([this] { return !servers->Requests("auth-with-device").empty(); }));
    const std::string connecting = Text("IDS_QELMAC_POP_CONNECTING_ING_ABB2");
    const auto waiting = [&](const json& s) {
        const json* pLabel = s.contains("popups") && !s["popups"].empty()
                                 ? UiDriverTest::FindNode(s["popups"].back(), "WaitLabel")
                                 : nullptr;
        return s.value("scene", "") == where && pLabel != nullptr && pLabel->value("text", "") == connecting;
    };
    ASSERT_TRUE(ui.WaitFor(waiting)) << ui.Screen().dump(1);
    bool consumed = false;
    ASSERT_TRUE(ui.Back(&consumed));
    EXPECT_TRUE(consumed);
    // Back waits: the screen and its popup stay, and the caller has heard nothing.
    ASSERT_TRUE(ui.WaitIdle());
    const json screen = ui.Screen();
    EXPECT_TRUE(waiting(screen)) << screen.dump(1);
    EXPECT_FALSE(AppCaller::Wait(*pRequest, 0).arrived);

    servers->ReleaseDelayed();
    if (c.refusal == 0) {
        const CallAnswer answer = AppCaller::Wait(*pRequest, 30000);
        ASSERT_TRUE(answer.arrived);
        EXPECT_EQ("0", answer.Get("resultCode"));
        EXPECT_TRUE(ui.WaitEnded());
        EXPECT_EQ(kLoginId, Registry("loginId"));
        EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
        EXPECT_EQ(userId, servers->Store().UserOfUserAuthToken(Registry("userauth_token")).value_or(""));
        EXPECT_EQ(1u, servers->Store().Devices(userId).size());
        return;
    }
    const std::string failed = Text("IDS_QELMAC_BODY_FAILED_TO_SIGN_IN_AN_UNKNOWN_ERROR_OCCURRED_TRY_AGAIN");
    json shown;
    ASSERT_TRUE(ui.WaitFor([&](const json& s) { return PopupText(s) == failed; }, 30000, &shown)) << shown.dump(1);
    EXPECT_EQ("ACCOUNTSCENE", shown.value("scene", ""));
    EXPECT_FALSE(AppCaller::Wait(*pRequest, 0).arrived);
    ClosePopup();
    ASSERT_TRUE(ui.Back());
    EXPECT_EQ("2", AppCaller::Wait(*pRequest).Get("resultCode"));
    EXPECT_TRUE(ui.WaitEnded());
    EXPECT_TRUE(Accounts().empty());
    EXPECT_TRUE(servers->Store().Devices(userId).empty());
}

INSTANTIATE_TEST_SUITE_P(Back, BackDuringSignInTest,
                         ::testing::Values(BackDuringSignInCase{"AnotherApplicationsSignIn", "", false, 0},
                                           BackDuringSignInCase{"FromTheLanding", "from_applications", false, 0},
                                           BackDuringSignInCase{"AfterTheTerms", "from_applications", true, 0},
                                           BackDuringSignInCase{"TheServersRefuse", "", false, 401}),
                         [](const ::testing::TestParamInfo<BackDuringSignInCase>& info) { return info.param.name; });

// Back while the sign-in's checklist is at the servers, before anything signs in: the user
// leaves the sign-in screen as ever (another application's sign-in hears "2" and the program
// ends; from the landing the user is back on it). The checklist's late answer signs nothing in:
// the servers are never asked to, and the landing stays as the user left it.
TEST_F(SignInRoadTest, BackWhileTheChecklistIsAtTheServersSignsNothingIn) {
    const std::string userId = AddUser();
    for (const bool fromTheLanding : {false, true}) {
        SCOPED_TRACE(fromTheLanding ? "from the landing" : "another application's sign-in");
        servers->ClearRequests();
        servers->ClearFailures();  // a new generation of rules: the last release does not let this one go
        VarnekTest::HoldNextReply(*servers, "checklist");
        AppCaller::SentRequest* pRequest = nullptr;
        if (fromTheLanding) {
            pRequest = &Launch({{"client_id", kClientId},
                                {"client_secret", kClientSecret},
                                {"service_category", "from_applications"}});
            ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
            ASSERT_TRUE(ui.Tap("Sign_Button"));
            ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
        } else {
            pRequest = &LaunchSignIn();
        }
        SignInWith(kLoginId, kPassword);
        ASSERT_TRUE(Poll([this] { return !servers->Requests("checklist").empty(); }));
        ASSERT_TRUE(ui.Back());
        if (!fromTheLanding) {
            EXPECT_EQ("2", AppCaller::Wait(*pRequest).Get("resultCode"));
            EXPECT_TRUE(ui.WaitEnded());
            servers->ReleaseDelayed();
            EXPECT_TRUE(Accounts().empty());
            continue;
        }
        ASSERT_TRUE(ui.WaitScene("SIGNINUPSCENE"));
        ASSERT_TRUE(VarnekTest::ReleaseAndWaitForReplies(*servers, device.Path("run/q7rm21vx9k.Varnek.log"), 1));
        ASSERT_TRUE(ui.WaitIdle());
        const json screen = ui.Screen();
        // A program that signed the user in under the landing has ended: no screen is left.
        ASSERT_TRUE(screen.is_object()) << "no screen: the program ended; accounts " << Accounts().size();
        EXPECT_EQ("SIGNINUPSCENE", screen.value("scene", "")) << screen.dump(1);
        EXPECT_EQ(json::array(), screen.value("popups", json()));
        EXPECT_FALSE(AppCaller::Wait(*pRequest, 0).arrived);
        ASSERT_TRUE(ui.Back());
        EXPECT_EQ("2", AppCaller::Wait(*pRequest).Get("resultCode"));
        EXPECT_TRUE(ui.WaitEnded());
    }
    EXPECT_TRUE(servers->Requests("auth-with-device").empty());
    EXPECT_TRUE(Accounts().empty());
    EXPECT_TRUE(servers->Store().Devices(userId).empty());
}

// ---- Re-sign-in --------------------------------------------------------------------------

// A session the servers no longer accept: another application's token request makes the
// service ask Varnek for a new sign-in, Varnek posts the sign-in-again notification (after
// its pause, on the manual clock) and the caller hears that the user must sign in again; the
// notification opens the sign-in screen with the signed-out address fixed; the password alone
// signs in again.
TEST_F(SignInRoadTest, ReSignInNotificationFillsInTheAddressAndSignsIn) {
    const std::string userId = AddUser();
    AppCaller::SentRequest& signIn = LaunchSignIn();
    SignInWith(kLoginId, kPassword);
    ASSERT_EQ("0", AppCaller::Wait(signIn, 30000).Get("resultCode"));
    ASSERT_TRUE(ui.WaitEnded());
    const std::map<std::string, std::string> credentials = {{"client_id", kClientId}, {"client_secret", kClientSecret}};
    const CallAnswer token = caller.Call(Sim::kServiceAppId, OperationView(), credentials, 30000);
    ASSERT_EQ("0", token.Get("resultCode"));
    servers->Store().ExpireTokens(true);
    ASSERT_TRUE(WaitAppEnded(Sim::kServiceAppId));

    // The service and the Varnek it starts run on the manual clock (the pause before the
    // notification is the test's to end).
    ::setenv("VARNEK_MANUAL_CLOCK", "1", 1);
    struct ClockGuard {
        ~ClockGuard() { ::unsetenv("VARNEK_MANUAL_CLOCK"); }
    } clockGuard;
    std::map<std::string, std::string> expired = credentials;
    expired["expired_access_token"] = token.Get("accessToken");
    AppCaller::SentRequest& renewal = caller.Send(Sim::kServiceAppId, OperationView(), expired);
    ASSERT_TRUE(ui.WaitRunning(30000));  // the service started Varnek
    std::vector<Sim::TextMessageRecord> texts;
    Sim::Notifications::ListTexts(texts);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(Text("IDS_QELMAC_BODY_YOUR_VARNEK_HAS_BEEN_SIGNED_OUT_SIGN_IN_AGAIN_TO_USE_VARNEK_SERVICES"),
              texts[0].text);
    std::vector<Sim::NotificationRecord> rows;
    Sim::Notifications::List(rows);
    EXPECT_TRUE(rows.empty());  // not before the pause
    ASSERT_TRUE(ui.AdvanceClock(3000));
    const CallAnswer answer = AppCaller::Wait(renewal, 30000);
    ASSERT_TRUE(answer.arrived);
    EXPECT_EQ("1", answer.Get("resultCode"));  // no token: the user has to sign in again
    EXPECT_EQ("Sign in again to use Varnek services", answer.Get("errorMessage"));
    ASSERT_TRUE(ui.WaitEnded());
    Sim::Notifications::List(rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SIGN_IN_AGAIN_TO_USE_VARNEK_SERVICES"), rows[0].message);
    EXPECT_EQ(std::string::npos, rows[0].launchArguments.find(kLoginId));  // the address stays on the device

    // The user opens it.
    ::unsetenv("VARNEK_MANUAL_CLOCK");
    ASSERT_EQ(E_SUCCESS, Sim::Notifications::OpenNotification(rows[0].id));
    ASSERT_TRUE(ui.WaitRunning());
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    json screen = ui.Screen();
    EXPECT_EQ(kLoginId, Field(screen, "emailAddressEditField", "text"));
    EXPECT_EQ(false, Field(screen, "emailAddressEditField", "enabled"));
    EXPECT_EQ(Text("IDS_QELMAC_POP_YOUR_VARNEK_HAS_BEEN_SIGNED_OUT_AUTOMATICALLY_AS_THE_SESSION_HAS_EXPIRED_TO_"
                   "CONTINUE_USING_VARNEK_SERVICES_SIGN_IN_AGAIN"),
              PopupText(screen));
    ClosePopup();
    EXPECT_EQ("passwordEditField", ui.Screen()["focused"]);  // the address cannot be changed
    EXPECT_FALSE(ui.Type("emailAddressEditField", "other@example.com", true));
    ASSERT_TRUE(ui.Type("passwordEditField", kPassword, true));
    servers->ClearRequests();
    ASSERT_TRUE(ui.TapAction(CVKSignInForm::ACTION_ID_SIGN_IN));
    // Signed in again: the message, and the account detail screen takes over (the program
    // goes on there).
    const std::string signedIn = Text("IDS_QELMAC_POP_SIGNED_IN_ENJOY_ALL_OF_OUR_BENEFITS");
    ASSERT_TRUE(ui.WaitFor(
        [&](const json&) {
            Sim::Notifications::ListTexts(texts);
            return texts.size() == 2 && texts[1].text == signedIn;
        },
        30000));
    EXPECT_EQ((std::vector<std::string>{"checklist", "auth-with-device"}), RequestKinds());
    EXPECT_EQ(kLoginId, Registry("loginId"));
    EXPECT_EQ(userId, Registry("userId"));
    EXPECT_EQ((std::vector<std::string>{kLoginId}), Accounts());
    // And the service hands out a token again.
    EXPECT_EQ("0", caller.Call(Sim::kServiceAppId, OperationView(), credentials, 30000).Get("resultCode"));
}

}}  // namespace VarnekTest
