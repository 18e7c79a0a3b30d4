#include "CVKReplyFolder.h"

#include "CVKLogTags.h"
#include "CVKPackageSetting.h"

#include <Sim/PlainFolder.h>
#include <Tizen/App/App.h>
#include <Tizen/Base/Log.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Tizen::Base::String;

const wchar_t* const CVKReplyFolder::FOLDER_NAME = L"Replies/";

namespace {

// Names tried for this instance's folder: "<program>-<pid>", then with ".1", ".2", ... when
// one is taken (another instance's clean-up holds a folder a killed run of the same pid left).
constexpr int kNameTries = 8;

struct Instance {
    std::string repliesPath;  // the data folder's "Replies" (real path)
    std::string name;         // this instance's folder in it
    String path;              // this instance's folder, ending in "/"
    Sim::PlainFolder folder;  // held open, with its lock, while the program runs
    bool keptAtEnd = false;   // the folder outlives the instance
    bool repliesSynced = false;  // "Replies" synced since the folder was made in it
};

std::unique_ptr<Instance>& Current() {
    static std::unique_ptr<Instance> pInstance;
    return pInstance;
}

// A folder a run that ended left, held (locked) until the program has dealt with its replies.
struct Left {
    std::string repliesPath;
    std::string name;
    Sim::PlainFolder folder;
};

std::vector<std::unique_ptr<Left>>& HeldLeft() {
    static std::vector<std::unique_ptr<Left>> held;
    return held;
}

const char* Tag() { return GetLogTags().program; }

// Removes what the folder holds, then the folder (name of replies). Its lock is held.
void Empty(const Sim::PlainFolder& replies, const Sim::PlainFolder& folder, const std::string& name) {
    std::vector<Sim::PlainFolder::Entry> files;
    if (!folder.List(files)) {
        AppLogException("%s reply folder not listed [%s]", Tag(), std::strerror(errno));
        return;
    }
    for (const Sim::PlainFolder::Entry& file : files) {
        if (!folder.Remove(file.name)) AppLogException("%s reply not removed [%s]", Tag(), std::strerror(errno));
    }
    if (!replies.Remove(name)) AppLogException("%s reply folder not removed [%s]", Tag(), std::strerror(errno));
}

// Adds to kept the files of folder (name in replies) named in keptNames that are regular files;
// whether there was one.
bool FindKept(const std::string& repliesPath, const Sim::PlainFolder& folder, const std::string& name,
              const std::vector<std::string>& keptNames, std::vector<CVKReplyFolder::LeftReply>& kept) {
    if (keptNames.empty()) return false;
    std::vector<Sim::PlainFolder::Entry> files;
    if (!folder.List(files)) return false;
    bool found = false;
    for (const Sim::PlainFolder::Entry& file : files) {
        if (std::find(keptNames.begin(), keptNames.end(), file.name) == keptNames.end()) continue;
        const int fd = folder.OpenFile(file.name, O_RDONLY);  // a regular file, no link
        if (fd < 0) continue;
        ::close(fd);
        kept.push_back({name, String((repliesPath + "/" + name + "/" + file.name).c_str())});
        found = true;
    }
    return found;
}

// The folders of instances of the program (names starting with prefix) that no instance holds:
// removed, but for those holding a file of keptNames, which stay held (HeldLeft).
void RemoveLeftFolders(const Sim::PlainFolder& replies, const std::string& repliesPath, const std::string& prefix,
                       const std::vector<std::string>& keptNames, std::vector<CVKReplyFolder::LeftReply>& kept) {
    std::vector<Sim::PlainFolder::Entry> entries;
    if (!replies.List(entries)) return;
    for (const Sim::PlainFolder::Entry& entry : entries) {
        if (entry.name.compare(0, prefix.size(), prefix) != 0) continue;
        std::unique_ptr<Left> pLeft(new (std::nothrow) Left());
        if (!pLeft) continue;
        // Anything but a folder at the name (a file or link planted there) is none of ours; a
        // folder whose lock is held belongs to an instance that runs.
        if (!pLeft->folder.OpenIn(replies, entry.name) || !pLeft->folder.TryLock(LOCK_EX)) continue;
        if (FindKept(repliesPath, pLeft->folder, entry.name, keptNames, kept)) {
            AppLog("%s replies a run that ended left: kept until what they hold is finished", Tag());
            pLeft->repliesPath = repliesPath;
            pLeft->name = entry.name;
            HeldLeft().push_back(std::move(pLeft));
            continue;
        }
        AppLog("%s replies a run that ended left: removed", Tag());
        Empty(replies, pLeft->folder, entry.name);
    }
}

// fsync of the file or folder at path (no link followed).
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Makes and locks a new folder for this instance in replies; null when none could be made.
std::unique_ptr<Instance> MakeOwnFolder(const Sim::PlainFolder& replies, const std::string& prefix) {
    std::unique_ptr<Instance> pInstance(new (std::nothrow) Instance());
    if (!pInstance) return pInstance;
    const std::string base = prefix + std::to_string(::getpid());
    for (int i = 0; i < kNameTries; ++i) {
        const std::string name = i == 0 ? base : base + "." + std::to_string(i);
        if (!pInstance->folder.OpenIn(replies, name, true, 0700)) {
            if (errno == EEXIST) continue;
            break;
        }
        // Another instance's clean-up may have met the folder before it was locked: it is then
        // gone (or about to go), and another name is taken.
        if (!pInstance->folder.TryLock(LOCK_EX) || pInstance->folder.IsRemoved()) continue;
        pInstance->name = name;
        return pInstance;
    }
    AppLogException("%s no reply folder of this instance [%s]", Tag(), std::strerror(errno));
    return nullptr;
}

}  // namespace

