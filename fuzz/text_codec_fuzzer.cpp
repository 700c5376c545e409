// quirvel-cli's byte encodings on arbitrary input, in both directions. The
// first byte chooses the encoding (bit 0) and the direction (bit 1); the rest
// are the bytes to decode, or the UTF-16 text to encode.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/expect.h"
#include "fuzz/lone_surrogates.h"
#include "fuzz/utf16_from_bytes.h"
#include "fuzz/utf8_well_formed.h"
#include "fuzz/windows1252_table.h"
#include "pipeline/text_codec.h"

namespace {

using quirvel::fuzz::expect;
using quirvel::pipeline::Encoding;

// The table-driven decoder gives its verdict first, and that verdict settles which outcome of the
// program's decoder is right: a text when there is no offset, a DecodeError when there is one.
void check_utf8_decoding(std::string_view bytes) {
  std::u16string expected;
  auto ill_formed_at = quirvel::fuzz::decode_utf8_up_to_error(bytes, expected);
  try {
    std::u16string text = quirvel::pipeline::decode(bytes, Encoding::utf8);
    // Checked before the texts are compared, because on ill-formed input `expected` holds only the
    // characters before the error.
    expect(!ill_formed_at, "only well-formed UTF-8 decodes");
    expect(text == expected, "UTF-8 decodes to its code points");
    // Byte equality can be asked for because well-formed UTF-8 has a single form for each code
    // point; overlong forms have no row in the table.
    expect(quirvel::pipeline::encode(text, Encoding::utf8) == bytes,
           "UTF-8 goes back out unchanged");
  } catch (const quirvel::pipeline::DecodeError& error) {
    expect(ill_formed_at.has_value(), "well-formed UTF-8 decodes");
    // For the bytes 41 C3 28 the offset is 1, where the sequence led by C3 starts, and not 2,
    // where the unfitting byte stands.
    expect(error.offset() == *ill_formed_at,
           "the error names where the first ill-formed sequence starts");
  }
}

// There is no catch here: all 256 byte values have to decode, so a refusal would escape the target
// as an exception.
void check_windows1252_decoding(std::string_view bytes) {
  std::u16string text = quirvel::pipeline::decode(bytes, Encoding::windows1252);
  expect(text.size() == bytes.size(), "every Windows-1252 byte is one character");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(bytes[i]);
    expect(text[i] == quirvel::fuzz::windows1252_character(byte),
           "Windows-1252 bytes decode as the code page says");
  }
  expect(quirvel::pipeline::encode(text, Encoding::windows1252) == bytes,
         "Windows-1252 goes back out unchanged");
}

// A lone D800 followed by 0041 has to come back as FFFD 0041, while a proper surrogate pair
// returns unchanged.
void check_utf8_encoding(std::u16string_view text) {
  auto decoded =
      quirvel::fuzz::decode_well_formed_utf8(quirvel::pipeline::encode(text, Encoding::utf8));
  expect(decoded.has_value(), "encoding gives well-formed UTF-8");
  expect(*decoded == quirvel::fuzz::replace_lone_surrogates(text),
         "encoding keeps every character");
}

void check_windows1252_encoding(std::u16string_view text) {
  // One character without a byte makes the whole text unrepresentable; an empty text counts as
  // representable and must encode to no bytes.
  bool representable = std::all_of(text.begin(), text.end(), [](char16_t c) {
    return quirvel::fuzz::windows1252_byte(c).has_value();
  });
  try {
    std::string bytes = quirvel::pipeline::encode(text, Encoding::windows1252);
    expect(representable, "a character Windows-1252 lacks is refused");
    // The equal lengths keep the index into `bytes` below in range.
    expect(bytes.size() == text.size(), "every character is one Windows-1252 byte");
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Where char is signed, byte E4 would otherwise be compared as -28 instead of 228.
      expect(static_cast<std::uint8_t>(bytes[i]) == *quirvel::fuzz::windows1252_byte(text[i]),
             "characters encode as the code page says");
    }
  } catch (const std::invalid_argument&) {
    expect(!representable, "every Windows-1252 character encodes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is nothing to choose by, and size - 1 would wrap around.
  if (size == 0) return 0;
  bool windows1252 = data[0] & 1;
  bool encoding = data[0] & 2;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (encoding) {
    std::u16string text = quirvel::fuzz::utf16_from_bytes(rest);
    windows1252 ? check_windows1252_encoding(text) : check_utf8_encoding(text);
  } else {
    std::string_view bytes(reinterpret_cast<const char*>(rest.data()), rest.size());
    windows1252 ? check_windows1252_decoding(bytes) : check_utf8_decoding(bytes);
  }
  return 0;
}
