// A repair of copying slips: the Modul it decodes with, the slips it found
// and the ciphertext with them undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "repair/slips.h"

namespace quirvel::repair {

struct Repair {
  // The Modul of the decoding.
  std::int32_t modul = 0;
  // The slips found, by place; none when no repair reads clearly better.
  std::vector<Slip> slips;
  // The repaired ciphertext's letter codes and runs.
  std::vector<std::uint8_t> codes;
  std::vector<std::size_t> runs;
  // Whether the text was too long to try every place, so that only a
  // bounded set of places was searched.
  bool bounded = false;
  // Whether the repair chose the Modul, none being given.
  bool modul_chosen = false;
};

// Where the decoding with the repair's Modul holds each unknown lost
// character (Slip::unknown): its index among the decoding's letters, in
// text order, one per unknown slip in the slips' order.
std::vector<std::size_t> unknown_in_decoding(const Repair& repair);

}  // namespace quirvel::repair
