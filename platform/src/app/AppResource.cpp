#include <Tizen/App/AppResource.h>

#include <Tizen/Media/Image.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Sim/PlainFile.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace Tizen { namespace App {

using Tizen::Base::String;
using Tizen::Graphics::Bitmap;
using Tizen::Graphics::BitmapPixelFormat;

namespace {

constexpr const char* kDefaultLanguage = "eng-GB";
// A language file holds a few hundred texts (about 11 KiB); a larger one is not the package's.
// It is read as every file is (Sim::PlainFile): a link or a FIFO at its name gives no texts.
constexpr std::size_t kMaxStringFileBytes = 1024 * 1024;

// One language file, read once per change of the file.
struct StringTable {
    std::string path;
    bool exists = false;
    // The time and size stamp the file as last read; Refresh compares them with path and exists to
    // decide whether the texts are stale.
    fs::file_time_type mtime{};
    std::uintmax_t size = 0;
    std::unordered_map<std::wstring, std::wstring> texts;
};

// Only spaces and tabs are stripped, at both ends; an all-blank string gives an empty one.
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            if (s[i + 1] == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (s[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The id is trimmed but the text is not: "title = Hello" maps "title" to " Hello". Blank lines,
// lines starting with #, lines without '=' and lines with an empty id are skipped. A later line
// with the same id overwrites an earlier one.
void Parse(std::istream& in, std::unordered_map<std::wstring, std::wstring>& texts) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string id = Trim(line.substr(0, eq));
        if (id.empty()) continue;
        String key(id.c_str());
        String text(Unescape(line.substr(eq + 1)).c_str());
        texts[key.ToStdWString()] = text.ToStdWString();
    }
}

// Brings the table up to date with the file at path (which may not exist).
void Refresh(StringTable& table, const std::string& path) {
    std::error_code ec;
    // An error counts as no file; the table is then emptied, not kept.
    bool exists = fs::is_regular_file(path, ec);
    fs::file_time_type mtime{};
    std::uintmax_t size = 0;
    if (exists) {
        mtime = fs::last_write_time(path, ec);
        size = fs::file_size(path, ec);
    }
    // Nothing is read while all four match. A new path, as after a change of language, always
    // forces a read.
    if (table.path == path && table.exists == exists && table.mtime == mtime && table.size == size) {
        return;
    }
    table.path = path;
    table.exists = exists;
    table.mtime = mtime;
    table.size = size;
    // The texts are cleared before reading, so a file that has gone or that ReadFile rejects
    // leaves an empty table, never the old texts.
    table.texts.clear();
    std::string text;
    if (exists && Sim::PlainFile::ReadFile(path, kMaxStringFileBytes, text)) {
        std::istringstream in(text);
        Parse(in, table.texts);
    }
}

// "eng_GB" -> "eng-GB"; anything that is not a plain language tag gives the default.
std::string LanguageFileName(const std::string& fact) {
    // Only letters, digits and '-' pass, so the name cannot lead out of the strings folder.
    // "en.US" or a fact of 17 characters gives "eng-GB".
    if (fact.empty() || fact.size() > 16) return kDefaultLanguage;
    std::string name;
    for (char c : fact) {
        if (c == '_') c = '-';
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return kDefaultLanguage;
        name += c;
    }
    return name;
}

// The language file to use for the display language: exact, same language code, default.
std::string ChooseLanguage(const std::string& dir, const std::string& wanted) {
    std::error_code ec;
    // Suppose "fra-CA.ini" is missing but "fra-CH.ini" and "fra-FR.ini" exist. The code is "fra",
    // and the smallest candidate, "fra-CH", is chosen.
    if (fs::is_regular_file(dir + wanted + ".ini", ec)) return wanted;
    std::string code = wanted.substr(0, wanted.find('-'));
    std::vector<std::string> candidates;
    // An error, such as a missing folder, ends the scan with no candidates, and the default is
    // used.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        // The length test needs at least one character between "code-" and ".ini", so "fra-.ini"
        // and "fra.ini" are never candidates.
        if (file.size() > code.size() + 5 && file.compare(0, code.size() + 1, code + "-") == 0 &&
            file.compare(file.size() - 4, 4, ".ini") == 0) {
            candidates.push_back(file.substr(0, file.size() - 4));
        }
    }
    if (!candidates.empty()) return *std::min_element(candidates.begin(), candidates.end());
    return kDefaultLanguage;
}

// Empty and absolute names, names holding NUL, and names with any part that is exactly ".." are
// refused. So "a/../b" fails while "a/..b" passes.
bool SafeResourceName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Any width other than "480", the missing fact's "720" included, picks 720x1280.
std::string ScreenFolder() { return Sim::Device::GetFact("screen_width", "720") == "480" ? "480x800" : "720x1280"; }

}  // namespace

