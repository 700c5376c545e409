/*
 * Converts whole texts between UTF-16 and UTF-8 and measures how far a byte string is valid. Both
 * directions go through single code points: each_code_point joins surrogate pairs for to_utf8, and
 * decode_utf8_sequence checks one sequence at a time for to_utf16 and valid_utf8_length. Malformed
 * input is no error: the converters put U+FFFD in its place, while valid_utf8_length stops in
 * front of it.
 */
#include "unicode/utf8.h"

namespace unicode {
namespace {

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls visit(code_point) for each character of `text`, a surrogate without
// its partner read as U+FFFD.
template <typename Visit>
void each_code_point(std::u16string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      visit(0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
      visit(replacement_character);
    } else {
      visit(char32_t{c});
    }
  }
}

// Writes the UTF-16 of `code_point` at `out` and returns the position after it.
char16_t* put_utf16(char16_t* out, char32_t code_point) {
  if (code_point < 0x10000) {
    *out++ = static_cast<char16_t>(code_point);
  } else {
    code_point -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (code_point >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
  }
  return out;
}

bool within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

Utf8Sequence decode_utf8_sequence(std::string_view bytes) noexcept {
  auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  Utf8Lead lead = utf8_lead(byte(0));
  constexpr Utf8Sequence invalid{0, 0};
  // This length check has to come before byte(1) and the loop, which index without a bounds check.
  if (lead.length == 0 || bytes.size() < lead.length) return invalid;
  if (lead.length > 1 && !within(byte(1), lead.second_low, lead.second_high)) return invalid;
  char32_t code_point = lead.payload;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (!within(byte(i), continuation_low, continuation_high)) return invalid;
    // For E2 82 AC the payload 2 becomes 0x82 and then 0x20AC.
    code_point = (code_point << 6) | (byte(i) & 0x3Fu);
  }
  return {lead.length, code_point};
}

std::size_t valid_utf8_length(std::string_view bytes) noexcept {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t length = decode_utf8_sequence(bytes.substr(i)).length;
    if (length == 0) break;
    i += length;
  }
  return i;
}

// Measured first, so that a large text is encoded into one allocation.
std::string to_utf8(std::u16string_view text) {
  std::size_t length = 0;
  each_code_point(text, [&](char32_t cp) { length += utf8_length(cp); });
  std::string out(length, '\0');
  // put_utf8 checks no bounds, so both passes must visit the same code points and utf8_length must
  // agree with what it writes.
  char* next = out.data();
  each_code_point(text, [&](char32_t cp) { next = put_utf8(next, cp); });
  return out;
}

// No sequence, and no byte replaced, yields more UTF-16 units than it has bytes.
std::u16string to_utf16(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  for (std::size_t i = 0; i < bytes.size();) {
    Utf8Sequence sequence = decode_utf8_sequence(bytes.substr(i));
    if (sequence.length == 0) {
      *out++ = static_cast<char16_t>(replacement_character);
      ++i;
    } else {
      out = put_utf16(out, sequence.code_point);
      i += sequence.length;
    }
  }
  // The initial size was only an upper bound: the three bytes of U+20AC reserve three units and
  // fill one.
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace unicode
