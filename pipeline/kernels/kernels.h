// The byte pipeline's two passes over a text, in one version ("kernel") per
// instruction set: byte by byte on every processor; on x86-64 also 16 bytes
// at a time with SSE2, and with SSSE3's byte shuffles. Which kernels a build
// has is decided by the processor it is built for (pipeline/CMakeLists.txt);
// which of those the running processor can use is asked once, at the first
// call of kernels().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quirvel::pipeline {

// What the first pass found: how many letters, and whether the text was
// valid (a Windows-1252 text always is).
struct Collected {
  std::size_t letters;
  bool valid;
};

// Where the second pass stands: the next byte of its output, and the index of
// the code for the next letter.
struct WritePosition {
  char* out;
  std::size_t next;
};

// The first pass: writes the codes of the letters of `text` to `codes`,
// which has room for text.size() codes, in text order. For UTF-8 that is not
// valid the codes are of no use.
using CollectPass = Collected (*)(std::string_view text, std::uint8_t* codes);

// The first pass's verdict on UTF-8 alone, for a text whose letters stay
// where they are: whether `text` is valid and ends with a whole sequence.
using CheckPass = bool (*)(std::string_view text);

// The second pass over bytes [begin, end) of `text`, which passed the first:
// writes them from `at` on with each letter replaced by the one whose code is
// the next of `codes`, which is not empty, and returns where it stopped. Past
// the last code the last one is used again. The output has room for
// 2 × (end − begin) + 16 bytes in UTF-8, end − begin in Windows-1252. In
// UTF-8, `begin` does not lie just after an umlaut's lead byte.
using WritePass = WritePosition (*)(std::string_view text, std::size_t begin, std::size_t end,
                                    std::span<const std::uint8_t> codes, WritePosition at);

struct Kernels {
  std::string_view name;
  CheckPass check_utf8;
  CollectPass collect_utf8;
  CollectPass collect_windows1252;
  WritePass write_utf8;
  WritePass write_windows1252;
};

extern const Kernels portable_kernels;
// In builds for x86-64 only.
extern const Kernels sse2_kernels;
extern const Kernels ssse3_kernels;

// The kernels of this build that the processor can run, the best first; the
// portable kernel is always among them.
std::span<const Kernels* const> supported_kernels();

// The best of them, chosen at the first call.
inline const Kernels& kernels() {
  static const Kernels& best = *supported_kernels().front();
  return best;
}

}  // namespace quirvel::pipeline
