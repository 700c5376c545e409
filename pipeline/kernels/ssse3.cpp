// The kernel for x86-64 processors with SSSE3, whose byte shuffles move
// eight letters' codes at once and check UTF-8 a block at a time. Only the functions marked for
// SSSE3 use its instructions, so that nothing the file shares with the others (inline functions,
// templates of the standard library) is ever compiled for it.
#include <tmmintrin.h>

#include "pipeline/kernels/ssse3_utf8_check.h"
#include "pipeline/kernels/x86_passes.h"

namespace quirvel::pipeline {
namespace {

constexpr std::size_t half = x86::block / 2;

// For each mask of eight bytes, the byte shuffle that moves the bytes whose
// bit is set to the front, in their order.
constexpr std::array<std::uint64_t, 256> compressions = [] {
  std::array<std::uint64_t, 256> shuffles{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned kept = 0;
    for (unsigned j = 0; j < half; ++j) {
      if ((mask >> j) & 1) shuffles[mask] |= std::uint64_t{j} << (8 * kept++);
    }
  }
  return shuffles;
}();

// For each mask of eight bytes, the byte shuffle that takes the first bytes
// of a vector, in order, to where the mask's bits are set, and zero elsewhere.
constexpr std::array<std::uint64_t, 256> expansions = [] {
  std::array<std::uint64_t, 256> shuffles{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned taken = 0;
    for (unsigned j = 0; j < half; ++j) {
      std::uint64_t source = (mask >> j) & 1 ? taken++ : 0x80;
      shuffles[mask] |= source << (8 * j);
    }
  }
  return shuffles;
}();

// The number of set bits of each byte: the processors this runs on need not
// have an instruction for it.
constexpr std::array<std::uint8_t, 256> bit_counts = [] {
  std::array<std::uint8_t, 256> counts{};
  for (unsigned mask = 1; mask < 256; ++mask) {
    counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1));
  }
  return counts;
}();

__attribute__((target("ssse3"))) std::size_t keep_half(__m128i codes, unsigned letters,
                                                       std::uint8_t* to) {
  __m128i shuffle = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&compressions[letters]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(codes, shuffle));
  return bit_counts[letters];
}

struct Ssse3Blocks {
  using Utf8Check = ssse3::Utf8Check;

  __attribute__((target("ssse3"))) static bool check_utf8(std::string_view text) {
    const unsigned char* bytes = unsigned_bytes(text);
    Utf8Check check;
    std::size_t i = 0;
    for (; i + x86::block <= text.size(); i += x86::block) check.add(bytes + i);
    return check.valid(text.substr(i));
  }

  __attribute__((target("ssse3"))) static std::size_t keep_letters(__m128i codes, unsigned letters,
                                                                   std::uint8_t* to) {
    std::size_t count = keep_half(codes, letters & 0xFF, to);
    return count + keep_half(_mm_srli_si128(codes, half), letters >> half, to + count);
  }

  __attribute__((target("ssse3"))) static std::size_t put_letters(__m128i bytes, unsigned letters,
                                                                  const std::uint8_t* codes,
                                                                  char* to) {
    unsigned low = letters & 0xFF;
    unsigned high = letters >> half;
    // The high half's letters follow the low half's: its shuffle starts that
    // many bytes further on. A zeroing entry (80) keeps its top bit.
    __m128i shuffle = _mm_set_epi64x(static_cast<long long>(expansions[high]),
                                     static_cast<long long>(expansions[low]));
    shuffle = _mm_add_epi8(
        shuffle,
        _mm_set_epi64x(static_cast<long long>(0x0101010101010101ULL * bit_counts[low]), 0));
    __m128i letter_bytes = x86::windows1252_bytes(x86::load(codes));
    __m128i placed = _mm_shuffle_epi8(letter_bytes, shuffle);
    __m128i kept = _mm_cmplt_epi8(shuffle, _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_and_si128(kept, bytes), placed));
    return bit_counts[low] + bit_counts[high];
  }
};

}  // namespace

const Kernels ssse3_kernels = x86::kernels_with<Ssse3Blocks>("SSSE3");

}  // namespace quirvel::pipeline
