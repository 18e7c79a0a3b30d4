// The simulated device: root folder, path mapping, device facts, creation and
// the libxml2 input callback that reads absolute device paths from the device.
#include <Sim/Device.h>

#include <Sim/AtomicFile.h>
#include <Sim/PlainFile.h>
#include <Sim/ReplyLimit.h>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace Sim { namespace Device {
namespace {

// The record of the programs that drive the UI, in the device root.
constexpr const char* kUiDriverClients = "ui-driver-clients";

std::mutex gMutex;
bool gRootSet = false;
std::string gRoot;
bool gAppIdSet = false;
std::string gAppId;

// Lexical normalisation of an absolute path: collapses "//", drops ".", resolves "..".
// Returns false when ".." would climb above "/". Keeps a trailing '/' when the input had one.
bool NormaliseAbsolute(const std::string& path, std::string& out) {
    if (path.empty() || path[0] != '/') return false;
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/') ++i;
        std::size_t j = i;
        while (j < path.size() && path[j] != '/') ++j;
        std::string part = path.substr(i, j - i);
        i = j;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    std::string result;
    for (const auto& p : parts) {
        result += '/';
        result += p;
    }
    if (result.empty())
        result = "/";
    else if (path.back() == '/')
        result += '/';
    out = std::move(result);
    return true;
}

// Whether normalised path p is root itself or lies below it.
bool IsWithin(const std::string& p, const std::string& root) {
    if (root == "/") return true;
    if (p.compare(0, root.size(), root) != 0) return false;
    return p.size() == root.size() || p[root.size()] == '/';
}

bool StartsWithDir(const std::string& path, const char* dir) {
    const std::size_t n = std::strlen(dir);  // dir without trailing '/'
    return path.compare(0, n, dir) == 0 && (path.size() == n || path[n] == '/');
}

const std::vector<std::pair<const char*, const char*>>& DefaultFacts() {
    static const std::vector<std::pair<const char*, const char*>> facts = {
        {"sim_present", "true"},
        {"mcc", "450"},
        {"mnc", "5"},
        {"phone_number", "01012345678"},
        {"imei", "356938035643809"},
        {"meid", ""},
        {"cdma", "false"},
        {"model", "VK-Z910"},
        {"platform_name", "Tizen"},
        {"platform_version", "2.4.0"},
        {"duid", ""},
        {"screen_width", "720"},
        {"language", "eng_GB"},
        {"device_name", "Varnek Phone"},
        {"wifi", "on"},
        {"developer_mode", "true"},
        {"back_key", "true"},
        {"local_address", "127.0.0.1"},
    };
    return facts;
}

// The device facts are a few short lines; anything larger was not written by the platform.
constexpr std::size_t kMaxDeviceFactsBytes = 64 * 1024;

// The device facts file: a link, a FIFO or anything but a regular file at its name, or a file
// over the bound, is no file of facts (the defaults hold).
bool ReadDeviceFacts(const std::string& path, std::string& out) {
    std::string data;
    if (!PlainFile::ReadFile(path, kMaxDeviceFactsBytes, data)) return false;
    out = std::move(data);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& data, mode_t mode) {
    return AtomicFile::Write(path, data, mode) == E_SUCCESS;
}

// Finds key in section [device] of an INI text; value is the text after the first '='.
bool FindIniValue(const std::string& text, const std::string& key, std::string& value) {
    bool inDevice = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inDevice = line == "[device]";
            continue;
        }
        if (!inDevice) continue;
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && line.compare(0, eq, key) == 0 && eq == key.size()) {
            value = line.substr(eq + 1);
            return true;
        }
    }
    return false;
}

// Returns text with key=value set in section [device] (added at the end of the section,
// or a new section when there is none).
std::string SetIniValue(const std::string& text, const std::string& key, const std::string& value) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    bool inDevice = false, done = false;
    std::size_t sectionEnd = std::string::npos;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inDevice = line == "[device]";
            if (inDevice) sectionEnd = i + 1;
            continue;
        }
        if (!inDevice) continue;
        if (!line.empty()) sectionEnd = i + 1;
        const std::size_t eq = line.find('=');
        if (eq == key.size() && line.compare(0, eq, key) == 0) {
            lines[i] = key + "=" + value;
            done = true;
        }
    }
    if (!done) {
        if (sectionEnd == std::string::npos) {
            lines.push_back("[device]");
            sectionEnd = lines.size();
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), key + "=" + value);
    }
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

std::string DefaultDeviceIni() {
    std::string out = "[device]\n";
    for (const auto& f : DefaultFacts()) {
        out += f.first;
        out += '=';
        out += f.second;
        out += '\n';
    }
    return out;
}

// ---- libxml2 input callbacks -------------------------------------------------

// A context that fails every read: given to a device path that mapping refuses or whose file
// cannot be opened, so the default file handler never gets to open the path itself (unmapped,
// or at what was refused: a FIFO it would wait on).
int gRefusedContext;

// A device file being read: at most Sim::kMaxReplyBytes of it, the largest file the programs
// parse.
struct XmlInput {
    int fd;
    long long left;
};

