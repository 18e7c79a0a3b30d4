#pragma once
// A process of this user held stopped (SIGSTOP) while the object lives, as another process of
// the user may hold it: a program that answers nobody meanwhile. Also: waiting until a process is
// stopped.
//
// Header only.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace VarnekTest {

// Until every thread of process pid is stopped (their states in /proc), or 20 s passed (the
// limit only bounds a failure: it looks again every millisecond).
inline bool WaitStopped(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (int waited = 0; waited < 20000; ++waited) {
        bool all = true;
        DIR* dir = ::opendir(tasks.c_str());
        if (dir == nullptr) return false;
        while (dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/stat");
            std::string text;
            std::getline(stat, text);
            const std::size_t close = text.rfind(')');
            if (close == std::string::npos || text.size() < close + 3 || text[close + 2] != 'T') all = false;
        }
        ::closedir(dir);
        if (all) return true;
        ::usleep(1000);
    }
    return false;
}

class StoppedProcess {
public:
    // Stops pid and waits until every one of its threads is stopped.
    explicit StoppedProcess(pid_t pid) : __pid(pid), __held(pid > 0 && ::kill(pid, SIGSTOP) == 0 && WaitStopped(pid)) {}
    ~StoppedProcess() { Resume(); }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

    // Whether it is stopped (and held so until Resume).
    bool Held() const { return __held; }
    // Lets it go on (SIGCONT); false when it could not be told.
    bool Resume() {
        const bool told = __pid > 0 && ::kill(__pid, SIGCONT) == 0;
        __pid = -1;
        __held = false;
        return told;
    }

private:
    pid_t __pid;
    bool __held;
};

}  // namespace VarnekTest
