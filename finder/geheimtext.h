// What the Modul finder sees of a ciphertext: its letters and where its words
// start and end, never the text itself. search::Ciphertext holds the text
// and hands this view of it over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quirvel::finder {

// The finder reads both views where they are.
struct Geheimtext {
  // Each letter as its code, its index in quirvel::alphabet, in text order.
  std::span<const std::uint8_t> codes;
  // The lengths of the maximal runs of letters, in order; they add up to
  // codes.size(). The cipher leaves the characters between runs in place, so
  // a decoding has the same runs.
  std::span<const std::size_t> runs;
};

// Throws std::invalid_argument when the runs do not add up to the letters, a
// run is empty, a code is outside the alphabet or the text has more letters
// than the search can index.
void check(const Geheimtext& text);

}  // namespace quirvel::finder
