// The console output of a benchmark program that compares operations with
// their baselines: one line per benchmark (the median of its repetitions),
// then a Markdown table of the ratios with their spread and goals.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quirvel::bench {

// The most a benchmark may reach, for the figures that have a goal.
struct Goals {
  std::optional<double> ratio;
  std::optional<double> peak_memory;
};

using GoalsOf = std::function<Goals(const std::string& benchmark)>;

class RatioReport : public benchmark::ConsoleReporter {
 public:
  explicit RatioReport(GoalsOf goals_of);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Row {
    std::string benchmark;
    std::vector<double> ratios;  // one per repetition
    std::optional<double> peak_memory;
  };

  void collect(const Run& run);
  void print_row(const Row& row);

  GoalsOf goals_of_;
  std::vector<Row> rows_;
  int missed_ = 0;
};

}  // namespace quirvel::bench
