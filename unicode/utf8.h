// UTF-8 and UTF-16 for every part of the program that turns one into the
// other: what a lead byte announces, one character at a time, whole texts.
// It depends on nothing but the standard library, so that the cipher core,
// the byte pipeline and the widget layer can all share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace unicode {

inline constexpr char32_t replacement_character = 0xFFFD;

// Every byte of a sequence after its lead byte lies in this range and
// carries six bits of the code point.
inline constexpr unsigned char continuation_low = 0x80;
inline constexpr unsigned char continuation_high = 0xBF;

// What a lead byte announces: the length of its sequence (0 for a byte that
// starts none, 1 for ASCII), the range its second byte must lie in, narrower
// than a continuation byte's where that rules out overlong forms, surrogates
// and code points above U+10FFFF, and the payload bits the lead byte carries.
struct Utf8Lead {
  std::size_t length;
  unsigned char second_low;
  unsigned char second_high;
  char32_t payload;
};

constexpr Utf8Lead utf8_lead(unsigned char byte) noexcept {
  constexpr unsigned char low = continuation_low;
  constexpr unsigned char high = continuation_high;
  if (byte < 0x80) return {1, 0, 0, byte};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, low, high, byte & 0x1Fu};
  if (byte == 0xE0) return {3, 0xA0, high, 0};
  if (byte == 0xED) return {3, low, 0x9F, 0xD};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, low, high, byte & 0x0Fu};
  if (byte == 0xF0) return {4, 0x90, high, 0};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, low, high, byte & 0x07u};
  if (byte == 0xF4) return {4, low, 0x8F, 4};
  return {0, 0, 0, 0};
}

// The UTF-8 sequence at the start of a text: its length, 0 when it is
// invalid or cut off, and the code point it stands for.
struct Utf8Sequence {
  std::size_t length;
  char32_t code_point;
};

// `bytes` must not be empty.
Utf8Sequence decode_utf8_sequence(std::string_view bytes) noexcept;

// How many bytes from the start of `bytes` are valid UTF-8: where the first
// invalid or cut-off sequence starts, or bytes.size().
std::size_t valid_utf8_length(std::string_view bytes) noexcept;

constexpr std::size_t utf8_length(char32_t code_point) noexcept {
  if (code_point < 0x80) return 1;
  if (code_point < 0x800) return 2;
  if (code_point < 0x10000) return 3;
  return 4;
}

// Writes the UTF-8 of `code_point` at `out` and returns the position after it.
constexpr char* put_utf8(char* out, char32_t code_point) noexcept {
  std::size_t length = utf8_length(code_point);
  if (length == 1) {
    *out = static_cast<char>(code_point);
    return out + 1;
  }
  constexpr unsigned char lead_bits[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length - 1; i > 0; --i) {
    out[i] = static_cast<char>(continuation_low | (code_point & 0x3F));
    code_point >>= 6;
  }
  out[0] = static_cast<char>(lead_bits[length] | code_point);
  return out + length;
}

// Encodes `text` as UTF-8. A surrogate without its partner cannot be
// expressed in UTF-8 and becomes U+FFFD.
std::string to_utf8(std::u16string_view text);

// Decodes UTF-8 to UTF-16 as far as it goes: a byte that starts no valid
// sequence becomes U+FFFD, and decoding goes on with the byte after it.
std::u16string to_utf16(std::string_view bytes);

}  // namespace unicode
