#include "core/utf8.h"

namespace quirvel {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::size_t encoded_length(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp < 0x10000) return 3;
  return 4;
}

// Writes the UTF-8 of `cp` at `out` and returns the position after it.
char* put_code_point(char* out, char32_t cp) {
  std::size_t length = encoded_length(cp);
  if (length == 1) {
    *out = static_cast<char>(cp);
    return out + 1;
  }
  static constexpr unsigned char lead_bits[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length - 1; i > 0; --i) {
    out[i] = static_cast<char>(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  out[0] = static_cast<char>(lead_bits[length] | cp);
  return out + length;
}

// Calls visit(code_point) for each character of `text`, a surrogate without
// its partner read as U+FFFD.
template <typename Visit>
void each_code_point(std::u16string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
      visit(0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
      visit(replacement_character);
    } else {
      visit(char32_t{c});
    }
  }
}

}  // namespace

// Measured first, so that a large text is encoded into one allocation.
std::string to_utf8(std::u16string_view text) {
  std::size_t length = 0;
  each_code_point(text, [&](char32_t cp) { length += encoded_length(cp); });
  std::string out(length, '\0');
  char* next = out.data();
  each_code_point(text, [&](char32_t cp) { next = put_code_point(next, cp); });
  return out;
}

}  // namespace quirvel
