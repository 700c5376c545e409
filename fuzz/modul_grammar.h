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

struct Number {
  bool hexadecimal = false;
  bool negative = false;
  std::string digits;  // as typed, leading zeros included
};

enum class State { spaces, sign, zero, decimal, hex_prefix, hex, rejected };

inline bool decimal_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

inline bool hex_digit(char16_t c) {
  return decimal_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

inline State after_spaces(char16_t c, Number& number) {
  switch (c) {
    case u' ':
      return State::spaces;
    case u'-':
      number.negative = true;
      return State::sign;
    case u'+':
      return State::sign;
    case u'$':
    case u'x':
    case u'X':
      number.hexadecimal = true;
      return State::hex_prefix;
    case u'0':
      number.digits += '0';
      return State::zero;
    default:
      break;
  }
  if (!decimal_digit(c)) return State::rejected;
  number.digits += static_cast<char>(c);
  return State::decimal;
}

inline State step(State state, char16_t c, Number& number) {
  switch (state) {
    case State::spaces:
      return after_spaces(c, number);
    case State::zero:
      if (c == u'x' || c == u'X') {
        number.hexadecimal = true;
        number.digits.clear();
        return State::hex_prefix;
      }
      [[fallthrough]];
    case State::sign:
    case State::decimal:
      if (!decimal_digit(c)) return State::rejected;
      number.digits += static_cast<char>(c);
      return State::decimal;
    case State::hex_prefix:
    case State::hex:
      if (!hex_digit(c)) return State::rejected;
      number.digits += static_cast<char>(c);
      return State::hex;
    case State::rejected:
      break;
  }
  return State::rejected;
}

inline std::optional<Number> read_number(std::u16string_view text) {
  Number number;
  State state = State::spaces;
  for (char16_t c : text) {
    state = step(state, c, number);
    if (state == State::rejected) return std::nullopt;
  }
  bool complete = state == State::zero || state == State::decimal || state == State::hex;
  if (!complete) return std::nullopt;
  return number;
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
inline std::optional<std::int64_t> expected_value(std::u16string_view text) {
  auto number = read_number(text);
  if (!number) return std::nullopt;
  if (number->hexadecimal) {
    if (!fits_hexadecimal(number->digits)) return std::nullopt;
    std::int64_t pattern = value_of(number->digits, 16);
    return pattern >= 0x80000000 ? pattern - 0x100000000 : pattern;
  }
  if (!fits_decimal(number->digits, number->negative ? "2147483648" : "2147483647")) {
    return std::nullopt;
  }
  std::int64_t magnitude = value_of(number->digits, 10);
  return number->negative ? -magnitude : magnitude;
}

}  // namespace quirvel::fuzz
