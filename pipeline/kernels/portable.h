// The byte-by-byte loops: the portable kernel is made of them, and the
// vector kernels end with them where less than a block is left. Each starts
// at byte `i` (or `begin`) of the text, with what came before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pipeline/kernels/kernels.h"
#include "pipeline/utf8_automaton.h"

namespace quirvel::pipeline::portable {

// How far the first pass over UTF-8 has come.
struct Utf8Progress {
  std::size_t letters = 0;
  Utf8Check check;

  Collected collected() const { return {letters, check.complete()}; }
};

// The automaton over the bytes from `i` on, after `check` has read the ones
// before them.
Utf8Check check_utf8(std::string_view text, std::size_t i, Utf8Check check);

Utf8Progress collect_utf8(std::string_view text, std::size_t i, std::uint8_t* codes,
                          Utf8Progress progress);
// Returns the number of letters, `letters` of them found before byte `i`.
std::size_t collect_windows1252(std::string_view text, std::size_t i, std::uint8_t* codes,
                                std::size_t letters);

WritePosition write_utf8(std::string_view text, std::size_t begin, std::size_t end,
                         std::span<const std::uint8_t> codes, WritePosition at);
WritePosition write_windows1252(std::string_view text, std::size_t begin, std::size_t end,
                                std::span<const std::uint8_t> codes, WritePosition at);

}  // namespace quirvel::pipeline::portable
