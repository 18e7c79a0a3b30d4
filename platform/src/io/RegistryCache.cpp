#include "RegistryCache.h"

#include "IoPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace Tizen { namespace Io { namespace Internal {

namespace {

constexpr std::size_t kFiles = 8;  // files kept at most
// How long after its change a file's times tell every later change: the kernel stamps a
// change with its clock as of the last tick, in the granularity of the file system. A time
// stamp with a fraction of a second comes from a file system that keeps sub-second times;
// else it may keep whole seconds only.
constexpr long long kSettledFineNs = 100LL * 1000 * 1000;
constexpr long long kSettledCoarseNs = 2LL * 1000 * 1000 * 1000;

struct Kept {
    std::string path;
    int fd = -1;  // the file read, held open
    struct stat st {};
    std::shared_ptr<const RegistryContents> contents;
    std::shared_ptr<const RegistryContents::Text> text;  // the file's text, while it is compared on each use
    bool settled = false;                     // the times alone tell a change
    unsigned long long lastUse = 0;
};

std::mutex gMutex;
std::vector<Kept> gKept;
unsigned long long gUses = 0;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

long long NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Whether any change in place made after the moment nowNs would show in the times of a
// file whose status is st.
bool SettledAt(const struct stat& st, long long nowNs) {
    const long long changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    const bool fine = st.st_ctim.tv_nsec != 0 || st.st_mtim.tv_nsec != 0;
    return nowNs - changed >= (fine ? kSettledFineNs : kSettledCoarseNs);
}

Kept* Find(const std::string& path) {
    for (Kept& k : gKept)
        if (k.path == path) return &k;
    return nullptr;
}

// Keeps fd (taken over) and the rest for path, in place of what was kept for it; the least
// recently used file goes when kFiles are kept. Under gMutex.
void Keep(const std::string& path, int fd, const struct stat& st, std::shared_ptr<const RegistryContents> contents,
          std::shared_ptr<const RegistryContents::Text> text, bool settled) {
    Kept* k = Find(path);
    if (k == nullptr && gKept.size() >= kFiles) {
        k = &gKept[0];
        for (Kept& other : gKept)
            if (other.lastUse < k->lastUse) k = &other;
    }
    if (k == nullptr) {
        gKept.emplace_back();
        k = &gKept.back();
    }
    if (k->fd >= 0) ::close(k->fd);
    k->path = path;
    k->fd = fd;
    k->st = st;
    k->contents = std::move(contents);
    k->text = settled ? nullptr : std::move(text);
    k->settled = settled;
    k->lastUse = ++gUses;
}

// The whole file from its start, straight into out (sized for sizeHint bytes, the size
// the file had; it may have grown or shrunk since).
result ReadAll(int fd, std::size_t sizeHint, RegistryContents::Text& out) {
    out.resize(sizeHint + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::pread(fd, &out[have], out.size() - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ResultFromErrno(errno);
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    return E_SUCCESS;
}

}  // namespace

result RegistryCache::Load(const std::string& path, std::shared_ptr<const RegistryContents>& contents) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ResultFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const result r = S_ISDIR(st.st_mode) ? E_INVALID_ARG : ResultFromErrno(errno);
        ::close(fd);
        return r;
    }
    const long long now = NowNs();  // before the read: a change after it shows in the times
    std::shared_ptr<const RegistryContents> keptContents;
    std::shared_ptr<const RegistryContents::Text> keptText;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (Kept* k = Find(path); k != nullptr && SameFile(k->st, st)) {
            k->lastUse = ++gUses;
            if (k->settled) {
                contents = k->contents;
                ::close(fd);
                return E_SUCCESS;
            }
            keptContents = k->contents;
            keptText = k->text;
        }
    }
    auto text = std::make_shared<RegistryContents::Text>();
    if (result r = ReadAll(fd, static_cast<std::size_t>(st.st_size), *text)) {
        ::close(fd);
        return r;
    }
    const bool settled = SettledAt(st, now);
    if (keptText && *text == *keptText) {
        contents = keptContents;
        if (settled) {
            std::lock_guard<std::mutex> lock(gMutex);
            if (Kept* k = Find(path); k != nullptr && k->contents == keptContents && SameFile(k->st, st)) {
                k->settled = true;
                k->text.reset();
            }
        }
        ::close(fd);
        return E_SUCCESS;
    }
    std::shared_ptr<const RegistryContents> parsed = RegistryContents::Parse(text, path);
    contents = parsed;
    std::lock_guard<std::mutex> lock(gMutex);
    Keep(path, fd, st, std::move(parsed), std::move(text), settled);
    return E_SUCCESS;
}

void RegistryCache::Store(const std::string& path, std::shared_ptr<const RegistryContents> contents,
                          std::shared_ptr<const RegistryContents::Text> text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != text->size()) {
        ::close(fd);
        return;
    }
    const bool settled = SettledAt(st, NowNs());
    std::lock_guard<std::mutex> lock(gMutex);
    Keep(path, fd, st, std::move(contents), std::move(text), settled);
}

void RegistryCache::Forget(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    for (auto it = gKept.begin(); it != gKept.end(); ++it) {
        if (it->path != path) continue;
        if (it->fd >= 0) ::close(it->fd);
        gKept.erase(it);
        return;
    }
}

}}}  // namespace Tizen::Io::Internal
