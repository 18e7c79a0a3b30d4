#pragma once
// Where a running program keeps the servers' replies: a folder of its own in the package's data
// folder, "Replies/<program>-<pid>/" (mode 0700). Every instance names its reply files alike
// ("Result.xml", "Authentication.json", ...), and two instances of a program may run at once (one
// ending while the next starts), so each writes, reads and removes only the files of its own
// folder: no instance ever reads another's reply, or removes one another is about to read.
//
// An instance holds a lock (flock) on its folder for as long as it runs. When it opens its folder
// it removes the folders of its program that no instance holds: what a killed run left (a reply
// written and never read, tokens among them). A left folder holding a reply the program must
// finish first (a sign-in's reply: the session the servers opened for it) stays, held by this
// instance, until the program has dealt with it (RemoveLeft); one it could not deal with is left
// for the next start. At its end an instance removes its own folder, unless it keeps it for the
// next start (KeepAtEnd). A folder that is held is never touched, and nothing but folders of its
// own program's name is.
//
// In a process that has not opened a folder (a tool, a test of the readers, the screen viewer)
// replies are files of the data folder itself, as the readers are given them.
#include <Tizen/Base/String.h>

#include <string>
#include <vector>

class CVKReplyFolder {
public:
    static const wchar_t* const FOLDER_NAME;  // "Replies/"

    // A reply of a name the program asked for (Open's keptNames) that a run that ended left.
    struct LeftReply {
        std::string folder;        // the left folder's name in "Replies/"
        Tizen::Base::String path;  // the reply file's path
    };

    // Makes this instance's folder under dataFolder (ending in "/") and takes its lock, then
    // removes the folders that instances of pProgram ("Varnek", "VarnekService") that no longer run
    // left. E_SUCCESS, also when it is open already; E_IO when no folder could be made (a full
    // disk, a link planted at "Replies"): the replies are then files of the data folder itself.
    static result Open(const Tizen::Base::String& dataFolder, const char* pProgram);
    // The same, but a left folder that holds a file named in keptNames is not removed: it is held
    // by this instance, and its files of those names are added to kept (each a regular file).
    static result Open(const Tizen::Base::String& dataFolder, const char* pProgram,
                       const std::vector<std::string>& keptNames, std::vector<LeftReply>& kept);
    // Removes the left folder (a LeftReply's folder) with what it holds, once dealt with.
    static void RemoveLeft(const std::string& folder);
    // Removes this instance's folder with what it holds and lets go of its lock; a folder kept
    // (KeepAtEnd) and the left folders not removed are only let go, for the next start.
    static void Close();
    // Keeps this instance's folder past its end: a reply in it holds what the next start must
    // finish (a sign-in's session that could not be handed on).
    static void KeepAtEnd();
    // Puts the reply file name of this instance's folder on the disk for good (fsync of the
    // file and of the folders that name it), so that it outlives a power loss as the stores
    // written after it do. E_SUCCESS without a folder of this instance (nothing is synced then).
    static result MakeDurable(const Tizen::Base::String& name);
    static bool IsOpen();

    // The path of the reply file name: in this instance's folder once opened, else in dataFolder.
    static Tizen::Base::String PathOf(const Tizen::Base::String& dataFolder, const Tizen::Base::String& name);
    // The same for the running program's data folder (the package's, where no app runs).
    static Tizen::Base::String PathOf(const Tizen::Base::String& name);

    CVKReplyFolder() = delete;
};