result CVKReplyFolder::Open(const String& dataFolder, const char* pProgram) {
    std::vector<LeftReply> kept;
    return Open(dataFolder, pProgram, std::vector<std::string>(), kept);
}

result CVKReplyFolder::Open(const String& dataFolder, const char* pProgram, const std::vector<std::string>& keptNames,
                            std::vector<LeftReply>& kept) {
    if (Current()) return E_SUCCESS;
    const String repliesPath = dataFolder + FOLDER_NAME;
    Sim::PlainFolder replies;
    if (!replies.Open(repliesPath.ToUtf8(), true, 0700)) {
        AppLogException("%s reply folders refused [%s]", Tag(), std::strerror(errno));
        return E_IO;
    }
    const std::string prefix = std::string(pProgram) + "-";
    std::string realRepliesPath = repliesPath.ToUtf8();
    if (!realRepliesPath.empty() && realRepliesPath.back() == '/') realRepliesPath.pop_back();
    RemoveLeftFolders(replies, realRepliesPath, prefix, keptNames, kept);
    std::unique_ptr<Instance> pInstance = MakeOwnFolder(replies, prefix);
    if (!pInstance) return E_IO;
    pInstance->repliesPath = repliesPath.ToUtf8();
    pInstance->path = repliesPath + String(pInstance->name.c_str()) + L"/";
    Current() = std::move(pInstance);
    return E_SUCCESS;
}

void CVKReplyFolder::RemoveLeft(const std::string& folder) {
    std::vector<std::unique_ptr<Left>>& held = HeldLeft();
    for (auto it = held.begin(); it != held.end(); ++it) {
        if ((*it)->name != folder) continue;
        Sim::PlainFolder replies;
        if (replies.Open((*it)->repliesPath)) {
            Empty(replies, (*it)->folder, (*it)->name);  // still locked
        } else {
            AppLogException("%s reply folders refused [%s]", Tag(), std::strerror(errno));
        }
        held.erase(it);
        return;
    }
}

void CVKReplyFolder::KeepAtEnd() {
    if (Current()) Current()->keptAtEnd = true;
}

result CVKReplyFolder::MakeDurable(const String& name) {
    const std::unique_ptr<Instance>& pInstance = Current();
    if (!pInstance) return E_SUCCESS;
    const int fd = pInstance->folder.OpenFile(name.ToUtf8(), O_RDONLY);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // The folder names the file, "Replies" names the folder (once: it was made at the start).
    synced = synced && SyncPath(pInstance->path.ToUtf8(), O_DIRECTORY);
    if (synced && !pInstance->repliesSynced) {
        synced = SyncPath(pInstance->repliesPath, O_DIRECTORY);
        pInstance->repliesSynced = synced;
    }
    if (synced) return E_SUCCESS;
    AppLogException("%s reply not synced [%s]", Tag(), std::strerror(errno));
    return E_IO;
}

void CVKReplyFolder::Close() {
    HeldLeft().clear();  // let go: left for the next start
    const std::unique_ptr<Instance> pInstance = std::move(Current());
    if (!pInstance) return;
    if (pInstance->keptAtEnd) {
        AppLog("%s this instance's replies kept for the next start", Tag());
        return;  // the lock goes with the handle
    }
    Sim::PlainFolder replies;
    if (!replies.Open(pInstance->repliesPath)) {
        AppLogException("%s reply folders refused [%s]", Tag(), std::strerror(errno));
        return;
    }
    // Still locked: no other instance's clean-up takes it meanwhile.
    Empty(replies, pInstance->folder, pInstance->name);
}

bool CVKReplyFolder::IsOpen() { return Current() != nullptr; }

String CVKReplyFolder::PathOf(const String& dataFolder, const String& name) {
    const std::unique_ptr<Instance>& pInstance = Current();
    return (pInstance ? pInstance->path : dataFolder) + name;
}

String CVKReplyFolder::PathOf(const String& name) {
    Tizen::App::App* pApp = Tizen::App::App::GetInstance();
    return PathOf(pApp != nullptr ? pApp->GetAppDataPath() : String(CVKPackageSetting::PACKAGE_DATA_PATH), name);
}
