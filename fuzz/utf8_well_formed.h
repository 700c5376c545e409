// UTF-8 decoding straight from the Unicode Standard's table of well-formed
// byte sequences (Table 3-7), kept apart from the program's own codecs so
// that the fuzz targets can hold those against it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quirvel::fuzz {

struct Utf8Row {
  std::uint8_t lead_first, lead_last;      // range of the first byte
  std::uint8_t second_first, second_last;  // range of the second byte
  int length;                              // bytes in the sequence
};

// Bytes after the second always lie in 80..BF.
inline constexpr std::array<Utf8Row, 9> utf8_rows{{
    {0x00, 0x7F, 0x00, 0x00, 1},
    {0xC2, 0xDF, 0x80, 0xBF, 2},
    {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4},
    {0xF4, 0xF4, 0x80, 0x8F, 4},
}};

inline bool in_range(std::uint8_t byte, std::uint8_t first, std::uint8_t last) {
  return byte >= first && byte <= last;
}

inline std::optional<Utf8Row> utf8_row_of(std::uint8_t lead) {
  for (const Utf8Row& row : utf8_rows) {
    if (in_range(lead, row.lead_first, row.lead_last)) return row;
  }
  return std::nullopt;
}

inline void append_utf16(std::u16string& text, char32_t code_point) {
  if (code_point < 0x10000) {
    text += static_cast<char16_t>(code_point);
  } else {
    char32_t offset = code_point - 0x10000;
    text += static_cast<char16_t>(0xD800 + offset / 0x400);
    text += static_cast<char16_t>(0xDC00 + offset % 0x400);
  }
}

// Decodes `bytes` into `text` up to the first sequence that is not
// well-formed, and returns where that sequence starts, or nothing when all of
// `bytes` is well-formed.
inline std::optional<std::size_t> decode_utf8_up_to_error(std::string_view bytes,
                                                          std::u16string& text) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<std::uint8_t>(bytes[i]);
    auto row = utf8_row_of(lead);
    if (!row || bytes.size() - i < static_cast<std::size_t>(row->length)) return i;
    char32_t code_point = row->length == 1 ? lead : lead & (0x7F >> row->length);
    for (int k = 1; k < row->length; ++k) {
      auto byte = static_cast<std::uint8_t>(bytes[i + k]);
      bool allowed =
          k == 1 ? in_range(byte, row->second_first, row->second_last) : in_range(byte, 0x80, 0xBF);
      if (!allowed) return i;
      code_point = code_point * 64 + (byte - 0x80);
    }
    append_utf16(text, code_point);
    i += row->length;
  }
  return std::nullopt;
}

// The UTF-16 text of `bytes`, or nothing when `bytes` is not well-formed UTF-8.
inline std::optional<std::u16string> decode_well_formed_utf8(std::string_view bytes) {
  std::u16string text;
  if (decode_utf8_up_to_error(bytes, text)) return std::nullopt;
  return text;
}

}  // namespace quirvel::fuzz
