// The kernel for x86-64 processors with SSSE3, whose byte shuffles check
// UTF-8, find the umlauts and move letters' codes and bytes a block at a
// time. Only the functions marked for SSSE3 use its instructions, so that
// nothing the file shares with the others (inline functions, templates of
// the standard library) is ever compiled for it out of line: what the
// marked functions take in is inlined into them.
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

// The Latin-1 bytes of the letters above U+007F by their code less
// first_umlaut_code, for a byte shuffle.
constexpr std::array<unsigned char, 16> upper_letter_table = [] {
  std::array<unsigned char, 16> table{};
  for (std::size_t k = 0; k < x86::upper_letters.size(); ++k) table[k] = x86::upper_letters[k];
  return table;
}();

// The Windows-1252 bytes of 16 letter codes, which are also the Latin-1
// bytes of their code points: each ASCII run's codes moved by the run's own
// distance to its bytes, the upper letters looked up in one shuffle.
constexpr char distance(const x86::Run& run) {
  return static_cast<char>(run.first_byte - run.first_code);
}

__attribute__((target("ssse3"))) __m128i latin1_bytes(__m128i codes) {
  const auto& runs = x86::ascii_runs;
  __m128i bytes = _mm_add_epi8(codes, _mm_set1_epi8(distance(runs[0])));
  for (std::size_t r = 1; r < runs.size(); ++r) {
    __m128i in_run =
        _mm_cmpgt_epi8(codes, _mm_set1_epi8(static_cast<char>(runs[r].first_code - 1)));
    auto step = static_cast<char>(distance(runs[r]) - distance(runs[r - 1]));
    bytes = _mm_add_epi8(bytes, _mm_and_si128(in_run, _mm_set1_epi8(step)));
  }
  // Below first_umlaut_code the index has its top bit set, and the shuffle
  // gives 0.
  __m128i upper =
      _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper_letter_table.data())),
                       _mm_sub_epi8(codes, _mm_set1_epi8(static_cast<char>(first_umlaut_code))));
  __m128i is_upper = _mm_cmpgt_epi8(codes, _mm_set1_epi8(static_cast<char>(first_umlaut_code - 1)));
  return _mm_or_si128(_mm_and_si128(is_upper, upper), _mm_andnot_si128(is_upper, bytes));
}

// The upper letters (Ä Ö Ü ß ä ö ü) found by the halves of a byte: one shuffle
// looks up which of them share the byte's high half, one which share its
// low half, and the one in both is the byte; a bit per letter. Two more
// shuffles turn that bit into the letter's code.
template <unsigned char minus>
struct UpperLetterHalves {
  static constexpr std::array<std::uint8_t, 16> sharing(bool high) {
    std::array<std::uint8_t, 16> letters{};
    for (std::size_t k = 0; k < x86::upper_letters.size(); ++k) {
      auto byte = static_cast<unsigned char>(x86::upper_letters[k] - minus);
      letters[high ? byte >> 4 : byte & 0xF] |= static_cast<std::uint8_t>(1u << k);
    }
    return letters;
  }
  // The code of the letter whose bit is set in a half of that bit's byte.
  static constexpr std::array<std::uint8_t, 16> codes(unsigned first_bit) {
    std::array<std::uint8_t, 16> codes{};
    for (unsigned bit = 0; bit < 4 && first_bit + bit < x86::upper_letters.size(); ++bit) {
      codes[1u << bit] = static_cast<std::uint8_t>(first_umlaut_code + first_bit + bit);
    }
    return codes;
  }
  static constexpr std::array<std::uint8_t, 16> high_sharing = sharing(true);
  static constexpr std::array<std::uint8_t, 16> low_sharing = sharing(false);
  static constexpr std::array<std::uint8_t, 16> low_bit_codes = codes(0);
  static constexpr std::array<std::uint8_t, 16> high_bit_codes = codes(4);
};
static_assert(x86::upper_letters.size() <= 8 && first_umlaut_code > 0);

__attribute__((target("ssse3"))) __m128i lookup(const std::array<std::uint8_t, 16>& table,
                                                __m128i halves) {
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())), halves);
}

__attribute__((target("ssse3"))) __m128i low_halves(__m128i bytes) {
  return _mm_and_si128(bytes, _mm_set1_epi8(0x0F));
}

__attribute__((target("ssse3"))) __m128i high_halves(__m128i bytes) {
  return low_halves(_mm_srli_epi16(bytes, 4));
}

// Which bytes are one of the upper letters less `minus`: a bit per letter.
template <unsigned char minus>
__attribute__((target("ssse3"))) __m128i upper_letter_bits(__m128i bytes) {
  using Halves = UpperLetterHalves<minus>;
  return _mm_and_si128(lookup(Halves::high_sharing, high_halves(bytes)),
                       lookup(Halves::low_sharing, low_halves(bytes)));
}

