// UTF-8 checked 16 bytes at a time with SSSE3, in the manner of the
// lookup-table validators (Keiser and Lemire, "Validating UTF-8 in less than
// one instruction per byte"): three byte shuffles look up, for every byte
// and the one before it, a set of error bits by the high half of the byte
// before, its low half and the high half of the byte; their intersection is
// what that pair of bytes breaks. Whether a byte must be the second or third
// continuation of a sequence follows from the bytes two and three places
// back. Only ssse3.cpp includes this header.
//
// The tables are written out as the published ones are. A test of the
// kernels (EveryKernel.ChecksEveryPairOfBytesAtABlockEnd) holds every pair of
// bytes, at every place in a block, against the automaton derived from
// unicode::utf8_lead.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "unicode/utf8.h"

namespace quirvel::pipeline::ssse3 {
namespace utf8_tables {

// What a pair of bytes can break. Every bit but two_continuations is an
// error where the three tables agree on it.
constexpr std::uint8_t too_short = 1 << 0;       // a lead or ASCII byte after a lead
constexpr std::uint8_t too_long = 1 << 1;        // a continuation after ASCII
constexpr std::uint8_t overlong_3 = 1 << 2;      // E0 80..9F
constexpr std::uint8_t too_large = 1 << 3;       // F4 90..BF and every lead above F4
constexpr std::uint8_t surrogate = 1 << 4;       // ED A0..BF
constexpr std::uint8_t overlong_2 = 1 << 5;      // C0 and C1
constexpr std::uint8_t too_large_1000 = 1 << 6;  // a lead above F4 and 80..8F
constexpr std::uint8_t overlong_4 = 1 << 6;      // F0 80..8F
constexpr std::uint8_t two_continuations = 1 << 7;
constexpr std::uint8_t carry = too_short | too_long | two_continuations;

using Table = std::array<std::uint8_t, 16>;

// By the high half of the byte before.
constexpr Table before_high = {too_long,
                               too_long,
                               too_long,
                               too_long,
                               too_long,
                               too_long,
                               too_long,
                               too_long,
                               two_continuations,
                               two_continuations,
                               two_continuations,
                               two_continuations,
                               too_short | overlong_2,
                               too_short,
                               too_short | overlong_3 | surrogate,
                               too_short | too_large | too_large_1000 | overlong_4};

// By the low half of the byte before.
constexpr Table before_low = {carry | overlong_3 | overlong_2 | overlong_4,
                              carry | overlong_2,
                              carry,
                              carry,
                              carry | too_large,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000 | surrogate,
                              carry | too_large | too_large_1000,
                              carry | too_large | too_large_1000};

// By the high half of the byte itself.
constexpr Table byte_high = {
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_long | overlong_2 | two_continuations | overlong_3 | too_large_1000 | overlong_4,
    too_long | overlong_2 | two_continuations | overlong_3 | too_large,
    too_long | overlong_2 | two_continuations | surrogate | too_large,
    too_long | overlong_2 | two_continuations | surrogate | too_large,
    too_short,
    too_short,
    too_short,
    too_short};

// A byte at least E0 announces a third byte, at least F0 a fourth; the bytes
// above F4 that announce nothing are already errors as pairs.
constexpr bool lengths_follow_the_top_bits() {
  for (unsigned byte = 0xC0; byte < 256; ++byte) {
    std::size_t length = unicode::utf8_lead(static_cast<unsigned char>(byte)).length;
    if (length != 0 && (length >= 3) != (byte >= 0xE0)) return false;
    if (length != 0 && (length == 4) != (byte >= 0xF0)) return false;
  }
  return true;
}
static_assert(lengths_follow_the_top_bits());

}  // namespace utf8_tables

class Utf8Check {
 public:
  __attribute__((target("ssse3"))) void add(__m128i bytes) {
    __m128i before1 = _mm_alignr_epi8(bytes, previous_, 15);
    __m128i pairs = _mm_and_si128(
        _mm_and_si128(lookup(utf8_tables::before_high, high_half(before1)),
                      lookup(utf8_tables::before_low, _mm_and_si128(before1, low_nibbles()))),
        lookup(utf8_tables::byte_high, high_half(bytes)));
    // Only bytes from E0 (two back) and F0 (three back) keep their top bit.
    __m128i third = _mm_subs_epu8(_mm_alignr_epi8(bytes, previous_, 14), _mm_set1_epi8(0x60));
    __m128i fourth = _mm_subs_epu8(_mm_alignr_epi8(bytes, previous_, 13), _mm_set1_epi8(0x70));
    __m128i must_continue =
        _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
    errors_ = _mm_or_si128(errors_, _mm_xor_si128(must_continue, pairs));
    previous_ = bytes;
  }
  __attribute__((target("ssse3"))) void add(const unsigned char* bytes) {
    add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
  }
  // The rest is followed by zeros, ASCII, which end every sequence: one that
  // was not yet whole shows as cut short.
  __attribute__((target("ssse3"))) bool valid(std::string_view rest) {
    alignas(16) unsigned char last[16] = {};
    std::memcpy(last, rest.data(), rest.size());
    add(last);
    add(_mm_setzero_si128());
    return _mm_movemask_epi8(_mm_cmpeq_epi8(errors_, _mm_setzero_si128())) == 0xFFFF;
  }

 private:
  static __m128i low_nibbles() { return _mm_set1_epi8(0x0F); }
  static __m128i high_half(__m128i bytes) {
    return _mm_and_si128(_mm_srli_epi16(bytes, 4), low_nibbles());
  }
  __attribute__((target("ssse3"))) static __m128i lookup(const utf8_tables::Table& table,
                                                         __m128i halves) {
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())),
                            halves);
  }

  __m128i previous_ = _mm_setzero_si128();
  __m128i errors_ = _mm_setzero_si128();
};

}  // namespace quirvel::pipeline::ssse3
