/*
 * Enforces what the scoring relies on when it indexes by codes and run lengths; the first rule
 * broken decides the message, and an empty text passes.
 */
#include "finder/geheimtext.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "core/alphabet.h"

namespace quirvel::finder {

void check(const Geheimtext& text) {
  std::uint64_t sum = std::accumulate(text.runs.begin(), text.runs.end(), std::uint64_t{0});
  if (sum != text.codes.size()) {
    throw std::invalid_argument("Die Wortlängen ergeben nicht die Zahl der Buchstaben");
  }
  if (std::any_of(text.codes.begin(), text.codes.end(),
                  [](std::uint8_t c) { return c >= letter_count; })) {
    throw std::invalid_argument("Ein Buchstabencode liegt außerhalb des Alphabets");
  }
  // An empty run does not change the sum, so the first test cannot notice it.
  if (std::find(text.runs.begin(), text.runs.end(), std::size_t{0}) != text.runs.end()) {
    throw std::invalid_argument("Ein Wort ohne Buchstaben");
  }
  // The first score holds letter positions in 32 bits, which a longer text would overflow.
  if (text.codes.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::invalid_argument("Der Text hat mehr Buchstaben, als sich knacken lassen");
  }
}

}  // namespace quirvel::finder
