/*
 * Gathers the ratio of each repetition while the benchmarks run and prints the table once they are
 * done. ReportRuns passes the single runs to collect, which groups them in rows_; Finalize then
 * has print_row work out median, spread and verdict for each row. print_row also counts the
 * misses, so the closing line has to come after the rows.
 */
#include "bench/ratio_report.h"

#include <algorithm>
#include <cstdio>

#include "bench/counters.h"

namespace quirvel::bench {
namespace {

// Takes a copy because it sorts. For 1, 2, 4 and 8 the middle is index 2, giving (2 + 4) / 2 = 3.
// The list must not be empty; collect sees to that by adding a ratio to each row it opens.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string goal_text(const std::optional<double>& goal) {
  if (!goal) return "";
  char text[32];
  std::snprintf(text, sizeof text, "≤ %.1f", *goal);
  return text;
}

}  // namespace

RatioReport::RatioReport(GoalsOf goals_of) : goals_of_(std::move(goals_of)) {}

// Only the medians reach the console, so that a run of many repetitions stays
// readable; every repetition still counts in the table.
void RatioReport::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> medians;
  for (const Run& run : runs) {
    if (run.run_type == Run::RT_Iteration) collect(run);
    // A benchmark run once gets no median from the library, so the run itself is shown.
    bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (single || run.aggregate_name == "median") medians.push_back(run);
  }
  if (!medians.empty()) ConsoleReporter::ReportRuns(medians);
}

void RatioReport::collect(const Run& run) {
  auto ratio = run.counters.find(ratio_counter);
  if (run.error_occurred || ratio == run.counters.end()) return;
  const std::string& name = run.run_name.function_name;
  // Looks at the last row only, so the repetitions of one benchmark must arrive one after another.
  if (rows_.empty() || rows_.back().benchmark != name) rows_.push_back({name, {}, std::nullopt});
  Row& row = rows_.back();
  row.ratios.push_back(ratio->second.value);
  auto peak = run.counters.find(peak_memory_counter);
  if (peak != run.counters.end()) {
    row.peak_memory = std::max(row.peak_memory.value_or(0), peak->second.value);
  }
}

void RatioReport::Finalize() {
  ConsoleReporter::Finalize();
  std::printf(
      "\n| Benchmark | Ratio (median) | Lowest–highest | Goal | Peak memory × text | Goal | |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---|\n");
  for (const Row& row : rows_) print_row(row);
  std::printf("\n%d of %zu benchmarks missed a goal.\n", missed_, rows_.size());
  std::fflush(stdout);
}

// The peak memory shown is the highest of the repetitions, the figure a user
// would have to have room for.
void RatioReport::print_row(const Row& row) {
  double ratio = median(row.ratios);
  auto [lowest, highest] = std::minmax_element(row.ratios.begin(), row.ratios.end());
  Goals goals = goals_of_(row.benchmark);
  std::string peak;
  if (row.peak_memory) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *row.peak_memory);
    peak = text;
  }
  bool has_goal = goals.ratio || (goals.peak_memory && row.peak_memory);
  // Reaching a goal exactly meets it. Unrounded figures are compared: 2.504 against 2.5 prints as
  // 2.50 and is still a miss.
  bool met = (!goals.ratio || ratio <= *goals.ratio) &&
             (!goals.peak_memory || !row.peak_memory || *row.peak_memory <= *goals.peak_memory);
  if (has_goal && !met) ++missed_;
  std::printf("| %s | %.2f | %.2f–%.2f | %s | %s | %s | %s |\n", row.benchmark.c_str(), ratio,
              *lowest, *highest, goal_text(goals.ratio).c_str(), peak.c_str(),
              goal_text(row.peak_memory ? goals.peak_memory : std::nullopt).c_str(),
              has_goal ? (met ? "met" : "MISSED") : "");
}

}  // namespace quirvel::bench
