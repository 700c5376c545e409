// A second, independent reading of the Modul field's grammar, for the fuzzer
// to hold modul_lesen against. It walks the text once through a small state
// machine that only collects the digits, and then decides the range on the
// digit strings themselves, so that no fixed-width arithmetic can hide an
// overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quirvel::fuzz {

struct Zahl {
  bool hexadecimal = false;
  bool negative = false;
  std::string digits;  // as typed, leading zeros included
};

enum class Zustand { spaces, sign, zero, decimal, hex_prefix, hex, rejected };

inline bool decimal_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

inline bool hex_digit(char16_t c) {
  return decimal_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

inline Zustand after_spaces(char16_t c, Zahl& zahl) {
  switch (c) {
    case u' ': return Zustand::spaces;
    case u'-': zahl.negative = true; return Zustand::sign;
    case u'+': return Zustand::sign;
    case u'$': case u'x': case u'X': zahl.hexadecimal = true; return Zustand::hex_prefix;
    case u'0': zahl.digits += '0'; return Zustand::zero;
    default: break;
  }
  if (!decimal_digit(c)) return Zustand::rejected;
  zahl.digits += static_cast<char>(c);
  return Zustand::decimal;
}

inline Zustand step(Zustand zustand, char16_t c, Zahl& zahl) {
  switch (zustand) {
    case Zustand::spaces:
      return after_spaces(c, zahl);
    case Zustand::zero:
      if (c == u'x' || c == u'X') {
        zahl.hexadecimal = true;
        zahl.digits.clear();
        return Zustand::hex_prefix;
      }
      [[fallthrough]];
    case Zustand::sign:
    case Zustand::decimal:
      if (!decimal_digit(c)) return Zustand::rejected;
      zahl.digits += static_cast<char>(c);
      return Zustand::decimal;
    case Zustand::hex_prefix:
    case Zustand::hex:
      if (!hex_digit(c)) return Zustand::rejected;
      zahl.digits += static_cast<char>(c);
      return Zustand::hex;
    case Zustand::rejected:
      break;
  }
  return Zustand::rejected;
}

inline std::optional<Zahl> zahl_erkennen(std::u16string_view text) {
  Zahl zahl;
  Zustand zustand = Zustand::spaces;
  for (char16_t c : text) {
    zustand = step(zustand, c, zahl);
    if (zustand == Zustand::rejected) return std::nullopt;
  }
  bool complete = zustand == Zustand::zero || zustand == Zustand::decimal || zustand == Zustand::hex;
  if (!complete) return std::nullopt;
  return zahl;
}

inline std::string without_leading_zeros(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string{} : digits.substr(first);
}

// Whether the decimal `digits` stand for at most `largest`: a longer number is
// larger, and among numbers of the same length the digit strings order as the
// numbers do.
inline bool fits_decimal(const std::string& digits, std::string_view largest) {
  std::string significant = without_leading_zeros(digits);
  if (significant.size() != largest.size()) return significant.size() < largest.size();
  return significant <= largest;
}

// Eight hexadecimal digits are 32 bits.
inline bool fits_hexadecimal(const std::string& digits) {
  return without_leading_zeros(digits).size() <= 8;
}

inline int digit_value(char c) {
  if (c >= 'a') return c - 'a' + 10;
  if (c >= 'A') return c - 'A' + 10;
  return c - '0';
}

// Only called on digits that fit in 32 bits.
inline std::int64_t value_of(const std::string& digits, int base) {
  std::int64_t value = 0;
  for (char c : digits) value = value * base + digit_value(c);
  return value;
}

// The value of the field text as a 32-bit integer, or nothing when the text
// is no integer.
inline std::optional<std::int64_t> erwarteter_wert(std::u16string_view text) {
  auto zahl = zahl_erkennen(text);
  if (!zahl) return std::nullopt;
  if (zahl->hexadecimal) {
    if (!fits_hexadecimal(zahl->digits)) return std::nullopt;
    std::int64_t pattern = value_of(zahl->digits, 16);
    return pattern >= 0x80000000 ? pattern - 0x100000000 : pattern;
  }
  if (!fits_decimal(zahl->digits, zahl->negative ? "2147483648" : "2147483647")) return std::nullopt;
  std::int64_t magnitude = value_of(zahl->digits, 10);
  return zahl->negative ? -magnitude : magnitude;
}

}  // namespace quirvel::fuzz
