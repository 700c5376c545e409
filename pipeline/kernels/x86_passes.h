// The passes of the x86-64 kernels: 16 bytes at a time, then byte by byte
// where less than a block is left. A kernel names in a type `Blocks` the
// jobs that its instructions do differently:
//   Blocks::Utf8Check checks UTF-8 block by block: add(bytes) takes each
//     block of 16 bytes in turn, and valid(rest) the fewer than 16 bytes
//     after the last block and gives the verdict on the whole text;
//   Blocks::check_utf8(text) is the CheckPass, Blocks::write_utf8 the
//     WritePass of UTF-8;
//   Blocks::utf8_codes, windows1252_codes and windows1252_letters do what
//     the functions of those names in x86_blocks.h do;
//   Blocks::keep_letters(codes, letters, to) writes the codes of a block's
//     letters (bit j of `letters` for byte j) to `to`, in order, and returns
//     how many there are; it may write 16 bytes at `to`, whatever the count;
//   Blocks::put_letters(bytes, letters, codes, to) does what
//     x86::put_letters_one_by_one does, and may read 16 codes.
#pragma once

#include <bit>
#include <cstring>

#include "pipeline/kernels/kernels.h"
#include "pipeline/kernels/portable.h"
#include "pipeline/kernels/x86_blocks.h"
#include "pipeline/letter_bytes.h"

namespace quirvel::pipeline::x86 {

template <typename Blocks>
Collected collect_utf8(std::string_view text, std::uint8_t* codes) {
  const unsigned char* bytes = unsigned_bytes(text);
  typename Blocks::Utf8Check check;
  std::size_t letters = 0;
  std::size_t i = 0;
  for (; i + block <= text.size(); i += block) {
    check.add(bytes + i);
    BlockCodes found = Blocks::utf8_codes(bytes + i, i > 0 ? bytes[i - 1] : 0);
    letters += Blocks::keep_letters(found.codes, found.letters, codes + letters);
  }
  // The byte-by-byte loop's own check of the rest starts in the middle of
  // a sequence, if the last block ended there; the verdict is the blocks'.
  letters = portable::collect_utf8(text, i, codes, {letters, {}}).letters;
  return {letters, check.valid(text.substr(i))};
}

template <typename Blocks>
Collected collect_windows1252(std::string_view text, std::uint8_t* codes) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t letters = 0;
  std::size_t i = 0;
  for (; i + block <= text.size(); i += block) {
    BlockCodes found = Blocks::windows1252_codes(bytes + i);
    letters += Blocks::keep_letters(found.codes, found.letters, codes + letters);
  }
  return {portable::collect_windows1252(text, i, codes, letters), true};
}

// Blocks of 16 bytes as long as a block and the 16 bytes after it lie in the
// text: what lies between two letters is copied 16 bytes at a time, which may
// write up to 16 bytes ahead, and each letter is written where it falls.
inline WritePosition write_utf8(std::string_view text, std::size_t begin, std::size_t end,
                                std::span<const std::uint8_t> codes, WritePosition at) {
  const unsigned char* bytes = unsigned_bytes(text);
  char* out = at.out;
  std::size_t next = at.next;
  std::size_t i = begin;
  std::size_t unwritten = i;
  unsigned char before = i > 0 ? bytes[i - 1] : 0;
  for (; i + block <= end && i + 2 * block <= text.size(); i += block) {
    Utf8Letters letters = utf8_letters(bytes + i, before);
    before = bytes[i + block - 1];
    for (unsigned ends = letters.ends; ends != 0; ends &= ends - 1) {
      auto j = static_cast<unsigned>(std::countr_zero(ends));
      std::size_t start = i + j - ((letters.umlauts >> j) & 1);
      std::size_t between = start - unwritten;
      std::memcpy(out, bytes + unwritten, block);
      if (between > block) std::memcpy(out + block, bytes + unwritten + block, between - block);
      out += between;
      std::uint32_t put = utf8_of[codes[next++]];
      out[0] = static_cast<char>(put);
      out[1] = static_cast<char>(put >> 8);
      out += put >> 16;
      unwritten = i + j + 1;
    }
  }
  std::memcpy(out, bytes + unwritten, i - unwritten);
  return portable::write_utf8(text, i, end, codes, {out + (i - unwritten), next});
}

// Each block of 16 bytes is written whole with its letters in place: by
// Blocks::put_letters as long as 16 codes are left to read, and else one by
// one.
template <typename Blocks>
WritePosition write_windows1252(std::string_view text, std::size_t begin, std::size_t end,
                                std::span<const std::uint8_t> codes, WritePosition at) {
  const unsigned char* bytes = unsigned_bytes(text);
  std::size_t i = begin;
  for (; i + block <= end; i += block, at.out += block) {
    __m128i block_bytes = load(bytes + i);
    unsigned letters = Blocks::windows1252_letters(block_bytes);
    const std::uint8_t* next_codes = codes.data() + at.next;
    at.next += at.next + block <= codes.size()
                   ? Blocks::put_letters(block_bytes, letters, next_codes, at.out)
                   : put_letters_one_by_one(block_bytes, letters, next_codes, at.out);
  }
  return portable::write_windows1252(text, i, end, codes, at);
}

template <typename Blocks>
constexpr Kernels kernels_with(std::string_view name) {
  return {
      .name = name,
      .check_utf8 = Blocks::check_utf8,
      .collect_utf8 = collect_utf8<Blocks>,
      .collect_windows1252 = collect_windows1252<Blocks>,
      .write_utf8 = Blocks::write_utf8,
      .write_windows1252 = write_windows1252<Blocks>,
  };
}

}  // namespace quirvel::pipeline::x86
