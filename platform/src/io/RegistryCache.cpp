#include "RegistryCache.h"

#include <Sim/Descriptor.h>

#include "IoPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <vector>

namespace Tizen { namespace Io { namespace Internal {

namespace {

constexpr std::size_t kFiles = 8;  // files kept at most
// A file of no more text than this is kept with its contents while nothing refers to it (a
// program opens its small files again and again); a larger one only while a Registry object
// (or a caller) holds its contents.
constexpr std::size_t kSmallFileBytes = 64 * 1024;
// How long after its change a file's times tell every later change: the kernel stamps a
// change with its clock as of the last tick, in the granularity of the file system. A time
// stamp with a fraction of a second comes from a file system that keeps sub-second times;
// else it may keep whole seconds only.
constexpr long long kSettledFineNs = 100LL * 1000 * 1000;
constexpr long long kSettledCoarseNs = 2LL * 1000 * 1000 * 1000;

struct Kept {
    std::string path;
    struct stat st {};
    std::weak_ptr<const RegistryContents> contents;
    std::weak_ptr<const RegistryContents::Text> text;  // the file's text, while it is compared on each use
    // A small file's contents and text (while compared), kept whether or not anything refers to them.
    std::shared_ptr<const RegistryContents> smallContents;
    std::shared_ptr<const RegistryContents::Text> smallText;
    bool settled = false;  // the times alone tell a change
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

// Drops the files whose contents nothing refers to any more (their memory has gone with
// the last reference). Under gMutex.
void DropUnused() {
    for (auto it = gKept.begin(); it != gKept.end();) {
        if (it->contents.expired()) {
            it = gKept.erase(it);
        } else {
            ++it;
        }
    }
}

Kept* Find(const std::string& path) {
    for (Kept& k : gKept)
        if (k.path == path) return &k;
    return nullptr;
}

// Keeps the contents (and text) of path as those of the file of status st, in place of what
// was kept for it; the least recently used file goes when kFiles are kept. Under gMutex.
// What the caller holds of the contents may be all that keeps a large file's memory: the
// contents go when the last holder lets them go.
void Keep(const std::string& path, const struct stat& st, const std::shared_ptr<const RegistryContents>& contents,
          const std::shared_ptr<const RegistryContents::Text>& text, bool settled) {
    DropUnused();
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
    const bool small = static_cast<std::size_t>(st.st_size) <= kSmallFileBytes;
    k->path = path;
    k->st = st;
    k->contents = contents;
    if (settled) {
        k->text.reset();
    } else {
        k->text = text;
    }
    k->smallContents = small ? contents : nullptr;
    k->smallText = small && !settled ? text : nullptr;
    k->settled = settled;
    k->lastUse = ++gUses;
}

// The whole file from its start, straight into out (sized for sizeHint bytes, the size
// the file had; it may have grown or shrunk since). E_IO when it holds more than
// RegistryCache::kMaxFileBytes.
result ReadAll(int fd, std::size_t sizeHint, RegistryContents::Text& out) {
    out.resize(sizeHint + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            if (have > RegistryCache::kMaxFileBytes) return E_IO;
            out.resize(std::min(out.size() * 2, RegistryCache::kMaxFileBytes + 1));
        }
        const ssize_t n = ::pread(fd, &out[have], out.size() - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ResultFromErrno(errno);
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > RegistryCache::kMaxFileBytes) return E_IO;
    out.resize(have);
    return E_SUCCESS;
}

}  // namespace

result RegistryCache::Load(const std::string& path, std::shared_ptr<const RegistryContents>& contents) {
    // Read as every file is (Sim::PlainFile::OpenToRead), with the status kept for the cache:
    // non-blocking, so a FIFO at the name is refused below instead of waited on, and a link at
    // it is not followed (E_IO), whatever it leads to.
    const Sim::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) return ResultFromErrno(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return ResultFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return E_INVALID_ARG;
    // Anything but a regular file (a FIFO, a socket, a device) or a file larger than any
    // registry is no registry file that can be read.
    if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) return E_IO;
    const long long now = NowNs();  // before the read: a change after it shows in the times
    std::shared_ptr<const RegistryContents> keptContents;
    std::shared_ptr<const RegistryContents::Text> keptText;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (Kept* k = Find(path); k != nullptr && SameFile(k->st, st)) {
            keptContents = k->contents.lock();
            if (keptContents) {
                k->lastUse = ++gUses;
                if (k->settled) {
                    contents = std::move(keptContents);
                    return E_SUCCESS;
                }
                keptText = k->text.lock();
            }
        }
    }
    try {
        auto text = std::make_shared<RegistryContents::Text>();
        if (result r = ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size), *text)) return r;
        const bool settled = SettledAt(st, now);
        if (keptText && *text == *keptText) {
            contents = keptContents;
            if (settled) {
                std::lock_guard<std::mutex> lock(gMutex);
                if (Kept* k = Find(path); k != nullptr && k->contents.lock() == keptContents && SameFile(k->st, st)) {
                    k->settled = true;
                    k->text.reset();
                    k->smallText.reset();
                }
            }
            return E_SUCCESS;
        }
        std::shared_ptr<const RegistryContents> parsed = RegistryContents::Parse(text, path);
        contents = parsed;
        std::lock_guard<std::mutex> lock(gMutex);
        Keep(path, st, parsed, text, settled);
    } catch (const std::bad_alloc&) {
        contents.reset();
        return E_OUT_OF_MEMORY;
    }
    return E_SUCCESS;
}

void RegistryCache::Store(const std::string& path, std::shared_ptr<const RegistryContents> contents,
                          std::shared_ptr<const RegistryContents::Text> text) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != text->size())
        return;
    const bool settled = SettledAt(st, NowNs());
    std::lock_guard<std::mutex> lock(gMutex);
    Keep(path, st, contents, text, settled);
}

void RegistryCache::Forget(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    for (auto it = gKept.begin(); it != gKept.end(); ++it) {
        if (it->path != path) continue;
        gKept.erase(it);
        return;
    }
}

}}}  // namespace Tizen::Io::Internal
