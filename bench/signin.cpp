// The sign-in on the real screen against the work it cannot do without, measured interleaved in
// one run (InterleavedPair.h):
//
//   signin     another application has asked Varnek (a new process) to sign the user in;
//              address and password are typed on the sign-in screen at a person's pace (not
//              timed), and the UI driver's connection that will carry the tap is made and both
//              its ends proven (not timed: a finger needs none). Timed: the tap written on that
//              connection (Sign in) -> the form manager's
//              requests to the local account servers over TLS (terms checklist, sign-in with
//              the device) -> registry file, platform account, broadcast -> the caller has its
//              result
//   inherent   the same work done directly in this process: the requests the servers received
//              in the timed part of a sign-in (method, target, header fields in order, body
//              bytes), sent again in the same order by a new libcurl handle over one new
//              connection it keeps for all of them (TLS handshake included), replies read in
//              full; the registry file's content replaced durably twice (temporary file,
//              fsync, rename, fsync of the folder), as the sign-in replaces it (checklist
//              flags, then the signed-in state); one SQLite commit of an account row in the
//              account store's journal mode (WAL, synchronous NORMAL) on a connection opened
//              beforehand, as the program opens its store beside its start
// Budget: the sign-in takes at most 1.5 x the inherent work.
#include "BenchPaths.h"
#include "CallerAnswer.h"
#include "DriverConnection.h"
#include "InterleavedPair.h"

#include <AccountServers.h>
#include <TestCertificates.h>

#include <Sim/AccountStore.h>
#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Sim/UiDriver.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

namespace {

constexpr const char* kCaller = "bench.SignInCaller";
constexpr const char* kVarnek = "q7rm21vx9k.Varnek";
constexpr const char* kLogin = "bench.user@example.com";
constexpr const char* kPassword = "Bench-Pw123";

struct Fixture {
    std::string root;
    Servers::AccountServers servers;
    std::vector<Servers::RecordedRequest> recorded;  // the timed part of the sign-in
    std::string registryText;                        // the registry file a sign-in leaves
    bool ready = false;

