#include "finder/text_shape.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "core/alphabet.h"
#include "finder/tuning.h"

namespace quirvel::finder {
namespace {

// How many runs, the last aside, are of each length up to 15 (a longer run
// is no word and no block of a length that letter blocks have).
std::array<std::size_t, 16> run_length_histogram(std::span<const std::size_t> runs) {
  std::array<std::size_t, 16> runs_of_length{};
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i] < runs_of_length.size()) ++runs_of_length[runs[i]];
  }
  return runs_of_length;
}

// The commonest length of three letters or more of the runs, the last aside,
// and how many runs have it.
std::pair<std::size_t, std::size_t> commonest_run_length(std::span<const std::size_t> runs) {
  std::array<std::size_t, 16> runs_of_length = run_length_histogram(runs);
  auto most_common = std::max_element(runs_of_length.begin() + 3, runs_of_length.end());
  return {static_cast<std::size_t>(most_common - runs_of_length.begin()), *most_common};
}

// Runs that are mostly longer than words, or mostly of one length of three
// or more (blocks of five, say), are no words.
bool without_word_boundaries(std::span<const std::size_t> runs, std::size_t letters) {
  if (runs.empty()) return false;
  if (letters / runs.size() > longest_mean_word) return true;
  if (runs.size() < 4) return false;
  return commonest_run_length(runs).second * 10 >= (runs.size() - 1) * same_length_tenths;
}

bool mostly_lower_case(std::span<const std::uint8_t> codes) {
  auto capitals =
      static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), is_capital_code));
  return capitals * letters_per_capital < codes.size();
}

}  // namespace

TextShape shape_of(const Geheimtext& text) {
  std::size_t letters = text.codes.size();
  return {letters, !without_word_boundaries(text.runs, letters), mostly_lower_case(text.codes)};
}

std::optional<std::size_t> block_length(std::span<const std::size_t> runs) {
  if (runs.size() < 4) return std::nullopt;
  auto [length, count] = commonest_run_length(runs);
  if (count * 4 < (runs.size() - 1) * block_quarters) return std::nullopt;
  return length;
}

}  // namespace quirvel::finder
