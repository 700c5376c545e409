// The columnar transposition.
//
// The letters of a text (its alphabet characters, see alphabet.h) are written
// row by row into rows of `modul` cells and read out column by column, each
// column from top to bottom, the columns from left to right. The transposed
// letters then go back into the text's letter positions, so the text keeps
// its length and every character outside the alphabet stays where it was.
//
// Both directions take time and memory in proportion to the text, whatever
// the Modul: a Modul of 2147483647 costs what a Modul of 3 costs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quirvel {

// Enciphers `text`. `modul` must be at least 3 (modul_lesen sees to that).
std::u16string kodieren(std::u16string_view text, std::int32_t modul);

// Deciphers a text that kodieren made with the same `modul`: rebuilds the
// columns from the transposed letters and reads the grid row by row. For every
// text and Modul, dekodieren(kodieren(t, n), n) == t and
// kodieren(dekodieren(t, n), n) == t.
std::u16string dekodieren(std::u16string_view text, std::int32_t modul);

}  // namespace quirvel
