// The letters' bytes in UTF-8 and in Windows-1252, as tables that the byte
// pipeline's loops index instead of comparing: a comparison would set part of
// a register, and the processor would then wait for that register's last
// value, which can lie on the chain from byte to byte. Every table is derived
// at compile time from the letter codes (core/alphabet.h) and from UTF-8
// (unicode/utf8.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/alphabet.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {

inline const unsigned char* unsigned_bytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The UTF-8 of the letter with code `code`.
struct LetterUtf8 {
  std::size_t length;
  unsigned char first;
  unsigned char second;
};

constexpr LetterUtf8 letter_utf8(std::size_t code) {
  char bytes[4] = {};
  auto length = static_cast<std::size_t>(unicode::put_utf8(bytes, alphabet[code]) - bytes);
  return {length, static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1])};
}

// The letters above U+007F (Ä Ö Ü ß ä ö ü) are two bytes in UTF-8 with the
// same lead byte, C3; the others are one byte. In valid UTF-8 a byte that
// follows C3 is always a second byte, so whether a byte ends a letter, and
// which, follows from the byte and whether the one before it is C3.
inline constexpr unsigned char umlaut_lead = letter_utf8(first_umlaut_code).first;

constexpr bool umlauts_share_their_lead() {
  for (std::size_t code = 0; code < letter_count; ++code) {
    LetterUtf8 utf8 = letter_utf8(code);
    bool expected =
        code < first_umlaut_code ? utf8.length == 1 : utf8.length == 2 && utf8.first == umlaut_lead;
    if (!expected) return false;
  }
  return true;
}
static_assert(umlauts_share_their_lead());

// The code of UTF-8 byte b is utf8_letter_code[256 * (byte before == C3) + b].
inline constexpr std::array<std::uint8_t, 512> utf8_letter_code = [] {
  std::array<std::uint8_t, 512> codes{};
  codes.fill(no_letter);
  for (std::size_t code = 0; code < letter_count; ++code) {
    LetterUtf8 utf8 = letter_utf8(code);
    codes[utf8.length == 1 ? utf8.first : 256 + utf8.second] = static_cast<std::uint8_t>(code);
  }
  return codes;
}();

// The index of a byte in the tables of UTF-8, taken from a table too.
inline constexpr std::array<std::uint16_t, 256> umlaut_lead_offset = [] {
  std::array<std::uint16_t, 256> offsets{};
  offsets[umlaut_lead] = 256;
  return offsets;
}();

inline std::size_t utf8_index(unsigned char before, unsigned char byte) {
  return umlaut_lead_offset[before] + byte;
}

inline std::uint8_t utf8_code(unsigned char before, unsigned char byte) {
  return utf8_letter_code[utf8_index(before, byte)];
}

// What the second pass needs to know of a UTF-8 byte: whether it ends a
// letter (bit 0) and whether it is an umlaut's second byte, whose lead byte
// the output steps back over (bit 1).
inline constexpr std::uint8_t ends_letter = 1;
inline constexpr std::uint8_t steps_back = 2;

inline constexpr std::array<std::uint8_t, 512> utf8_kind = [] {
  std::array<std::uint8_t, 512> kinds{};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (utf8_letter_code[i] != no_letter)
      kinds[i] = i < 256 ? ends_letter : ends_letter | steps_back;
  }
  return kinds;
}();

// What the second pass writes for a character: up to two bytes, the first in
// the low byte, and above them how far the output moves on.
constexpr std::uint32_t written(unsigned char first, unsigned char second, std::uint32_t length) {
  return length << 16 | std::uint32_t{second} << 8 | first;
}

inline constexpr std::array<std::uint32_t, letter_count> utf8_of = [] {
  std::array<std::uint32_t, letter_count> letters{};
  for (std::size_t code = 0; code < letter_count; ++code) {
    LetterUtf8 utf8 = letter_utf8(code);
    letters[code] = written(utf8.first, utf8.second, static_cast<std::uint32_t>(utf8.length));
  }
  return letters;
}();

inline constexpr std::array<unsigned char, letter_count> windows1252_of = [] {
  std::array<unsigned char, letter_count> letters{};
  for (std::size_t code = 0; code < letter_count; ++code) {
    letters[code] = static_cast<unsigned char>(alphabet[code]);
  }
  return letters;
}();

// Whether a Windows-1252 byte is a letter, as a number.
inline constexpr std::array<std::uint8_t, 256> is_letter = [] {
  std::array<std::uint8_t, 256> flags{};
  for (std::size_t byte = 0; byte < flags.size(); ++byte)
    flags[byte] = letter_code[byte] != no_letter;
  return flags;
}();

}  // namespace quirvel::pipeline
