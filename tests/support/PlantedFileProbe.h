#pragma once
// Reading a file where something was planted, in a child process: a read that waits on a FIFO
// ends with the child (SIGALRM), not with the test.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace VarnekTest {

// Runs read in a child process ended by SIGALRM after 20 seconds: 0 when read saw nothing of
// what was planted, 1 when it read it, -1 when the child did not end by itself (it waited).
inline int InChild(const std::function<bool()>& read) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        ::_exit(read() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What InChild's result means, for a failure message.
inline const char* Outcome(int code) {
    switch (code) {
        case 0: return "refused at once";
        case 1: return "read what was planted";
        default: return "waited (ended by the alarm)";
    }
}

// Writes bytes to path (its folders made), replacing what was there.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace VarnekTest
