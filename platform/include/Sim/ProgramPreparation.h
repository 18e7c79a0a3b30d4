#pragma once
// Work a platform area does beside a program once it has started: loading and priming a
// library the program will soon need (the HTTP client's libcurl and TLS) or opening a store
// (the account store's connection), off the program's main thread, while the user looks at
// the first screen.
//
// An area adds its step from a static initializer. Only the app life cycle runs the steps:
// on a thread of its own once the program's first events have run, and it waits for that
// thread before the program ends. A test program that merely links an area runs nothing.
namespace Sim {

using PreparationStep = void (*)();

// Adds a step; steps run one after another in the order added. Safe from static initializers.
void AddPreparationStep(PreparationStep step);
// Starts the steps on a thread of their own (once per process; nothing without steps).
void StartPreparations();
// Waits until the steps have run (nothing when they were never started).
void FinishPreparations();

}  // namespace Sim
