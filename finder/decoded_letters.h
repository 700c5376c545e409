// Letters of a decoding, taken from the ciphertext by the column arithmetic,
// so that no search ever decodes a whole text per Modul.
#pragma once

#include <algorithm>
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

// The whole decoding of `codes` with `modul`, into `decoding`: for the few
// decodings that a search reads in full.
inline void decoded(std::span<const std::uint8_t> codes, std::size_t modul,
                    std::vector<std::uint8_t>& decoding) {
  decoding.resize(codes.size());
  if (!codes.empty()) {
    Grid(codes.size(), static_cast<std::int32_t>(std::min<std::size_t>(modul, INT32_MAX)))
        .transpose(codes.data(), decoding.data(), Direction::columns_to_rows);
  }
}

inline std::vector<std::uint8_t> decoded(std::span<const std::uint8_t> codes, std::size_t modul) {
  std::vector<std::uint8_t> decoding;
  decoded(codes, modul, decoding);
  return decoding;
}

}  // namespace quirvel::finder
