// Holds modul_lesen against the independent reading of its grammar in
// modul_grammar.h: both must accept the same texts with the same value, and
// every rejected text must be named in the message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/modul.h"
#include "fuzz/expect.h"
#include "fuzz/lone_surrogates.h"
#include "fuzz/modul_grammar.h"
#include "fuzz/utf16_from_bytes.h"
#include "fuzz/utf8_well_formed.h"

namespace {

using quirvel::fuzz::expect;

// The field text as the message can carry it: in UTF-8, and with no NUL,
// which would end what() early.
std::u16string as_quoted(std::u16string_view field_text) {
  std::u16string text = quirvel::fuzz::replace_lone_surrogates(field_text);
  std::replace(text.begin(), text.end(), u'\0', u'\uFFFD');
  return text;
}

void check_message(std::string_view message, std::u16string_view field_text) {
  constexpr std::string_view tail = "' is not a valid integer value";
  expect(message.size() > tail.size() && message.starts_with('\'') && message.ends_with(tail),
         "the message has its fixed words");
  auto quoted = message.substr(1, message.size() - 1 - tail.size());
  auto decoded = quirvel::fuzz::decode_well_formed_utf8(quoted);
  expect(decoded.has_value(), "the message is well-formed UTF-8");
  expect(*decoded == as_quoted(field_text), "the message quotes the field text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string field_text = quirvel::fuzz::utf16_from_bytes(std::span(data, size));
  auto expected = quirvel::fuzz::expected_value(field_text);
  try {
    quirvel::ModulReading reading = quirvel::modul_lesen(field_text);
    expect(expected.has_value(), "only integers are read");
    bool too_small = *expected < quirvel::smallest_modul;
    expect(reading.korrektur == too_small, "korrektur exactly for values below 3");
    expect(reading.modul == (too_small ? quirvel::smallest_modul : *expected), "the value read");
  } catch (const quirvel::ConversionError& error) {
    expect(!expected.has_value(), "every integer is read");
    check_message(error.what(), field_text);
  }
  return 0;
}
