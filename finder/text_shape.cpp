#include "finder/text_shape.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "core/alphabet.h"

namespace quirvel::finder {
namespace {

// Runs that are mostly longer than words, or mostly of one length of three
// or more (blocks of five, say), are no words.
bool without_word_boundaries(std::span<const std::size_t> runs, std::size_t letters) {
  if (runs.empty()) return false;
  if (letters / runs.size() > 12) return true;
  if (runs.size() < 4) return false;
  std::array<std::size_t, 16> runs_of_length{};
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i] < runs_of_length.size()) ++runs_of_length[runs[i]];
  }
  auto most_common = std::max_element(runs_of_length.begin() + 3, runs_of_length.end());
  return *most_common * 10 >= (runs.size() - 1) * 9;
}

bool mixed_case(std::span<const std::uint8_t> codes) {
  auto capitals =
      static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), is_capital_code));
  return capitals * 3 < codes.size();
}

}  // namespace

TextShape shape_of(const Geheimtext& text) {
  std::size_t letters = text.codes.size();
  return {letters, !without_word_boundaries(text.runs, letters), mixed_case(text.codes)};
}

std::optional<std::size_t> block_length(std::span<const std::size_t> runs) {
  if (runs.size() < 4) return std::nullopt;
  std::array<std::size_t, 16> runs_of_length{};
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i] < runs_of_length.size()) ++runs_of_length[runs[i]];
  }
  auto most_common = std::max_element(runs_of_length.begin() + 3, runs_of_length.end());
  if (*most_common * 4 < (runs.size() - 1) * 3) return std::nullopt;
  return static_cast<std::size_t>(most_common - runs_of_length.begin());
}

}  // namespace quirvel::finder
