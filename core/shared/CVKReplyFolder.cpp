#include "CVKReplyFolder.h"

#include "CVKLogTags.h"
#include "CVKPackageSetting.h"

#include <Sim/PlainFolder.h>
#include <Tizen/App/App.h>
#include <Tizen/Base/Log.h>

#include <sys/file.h>
#include <unistd.h>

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
};

std::unique_ptr<Instance>& Current() {
    static std::unique_ptr<Instance> pInstance;
    return pInstance;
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

// The folders of instances of the program (names starting with prefix) that no instance holds.
void RemoveLeftFolders(const Sim::PlainFolder& replies, const std::string& prefix) {
    std::vector<Sim::PlainFolder::Entry> entries;
    if (!replies.List(entries)) return;
    for (const Sim::PlainFolder::Entry& entry : entries) {
        if (entry.name.compare(0, prefix.size(), prefix) != 0) continue;
        Sim::PlainFolder left;
        // Anything but a folder at the name (a file or link planted there) is none of ours; a
        // folder whose lock is held belongs to an instance that runs.
        if (!left.OpenIn(replies, entry.name) || !left.TryLock(LOCK_EX)) continue;
        AppLog("%s replies a run that ended left: removed", Tag());
        Empty(replies, left, entry.name);
    }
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
    if (Current()) return E_SUCCESS;
    const String repliesPath = dataFolder + FOLDER_NAME;
    Sim::PlainFolder replies;
    if (!replies.Open(repliesPath.ToUtf8(), true, 0700)) {
        AppLogException("%s reply folders refused [%s]", Tag(), std::strerror(errno));
        return E_IO;
    }
    const std::string prefix = std::string(pProgram) + "-";
    RemoveLeftFolders(replies, prefix);
    std::unique_ptr<Instance> pInstance = MakeOwnFolder(replies, prefix);
    if (!pInstance) return E_IO;
    pInstance->repliesPath = repliesPath.ToUtf8();
    pInstance->path = repliesPath + String(pInstance->name.c_str()) + L"/";
    Current() = std::move(pInstance);
    return E_SUCCESS;
}

void CVKReplyFolder::Close() {
    const std::unique_ptr<Instance> pInstance = std::move(Current());
    if (!pInstance) return;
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
