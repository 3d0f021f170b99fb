// The benchmarks' clock: the time of one call of a piece of work, the best of several
// batches, since on a busy machine the best batch is the one least disturbed.
#pragma once

#include <algorithm>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The time of one call of `run`, the best of `batches` batches of `rounds` calls.
template <typename Run>
double Best(int batches, int rounds, Run run) {
    double best = 1e9;
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) run();
        best = std::min(best, Seconds(start) / rounds);
    }
    return best;
}

}  // namespace bench
