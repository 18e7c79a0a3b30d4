#pragma once
// Reading a file where something was planted, in a child process: a read that waits on a FIFO
// ends with the child (SIGALRM), not with the test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// A file read where another process may plant something at its name.
struct PlantedReadCase {
    const char* name;
    std::string path;  // the name read
    std::string good;  // a good file of its kind (what a link points to)
    off_t overBound;   // a size over the bound of its kind (the good bytes, then zeros); 0: no such case
    // Reads the name as it is read for a program: true when it saw nothing of what is planted
    // there (the link's target, the large file's head).
    std::function<bool()> refused;
};

// Plants at c.path, in turn, a FIFO, a link to a good file (at good, outside the name's folder)
// and a file over the bound of its kind, and expects each refused at once; then the good file
// itself, which must be read. What stood at the name before is put back.
inline void ExpectPlantedFilesRefused(const PlantedReadCase& c, const std::string& good) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(std::filesystem::path(c.path).parent_path());
    const std::string saved = c.path + ".saved";
    std::rename(c.path.c_str(), saved.c_str());
    WriteFile(good, c.good);

    ASSERT_EQ(0, ::mkfifo(c.path.c_str(), 0600));
    const int fifo = InChild(c.refused);
    EXPECT_EQ(0, fifo) << "a FIFO: " << Outcome(fifo);
    ::unlink(c.path.c_str());

    ASSERT_EQ(0, ::symlink(good.c_str(), c.path.c_str()));
    const int link = InChild(c.refused);
    EXPECT_EQ(0, link) << "a link to a good file: " << Outcome(link);
    ::unlink(c.path.c_str());

    if (c.overBound > 0) {
        WriteFile(c.path, c.good);
        ASSERT_EQ(0, ::truncate(c.path.c_str(), c.overBound));
        const int large = InChild(c.refused);
        EXPECT_EQ(0, large) << "a file of " << c.overBound << " bytes: " << Outcome(large);
        ::unlink(c.path.c_str());
    }

    // The good file at the name itself is read: the case does read what it should.
    WriteFile(c.path, c.good);
    EXPECT_EQ(1, InChild(c.refused)) << "the good file itself was not read";
    ::unlink(c.path.c_str());
    std::rename(saved.c_str(), c.path.c_str());
}

}  // namespace VarnekTest