struct AppResource::Tables {
    // The mutex keeps GetString calls from updating the tables together; the const method changes
    // them through __pTables.
    std::mutex mutex;
    std::string language;  // file name used for the current display language
    StringTable current;
    StringTable fallback;
};

AppResource::AppResource() : __pTables(new Tables()) {}
AppResource::~AppResource() = default;

AppResource* AppResource::GetInstance() {
    static AppResource instance;
    return &instance;
}

result AppResource::GetString(const String& resourceId, String& loadedString) const {
    // On an injected failure nothing is read and loadedString is left as it was.
    if (const result r = Sim::TakeInjectedFailure("AppResource::GetString")) return r;
    const std::string dir = Sim::Device::ResPath() + "strings/";
    const std::string wanted = LanguageFileName(Sim::Device::GetFact("language", "eng_GB"));
    std::lock_guard<std::mutex> lock(__pTables->mutex);
    // The language is chosen again on every call, so a change of the language fact takes effect at
    // the next lookup.
    __pTables->language = ChooseLanguage(dir, wanted);
    Refresh(__pTables->current, dir + __pTables->language + ".ini");
    auto it = __pTables->current.texts.find(resourceId.ToStdWString());
    if (it != __pTables->current.texts.end()) {
        loadedString = String(it->second.c_str());
        return E_SUCCESS;
    }
    // The default file is read only after a miss, and only when the chosen file is not already the
    // default.
    if (__pTables->language != kDefaultLanguage) {
        Refresh(__pTables->fallback, dir + kDefaultLanguage + ".ini");
        it = __pTables->fallback.texts.find(resourceId.ToStdWString());
        if (it != __pTables->fallback.texts.end()) {
            loadedString = String(it->second.c_str());
            return E_SUCCESS;
        }
    }
    // loadedString is left untouched when neither table has the id.
    return E_OBJ_NOT_FOUND;
}

String AppResource::GetStringFileLanguage() const {
    const std::string dir = Sim::Device::ResPath() + "strings/";
    // Makes the same choice as GetString but neither locks nor touches the tables.
    return String(ChooseLanguage(dir, LanguageFileName(Sim::Device::GetFact("language", "eng_GB"))).c_str());
}

String AppResource::GetBitmapFilePath(const String& imagePath) const {
    const std::string name = imagePath.ToUtf8();
    if (!SafeResourceName(name)) return String();
    const std::string res = Sim::Device::ResPath();
    std::error_code ec;
    // For "icon.png" on a 480-wide screen, res+"480x800/icon.png" is tried, then res+"icon.png";
    // the first regular file found wins.
    for (const std::string& candidate : {res + ScreenFolder() + "/" + name, res + name}) {
        if (fs::is_regular_file(candidate, ec)) return String(candidate.c_str());
    }
    return String();
}

Bitmap* AppResource::GetBitmapN(const String& imagePath) const {
    return GetBitmapN(imagePath, Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888);
}

Bitmap* AppResource::GetBitmapN(const String& imagePath, BitmapPixelFormat pixelFormat) const {
    if (const result r = Sim::TakeInjectedFailure("AppResource::GetBitmapN")) {
        SetLastResult(r);
        return nullptr;
    }
    // Both bounds of the pixel format are exclusive. Name and format are checked before any file
    // lookup.
    if (!SafeResourceName(imagePath.ToUtf8()) || pixelFormat <= Tizen::Graphics::BITMAP_PIXEL_FORMAT_MIN ||
        pixelFormat >= Tizen::Graphics::BITMAP_PIXEL_FORMAT_MAX) {
        SetLastResult(E_INVALID_ARG);
        return nullptr;
    }
    String path = GetBitmapFilePath(imagePath);
    // The name passed the check above, so an empty path here means the file is missing.
    if (path.IsEmpty()) {
        SetLastResult(E_FILE_NOT_FOUND);
        return nullptr;
    }
    Tizen::Media::Image image;
    image.Construct();
    Bitmap* bitmap = image.DecodeN(path, pixelFormat);
    // The source name is the caller's relative name, not the resolved path.
    if (bitmap) bitmap->SetSourceName(imagePath);  // DecodeN has set the last result
    return bitmap;
}

}}  // namespace Tizen::App
