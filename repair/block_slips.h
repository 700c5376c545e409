// What letter blocks ("WENND EINVO RGESE") tell of copying slips: a slip
// leaves its block one letter short or long, and a clean text has no odd
// block but the last, which is as short as the text's end makes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "finder/geheimtext.h"
#include "repair/slips.h"

namespace quirvel::repair {

// Each set of one or two slips that the odd blocks of `text`, in blocks of
// `block_length`, allow: any place in a block one letter short or long, two
// in a block two off, one in each of two odd blocks. None where more than
// three blocks are odd, which copying does not explain. A lost letter's code
// is `placeholder`.
std::vector<std::vector<Slip>> slips_shown_by_blocks(const finder::Geheimtext& text,
                                                     std::size_t block_length,
                                                     std::uint8_t placeholder);

// Whether every run but the last is `block_length` letters long and the last
// no longer.
bool whole_blocks(std::span<const std::size_t> runs, std::size_t block_length);

}  // namespace quirvel::repair
