#include "core/modul.h"

#include <algorithm>
#include <optional>

#include "unicode/utf8.h"

namespace quirvel {
namespace {

std::optional<unsigned> digit_value(char16_t c, unsigned base) {
  unsigned value;
  if (c >= u'0' && c <= u'9') {
    value = c - u'0';
  } else if (c >= u'a' && c <= u'f') {
    value = c - u'a' + 10;
  } else if (c >= u'A' && c <= u'F') {
    value = c - u'A' + 10;
  } else {
    return std::nullopt;
  }
  if (value >= base) return std::nullopt;
  return value;
}

// The value of a non-empty run of digits that makes up all of `digits`, or
// nothing when a character is no digit or the value exceeds `limit`.
std::optional<std::uint64_t> read_digits(std::u16string_view digits, unsigned base,
                                         std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char16_t c : digits) {
    auto digit = digit_value(c, base);
    if (!digit) return std::nullopt;
    value = value * base + *digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::size_t hex_prefix_length(std::u16string_view text) {
  for (std::u16string_view prefix : {u"$", u"0x", u"0X", u"x", u"X"}) {
    if (text.starts_with(prefix)) return prefix.size();
  }
  return 0;
}

// Hexadecimal digits are a 32-bit pattern, read as two's complement.
std::optional<std::int32_t> read_hexadecimal(std::u16string_view digits) {
  auto value = read_digits(digits, 16, UINT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> read_decimal(std::u16string_view text) {
  bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  std::uint64_t limit = negative ? std::uint64_t{INT32_MAX} + 1 : std::uint64_t{INT32_MAX};
  auto value = read_digits(text, 10, limit);
  if (!value) return std::nullopt;
  auto signed_value = static_cast<std::int64_t>(*value);
  return static_cast<std::int32_t>(negative ? -signed_value : signed_value);
}

std::optional<std::int32_t> read_integer(std::u16string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
  if (std::size_t prefix = hex_prefix_length(text)) return read_hexadecimal(text.substr(prefix));
  return read_decimal(text);
}

// what() ends at the first NUL byte, so a U+0000 in the field text would cut
// the message short before its closing quote; it is shown as U+FFFD, as are
// the units that UTF-8 cannot carry.
std::string conversion_message(std::u16string_view feldtext) {
  std::u16string shown(feldtext);
  std::replace(shown.begin(), shown.end(), u'\0', u'\uFFFD');
  std::string message = "'";
  message += unicode::to_utf8(shown);
  message += "' is not a valid integer value";
  return message;
}

}  // namespace

ConversionError::ConversionError(std::u16string_view feldtext)
    : std::runtime_error(conversion_message(feldtext)) {}

ModulReading modul_lesen(std::u16string_view feldtext) {
  auto value = read_integer(feldtext);
  if (!value) throw ConversionError(feldtext);
  if (*value < smallest_modul) return {smallest_modul, true};
  return {*value, false};
}

}  // namespace quirvel
