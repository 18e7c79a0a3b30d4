#pragma once
// Scoped lock on the one process-wide mutex that guards the creation of every
// singleton. A failing lock or unlock is only logged.

class ControlManagerLocker {
public:
    ControlManagerLocker();
    ~ControlManagerLocker();
    ControlManagerLocker(const ControlManagerLocker&) = delete;
    ControlManagerLocker& operator=(const ControlManagerLocker&) = delete;

private:
    bool __locked;
};
