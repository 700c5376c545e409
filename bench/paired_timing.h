// Times an operation against its baseline in the same benchmark loop.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/counters.h"

namespace quirvel::bench {

// Runs `baseline` and `operation` in every iteration, taking turns at going
// first, so that the machine's noise and the caches treat both alike. The
// benchmark's time is the operation's (it must be registered with
// UseManualTime()); the ratio of the two sums becomes a counter.
template <typename Operation, typename Baseline>
void time_against_baseline(benchmark::State& state, Operation operation, Baseline baseline) {
  using Clock = std::chrono::steady_clock;
  Clock::duration operation_total{};
  Clock::duration baseline_total{};
  bool operation_first = false;
  for (auto _ : state) {
    auto timed = [](auto& run) {
      auto start = Clock::now();
      run();
      return Clock::now() - start;
    };
    Clock::duration operation_time{};
    if (operation_first) {
      operation_time = timed(operation);
      baseline_total += timed(baseline);
    } else {
      baseline_total += timed(baseline);
      operation_time = timed(operation);
    }
    operation_first = !operation_first;
    operation_total += operation_time;
    state.SetIterationTime(std::chrono::duration<double>(operation_time).count());
  }
  state.counters[ratio_counter] = std::chrono::duration<double>(operation_total).count() /
                                  std::chrono::duration<double>(baseline_total).count();
}

}  // namespace quirvel::bench
