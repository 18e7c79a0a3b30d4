#pragma once
// A small file system (tmpfs) mounted over a folder of the device for as long as the object
// lives, holding what the folder held, so that a test can fill it (Fill) the way a phone's
// disk fills up and give the space back (Free). The programs the test starts see it too.
// Mounting needs root: where it is not possible, Mounted() is false, Unsupported() true and
// Error() says why (the test skips); any other failure is the test's. Nothing may be using the
// folder's files while they are copied: a store's log file that its last user folds in and
// removes meanwhile would be lost. An app counts as ended once its socket is gone, which is
// before its process has closed its files, so the copy first waits until no process holds a
// file of the folder open. The folder shows its old contents again once the object is gone.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VarnekTest {

class SmallFileSystem {
public:
    // The new file system has room for the folder's files and extraBytes more.
    explicit SmallFileSystem(std::string folder, std::size_t extraBytes = 1 << 20) : __folder(std::move(folder)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        while (__folder.size() > 1 && __folder.back() == '/') __folder.pop_back();
        if (::geteuid() != 0) {
            __unsupported = true;
            __error = "mounting a small file system needs root";
            return;
        }
        fs::create_directories(__folder, ec);
        if (!WaitUnused()) {
            __error = "a process still holds a file of " + __folder + " open";
            return;
        }
        // What the folder holds goes aside and into the new file system (an SQLite store's
        // shared-memory file is made again by its next user).
        __aside = __folder + ".aside";
        fs::remove_all(__aside, ec);
        fs::create_directories(__aside, ec);
        std::uintmax_t used = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(__folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0) continue;
            fs::copy(entry.path(), __aside / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (ec) {
                __error = "copying " + entry.path().string() + ": " + ec.message();
                return;
            }
            if (entry.is_regular_file()) used += entry.file_size();
        }
        const std::size_t size = ((used + extraBytes) / 4096 + 16) * 4096;
        const std::string options = "size=" + std::to_string(size) + ",mode=0755";
        if (::mount("tmpfs", __folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            __unsupported = errno == EPERM || errno == EACCES || errno == ENODEV;
            __error = std::string("mount -t tmpfs ") + __folder + ": " + std::strerror(errno);
            return;
        }
        __mounted = true;
        for (const fs::directory_entry& entry : fs::directory_iterator(__aside, ec)) {
            fs::copy(entry.path(), fs::path(__folder) / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (ec) {
                __error = "copying back " + entry.path().string() + ": " + ec.message();
                return;
            }
        }
    }

    ~SmallFileSystem() {
        if (__mounted) ::umount2(__folder.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(__aside, ec);
    }

    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return __mounted && __error.empty(); }
    bool Unsupported() const { return __unsupported; }
    const std::string& Error() const { return __error; }

    // Writes a file until the file system has no block left; true when it is full.
    bool Fill() {
        if (!Mounted()) return false;
        const int fd = ::open(FillerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(4096, 'x');
        int error = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n < 0) {
                error = errno;
                break;
            }
        }
        ::close(fd);
        return error == ENOSPC;
    }
    // Gives the filled space back.
    void Free() { ::unlink(FillerPath().c_str()); }

private:
    // True once no other process has a file of the folder open (polled; the limit only bounds
    // a failure). The test's own process may hold one (a registry file it read).
    bool WaitUnused() const {
        for (int waited = 0; waited < 10000; waited += 10) {
            if (!InUse()) return true;
            ::usleep(10000);
        }
        return !InUse();
    }
    bool InUse() const {
        namespace fs = std::filesystem;
        const std::string prefix = __folder + "/";
        const std::string self = std::to_string(::getpid());
        std::error_code ec;
        for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
            const std::string pid = process.path().filename().string();
            if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
            std::error_code fdError;
            for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
                std::error_code linkError;
                const std::string target = fs::read_symlink(fd.path(), linkError).string();
                if (!linkError && target.compare(0, prefix.size(), prefix) == 0) return true;
            }
        }
        return false;
    }

    std::string FillerPath() const { return __folder + "/.filler"; }

    std::string __folder;
    std::string __aside;
    std::string __error;
    bool __mounted = false;
    bool __unsupported = false;
};

}  // namespace VarnekTest
