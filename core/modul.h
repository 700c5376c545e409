// Reading the Modul, the row length of the transposition grid, from the text
// the user typed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace quirvel {

// The smallest Modul a transposition uses.
inline constexpr std::int32_t smallest_modul = 3;

// A field text that is no integer. what() is the message the user reads,
// "'<text>' is not a valid integer value", in UTF-8; a U+0000 in the text,
// which would end what() early, shows as U+FFFD.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::u16string_view feldtext);
};

struct ModulReading {
  std::int32_t modul;  // at least smallest_modul
  bool korrektur;      // the value was below smallest_modul: the field must now show it
};

// Converts the text of the Modul field. Accepted are leading spaces (U+0020
// only), then either an optional sign and decimal digits within the 32-bit
// signed range, or one of the prefixes "$", "x", "X", "0x", "0X" and
// hexadecimal digits whose value fits in 32 bits, read as two's complement
// (so "$FFFFFFFF" is −1). Nothing may follow the number. A value below 3 is
// raised to 3 and reported through `korrektur`.
//
// Throws ConversionError for any other text, the empty text included.
ModulReading modul_lesen(std::u16string_view feldtext);

}  // namespace quirvel