    bool SetUp() {
        char name[] = "/tmp/varnek-bench-signin-XXXXXX";
        if (::mkdtemp(name) == nullptr || !Sim::Device::Create(name)) return false;
        root = name;
        Sim::Device::SetRoot(root);
        for (const auto& fact : {std::make_pair("developer_mode", "true"), std::make_pair("sim_present", "true"),
                                 std::make_pair("mcc", "234"), std::make_pair("screen_width", "720")})
            Sim::Device::SetFact(fact.first, fact.second);
        std::string error;
        if (!Servers::TestCertificates::Make(root + "/ca", error) || servers.Start(root + "/ca") == 0) return false;
        const std::string base = servers.BaseUrl();
        std::filesystem::create_directories(root + "/opt/usr/media/Others");
        std::ofstream(root + "/opt/usr/media/Others/zud_service.prop")
            << "<prop><group><name>Varnek</name><host>auth:" << base << "</host><host>profile:" << base
            << "</host><host>account:" << base << "</host><host>license:" << base << "</host></group></prop>\n";
        std::filesystem::copy(std::string(VARNEK_SOURCE_DIR) + "/res", root + "/opt/apps/q7rm21vx9k/res",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(root + "/packages.ini")
            << "[" << kCaller << "]\npackage_id=vbench\nexecutable=" << Bench::SelfExecutable() << "\n"
            << "[" << kVarnek << "]\npackage_id=q7rm21vx9k\nexecutable=" << Bench::BuildDir()
            << "/app/Varnek\noperations=" << OPERATION_MAIN_UTF8 << ";" << OPERATION_VIEW_UTF8 << "\n";
        Sim::Device::SetCurrentAppId(kCaller);
        Servers::UserRecord user;
        user.loginId = kLogin;
        user.password = kPassword;
        if (servers.AddUser(user).empty()) return false;
        ready = true;
        return true;
    }

    // Signed out again between runs: no registry file, no platform account.
    void SignOut() {
        std::error_code ec;
        std::filesystem::remove(Sim::Device::DataPath() + "JXRegistry.ini", ec);
        std::vector<Sim::AccountRow> rows;
        Sim::AccountStore::ListByProvider(kVarnek, rows);
        for (const auto& row : rows) Sim::AccountStore::Remove(row.id, kVarnek);
    }

    ~Fixture() {
        servers.Stop();
        Sim::StopAppEndpoint();
        Sim::Device::SetCurrentAppId("");
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    static const bool once = fixture.SetUp();
    (void)once;
    return fixture;
}

bool Driver(const nlohmann::json& request, nlohmann::json* pAnswer = nullptr) {
    nlohmann::json answer;
    std::string error;
    const bool ok = Sim::UiDriver::Request(kVarnek, request, answer, error) && answer.value("ok", false);
    if (pAnswer != nullptr) *pAnswer = answer;
    return ok;
}

// Polls until the sign-in screen shows, typed into and idle.
bool ReadyToTap() {
    for (int i = 0; i < 20000; ++i) {
        nlohmann::json answer;
        if (Driver({{"cmd", "screen"}}, &answer) && answer["screen"].value("scene", "") == "ACCOUNTSCENE") {
            return Driver({{"cmd", "type"}, {"name", "emailAddressEditField"}, {"text", kLogin}, {"replace", true}}) &&
                   Driver({{"cmd", "type"}, {"name", "passwordEditField"}, {"text", kPassword}, {"replace", true}}) &&
                   Driver({{"cmd", "wait-idle"}});
        }
        ::usleep(500);
    }
    return false;
}

bool WaitEnded() {
    for (int i = 0; i < 10000 && Sim::IsAppRunning(kVarnek); ++i) Sim::EventLoop::Main().RunFor(1);
    return !Sim::IsAppRunning(kVarnek);
}

// One sign-in: not timed, signed out, Varnek started by the caller, the sign-in screen filled
// in; timed, Sign in tapped until the caller has its result. False when it did not succeed.
bool SignIn(Fixture& f, HashMap& extra, double& seconds) {
    f.SignOut();
    Bench::CallerAnswer answer;
    std::unique_ptr<AppControl> control(AppManager::FindAppControlN(kVarnek, OPERATION_VIEW));
    if (!control || control->Start(nullptr, nullptr, &extra, &answer) != E_SUCCESS || !ReadyToTap()) return false;
    f.servers.ClearRequests();
    VarnekBench::DriverConnection driver(kVarnek);
    if (!driver.Open()) return false;
    // A person takes longer than this to type an address and a password: the program uses
    // that time as it would on a phone (it prepares its HTTP client beside the screen and
    // connects to the servers once the user starts typing).
    ::usleep(300000);
    const auto start = std::chrono::steady_clock::now();
    const bool tapped = driver.Ask({{"cmd", "tap"}, {"action", 204}}).value("ok", false);
    Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 30000);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return tapped && answer.succeeded && answer.Get("resultCode") == "0" && WaitEnded();
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// The inherent work of a sign-in, done directly: its requests over one new connection, two
// durable replacements of the registry file's content and one SQLite commit.
class InherentWork {
public:
    explicit InherentWork(Fixture& f) : __f(f), __folder(f.root + "/inherent") {}
    ~InherentWork() {
        for (curl_slist* list : __headers) curl_slist_free_all(list);
        sqlite3_finalize(__pInsert);
        sqlite3_close(__pDb);
    }

    // Not timed: the header lists, the folder, the store's connection and statement.
    bool Prepare() {
        // The header fields as the program sent them; libcurl adds Host and the body's length.
        for (const auto& request : __f.recorded) {
            curl_slist* list = curl_slist_append(nullptr, "Expect:");
            list = curl_slist_append(list, "Accept:");
            for (const auto& field : request.headers) {
                if (field.first == "Host" || field.first == "Content-Length") continue;
                list = curl_slist_append(list, (field.first + ": " + field.second).c_str());
            }
            __headers.push_back(list);
        }
        std::error_code ec;
        std::filesystem::create_directories(__folder, ec);
        const std::string db = __folder + "/accounts.db";
        return !ec &&
               sqlite3_open_v2(db.c_str(), &__pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
               Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
               Exec(
                   "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " provider_app_id TEXT NOT NULL, user_name TEXT NOT NULL)") &&
               sqlite3_prepare_v2(__pDb, "INSERT INTO accounts (provider_app_id, user_name) VALUES (?, ?)", -1,
                                  &__pInsert, nullptr) == SQLITE_OK;
    }

    // Timed by the caller.
    bool Run() { return Requests() && Replace() && Replace() && Commit(); }

    // Not timed: the row goes again, so that every commit adds to the same small table.
    bool Tidy() { return Exec("DELETE FROM accounts"); }

private:
    bool Exec(const char* pSql) { return sqlite3_exec(__pDb, pSql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // A new handle, its one connection kept for every request in order.
    bool Requests() {
        const std::string ca = __f.root + "/ca/ca.pem";
        CURL* curl = curl_easy_init();
        bool ok = curl != nullptr;
        for (std::size_t i = 0; ok && i < __f.recorded.size(); ++i) {
            const Servers::RecordedRequest& request = __f.recorded[i];
            curl_easy_setopt(curl, CURLOPT_URL, (__f.servers.BaseUrl() + request.target).c_str());
            curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, __headers[i]);
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
            long status = 0;
            ok = curl_easy_perform(curl) == CURLE_OK &&
                 curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
        }
        curl_easy_cleanup(curl);
        return ok;
    }

    // Temporary file, fsync, rename over the file, fsync of the folder.
    bool Replace() {
        const std::string file = __folder + "/JXRegistry.ini";
        const std::string temporary = file + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string& text = __f.registryText;
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        const bool synced = ::fsync(fd) == 0;
        if (::close(fd) != 0 || !written || !synced || ::rename(temporary.c_str(), file.c_str()) != 0) return false;
        const int dir = ::open(__folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return false;
        const bool dirSynced = ::fsync(dir) == 0;
        return ::close(dir) == 0 && dirSynced;
    }

    bool Commit() {
        sqlite3_reset(__pInsert);
        sqlite3_bind_text(__pInsert, 1, kVarnek, -1, SQLITE_STATIC);
        sqlite3_bind_text(__pInsert, 2, kLogin, -1, SQLITE_STATIC);
        return Exec("BEGIN IMMEDIATE") && sqlite3_step(__pInsert) == SQLITE_DONE && Exec("COMMIT");
    }

    Fixture& __f;
    const std::string __folder;
    std::vector<curl_slist*> __headers;
    sqlite3* __pDb = nullptr;
    sqlite3_stmt* __pInsert = nullptr;
};

bool TimedInherentWork(InherentWork& work, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work.Run();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok && work.Tidy();
}

void BM_SignInAgainstItsInherentWork(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ready) {
        state.SkipWithError("fixture");
        return;
    }
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(L"b3nchcl2"));
    extra.Add(new String(L"client_secret"), new String(L"0123456789ABCDEF0123456789ABCDEF"));
    // A first sign-in (not counted) records the requests and the registry file the
    // inherent work repeats.
    double signIn = 0, inherent = 0;
    if (!SignIn(f, extra, signIn)) {
        state.SkipWithError("the sign-in did not succeed");
        return;
    }
    f.recorded = f.servers.Requests();
    std::ifstream registry(Sim::Device::DataPath() + "JXRegistry.ini", std::ios::binary);
    f.registryText.assign(std::istreambuf_iterator<char>(registry), std::istreambuf_iterator<char>());
    InherentWork work(f);
    if (f.recorded.empty() || f.registryText.empty() || !work.Prepare()) {
        state.SkipWithError("nothing recorded, no registry file, or the store could not be opened");
        return;
    }
    VarnekBench::InterleavedPair pair;
    bool signInFirst = true;
    for (auto _ : state) {
        const bool ok = signInFirst ? SignIn(f, extra, signIn) && TimedInherentWork(work, inherent)
                                    : TimedInherentWork(work, inherent) && SignIn(f, extra, signIn);
        if (!ok) {
            state.SkipWithError("the sign-in did not succeed, or the servers refused a repeated request");
            return;
        }
        pair.Add(signIn, inherent);
        signInFirst = !signInFirst;
    }
    state.counters["requests"] = static_cast<double>(f.recorded.size());
    pair.Report(state, "signin_ms", "inherent_ms", 1.5, 1e3);
}
BENCHMARK(BM_SignInAgainstItsInherentWork)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
