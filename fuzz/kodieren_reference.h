// Encoding as its definition reads, for the fuzzer to compare the program's
// cache-friendly walk against: column after column, the letters at positions
// j, j + N, j + 2N, … go in turn into the text's letter positions. Positions
// are 64-bit, so a Modul near 2^31 cannot wrap them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/alphabet_model.h"

namespace quirvel::fuzz {

inline std::u16string kodieren_by_definition(std::u16string_view text, std::int32_t modul) {
  std::vector<std::size_t> letter_positions;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_cipher_letter(text[i])) letter_positions.push_back(i);
  }
  const auto letters = static_cast<std::uint64_t>(letter_positions.size());
  const auto columns = std::min<std::uint64_t>(static_cast<std::uint64_t>(modul), letters);
  std::u16string result(text);
  std::size_t next = 0;
  for (std::uint64_t column = 0; column < columns; ++column) {
    for (std::uint64_t position = column; position < letters;
         position += static_cast<std::uint64_t>(modul)) {
      result[letter_positions[next++]] = text[letter_positions[position]];
    }
  }
  return result;
}

}  // namespace quirvel::fuzz
