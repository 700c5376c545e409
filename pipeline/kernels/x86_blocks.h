// One block of 16 bytes at a time with SSE2, which every x86-64 processor
// has: which bytes of the block end a letter, and the letters' codes, found
// for the whole block at once. The x86-64 kernels are made of these; only
// their files include this header.
#pragma once

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/alphabet.h"
#include "pipeline/letter_bytes.h"

namespace quirvel::pipeline::x86 {

constexpr std::size_t block = 16;

// The letters up to U+007F are three runs of consecutive characters whose
// codes follow each other: the digits, the capitals and the small letters.
struct Run {
  std::uint8_t first_code;
  std::uint8_t end_code;
  char first_byte;
  char last_byte;
};

constexpr Run run_of(std::uint8_t first_code, std::uint8_t end_code) {
  return {first_code, end_code, static_cast<char>(alphabet[first_code]),
          static_cast<char>(alphabet[end_code - 1])};
}

constexpr std::array<Run, 3> ascii_runs = {run_of(0, first_capital_code),
                                           run_of(first_capital_code, first_small_code),
                                           run_of(first_small_code, first_umlaut_code)};

constexpr bool runs_cover_the_ascii_letters() {
  std::uint8_t code = 0;
  for (const Run& run : ascii_runs) {
    if (run.first_code != code) return false;
    for (; code < run.end_code; ++code) {
      if (alphabet[code] != alphabet[run.first_code] + (code - run.first_code)) return false;
      if (alphabet[code] >= 0x80) return false;
    }
  }
  return code == first_umlaut_code;
}
static_assert(runs_cover_the_ascii_letters());

// The letters above U+007F, in Windows-1252 and in the low byte of their
// code point alike: Ä Ö Ü ß ä ö ü.
constexpr std::array<unsigned char, letter_count - first_umlaut_code> upper_letters = [] {
  std::array<unsigned char, letter_count - first_umlaut_code> letters{};
  for (std::size_t k = 0; k < letters.size(); ++k) {
    letters[k] = static_cast<unsigned char>(alphabet[first_umlaut_code + k]);
  }
  return letters;
}();

// In UTF-8 an umlaut is its lead byte C3 and a second byte that lies this
// far below the letter's code point.
constexpr unsigned char umlaut_offset = upper_letters[0] - letter_utf8(first_umlaut_code).second;

constexpr bool umlauts_share_their_offset() {
  for (std::size_t k = 0; k < upper_letters.size(); ++k) {
    if (upper_letters[k] - letter_utf8(first_umlaut_code + k).second != umlaut_offset) return false;
  }
  return true;
}
static_assert(umlauts_share_their_offset());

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

inline __m128i in_run(__m128i bytes, const Run& run) {
  return in_range(bytes, run.first_byte, run.last_byte);
}

inline __m128i ascii_letters(__m128i bytes) {
  __m128i found = _mm_setzero_si128();
  for (const Run& run : ascii_runs) found = _mm_or_si128(found, in_run(bytes, run));
  return found;
}

inline __m128i ascii_codes(__m128i bytes) {
  __m128i codes = _mm_setzero_si128();
  for (const Run& run : ascii_runs) {
    __m128i less = _mm_set1_epi8(static_cast<char>(run.first_byte - run.first_code));
    codes = _mm_or_si128(codes, _mm_and_si128(in_run(bytes, run), _mm_sub_epi8(bytes, less)));
  }
  return codes;
}

// The bytes equal to one of the upper letters less `minus`.
inline __m128i upper_letters_less(__m128i bytes, unsigned char minus) {
  __m128i found = _mm_setzero_si128();
  for (unsigned char letter : upper_letters) {
    found = _mm_or_si128(found,
                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(letter - minus))));
  }
  return found;
}

// The codes of the upper letters where a byte is one of them less `minus`,
// and which bytes those are.
inline __m128i upper_codes(__m128i bytes, unsigned char minus, __m128i& found) {
  __m128i codes = _mm_setzero_si128();
  found = _mm_setzero_si128();
  for (std::size_t k = 0; k < upper_letters.size(); ++k) {
    __m128i equal =
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(upper_letters[k] - minus)));
    found = _mm_or_si128(found, equal);
    __m128i code = _mm_set1_epi8(static_cast<char>(first_umlaut_code + k));
    codes = _mm_or_si128(codes, _mm_and_si128(equal, code));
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

// Writes 16 bytes to `to`: `bytes` with its letters, bit j of `letters` for
// byte j, replaced in order by the Windows-1252 letters of `codes`. Returns
// how many codes it used.
inline std::size_t put_letters_one_by_one(__m128i bytes, unsigned letters,
                                          const std::uint8_t* codes, char* to) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
  std::size_t used = 0;
  for (; letters != 0; letters &= letters - 1) {
    to[std::countr_zero(letters)] = static_cast<char>(windows1252_of[codes[used++]]);
  }
  return used;
}

}  // namespace quirvel::pipeline::x86
