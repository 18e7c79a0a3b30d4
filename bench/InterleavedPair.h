#pragma once
// Two cases measured in one run, one sample of each per iteration (the order alternating from
// one iteration to the next), so that the load of a shared machine falls on both alike. The
// ratio compared with its budget is that of the medians, which a stray slow sample does not
// move; the means and the spread of the pairs' own ratios (10th and 90th percentiles) are
// reported beside it, as counters and as one line on stderr (which an error does not hide).
// A ratio over budget marks the run as an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace VarnekBench {

class InterleavedPair {
public:
    // Runs one sample of each case (in alternating order); false when one of them failed.
    bool Run(const std::function<bool()>& first, const std::function<bool()>& second) {
        const bool firstFirst = (__first.size() % 2) == 0;
        double a = 0, b = 0;
        bool ok = true;
        if (firstFirst) {
            ok = Time(first, a) && Time(second, b);
        } else {
            ok = Time(second, b) && Time(first, a);
        }
        if (!ok) return false;
        __first.push_back(a);
        __second.push_back(b);
        return true;
    }
    // The case's own measure of one sample in seconds (for cases that time themselves).
    void Add(double first, double second) {
        __first.push_back(first);
        __second.push_back(second);
    }

    // Counters (times in the unit's scale: 1e3 for ms, 1e6 for us) and the budget check.
    void Report(benchmark::State& state, const char* firstName, const char* secondName, double budgetRatio,
                double scale) const {
        if (__first.empty()) {
            state.SkipWithError("no samples");
            return;
        }
        const double ratio = Median(__first) / Median(__second);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < __first.size(); ++i) ratios.push_back(__first[i] / __second[i]);
        state.counters["pair_ratio_median"] = Median(ratios);
        state.counters["pair_ratio_p10"] = Percentile(ratios, 0.10);
        state.counters["pair_ratio_p90"] = Percentile(ratios, 0.90);
        state.counters[std::string(firstName) + "_median"] = Median(__first) * scale;
        state.counters[std::string(secondName) + "_median"] = Median(__second) * scale;
        state.counters[std::string(firstName) + "_mean"] = Mean(__first) * scale;
        state.counters[std::string(secondName) + "_mean"] = Mean(__second) * scale;
        state.counters["ratio"] = ratio;
        state.counters["budget"] = budgetRatio;
        std::fprintf(stderr,
                     "%s / %s: ratio %.3f (budget %.2f), medians %.3f / %.3f, pair ratios p10 %.3f "
                     "median %.3f p90 %.3f, %zu pairs\n",
                     firstName, secondName, ratio, budgetRatio, Median(__first) * scale, Median(__second) * scale,
                     Percentile(ratios, 0.10), Median(ratios), Percentile(ratios, 0.90), __first.size());
        if (ratio > budgetRatio) {
            const std::string message = std::string("over budget: ") + firstName + " " + std::to_string(ratio) + " x " +
                                        secondName + " > " + std::to_string(budgetRatio) + " x";
            state.SkipWithError(message.c_str());
        }
    }

    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    // The value below which the share p of the values lies (nearest rank).
    static double Percentile(std::vector<double> values, double p) {
        std::sort(values.begin(), values.end());
        std::size_t rank = static_cast<std::size_t>(p * static_cast<double>(values.size()));
        if (rank >= values.size()) rank = values.size() - 1;
        return values[rank];
    }
    static double Mean(const std::vector<double>& values) {
        double total = 0;
        for (double v : values) total += v;
        return total / static_cast<double>(values.size());
    }

private:
    static bool Time(const std::function<bool()>& run, double& seconds) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = run();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return ok;
    }

    std::vector<double> __first;
    std::vector<double> __second;
};

}  // namespace VarnekBench
