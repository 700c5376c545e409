// Turns fuzzer bytes into a UTF-16 text. Most bytes stand for the unit of the
// same number, so the fuzzer reaches ASCII and Latin-1 (where the alphabet and
// the grammar live) byte by byte; the escape byte 0xFF makes the next two
// bytes one unit, little end first, so every unit, lone surrogates included,
// is reachable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quirvel::fuzz {

inline constexpr std::uint8_t unit_escape = 0xFF;

inline std::u16string utf16_from_bytes(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == unit_escape && i + 2 < bytes.size()) {
      text += static_cast<char16_t>(bytes[i + 1] | bytes[i + 2] << 8);
      i += 2;
    } else {
      text += static_cast<char16_t>(bytes[i]);
    }
  }
  return text;
}

}  // namespace quirvel::fuzz
