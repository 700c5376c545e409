#include "pipeline/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/utf8.h"

namespace quirvel::pipeline {
namespace {

// What a lead byte announces: the sequence's length, the range its second
// byte must lie in (narrower than 80..BF where that rules out overlong forms,
// surrogates and code points above U+10FFFF), and the payload bits it carries.
struct Lead {
  std::size_t length;
  unsigned char second_min;
  unsigned char second_max;
  char32_t bits;
};

constexpr Lead invalid_lead{0, 0, 0, 0};

constexpr Lead lead_of(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF, byte & 0x1Fu};
  if (byte == 0xE0) return {3, 0xA0, 0xBF, 0};
  if (byte == 0xED) return {3, 0x80, 0x9F, 0xD};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF, byte & 0x0Fu};
  if (byte == 0xF0) return {4, 0x90, 0xBF, 0};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF, byte & 0x07u};
  if (byte == 0xF4) return {4, 0x80, 0x8F, 4};
  return invalid_lead;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the multi-byte sequence at the start of `bytes` into `code_point`
// and returns its length, or 0 when it is invalid or cut off.
std::size_t decode_sequence(std::basic_string_view<unsigned char> bytes, char32_t& code_point) {
  Lead lead = lead_of(bytes[0]);
  if (lead.length == 0 || bytes.size() < lead.length) return 0;
  if (bytes[1] < lead.second_min || bytes[1] > lead.second_max) return 0;
  code_point = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (!is_continuation(bytes[i])) return 0;
    code_point = (code_point << 6) | (bytes[i] & 0x3Fu);
  }
  return lead.length;
}

char16_t* append_utf16(char16_t* out, char32_t code_point) {
  if (code_point < 0x10000) {
    *out++ = static_cast<char16_t>(code_point);
  } else {
    code_point -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (code_point >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
  }
  return out;
}

std::u16string decode_utf8(std::string_view input) {
  std::basic_string_view<unsigned char> bytes(reinterpret_cast<const unsigned char*>(input.data()),
                                              input.size());
  // No sequence yields more UTF-16 units than it has bytes.
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] < 0x80) {
      *out++ = bytes[i++];
      continue;
    }
    char32_t code_point;
    std::size_t length = decode_sequence(bytes.substr(i), code_point);
    if (length == 0) throw DecodeError(i);
    out = append_utf16(out, code_point);
    i += length;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

// The characters of the bytes 0x80 to 0x9F; the five bytes the code page
// leaves undefined stand for the C1 controls of the same number.
constexpr std::array<char16_t, 32> windows1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string decode_windows1252(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    text[i] = byte >= 0x80 && byte <= 0x9F ? windows1252_high[byte - 0x80] : byte;
  }
  return text;
}

std::string hexadecimal(char16_t c) {
  constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[(c >> shift) & 0xF];
  return text;
}

char encode_windows1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  auto found = std::find(windows1252_high.begin(), windows1252_high.end(), c);
  if (found == windows1252_high.end()) {
    throw std::invalid_argument("Das Zeichen U+" + hexadecimal(c) +
                                " gibt es in Windows-1252 nicht");
  }
  return static_cast<char>(0x80 + (found - windows1252_high.begin()));
}

}  // namespace

DecodeError::DecodeError(std::size_t offset)
    : std::runtime_error("Die Eingabe ist kein gültiges UTF-8 (ungültige Bytefolge ab Byte " +
                         std::to_string(offset) +
                         ", gezählt ab 0); für Windows-Texte gibt es --encoding windows-1252"),
      offset_(offset) {}

std::size_t utf8_sequence_length(std::string_view bytes) {
  char32_t ignored;
  return decode_sequence({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, ignored);
}

std::u16string decode(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::windows1252) return decode_windows1252(bytes);
  return decode_utf8(bytes);
}

std::string encode(std::u16string_view text, Encoding encoding) {
  if (encoding == Encoding::utf8) return to_utf8(text);
  std::string bytes(text.size(), '\0');
  std::transform(text.begin(), text.end(), bytes.begin(), encode_windows1252);
  return bytes;
}

}  // namespace quirvel::pipeline
