#pragma once
// A fresh folder of the test's own under the temporary folder the environment names (TMPDIR,
// else /tmp, as std::filesystem::temp_directory_path says), removed with all it holds when the
// object ends. A runner that gives each test run a TMPDIR of its own (a read-only /tmp, one
// shared with other users) has the test's files there.
//
// Header only: it stands on the C++ library and POSIX.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VarnekTest {

class TempFolder {
public:
    // A folder named prefix followed by six random characters; Made() says whether it was.
    explicit TempFolder(const std::string& prefix) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        const std::string pattern = (base / (prefix + "XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) != nullptr) __path = name.data();
    }
    ~TempFolder() {
        if (__path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(__path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Made() const { return !__path.empty(); }
    // The folder ("" when it could not be made).
    const std::string& Path() const { return __path; }

private:
    std::string __path;
};

}  // namespace VarnekTest
