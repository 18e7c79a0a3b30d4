#pragma once
// Where a running program keeps the servers' replies: a folder of its own in the package's data
// folder, "Replies/<program>-<pid>/" (mode 0700). Every instance names its reply files alike
// ("Result.xml", "Authentication.json", ...), and two instances of a program may run at once (one
// ending while the next starts), so each writes, reads and removes only the files of its own
// folder: no instance ever reads another's reply, or removes one another is about to read.
//
// An instance holds a lock (flock) on its folder for as long as it runs. When it opens its folder
// it removes the folders of its program that no instance holds: what a killed run left (a reply
// written and never read, tokens among them). At its end it removes its own folder. A folder that
// is held is never touched, and nothing but folders of its own program's name is.
//
// In a process that has not opened a folder (a tool, a test of the readers, the screen viewer)
// replies are files of the data folder itself, as the readers are given them.
#include <Tizen/Base/String.h>

class CVKReplyFolder {
public:
    static const wchar_t* const FOLDER_NAME;  // "Replies/"

    // Makes this instance's folder under dataFolder (ending in "/") and takes its lock, then
    // removes the folders that instances of pProgram ("Varnek", "VarnekService") that no longer run
    // left. E_SUCCESS, also when it is open already; E_IO when no folder could be made (a full
    // disk, a link planted at "Replies"): the replies are then files of the data folder itself.
    static result Open(const Tizen::Base::String& dataFolder, const char* pProgram);
    // Removes this instance's folder with what it holds and lets go of its lock.
    static void Close();
    static bool IsOpen();

    // The path of the reply file name: in this instance's folder once opened, else in dataFolder.
    static Tizen::Base::String PathOf(const Tizen::Base::String& dataFolder, const Tizen::Base::String& name);
    // The same for the running program's data folder (the package's, where no app runs).
    static Tizen::Base::String PathOf(const Tizen::Base::String& name);

    CVKReplyFolder() = delete;
};
