// The cipher alphabet and the letter positions of a text.
//
// Only the 69 characters of `alphabet` take part in a transposition; every
// other UTF-16 unit of a text (spaces, punctuation, line breaks, accented
// letters other than the umlauts and ß, both halves of a surrogate pair)
// keeps its place. The positions that hold alphabet characters are the
// text's letter positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quirvel {

// Digits, A–Z, a–z and the German umlauts and ß. Upper and lower case are
// different characters; both move like letters, and so do the digits.
inline constexpr std::u16string_view alphabet =
    u"0123456789"
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    u"abcdefghijklmnopqrstuvwxyz"
    u"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC";

// A letter's code is its index in `alphabet`: every table of letters (the
// byte pipeline's, the language model's) is derived from the facts below.
inline constexpr std::size_t letter_count = alphabet.size();
inline constexpr std::uint8_t first_capital_code = 10;  // A
inline constexpr std::uint8_t first_small_code = 36;    // a
inline constexpr std::uint8_t first_umlaut_code = 62;   // Ä, then Ö Ü ß ä ö ü
static_assert(alphabet[first_capital_code] == u'A' && alphabet[first_small_code] == u'a' &&
              alphabet[first_umlaut_code] == u'\u00C4' && letter_count == 69);

// Every letter lies below U+0100, where Windows-1252 bytes and code points
// have the same numbers.
inline constexpr std::uint8_t no_letter = 0xFF;
inline constexpr std::array<std::uint8_t, 256> letter_code = [] {
  std::array<std::uint8_t, 256> codes{};
  codes.fill(no_letter);
  for (std::size_t i = 0; i < letter_count; ++i) codes[alphabet[i]] = static_cast<std::uint8_t>(i);
  return codes;
}();

// Whether the letter with each code is upper case (A–Z, Ä, Ö, Ü); a table,
// because the Modul finder asks for every letter it scores.
inline constexpr std::array<bool, 256> capital_codes = [] {
  std::array<bool, 256> capitals{};
  for (std::size_t code = 0; code < letter_count; ++code) {
    char16_t c = alphabet[code];
    capitals[code] = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  }
  return capitals;
}();

constexpr bool is_capital_code(std::uint8_t code) noexcept { return capital_codes[code]; }

// Whether `c` is one of the characters of `alphabet`.
bool in_alphabet(char16_t c) noexcept;

// The alphabet characters of `text`, in their order in the text.
std::u16string buchstaben_filtern(std::u16string_view text);

// A copy of `text` whose k-th letter position holds the k-th character of
// `folge`. Everything else is copied unchanged. `folge` must hold at least as
// many characters as `text` has letter positions (std::invalid_argument
// otherwise); any beyond are not used.
std::u16string buchstaben_einsetzen(std::u16string_view text, std::u16string_view folge);

// The same two passes into memory the caller provides, for large texts where
// every fresh buffer costs as much as a pass over it.
//
// Writes the letters of `text` to the front of `letters`, which has room for
// text.size() characters, and returns how many there are.
std::size_t buchstaben_filtern(std::u16string_view text, char16_t* letters) noexcept;
// Writes `text` with its letters replaced by those of `folge` to `result`,
// which has room for text.size() characters; `folge` holds exactly as many
// characters as `text` has letter positions. `result` may be the memory that
// `folge` occupies only where no letter of `folge` is still to be read.
void buchstaben_einsetzen(std::u16string_view text, std::u16string_view folge,
                          char16_t* result) noexcept;

}  // namespace quirvel
