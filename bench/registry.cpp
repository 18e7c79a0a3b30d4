// Registry read and atomic write of the sign-in state ("UserInfo" with its ten keys).
// Budgets: a read (open + ten values) under 50 us, a write (open + ten values, one of them
// new, + Flush) under 2 ms. The same on a file of 12 MB (the sign-in state and a section of
// 80,000 more keys, about 150 bytes a line) that another process has just replaced (so the
// read parses all of it): a read under 500 ms, a write of one value under 1 s.
// On a file of 13 MB made of 1.2 million short keys ("kNNNNNNN=v") beside the sign-in
// state: a read of the file just replaced under 300 ms, a read of the file unchanged since
// the last read (while an object holds that read) under 10 ms, setting the three validation
// flags to the values they hold and flushing (what the service does after every checklist)
// under 300 ms, a write of one value under 1 s; and the service's token request on a device with such a registry (a new
// service process reads it, makes its checklist request and answers with the stored
// token) under 2 s. A run over budget is marked as an error.
// The resident memory of this process before the large-file cases, the most seen while an
// object held a large file, and after them (every object gone): back within 5 MB of before.
#include "CallerAnswer.h"
#include "SignedInDevice.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/Launcher.h>
#include <Tizen/App.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Io/Registry.h>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Tizen::App;
using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Io;

