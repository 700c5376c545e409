// How far a repaired decoding lies from the text it should be.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quirvel::evaluation {

// Differences beyond this are not counted further.
inline constexpr std::size_t most_counted = 8;

// The edit distance of `a` and `b` (insertions, deletions and changes), up
// to most_counted + 1.
inline std::size_t edit_distance(std::u16string_view a, std::u16string_view b) {
  constexpr std::size_t band = most_counted + 1;
  if (std::max(a.size(), b.size()) - std::min(a.size(), b.size()) > most_counted) return band;
  // row[j] for |i − j| ≤ band, beyond that `band`.
  std::vector<std::size_t> row(b.size() + 1), next(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = std::min(j, band);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::fill(next.begin(), next.end(), band);
    std::size_t from = i > band ? i - band : 0;
    std::size_t to = std::min(b.size(), i + band);
    if (from == 0) next[0] = std::min(i, band);
    std::size_t best = band;
    for (std::size_t j = std::max<std::size_t>(from, 1); j <= to; ++j) {
      std::size_t change = row[j - 1] + (a[i - 1] != b[j - 1]);
      next[j] = std::min({change, row[j] + 1, next[j - 1] + 1, band});
      best = std::min(best, next[j]);
    }
    if (best >= band) return band;
    std::swap(row, next);
  }
  return row[b.size()];
}

}  // namespace quirvel::evaluation