// Their codes, and 0 where a byte is none of them.
template <unsigned char minus>
__attribute__((target("ssse3"))) __m128i upper_codes(__m128i letter_bits) {
  using Halves = UpperLetterHalves<minus>;
  return _mm_or_si128(lookup(Halves::low_bit_codes, low_halves(letter_bits)),
                      lookup(Halves::high_bit_codes, high_halves(letter_bits)));
}

__attribute__((target("ssse3"))) __m128i found(__m128i letter_bits) {
  return _mm_xor_si128(_mm_cmpeq_epi8(letter_bits, _mm_setzero_si128()), _mm_set1_epi8(-1));
}

__attribute__((target("ssse3"))) x86::BlockCodes windows1252_codes(const unsigned char* bytes) {
  __m128i block_bytes = x86::load(bytes);
  __m128i uppers = upper_letter_bits<0>(block_bytes);
  return {_mm_or_si128(x86::ascii_codes(block_bytes), upper_codes<0>(uppers)),
          x86::bits(_mm_or_si128(x86::ascii_letters(block_bytes), found(uppers)))};
}

__attribute__((target("ssse3"))) unsigned windows1252_letters(__m128i bytes) {
  return x86::bits(_mm_or_si128(x86::ascii_letters(bytes), found(upper_letter_bits<0>(bytes))));
}

__attribute__((target("ssse3"))) x86::BlockCodes utf8_codes(const unsigned char* bytes,
                                                            unsigned char before) {
  __m128i block_bytes = x86::load(bytes);
  __m128i uppers = upper_letter_bits<x86::umlaut_offset>(block_bytes);
  __m128i umlauts = _mm_and_si128(x86::after_umlaut_lead(block_bytes, before), found(uppers));
  __m128i codes = _mm_or_si128(x86::ascii_codes(block_bytes),
                               _mm_and_si128(umlauts, upper_codes<x86::umlaut_offset>(uppers)));
  return {codes, x86::bits(_mm_or_si128(x86::ascii_letters(block_bytes), umlauts))};
}

__attribute__((target("ssse3"))) x86::Utf8Letters utf8_letters(const unsigned char* bytes,
                                                               unsigned char before) {
  __m128i block_bytes = x86::load(bytes);
  __m128i umlauts = _mm_and_si128(x86::after_umlaut_lead(block_bytes, before),
                                  found(upper_letter_bits<x86::umlaut_offset>(block_bytes)));
  unsigned umlaut_bits = x86::bits(umlauts);
  return {x86::bits(x86::ascii_letters(block_bytes)) | umlaut_bits, umlaut_bits};
}

// Each byte's bit of `first` at an even position, of `second` at the odd
// one after it.
constexpr std::array<std::uint16_t, 256> spread_bits = [] {
  std::array<std::uint16_t, 256> spread{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    for (unsigned j = 0; j < half; ++j) {
      spread[mask] |= static_cast<std::uint16_t>(((mask >> j) & 1) << (2 * j));
    }
  }
  return spread;
}();

std::uint32_t interleave_bits(unsigned first, unsigned second) {
  return std::uint32_t{spread_bits[first]} | std::uint32_t{spread_bits[second]} << 1;
}

// Writes the bytes of `bytes` whose bit is set in `kept` to `to`, in order,
// and returns how many; writes 16 bytes at `to` whatever the count.
__attribute__((target("ssse3"))) std::size_t keep_bytes(__m128i bytes, unsigned kept, void* to) {
  auto* place = static_cast<std::uint8_t*>(to);
  std::size_t count = keep_half(bytes, kept & 0xFF, place);
  return count + keep_half(_mm_srli_si128(bytes, half), kept >> half, place + count);
}

// The next codes, in order, at the bytes whose bit is set in `letters`;
// `others` is set at the other bytes, and `count` is how many codes it took.
struct PlacedCodes {
  __m128i codes;
  __m128i others;
  std::size_t count;
};

__attribute__((target("ssse3"))) PlacedCodes place_codes(const std::uint8_t* codes,
                                                         unsigned letters) {
  unsigned low = letters & 0xFF;
  unsigned high = letters >> half;
  // The high half's letters follow the low half's: its shuffle starts that
  // many bytes further on. A zeroing entry (80) keeps its top bit.
  __m128i shuffle = _mm_set_epi64x(static_cast<long long>(expansions[high]),
                                   static_cast<long long>(expansions[low]));
  shuffle = _mm_add_epi8(
      shuffle, _mm_set_epi64x(static_cast<long long>(0x0101010101010101ULL * bit_counts[low]), 0));
  return {_mm_shuffle_epi8(x86::load(codes), shuffle), _mm_cmplt_epi8(shuffle, _mm_setzero_si128()),
          std::size_t{bit_counts[low]} + bit_counts[high]};
}