namespace {

const wchar_t* kPath = CVKRegistryAccess::DEVICE_PATH;

struct Entry {
    const wchar_t* key;
    String value;
};

String Base64Like(int length, wchar_t seed) {
    static const wchar_t* alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    String s;
    for (int i = 0; i < length - 2; ++i) s.Append(alphabet[(i * 7 + seed) % 64]);
    s.Append(L"==");
    return s;
}

const std::vector<Entry>& SignInState() {
    static const std::vector<Entry> entries = {
        {L"loginId", String(L"someone@example.com")},
        {L"userId", Base64Like(44, 1)},
        {L"userauth_token", Base64Like(172, 2)},
        {L"access_token", Base64Like(172, 3)},
        {L"deviceID", String(L"a1b2c3d4e5f60718")},
        {L"mobileCountryCode", String(L"450")},
        {L"TnCValidation", String(L"Y")},
        {L"NameValidation", String(L"Y")},
        {L"EmailValidation", String(L"Y")},
        {L"AllValidation", String(L"Y")},
    };
    return entries;
}

// A fresh device in a temporary folder for the whole program.
class BenchDevice {
public:
    BenchDevice() {
        std::string base = std::filesystem::temp_directory_path().string() + "/varnek-bench-XXXXXX";
        std::vector<char> name(base.begin(), base.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) {
            root = name.data();
            ok = Sim::Device::Create(root);
            Sim::Device::SetRoot(root);
        }
    }
    ~BenchDevice() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    std::string root;
    bool ok = false;
};

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

// Reads each value of the sign-in state from the file at path.
bool ReadStateFrom(const wchar_t* path) {
    Registry reg;
    if (reg.Construct(path, L"r") != E_SUCCESS) return false;
    for (const auto& e : SignInState()) {
        String value;
        if (reg.GetValue(L"UserInfo", e.key, value) != E_SUCCESS) return false;
        benchmark::DoNotOptimize(value);
    }
    return true;
}

bool ReadState() { return ReadStateFrom(kPath); }

// Writes the sign-in state with a new access token each time (one of two in turn): a
// write of values the file holds already writes nothing.
bool WriteState() {
    static int n = 0;
    const String token = Base64Like(172, static_cast<wchar_t>(3 + n++ % 2));
    Registry reg;
    if (reg.Construct(kPath, L"a+") != E_SUCCESS) return false;
    reg.AddSection(L"UserInfo");
    for (const auto& e : SignInState()) {
        const String& value = String(e.key) == L"access_token" ? token : e.value;
        const result r = reg.SetValue(L"UserInfo", e.key, value);
        if (r == E_KEY_NOT_FOUND) {
            if (reg.AddValue(L"UserInfo", e.key, value) != E_SUCCESS) return false;
        } else if (r != E_SUCCESS) {
            return false;
        }
    }
    return reg.Flush() == E_SUCCESS;
}

const wchar_t* kLargePath = L"/opt/apps/q7rm21vx9k/data/Large.ini";

// The sign-in state in a file of 12 MB: one section of 80,000 keys besides it (a reader
// that compared each line with the earlier ones of its section took seconds here).
bool WriteLargeFile() {
    {
        Registry reg;
        if (reg.Construct(kLargePath, L"w") != E_SUCCESS) return false;
        const String filler = Base64Like(150, 5);
        reg.AddSection(L"Clients");
        for (int k = 0; k < 80000; ++k)
            if (reg.AddValue(L"Clients", String(L"key") + Integer::ToString(k), filler) != E_SUCCESS) return false;
        reg.AddSection(L"UserInfo");
        for (const auto& e : SignInState())
            if (reg.AddValue(L"UserInfo", e.key, e.value) != E_SUCCESS) return false;
        if (reg.Flush() != E_SUCCESS) return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(Device().root + "/opt/apps/q7rm21vx9k/data/Large.ini", ec);
    return !ec && size >= 12u * 1000 * 1000;
}

bool ReadLargeFile() {
    Registry reg;
    if (reg.Construct(kLargePath, L"r") != E_SUCCESS) return false;
    for (const auto& e : SignInState()) {
        String value;
        if (reg.GetValue(L"UserInfo", e.key, value) != E_SUCCESS) return false;
        benchmark::DoNotOptimize(value);
    }
    return true;
}

bool WriteOneValueToLargeFile() {
    static int n = 0;
    Registry reg;
    return reg.Construct(kLargePath, L"r+") == E_SUCCESS &&
           reg.SetValue(L"UserInfo", L"access_token", Base64Like(172, static_cast<wchar_t>(4 + n++ % 2))) ==
               E_SUCCESS &&
           reg.Flush() == E_SUCCESS;
}

// Resident memory of this process (VmRSS) in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory before the first large-file case, and the most seen while a large
// file was held.
struct MemoryFigures {
    double before = -1;
    double during = 0;
};

MemoryFigures& Memory() {
    static MemoryFigures figures;
    return figures;
}

void NoteMemoryBefore() {
    if (Memory().before <= 0) Memory().before = ResidentMb();
}

// Samples the resident memory while an object holds the file at path (untimed).
void NoteMemoryWhileHeld(const wchar_t* path) {
    Registry reg;
    if (reg.Construct(path, L"r") == E_SUCCESS) Memory().during = std::max(Memory().during, ResidentMb());
}

void ReportBudget(benchmark::State& state, std::chrono::nanoseconds total, double budgetUs) {
    const double meanUs =
        state.iterations() ? std::chrono::duration<double, std::micro>(total).count() / state.iterations() : 0;
    state.counters["mean_us"] = meanUs;
    state.counters["budget_us"] = budgetUs;
    if (meanUs > budgetUs) {
        // Kept alive for the reporter, which may only store the pointer.
        static std::string message;
        message = "over budget: mean " + std::to_string(meanUs) + " us > " + std::to_string(budgetUs) + " us";
        state.SkipWithError(message.c_str());
    }
}

// Times each iteration's step alone and holds the mean against the budget; a failing step
// ends the run with its message.
void TimeEach(benchmark::State& state, bool (*step)(), const char* failure, double budgetUs) {
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!step()) {
            state.SkipWithError(failure);
            return;
        }
        total += std::chrono::steady_clock::now() - start;
    }
    ReportBudget(state, total, budgetUs);
}

std::string DataFolder() { return Device().root + "/opt/apps/q7rm21vx9k/data/"; }

