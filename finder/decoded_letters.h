// Letters of a decoding, taken from the ciphertext by the column arithmetic,
// so that no search ever decodes a whole text per Modul.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/grid.h"

namespace quirvel::finder {

// Letters `start` to `end` (excluded) of the decoding of `codes` with the
// Modul of `columns`, into `plaintext`.
inline void decode_letters(std::span<const std::uint8_t> codes,
                           const ColumnIndex<std::size_t>& columns, std::size_t start,
                           std::size_t end, std::vector<std::uint8_t>& plaintext) {
  std::size_t modul = columns.modul();
  plaintext.resize(end - start);
  std::size_t row = start / modul;
  std::size_t column = start % modul;
  for (std::uint8_t& code : plaintext) {
    code = codes[columns.column_major(row, column)];
    if (++column == modul) {
      column = 0;
      ++row;
    }
  }
}

}  // namespace quirvel::finder
