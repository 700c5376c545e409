// The Windows-1252 code page as its published table gives it: bytes below
// 0x80 and from 0xA0 up are the Unicode characters of the same number; the
// row 0x80 to 0x9F is listed here, its five undefined bytes read as the C1
// controls of the same number, as Windows itself reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace quirvel::fuzz {

inline constexpr std::pair<std::uint8_t, char16_t> windows1252_row_80[] = {
    {0x80, u'€'}, {0x81, 0x0081}, {0x82, u'‚'}, {0x83, u'ƒ'},   {0x84, u'„'},   {0x85, u'…'},
    {0x86, u'†'}, {0x87, u'‡'},   {0x88, u'ˆ'}, {0x89, u'‰'},   {0x8A, u'Š'},   {0x8B, u'‹'},
    {0x8C, u'Œ'}, {0x8D, 0x008D}, {0x8E, u'Ž'}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, u'‘'},
    {0x92, u'’'}, {0x93, u'“'},   {0x94, u'”'}, {0x95, u'•'},   {0x96, u'–'},   {0x97, u'—'},
    {0x98, u'˜'}, {0x99, u'™'},   {0x9A, u'š'}, {0x9B, u'›'},   {0x9C, u'œ'},   {0x9D, 0x009D},
    {0x9E, u'ž'}, {0x9F, u'Ÿ'},
};

inline char16_t windows1252_character(std::uint8_t byte) {
  for (auto [code, character] : windows1252_row_80) {
    if (code == byte) return character;
  }
  return byte;
}

// The byte of `character`, or nothing when the code page lacks it.
inline std::optional<std::uint8_t> windows1252_byte(char16_t character) {
  for (int byte = 0; byte <= 0xFF; ++byte) {
    if (windows1252_character(static_cast<std::uint8_t>(byte)) == character)
      return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

}  // namespace quirvel::fuzz
