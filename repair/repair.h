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

// An unknown lost character (Slip::unknown) in the decoding with the
// repair's Modul, as indices among the decoding's letters in text order.
//
// Language reads every digit alike, so its placeholder could as well stand
// at any digit next to it in its run of the repaired ciphertext, which
// would move each digit in between one row along its column: the same
// letters, read the same. Where those digits stand in the decoding, none is
// known either.
struct UnknownCharacter {
  std::size_t placeholder;
  std::vector<std::size_t> in_doubt;  // ascending, the placeholder not among them
};

// One per unknown slip, in the slips' order.
std::vector<UnknownCharacter> unknown_in_decoding(const Repair& repair);

// Every letter of the decoding that no reader may take as read: each
// unknown character's placeholder and the digits it puts in doubt, ascending.
std::vector<std::size_t> letters_not_read(const Repair& repair);

}  // namespace quirvel::repair
