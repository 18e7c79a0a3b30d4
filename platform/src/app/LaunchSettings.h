#pragma once
// What a program the launcher starts has of the device rather than of the process that started
// it. The launch sets most of it (AppLauncher: the device's environment, default signal
// dispositions and an empty signal mask, no descriptor but 0-2 and the platform's own, the
// package's data folder as working directory); a launch cannot set a process's umask, limits or
// scheduling, so the started program sets those itself as it begins, before anything of it has
// run (its first log line included): AppLifeCycle.cpp does so for a program the launcher marked.
// What a process cannot undo of what its caller gave it (a seccomp filter, no_new_privs, a
// personality: PeerProcess::RunsAsTheDeviceStartsPrograms; hard limits of memory, file size or
// CPU time below the device's: HasTheDevicesLimits) keeps it from running at all.
#include <sys/resource.h>
#include <sys/types.h>

namespace Sim {

class LaunchSettings {
public:
    static constexpr mode_t kUmask = 077;
    // The stack of a started program and of its threads (Linux's default).
    static constexpr rlim_t kStackBytes = rlim_t(8) << 20;
    // The timer slack of a started program (Linux's default): a caller's larger one would let
    // the program's timers and waits run late.
    static constexpr unsigned long kTimerSlackNs = 50000;

    // The device's soft limit of resource, given its hard limit: the hard limit (what the
    // device lets the user's programs have), but 8 MiB of stack (an unlimited one would change
    // the layout of the program's memory) and no core file (nothing of a program's memory is
    // written into its folder), never above the hard limit. A hard limit that the caller lowered
    // stays: no process of the user can raise it again.
    static rlim_t DeviceSoftLimit(int resource, rlim_t hard);
    // Whether this process can take the device's soft limits of what a program cannot do
    // without partway through its work: its address space, data, stack, file size and CPU time.
    // The device's are DeviceSoftLimit of the hard limits of the device's first process (pid 1,
    // its /proc limits, read once and bounded); a hard limit below them, which a caller lowered
    // and no process of the user can raise again, would have the program fail in the middle of
    // a request (out of memory, a store cut short, killed). False then. When pid 1's limits cannot
    // be read, nothing is known against this process: true. Other limits (open files, processes,
    // locked memory, ...) a program meets as failures it answers, and a login session may have
    // them below pid 1's: they are not held to the device's.
    static bool HasTheDevicesLimits();

    // Sets this process's umask (kUmask) and soft limits to the device's; when the stack limit
    // changes, the threads started from here on get stacks of the new size too (the C library
    // sized them by the limit it found at the start). Then its scheduling (TakeScheduling).
    static void Take();
    // Undoes what a caller may have set of this process's scheduling to slow it down, as far as
    // the user may: its timer slack (kTimerSlackNs), the CPUs it may run on (every one the device
    // lets the user have), a lowered policy (SCHED_IDLE, SCHED_BATCH: the normal one) or nice
    // value (0), its I/O priority (the device's: pid 1's best-effort or idle one, else none set;
    // any process of the user may set its own I/O class back from idle) and a raised
    // oom_score_adj (0). The kernel lets a process raise its priority back only within its
    // RLIMIT_NICE (or with CAP_SYS_NICE): past that, a lowered one stays. A real-time policy or I/O
    // class, or a negative nice value, which only a privileged caller gives, stays too (a
    // benchmark run at real-time priority passes it on).
    static void TakeScheduling();
};

}  // namespace Sim
