/*
 * Converts text between bytes and UTF-16 in either of two encodings. UTF-8 goes through the
 * unicode helpers, with the validity check ahead of the decoder; Windows-1252 is mapped here,
 * where one table serves both directions, by index when decoding and by search when encoding.
 * Input that cannot be converted ends in an exception whose message names the byte offset or the
 * character.
 */
#include "pipeline/text_codec.h"

#include <algorithm>
#include <array>

#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace {

// A valid text decodes alike strictly and leniently: the check comes first,
// and the lenient decoder does the rest.
std::u16string decode_utf8(std::string_view bytes) {
  // The length of the valid prefix is also the offset of the first bad sequence: "ab\xBF" gives 2,
  // below its size of 3, so DecodeError(2) is thrown.
  std::size_t valid = unicode::valid_utf8_length(bytes);
  if (valid < bytes.size()) throw DecodeError(valid);
  return unicode::to_utf16(bytes);
}

// The characters of the bytes 0x80 to 0x9F; the five bytes the code page
// leaves undefined stand for the C1 controls of the same number.
constexpr std::array<char16_t, 32> windows1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string decode_windows1252(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A plain char may be signed: 0xE4 would then be negative, miss the range test and widen to
    // 0xFFE4.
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
  // The gap from 0x80 to 0x9F goes to the table instead: U+0081 is found there, U+0080 is not and
  // must be refused.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  auto found = std::find(windows1252_high.begin(), windows1252_high.end(), c);
  if (found == windows1252_high.end()) {
    throw std::invalid_argument("Das Zeichen U+" + hexadecimal(c) +
                                " gibt es in Windows-1252 nicht");
  }
  // U+20AC at index 0 becomes 0x80, U+0178 at index 31 becomes 0x9F.
  return static_cast<char>(0x80 + (found - windows1252_high.begin()));
}

}  // namespace

DecodeError::DecodeError(std::size_t offset)
    : std::runtime_error("Die Eingabe ist kein gültiges UTF-8 (ungültige Bytefolge ab Byte " +
                         std::to_string(offset) +
                         ", gezählt ab 0); für Windows-Texte gibt es --encoding windows-1252"),
      offset_(offset) {}

std::u16string decode(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::windows1252) return decode_windows1252(bytes);
  return decode_utf8(bytes);
}

std::string encode(std::u16string_view text, Encoding encoding) {
  if (encoding == Encoding::utf8) return unicode::to_utf8(text);
  std::string bytes(text.size(), '\0');
  std::transform(text.begin(), text.end(), bytes.begin(), encode_windows1252);
  return bytes;
}

}  // namespace quirvel::pipeline