std::string XmlPathOf(const char* uri) {
    std::string s = uri ? uri : "";
    if (s.compare(0, 8, "file:///") == 0)
        s.erase(0, 7);
    else if (s.compare(0, 17, "file://localhost/") == 0)
        s.erase(0, 16);
    return s;
}

bool IsDevicePath(const std::string& p) {
    if (p.empty() || p[0] != '/') return false;
    if (StartsWithDir(p, "/opt") || StartsWithDir(p, "/Home") || StartsWithDir(p, "/Res")) return true;
    const std::string root = Root();
    return !root.empty() && p.compare(0, root.size(), root) == 0;
}

int XmlMatch(const char* uri) {
    if (Root().empty()) return 0;
    return IsDevicePath(XmlPathOf(uri)) ? 1 : 0;
}

void* XmlOpen(const char* uri) {
    std::string mapped;
    if (!MapPath(XmlPathOf(uri), mapped)) return &gRefusedContext;
    // Read as every file is: a link at the name is not followed, a FIFO not waited on.
    const int fd = PlainFile::OpenToRead(mapped);
    if (fd < 0) return &gRefusedContext;
    XmlInput* input = new (std::nothrow) XmlInput{fd, kMaxReplyBytes};
    if (input == nullptr) {
        ::close(fd);
        return &gRefusedContext;
    }
    return input;
}

int XmlRead(void* context, char* buffer, int len) {
    if (context == &gRefusedContext) return -1;
    XmlInput* input = static_cast<XmlInput*>(context);
    for (;;) {
        // One byte more than is left: a file over the bound is a failed read, never a cut one.
        const std::size_t want = static_cast<std::size_t>(std::min<long long>(len, input->left + 1));
        const ssize_t n = ::read(input->fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n > input->left) return -1;
        if (n > 0) input->left -= n;
        return static_cast<int>(n);
    }
}

int XmlClose(void* context) {
    if (context == &gRefusedContext) return 0;
    XmlInput* input = static_cast<XmlInput*>(context);
    const int r = ::close(input->fd);
    delete input;
    return r;
}

}  // namespace

namespace {

// VARNEK_DEVICE as it was resolved last (Resolved), and the value it was resolved from.
std::string gEnvRead;
std::string gEnvResolved;

}  // namespace

std::string Resolved(const std::string& root) {
    if (root.empty()) return root;
    std::string r = root;
    if (r[0] != '/') {
        std::error_code ec;
        const fs::path cwd = fs::current_path(ec);
        if (!ec) r = (cwd / r).string();
    }
    // The folder as the kernel reaches it: links and ".." resolved in order, as far as the path
    // is there; what is not there yet (a device to be made) is added as written, normalised.
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(r, ec);
    std::string norm;
    if (!ec && !real.empty() && real.is_absolute())
        r = real.string();
    else if (NormaliseAbsolute(r, norm))
        r = norm;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

std::string Root() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gRootSet) return gRoot;
    const char* env = std::getenv("VARNEK_DEVICE");
    const std::string value = env ? env : "";
    if (value != gEnvRead) {
        gEnvResolved = Resolved(value);
        gEnvRead = value;
    }
    return gEnvResolved;
}

void SetRoot(const std::string& root) {
    const std::string r = Resolved(root);
    std::lock_guard<std::mutex> lock(gMutex);
    gRoot = r;
    gRootSet = true;
}

std::string CurrentAppId() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gAppIdSet) return gAppId;
    const char* env = std::getenv("VARNEK_APP_ID");
    return env ? env : "";
}

void SetCurrentAppId(const std::string& appId) {
    std::lock_guard<std::mutex> lock(gMutex);
    gAppId = appId;
    gAppIdSet = true;
}

std::string AppRootPath() { return Root() + "/opt/apps/" + kPackageId + "/"; }
std::string DataPath() { return AppRootPath() + "data/"; }
std::string ResPath() { return AppRootPath() + "res/"; }

bool MapPath(const std::string& path, std::string& out) {
    if (path.empty() || path[0] != '/') {  // relative: the working directory decides
        out = path;
        return true;
    }
    const std::string root = Root();
    std::string rootNorm;
    const bool haveRoot = !root.empty() && NormaliseAbsolute(root, rootNorm);
    if (haveRoot && rootNorm.size() > 1 && rootNorm.back() == '/') rootNorm.pop_back();

    // Already under the root: unchanged, as long as ".." does not climb out of it.
    if (haveRoot && rootNorm != "/" && IsWithin(path, rootNorm)) {
        std::string norm;
        if (!NormaliseAbsolute(path, norm) || !IsWithin(norm, rootNorm)) return false;
        out = path;
        return true;
    }

    std::string joined;
    if (StartsWithDir(path, "/opt")) {
        if (!haveRoot) return false;
        joined = rootNorm + path;
    } else if (StartsWithDir(path, "/Home")) {
        if (!haveRoot) return false;
        joined = DataPath() + path.substr(std::min<std::size_t>(path.size(), 6));
    } else if (StartsWithDir(path, "/Res")) {
        if (!haveRoot) return false;
        joined = ResPath() + path.substr(std::min<std::size_t>(path.size(), 5));
    } else {
        out = path;
        return true;
    }
    std::string norm;
    if (!NormaliseAbsolute(joined, norm) || !IsWithin(norm, rootNorm)) return false;
    out = norm;
    return true;
}