// Writes a block of UTF-8 with its letters replaced by the placed codes'
// letters, and returns where the output ends. Each byte gives a first and a
// second byte, of which it keeps none (an umlaut's lead byte: its letter is
// written where it ends), the first alone (a letter of one byte and every
// other character), or both (a letter of two bytes); the pairs are laid side
// by side and what is kept moved together.
__attribute__((target("ssse3"))) char* put_utf8_letters(__m128i bytes, x86::Utf8Letters letters,
                                                        const PlacedCodes& placed, char* out) {
  // Ä Ö Ü ß ä ö ü: C3 and their Latin-1 byte less umlaut_offset.
  __m128i latin1 = latin1_bytes(placed.codes);
  __m128i two_bytes = _mm_andnot_si128(placed.others, _mm_cmplt_epi8(latin1, _mm_setzero_si128()));
  __m128i letter_first =
      _mm_or_si128(_mm_and_si128(two_bytes, _mm_set1_epi8(static_cast<char>(umlaut_lead))),
                   _mm_andnot_si128(two_bytes, latin1));
  __m128i first = _mm_or_si128(_mm_and_si128(placed.others, bytes),
                               _mm_andnot_si128(placed.others, letter_first));
  __m128i second = _mm_sub_epi8(latin1, _mm_set1_epi8(static_cast<char>(x86::umlaut_offset)));
  unsigned keep_first = ~(letters.umlauts >> 1) & 0xFFFF;
  unsigned keep_second = x86::bits(two_bytes);
  std::uint32_t low = interleave_bits(keep_first & 0xFF, keep_second & 0xFF);
  std::uint32_t high = interleave_bits(keep_first >> half, keep_second >> half);
  out += keep_bytes(_mm_unpacklo_epi8(first, second), low, out);
  return out + keep_bytes(_mm_unpackhi_epi8(first, second), high, out);
}

struct Ssse3Blocks {
  using Utf8Check = ssse3::Utf8Check;
  static constexpr auto utf8_codes = pipeline::utf8_codes;
  static constexpr auto windows1252_codes = pipeline::windows1252_codes;
  static constexpr auto windows1252_letters = pipeline::windows1252_letters;

  __attribute__((target("ssse3"))) static bool check_utf8(std::string_view text) {
    const unsigned char* bytes = unsigned_bytes(text);
    Utf8Check check;
    std::size_t i = 0;
    for (; i + x86::block <= text.size(); i += x86::block) check.add(bytes + i);
    return check.valid(text.substr(i));
  }

  __attribute__((target("ssse3"))) static std::size_t keep_letters(__m128i codes, unsigned letters,
                                                                   std::uint8_t* to) {
    return keep_bytes(codes, letters, to);
  }

  __attribute__((target("ssse3"))) static std::size_t put_letters(__m128i bytes, unsigned letters,
                                                                  const std::uint8_t* codes,
                                                                  char* to) {
    PlacedCodes placed = place_codes(codes, letters);
    __m128i letter_bytes = latin1_bytes(placed.codes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_and_si128(placed.others, bytes),
                                  _mm_andnot_si128(placed.others, letter_bytes)));
    return placed.count;
  }

  // A block at a time while 16 codes are left to read. An umlaut's lead byte
  // at the end of a block is written with it, and the next block steps back
  // over it, as the byte-by-byte loop does.
  __attribute__((target("ssse3"))) static WritePosition write_utf8(
      std::string_view text, std::size_t begin, std::size_t end,
      std::span<const std::uint8_t> codes, WritePosition at) {
    const unsigned char* bytes = unsigned_bytes(text);
    unsigned char before = begin > 0 ? bytes[begin - 1] : 0;
    std::size_t i = begin;
    for (; i + x86::block <= end && at.next + x86::block <= codes.size(); i += x86::block) {
      x86::Utf8Letters letters = utf8_letters(bytes + i, before);
      before = bytes[i + x86::block - 1];
      at.out -= letters.umlauts & 1;
      PlacedCodes placed = place_codes(codes.data() + at.next, letters.ends);
      at.next += placed.count;
      at.out = put_utf8_letters(x86::load(bytes + i), letters, placed, at.out);
    }
    return portable::write_utf8(text, i, end, codes, at);
  }
};

// The shared passes compiled for SSSE3 as a whole: the blocks' jobs are then
// part of their loops instead of a call per block.
__attribute__((target("ssse3"), flatten)) Collected collect_utf8(std::string_view text,
                                                                 std::uint8_t* codes) {
  return x86::collect_utf8<Ssse3Blocks>(text, codes);
}

__attribute__((target("ssse3"), flatten)) Collected collect_windows1252(std::string_view text,
                                                                        std::uint8_t* codes) {
  return x86::collect_windows1252<Ssse3Blocks>(text, codes);
}

__attribute__((target("ssse3"), flatten)) WritePosition write_windows1252(
    std::string_view text, std::size_t begin, std::size_t end, std::span<const std::uint8_t> codes,
    WritePosition at) {
  return x86::write_windows1252<Ssse3Blocks>(text, begin, end, codes, at);
}

}  // namespace

const Kernels ssse3_kernels = {
    .name = "SSSE3",
    .check_utf8 = Ssse3Blocks::check_utf8,
    .collect_utf8 = collect_utf8,
    .collect_windows1252 = collect_windows1252,
    .write_utf8 = Ssse3Blocks::write_utf8,
    .write_windows1252 = write_windows1252,
};

}  // namespace quirvel::pipeline
