/*
 * Creates one temporary device folder per process when Root is first called, sets it as the
 * simulated device root, and removes it at exit through a static Remover.
 */
#include "FuzzDevice.h"

#include <Sim/Device.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Fuzz {

namespace {

std::string MakeDevice() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the path is copied into a writable
    // NUL-terminated buffer.
    std::string base = std::filesystem::temp_directory_path().string() + "/varnek-fuzz-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr || !Sim::Device::Create(name.data())) Fuzz::FuzzDevice::Fail("no device");
    Sim::Device::SetRoot(name.data());
    return name.data();
}

struct Remover {
    std::string root;
    ~Remover() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

const std::string& FuzzDevice::Root() {
    // As a function-local static, the folder is made once and removed when static objects are
    // destroyed.
    static Remover remover{MakeDevice()};
    return remover.root;
}

std::string FuzzDevice::DataPath() { return Root() + "/opt/apps/" + Sim::kPackageId + "/data/"; }

bool FuzzDevice::WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

void FuzzDevice::Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
