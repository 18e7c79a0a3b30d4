#pragma once
// A program's peak resident memory (read by Sim::PeakMemoryMb) and its budget: the figure is
// reported as a counter and on stderr, and a figure over the budget marks the run as an error.
#include <Sim/PeakMemory.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace VarnekBench {

// The budget of either program's peak resident memory under the benchmarks' floods (a Release
// build starts at about 20 MiB).
constexpr double kPeakMemoryBudgetMb = 64;

// Reports peakMb (what: the program and the case) against budgetMb.
inline void ReportPeakMemory(benchmark::State& state, const char* counter, const char* what, double peakMb,
                             double budgetMb) {
    state.counters[counter] = peakMb;
    state.counters[std::string(counter) + "_budget"] = budgetMb;
    std::fprintf(stderr, "%s: peak memory %.1f MiB (budget %.0f MiB)\n", what, peakMb, budgetMb);
    if (peakMb < 0 || peakMb > budgetMb) state.SkipWithError("peak memory unknown or over its budget");
}

}  // namespace VarnekBench
