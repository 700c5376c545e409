// Which bytes of a block of 16 end a letter, and the letters' codes, found
// with SSE2 for the whole block at once: the byte pipeline's passes then
// spend their work on the letters, and copy what lies between them as it
// stands.
//
// SSE2 belongs to every x86-64 processor; a build for processors without it
// (i686) leaves this out, and the passes take their byte-by-byte road alone.
#pragma once

#if defined(__SSE2__)
#define QUIRVEL_LETTER_MASKS 1

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/alphabet.h"

namespace quirvel::pipeline::letter_masks {

constexpr std::size_t block = 16;

// The letters above U+007F, in Windows-1252 and in the low byte of their
// code point alike: Ä Ö Ü ß ä ö ü.
constexpr std::array<unsigned char, 7> make_upper_letters() {
  std::array<unsigned char, 7> letters{};
  std::size_t count = 0;
  for (char16_t c : alphabet) {
    if (c >= 0x80) letters[count++] = static_cast<unsigned char>(c);
  }
  return letters;
}

constexpr std::array<unsigned char, 7> upper_letters = make_upper_letters();

// The codes are computed from the alphabet's order: digits, capitals, small
// letters, then the upper letters.
constexpr std::size_t first_capital = 10;
constexpr std::size_t first_small = 36;
constexpr std::size_t first_upper = 62;
static_assert(alphabet[0] == u'0' && alphabet[first_capital] == u'A' && alphabet[first_small] == u'a' &&
              alphabet[first_upper - 1] == u'z' && alphabet.size() == first_upper + upper_letters.size());

// A block's letters: bit j of `letters` is set where byte j ends a letter,
// and byte j of `codes` then holds its code.
struct BlockCodes {
  __m128i codes;
  unsigned letters;
};

inline __m128i in_range(__m128i bytes, char low, char high) {
  // Signed comparisons: a byte from 80 to FF is negative and in no ASCII range.
  return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(low - 1))),
                       _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(high + 1))));
}

inline __m128i ascii_letters(__m128i bytes) {
  return _mm_or_si128(_mm_or_si128(in_range(bytes, '0', '9'), in_range(bytes, 'A', 'Z')),
                      in_range(bytes, 'a', 'z'));
}

// The bytes equal to one of the upper letters less `minus`.
inline __m128i upper_letters_less(__m128i bytes, unsigned char minus) {
  __m128i found = _mm_setzero_si128();
  for (unsigned char letter : upper_letters) {
    found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(letter - minus))));
  }
  return found;
}

inline __m128i ascii_codes(__m128i bytes) {
  auto code_if = [bytes](__m128i letters, char first_byte, std::size_t first_code) {
    return _mm_and_si128(letters, _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(first_byte - first_code))));
  };
  return _mm_or_si128(_mm_or_si128(code_if(in_range(bytes, '0', '9'), '0', 0),
                                   code_if(in_range(bytes, 'A', 'Z'), 'A', first_capital)),
                      code_if(in_range(bytes, 'a', 'z'), 'a', first_small));
}

// The codes of the upper letters where a byte is one of them less `minus`,
// and which bytes those are.
inline __m128i upper_codes(__m128i bytes, unsigned char minus, __m128i& found) {
  __m128i codes = _mm_setzero_si128();
  found = _mm_setzero_si128();
  for (std::size_t k = 0; k < upper_letters.size(); ++k) {
    __m128i equal = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(upper_letters[k] - minus)));
    found = _mm_or_si128(found, equal);
    codes = _mm_or_si128(codes, _mm_and_si128(equal, _mm_set1_epi8(static_cast<char>(first_upper + k))));
  }
  return codes;
}

inline unsigned bits(__m128i mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }

