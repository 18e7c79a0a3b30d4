// Registry read and atomic write of the sign-in state ("UserInfo" with its ten keys).
// Budgets: a read (open + ten values) under 50 us, a write (open + ten values + Flush)
// under 2 ms. The same on a file of 12 MB (the sign-in state and a section of 80,000 more
// keys, about 150 bytes a line): a read under 500 ms, a write of one value under 1 s. A run over budget
// is marked as an error.
#include <Sim/Device.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Io/Registry.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Tizen::Base;
using namespace Tizen::Io;

namespace {

const wchar_t* kPath = L"/opt/apps/q7rm21vx9k/data/JXRegistry.ini";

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

bool ReadState() {
    Registry reg;
    if (reg.Construct(kPath, L"r") != E_SUCCESS) return false;
    for (const auto& e : SignInState()) {
        String value;
        if (reg.GetValue(L"UserInfo", e.key, value) != E_SUCCESS) return false;
        benchmark::DoNotOptimize(value);
    }
    return true;
}

bool WriteState() {
    Registry reg;
    if (reg.Construct(kPath, L"a+") != E_SUCCESS) return false;
    reg.AddSection(L"UserInfo");
    for (const auto& e : SignInState()) {
        const result r = reg.SetValue(L"UserInfo", e.key, e.value);
        if (r == E_KEY_NOT_FOUND) {
            if (reg.AddValue(L"UserInfo", e.key, e.value) != E_SUCCESS) return false;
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
    Registry reg;
    return reg.Construct(kLargePath, L"r+") == E_SUCCESS &&
           reg.SetValue(L"UserInfo", L"access_token", Base64Like(172, 4)) == E_SUCCESS && reg.Flush() == E_SUCCESS;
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

void BM_RegistryReadLargeFile(benchmark::State& state) {
    if (!Device().ok || !WriteLargeFile()) {
        state.SkipWithError("no device or no large file");
        return;
    }
    TimeEach(state, ReadLargeFile, "read failed", 500000.0);
}
BENCHMARK(BM_RegistryReadLargeFile)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RegistryWriteLargeFile(benchmark::State& state) {
    if (!Device().ok || !WriteLargeFile()) {
        state.SkipWithError("no device or no large file");
        return;
    }
    TimeEach(state, WriteOneValueToLargeFile, "write failed", 1000000.0);
}
BENCHMARK(BM_RegistryWriteLargeFile)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
