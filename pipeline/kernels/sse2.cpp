// The kernel for every x86-64 processor: SSE2 alone.
#include "pipeline/kernels/x86_passes.h"

namespace quirvel::pipeline {
namespace {

// Gives x86::kernels_with the block steps for the SSE2 kernel. Codes and letter masks come from
// the shared x86 functions, while checking UTF-8 and packing codes, which the SSSE3 kernel does
// with byte shuffles, go byte by byte here.
struct Sse2Blocks {
  // The automaton, byte after byte.
  class Utf8Check {
   public:
    void add(const unsigned char* bytes) {
      // The state stays in check_ between calls, so a sequence may straddle two blocks; blocks
      // must arrive in text order.
      for (std::size_t j = 0; j < x86::block; ++j) check_.step(bytes[j]);
    }
    bool valid(std::string_view rest) const {
      // Continues from a copy of the state, so a sequence left open by the last block can still
      // end in `rest`.
      return portable::check_utf8(rest, 0, check_).complete();
    }

   private:
    quirvel::pipeline::Utf8Check check_;
  };

  static constexpr auto utf8_codes = x86::utf8_codes;
  static constexpr auto windows1252_codes = x86::windows1252_codes;
  static constexpr auto windows1252_letters = x86::windows1252_letters;

  static bool check_utf8(std::string_view text) { return portable_kernels.check_utf8(text); }
  static WritePosition write_utf8(std::string_view text, std::size_t begin, std::size_t end,
                                  std::span<const std::uint8_t> codes, WritePosition at) {
    return x86::write_utf8(text, begin, end, codes, at);
  }

  // Every code is stored and only the letters' are counted, which needs no
  // branch per byte.
  static std::size_t keep_letters(__m128i codes, unsigned letters, std::uint8_t* to) {
    // _mm_store_si128 needs a 16-byte aligned address.
    alignas(16) std::uint8_t block_codes[x86::block];
    _mm_store_si128(reinterpret_cast<__m128i*>(block_codes), codes);
    std::size_t count = 0;
    for (std::size_t j = 0; j < x86::block; ++j) {
      // With letters 0b101, code 1 lands in to[1] and code 2 overwrites it. Codes after the last
      // letter still write to[count], so `to` needs room beyond the returned count, up to 16
      // bytes.
      to[count] = block_codes[j];
      count += (letters >> j) & 1;
    }
    return count;
  }

  static std::size_t put_letters(__m128i bytes, unsigned letters, const std::uint8_t* codes,
                                 char* to) {
    return x86::put_letters_one_by_one(bytes, letters, codes, to);
  }
};

}  // namespace

const Kernels sse2_kernels = x86::kernels_with<Sse2Blocks>("SSE2");

}  // namespace quirvel::pipeline
