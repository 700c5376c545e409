/*
 * Judges a text from its run lengths and letter codes alone. Shares are compared as
 * cross-multiplied integers, so no rounding shifts their thresholds.
 */
#include "finder/text_form.h"

#include <algorithm>
#include <array>

#include "core/alphabet.h"

namespace quirvel::finder {

bool without_word_boundaries(std::span<const std::size_t> runs, std::size_t letters) {
  if (runs.empty()) return false;
  // The division truncates: 103 letters in 8 runs give 12 and go on, 104 give 13 and return here.
  if (letters / runs.size() > 12) return true;
  if (runs.size() < 4) return false;
  std::array<std::size_t, 16> runs_of_length{};
  // The last run is left out, since a final block may be shorter than the others.
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i] < runs_of_length.size()) ++runs_of_length[runs[i]];
  }
  auto most_common = std::max_element(runs_of_length.begin() + 3, runs_of_length.end());
  return *most_common * 10 >= (runs.size() - 1) * 9;
}

std::optional<std::size_t> block_length(std::span<const std::size_t> runs) {
  if (runs.size() < 4) return std::nullopt;
  std::array<std::size_t, 16> runs_of_length{};
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i] < runs_of_length.size()) ++runs_of_length[runs[i]];
  }
  auto most_common = std::max_element(runs_of_length.begin() + 3, runs_of_length.end());
  // Of 9 runs 8 count, so 6 must share a length; 5 give none.
  if (*most_common * 4 < (runs.size() - 1) * 3) return std::nullopt;
  return static_cast<std::size_t>(most_common - runs_of_length.begin());
}

bool mixed_case(std::span<const std::uint8_t> codes) {
  auto capitals =
      static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), is_capital_code));
  // Strictly under a third: 32 capitals in 99 letters pass, 33 do not, and an empty text gives
  // false.
  return capitals * 3 < codes.size();
}

}  // namespace quirvel::finder