inline __m128i load(const unsigned char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Bit j is set where byte j of `bytes` is a Windows-1252 letter.
inline unsigned windows1252_letters(__m128i bytes) {
  return bits(_mm_or_si128(ascii_letters(bytes), upper_letters_less(bytes, 0)));
}

inline BlockCodes windows1252_codes(const unsigned char* bytes) {
  __m128i block_bytes = load(bytes);
  __m128i uppers;
  __m128i codes = _mm_or_si128(ascii_codes(block_bytes), upper_codes(block_bytes, 0, uppers));
  return {codes, bits(_mm_or_si128(ascii_letters(block_bytes), uppers))};
}

struct Utf8Letters {
  unsigned ends;     // bit j: byte j is the last byte of a letter
  unsigned umlauts;  // of those, the second bytes of two-byte letters
};

// In UTF-8 an umlaut is C3 and a second byte 40 less than the letter's code
// point. In valid UTF-8 a byte after C3 is always that second byte.
constexpr unsigned char umlaut_lead = 0xC3;
constexpr unsigned char umlaut_offset = 0x40;

inline __m128i after_umlaut_lead(__m128i bytes, unsigned char before) {
  __m128i previous = _mm_or_si128(_mm_slli_si128(bytes, 1), _mm_cvtsi32_si128(before));
  return _mm_cmpeq_epi8(previous, _mm_set1_epi8(static_cast<char>(umlaut_lead)));
}

// The letters of 16 bytes of valid UTF-8 that follow the byte `before`.
inline Utf8Letters utf8_letters(const unsigned char* bytes, unsigned char before) {
  __m128i block_bytes = load(bytes);
  __m128i umlauts = _mm_and_si128(after_umlaut_lead(block_bytes, before),
                                  upper_letters_less(block_bytes, umlaut_offset));
  unsigned umlaut_bits = bits(umlauts);
  return {bits(ascii_letters(block_bytes)) | umlaut_bits, umlaut_bits};
}

// The codes of 16 bytes of UTF-8 that follow the byte `before`; for invalid
// UTF-8 they are what the byte-by-byte tables give.
inline BlockCodes utf8_codes(const unsigned char* bytes, unsigned char before) {
  __m128i block_bytes = load(bytes);
  __m128i uppers;
  __m128i umlaut_codes = upper_codes(block_bytes, umlaut_offset, uppers);
  __m128i umlauts = _mm_and_si128(after_umlaut_lead(block_bytes, before), uppers);
  __m128i codes = _mm_or_si128(ascii_codes(block_bytes), _mm_and_si128(umlauts, umlaut_codes));
  return {codes, bits(_mm_or_si128(ascii_letters(block_bytes), umlauts))};
}

// Writes the codes of a block's letters to `to`, in order, and returns how
// many there are. Both write up to 16 bytes at `to`, whatever the count. The
// byte shuffles of SSSE3 move eight codes at once, where the processor has
// them (has_ssse3); without them every code is stored and only the letters'
// are counted, which needs no branch per byte either.
std::size_t keep_letters_ssse3(__m128i codes, unsigned letters, std::uint8_t* to);
bool has_ssse3();

// The Windows-1252 bytes of 16 letter codes.
inline __m128i windows1252_bytes(__m128i codes) {
  auto below = [codes](std::size_t limit) { return _mm_cmplt_epi8(codes, _mm_set1_epi8(static_cast<char>(limit))); };
  auto plus = [codes](__m128i range, char first_byte, std::size_t first_code) {
    return _mm_and_si128(range, _mm_add_epi8(codes, _mm_set1_epi8(static_cast<char>(first_byte - first_code))));
  };
  __m128i digits = below(first_capital);
  __m128i capitals = _mm_andnot_si128(digits, below(first_small));
  __m128i smalls = _mm_andnot_si128(below(first_small), below(first_upper));
  __m128i bytes = _mm_or_si128(_mm_or_si128(plus(digits, '0', 0), plus(capitals, 'A', first_capital)),
                               plus(smalls, 'a', first_small));
  for (std::size_t k = 0; k < upper_letters.size(); ++k) {
    __m128i equal = _mm_cmpeq_epi8(codes, _mm_set1_epi8(static_cast<char>(first_upper + k)));
    bytes = _mm_or_si128(bytes, _mm_and_si128(equal, _mm_set1_epi8(static_cast<char>(upper_letters[k]))));
  }
  return bytes;
}

// Writes 16 bytes to `to`: `bytes` with its letters, bit j of `letters` for
// byte j, replaced in order by the Windows-1252 letters of `codes`, which
// must hold 16 codes. Returns how many codes it used.
std::size_t put_letters_ssse3(__m128i bytes, unsigned letters, const std::uint8_t* codes, char* to);

inline std::size_t keep_letters_sse2(__m128i codes, unsigned letters, std::uint8_t* to) {
  alignas(16) std::uint8_t block_codes[block];
  _mm_store_si128(reinterpret_cast<__m128i*>(block_codes), codes);
  std::size_t count = 0;
  for (std::size_t j = 0; j < block; ++j) {
    to[count] = block_codes[j];
    count += (letters >> j) & 1;
  }
  return count;
}

}  // namespace quirvel::pipeline::letter_masks

#endif