// A file another process has just replaced: name.ini is copied to name.a and name.b, and
// before each read a link of one of them (in turn) is renamed onto name.ini, as a writer
// replaces the file; the copies stay for the next time.
bool MakeTwins(const std::string& name) {
    std::error_code ec;
    const std::string folder = DataFolder();
    for (const char* twin : {".a", ".b"}) {
        std::filesystem::copy_file(folder + name + ".ini", folder + name + twin,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    return true;
}

bool ReplaceFromTwin(const std::string& name) {
    static std::map<std::string, int> turns;
    const std::string folder = DataFolder();
    const std::string source = folder + name + (turns[name]++ % 2 ? ".b" : ".a");
    const std::string link = folder + name + ".link";
    ::unlink(link.c_str());
    return ::link(source.c_str(), link.c_str()) == 0 &&
           ::rename(link.c_str(), (folder + name + ".ini").c_str()) == 0;
}

// Times each step alone, after an untimed preparation; the mean against the budget.
void TimeEachPrepared(benchmark::State& state, bool (*prepare)(), bool (*step)(), const char* failure,
                      double budgetUs) {
    std::chrono::nanoseconds total{0};
    for (auto _ : state) {
        if (prepare && !prepare()) {
            state.SkipWithError("preparation failed");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        if (!step()) {
            state.SkipWithError(failure);
            return;
        }
        total += std::chrono::steady_clock::now() - start;
    }
    ReportBudget(state, total, budgetUs);
}

void BM_RegistryReadSignInState(benchmark::State& state) {
    if (!Device().ok || !WriteState()) {
        state.SkipWithError("no device");
        return;
    }
    for (int i = 0; i < 3; ++i) ReadState();  // warm caches: the first trial runs one iteration
    TimeEach(state, ReadState, "read failed", 50.0);
}
BENCHMARK(BM_RegistryReadSignInState)->Unit(benchmark::kMicrosecond);

void BM_RegistryWriteSignInState(benchmark::State& state) {
    if (!Device().ok) {
        state.SkipWithError("no device");
        return;
    }
    for (int i = 0; i < 3; ++i) WriteState();
    TimeEach(state, WriteState, "write failed", 2000.0);
}
BENCHMARK(BM_RegistryWriteSignInState)->Unit(benchmark::kMicrosecond);

// As another process has just replaced the file: the read parses all of it.
void BM_RegistryReadLargeFile(benchmark::State& state) {
    NoteMemoryBefore();
    if (!Device().ok || !WriteLargeFile() || !MakeTwins("Large")) {
        state.SkipWithError("no device or no large file");
        return;
    }
    TimeEachPrepared(
        state, [] { return ReplaceFromTwin("Large"); }, ReadLargeFile, "read failed", 500000.0);
    NoteMemoryWhileHeld(kLargePath);
}
BENCHMARK(BM_RegistryReadLargeFile)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RegistryWriteLargeFile(benchmark::State& state) {
    NoteMemoryBefore();
    if (!Device().ok || !WriteLargeFile()) {
        state.SkipWithError("no device or no large file");
        return;
    }
    TimeEach(state, WriteOneValueToLargeFile, "write failed", 1000000.0);
    NoteMemoryWhileHeld(kLargePath);
}
BENCHMARK(BM_RegistryWriteLargeFile)->Unit(benchmark::kMillisecond)->Iterations(10);

// The file of 1.2 million short keys: "[Clients]" with "k0000000=v" to "k1199999=v", then the
// sign-in state.
const wchar_t* kHugePath = L"/opt/apps/q7rm21vx9k/data/Huge.ini";
const int kHugeKeys = 1200000;

std::string HugeText() {
    std::string text = "[Clients]\n";
    text.reserve(static_cast<std::size_t>(kHugeKeys) * 11 + 1024);
    char line[32];
    for (int k = 0; k < kHugeKeys; ++k) {
        const int n = std::snprintf(line, sizeof line, "k%07d=v\n", k);
        text.append(line, static_cast<std::size_t>(n));
    }
    text += "[UserInfo]\n";
    for (const auto& e : SignInState()) text += String(e.key).ToUtf8() + "=" + e.value.ToUtf8() + "\n";
    return text;
}

bool WriteHugeFiles() {
    static bool written = false;
    if (written) return true;
    std::ofstream(DataFolder() + "Huge.ini", std::ios::binary | std::ios::trunc) << HugeText();
    written = MakeTwins("Huge");
    return written;
}

bool ReadHugeFile() { return ReadStateFrom(kHugePath); }

// What the service does with the checklist's three validation flags: each set in turn
// (here to the values they hold) and flushed once.
bool SetHugeFileFlagsToTheirValues() {
    Registry reg;
    if (reg.Construct(kHugePath, L"a+") != E_SUCCESS) return false;
    for (const wchar_t* key : {L"TnCValidation", L"NameValidation", L"EmailValidation"})
        if (reg.SetValue(L"UserInfo", key, String(L"Y")) != E_SUCCESS) return false;
    return reg.Flush() == E_SUCCESS;
}

bool WriteOneValueToHugeFile() {
    static int n = 0;
    Registry reg;
    return reg.Construct(kHugePath, L"r+") == E_SUCCESS &&
           reg.SetValue(L"UserInfo", L"access_token", Base64Like(172, static_cast<wchar_t>(4 + n++ % 2))) ==
               E_SUCCESS &&
           reg.Flush() == E_SUCCESS;
}

struct FileIdentity {
    ino_t inode = 0;
    timespec mtime{};
    bool operator==(const FileIdentity& o) const {
        return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FileIdentity IdentityOf(const std::string& path) {
    struct stat st {};
    FileIdentity id;
    if (::stat(path.c_str(), &st) == 0) {
        id.inode = st.st_ino;
        id.mtime = st.st_mtim;
    }
    return id;
}

// Another process has just replaced the file: the read parses all of it.
void BM_RegistryReadHugeFileJustReplaced(benchmark::State& state) {
    NoteMemoryBefore();
    if (!Device().ok || !WriteHugeFiles()) {
        state.SkipWithError("no device or no huge file");
        return;
    }
    TimeEachPrepared(
        state, [] { return ReplaceFromTwin("Huge"); }, ReadHugeFile, "read failed", 300000.0);
    NoteMemoryWhileHeld(kHugePath);
}
BENCHMARK(BM_RegistryReadHugeFileJustReplaced)->Unit(benchmark::kMillisecond)->Iterations(10);

// Nobody has written the file since the last read, nor in the seconds before it (a file
// changed so recently that its times might not tell a change in place is compared with
// what was read, until a while after its change), and an object still holds what was read,
// as one does while a program serves a request (a large file's contents are kept only
// while an object holds them).
void BM_RegistryReadHugeFileUnchanged(benchmark::State& state) {
    NoteMemoryBefore();
    if (!Device().ok || !WriteHugeFiles() || !ReplaceFromTwin("Huge") || !ReadHugeFile()) {
        state.SkipWithError("no device or no huge file");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    Registry held;  // the read a program makes first, once the file is older than that
    if (held.Construct(kHugePath, L"r") != E_SUCCESS) {
        state.SkipWithError("read failed");
        return;
    }
    TimeEachPrepared(state, nullptr, ReadHugeFile, "read failed", 10000.0);
    NoteMemoryWhileHeld(kHugePath);
}
BENCHMARK(BM_RegistryReadHugeFileUnchanged)->Unit(benchmark::kMillisecond)->Iterations(10);

// The service's flags after a checklist that says what the file holds: nothing to write.
// rewrites: how many of the iterations replaced the file all the same.
void BM_RegistrySetHugeFileFlagsToTheirValues(benchmark::State& state) {
    NoteMemoryBefore();
    if (!Device().ok || !WriteHugeFiles() || !ReplaceFromTwin("Huge")) {
        state.SkipWithError("no device or no huge file");
        return;
    }
    const std::string file = DataFolder() + "Huge.ini";
    std::chrono::nanoseconds total{0};
    int rewrites = 0;
    for (auto _ : state) {
        const FileIdentity before = IdentityOf(file);
        const auto start = std::chrono::steady_clock::now();
        if (!SetHugeFileFlagsToTheirValues()) {
            state.SkipWithError("write failed");
            return;
        }
        total += std::chrono::steady_clock::now() - start;
        if (!(IdentityOf(file) == before)) ++rewrites;
    }
    state.counters["rewrites"] = rewrites;
    ReportBudget(state, total, 300000.0);
    NoteMemoryWhileHeld(kHugePath);
}
BENCHMARK(BM_RegistrySetHugeFileFlagsToTheirValues)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RegistryWriteHugeFile(benchmark::State& state) {
    NoteMemoryBefore();
    if (!Device().ok || !WriteHugeFiles() || !ReplaceFromTwin("Huge")) {
        state.SkipWithError("no device or no huge file");
        return;
    }
    TimeEach(state, WriteOneValueToHugeFile, "write failed", 1000000.0);
    NoteMemoryWhileHeld(kHugePath);
}
BENCHMARK(BM_RegistryWriteHugeFile)->Unit(benchmark::kMillisecond)->Iterations(10);

// After the large-file cases of this process, with every object gone: its resident memory is
// back within 5 MB of what it was before them (the token request that follows reads the file in
// the service's processes, and brings the local servers into this one) (MB: before, during = the most seen while an object
// held a large file, after).
void BM_RegistryMemoryAfterLargeFiles(benchmark::State& state) {
    const MemoryFigures figures = Memory();
    for (auto _ : state) {
    }
    if (figures.before <= 0) {
        state.SkipWithError("no large-file case ran");
        return;
    }
    const double after = ResidentMb();
    state.counters["before_MB"] = figures.before;
    state.counters["during_MB"] = figures.during;
    state.counters["after_MB"] = after;
    state.counters["budget_MB"] = 5.0;
    std::fprintf(stderr, "registry memory: before %.1f MB, during %.1f MB, after %.1f MB (budget: after within 5 MB of before)\n",
                 figures.before, figures.during, after);
    if (after - figures.before > 5.0) {
        static std::string message;
        message = "over budget: " + std::to_string(after - figures.before) + " MB more than before the large files";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_RegistryMemoryAfterLargeFiles)->Iterations(1);

// The service's token request on a device whose registry file holds the 1.2 million keys
// beside the signed-in state: the calling application sends it, VarnekService starts (a new
// process each time), reads the file, makes its one checklist request to the local servers
// and answers with the stored token. The first request (untimed) stores the checklist's
// flags; after it the stored state is what every request finds, so the file should stay as
// it is (rewrites: requests after which it was replaced or changed).
void BM_RegistryTokenRequestOnHugeRegistry(benchmark::State& state) {
    static Bench::SignedInDevice device;
    static const bool ready = [] {
        if (!Device().ok || !device.SetUp(Device().root)) return false;
        std::string text = HugeText();
        text.erase(text.find("[UserInfo]"));
        std::ofstream(device.RegistryFile(), std::ios::binary | std::ios::app) << text;
        return true;
    }();
    if (!ready) {
        state.SkipWithError("no signed-in device");
        return;
    }
    HashMap extra(SingleObjectDeleter);
    extra.Construct();
    extra.Add(new String(L"client_id"), new String(Bench::SignedInDevice::kClientId));
    extra.Add(new String(L"client_secret"), new String(Bench::SignedInDevice::kClientSecret));
    auto request = [&](double& seconds) {
        while (Sim::IsAppRunning(Bench::SignedInDevice::kServiceAppId)) ::usleep(200);
        device.servers.ClearRequests();
        Bench::CallerAnswer answer;
        std::unique_ptr<AppControl> control(
            AppManager::FindAppControlN(Bench::SignedInDevice::kServiceAppId, OPERATION_VIEW));
        if (!control) return false;
        const auto start = std::chrono::steady_clock::now();
        if (control->Start(nullptr, nullptr, &extra, &answer) != E_SUCCESS) return false;
        Sim::EventLoop::Main().RunUntil([&answer] { return answer.arrived; }, 300000);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return answer.succeeded && answer.Get("accessToken") == device.accessToken &&
               device.servers.Requests().size() == 1;
    };
    double seconds = 0;
    if (!request(seconds)) {
        state.SkipWithError("the first request was not answered with the stored token");
        return;
    }
    double total = 0;
    int rewrites = 0;
    for (auto _ : state) {
        const FileIdentity before = IdentityOf(device.RegistryFile());
        if (!request(seconds)) {
            state.SkipWithError("unexpected answer");
            return;
        }
        total += seconds;
        if (!(IdentityOf(device.RegistryFile()) == before)) ++rewrites;
    }
    state.counters["rewrites"] = rewrites;
    ReportBudget(state, std::chrono::nanoseconds(static_cast<long long>(total * 1e9)), 2000000.0);
}
BENCHMARK(BM_RegistryTokenRequestOnHugeRegistry)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
