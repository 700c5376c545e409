// The shape of a ciphertext, worked out once per search and handed to every
// part of it: how many letters, which Moduls give distinct decodings, whether
// its runs of letters are words and whether its capitals start words.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "core/modul.h"
#include "finder/geheimtext.h"

namespace quirvel::finder {

// The Moduls that move letters in a text of L letters are
// quirvel::smallest_modul to L − 1; every Modul from L on leaves the text as
// it is.

// How many Moduls move letters in a text of `letters` letters.
constexpr std::size_t moving_modul_count(std::size_t letters) noexcept {
  auto first = static_cast<std::size_t>(smallest_modul);
  return letters > first ? letters - first : 0;
}

// Whether `modul` is one of them.
constexpr bool moves_letters(std::size_t modul, std::size_t letters) noexcept {
  return modul >= static_cast<std::size_t>(smallest_modul) && modul < letters;
}

// The Modul that stands for every Modul from L on.
constexpr std::size_t unchanging_modul(std::size_t letters) noexcept {
  return std::max(letters, static_cast<std::size_t>(smallest_modul));
}

// Whether the grid of `modul` cells holds `letters` letters in two rows (the
// second possibly shorter). The Moduls next to such a Modul move only a letter
// or two against it: around place L − m and at the end.
constexpr bool two_rows(std::size_t letters, std::size_t modul) noexcept {
  return modul < letters && 2 * modul >= letters;
}

struct TextShape {
  std::size_t letters;
  // Whether the runs of letters are words. Letter blocks ("WENND EINVO
  // RGESE") and texts without spaces have runs that are no words: their
  // letters are read as one stream.
  bool word_boundaries;
  // Whether the text is mostly lower case: only there do capitals tell word starts.
  bool mostly_lower_case;
};

TextShape shape_of(const Geheimtext& text);

// The length of letter blocks ("WENND EINVO RGESE"): the length that at
// least three in four runs have, the last one aside, in a text of at least
// four runs; none otherwise.
std::optional<std::size_t> block_length(std::span<const std::size_t> runs);

}  // namespace quirvel::finder