std::string GetFact(const std::string& key, const std::string& defaultValue) {
    std::string text, value;
    const std::string root = Root();
    if (!root.empty() && ReadDeviceFacts(root + "/device.ini", text) && FindIniValue(text, key, value)) return value;
    for (const auto& f : DefaultFacts())
        if (key == f.first) return f.second;
    return defaultValue;
}

bool SetFact(const std::string& key, const std::string& value) {
    if (key.empty() || key[0] == '[' || key.find_first_of("=\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos)
        return false;
    const std::string root = Root();
    if (root.empty()) return false;
    const std::string path = root + "/device.ini";
    // Read-modify-write under an exclusive lock so two writers do not lose each other's change.
    const int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return false;
    while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {}
    std::string text;
    if (!ReadDeviceFacts(path, text)) text = DefaultDeviceIni();
    const bool ok = WriteFileAtomically(path, SetIniValue(text, key, value), 0644);
    ::close(lockFd);
    return ok;
}

bool Create(const std::string& root) {
    if (root.empty() || root[0] != '/') return false;
    std::string norm;
    if (!NormaliseAbsolute(root, norm) || norm == "/") return false;
    while (norm.size() > 1 && norm.back() == '/') norm.pop_back();
    std::error_code ec;
    // Only a folder that is empty or already a device is wiped: a mistyped root must not
    // take someone's files with it.
    if (fs::exists(norm, ec)) {
        if (!fs::is_directory(norm, ec)) return false;
        const bool empty = fs::is_empty(norm, ec);
        if (!empty && !fs::exists(norm + "/device.ini", ec)) return false;
        fs::remove_all(norm, ec);
        if (ec) return false;
    }
    const std::string app = norm + "/opt/apps/" + kPackageId;
    for (const std::string& dir :
         {app + "/data", app + "/res", norm + "/opt/usr/media/Others", norm + "/ca", norm + "/run", norm + "/db"}) {
        fs::create_directories(dir, ec);
        if (ec) return false;
    }
    // Sockets and logs of the running apps: private to the user (see the trust model).
    fs::permissions(norm + "/run", fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return false;
    if (!WriteFileAtomically(norm + "/device.ini", DefaultDeviceIni(), 0644)) return false;
    if (!WriteFileAtomically(norm + "/packages.ini", "", 0644)) return false;
    // The program that makes the device drives its programs' UI (the device tool).
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string maker = n > 0 && self[0] == '/' ? std::string(self, static_cast<std::size_t>(n)) + "\n" : "";
    return WriteFileAtomically(norm + "/" + kUiDriverClients, maker, 0644);
}

namespace {

// The UI driver clients' file as it was read last, and what it held: a UI driver looks at the
// list at every command, and the file is only ever replaced whole (AddUiDriverClient), so while
// its name shows that file unchanged the list stands without another read.
struct ReadClients {
    std::mutex mutex;
    std::string path;
    struct stat file {};
    std::vector<std::string> clients;
};

ReadClients& LastReadClients() {
    static ReadClients* last = new ReadClients();  // never destroyed: used until the process ends
    return *last;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

std::vector<std::string> UiDriverClients() {
    std::vector<std::string> clients;
    const std::string root = Root();
    if (root.empty()) return clients;
    const std::string path = root + "/" + kUiDriverClients;
    ReadClients& last = LastReadClients();
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0) return clients;
    {
        const std::lock_guard<std::mutex> lock(last.mutex);
        if (path == last.path && SameFile(now, last.file)) return last.clients;
    }
    std::string text;
    struct stat opened {};
    const int fd = PlainFile::Open(path, O_RDONLY);
    const bool whole = fd >= 0 && ::fstat(fd, &opened) == 0 && PlainFile::Read(fd, 64 * 1024, text);
    if (fd >= 0) ::close(fd);
    if (!whole) return clients;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        if (end > at && text[at] == '/') clients.push_back(text.substr(at, end - at));
    const std::lock_guard<std::mutex> lock(last.mutex);
    last.path = path;
    last.file = opened;
    last.clients = clients;
    return clients;
}

bool AddUiDriverClient(const std::string& executable) {
    const std::string root = Root();
    if (root.empty() || executable.empty() || executable[0] != '/' || executable.find('\n') != std::string::npos)
        return false;
    std::string text;
    for (const std::string& client : UiDriverClients()) {
        if (client == executable) return true;
        text += client + "\n";
    }
    return WriteFileAtomically(root + "/" + kUiDriverClients, text + executable + "\n", 0644);
}

void RegisterXmlPathMapping() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The default handlers must be in the table first: libxml2 asks the most
        // recently registered callback first.
        xmlInitParser();
        xmlRegisterInputCallbacks(XmlMatch, XmlOpen, XmlRead, XmlClose);
    });
}

}}  // namespace Sim::Device
