#pragma once
// A file descriptor closed at the end of its scope.
#include <unistd.h>

namespace Sim {

class Descriptor {
public:
    explicit Descriptor(int fd) : __fd(fd) {}
    ~Descriptor() {
        if (__fd >= 0) ::close(__fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return __fd; }
    // Closes the descriptor held (if any) and holds fd instead.
    void Reset(int fd) {
        if (__fd >= 0 && __fd != fd) ::close(__fd);
        __fd = fd;
    }
    // Hands the descriptor over: it is no longer closed here.
    int Release() {
        const int fd = __fd;
        __fd = -1;
        return fd;
    }

private:
    int __fd;
};

}  // namespace Sim
