// A process's peak resident memory (see Sim/PeakMemory.h).
#include <Sim/PeakMemory.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Sim {

long PeakMemoryKb(pid_t pid) {
    // Reads the kernel's VmHWM line, which is in kB; it returns -1 when the file or the line is
    // missing.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmHWM:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double PeakMemoryMb(pid_t pid) {
    const long kb = PeakMemoryKb(pid);
    // Dividing by 1024.0 keeps the fraction: 1536 kB gives 1.5.
    return kb < 0 ? -1 : kb / 1024.0;
}

}  // namespace Sim
