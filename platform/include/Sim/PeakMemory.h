#pragma once
// A process's peak resident memory, as the kernel counts it (VmHWM of /proc/PID/status), for
// the tests and benchmarks that bound what a program takes under a flood.
#include <sys/types.h>

namespace Sim {

// The peak resident memory of process pid in KiB; -1 when it cannot be read (the process has
// gone, or belongs to another user).
long PeakMemoryKb(pid_t pid);
// The same in MiB; -1 when it cannot be read.
double PeakMemoryMb(pid_t pid);

}  // namespace Sim
