// Which parts of a decoding the scores read: the full score a text of up to
// scored_whole_up_to letters whole and a longer one in windows spread across
// it; the first score a few words and capitals, or in a text without word
// boundaries stretches of rows (chosen per Modul, in first_score.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

// A stretch of plaintext letters that the full score reads: whole runs
// `first_run` to `end_run` from letter `start` on (in a text without word
// boundaries, one stretch of the one long run).
struct Window {
  std::size_t start;
  std::size_t end;
  std::size_t first_run;
  std::size_t end_run;
};

std::vector<Window> choose_windows(const Geheimtext& text, const TextShape& shape);

// The words (of three letters or more) and capitals that the first score of
// a text with word boundaries reads, spread evenly across the text.
struct FirstScoreSamples {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> words;  // start, length
  std::vector<std::uint32_t> capitals;                         // ciphertext indices
  std::vector<bool> word_start;                                // by plaintext index
};

FirstScoreSamples choose_first_score_samples(const Geheimtext& text, const TextShape& shape);

}  // namespace quirvel::finder
