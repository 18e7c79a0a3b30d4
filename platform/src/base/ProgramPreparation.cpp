#include <Sim/ProgramPreparation.h>

#include <mutex>
#include <thread>
#include <vector>

namespace Sim {

namespace {

struct Preparations {
    std::mutex mutex;
    std::vector<PreparationStep> steps;
    std::thread thread;
    bool started = false;
};

Preparations& State() {
    // Never destroyed: a static initializer of another file may add a step before or after
    // this file's statics exist, and the thread is joined before the program ends.
    static Preparations* state = new Preparations();
    return *state;
}

}  // namespace

void AddPreparationStep(PreparationStep step) {
    if (step == nullptr) return;
    Preparations& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.steps.push_back(step);
}

void StartPreparations() {
    Preparations& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.started || state.steps.empty()) return;
    state.started = true;
    state.thread = std::thread([steps = state.steps] {
        for (PreparationStep step : steps) step();
    });
}

void FinishPreparations() {
    Preparations& state = State();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        thread.swap(state.thread);
    }
    if (thread.joinable()) thread.join();
}

}  // namespace Sim
