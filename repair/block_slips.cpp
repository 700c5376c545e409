/*
 * Turns the lengths of letter blocks into the sets of one or two copying slips that could explain
 * them. A first pass lists, block by block, the slips that would bring an odd block back to full
 * length; the second takes each of these sets as it is and also pairs single slips from two
 * different blocks. The last block is never used as evidence, since the text may simply end there.
 */
#include "repair/block_slips.h"

#include <algorithm>
#include <utility>

namespace quirvel::repair {
namespace {

// The slips that each odd block allows, alone or two in one block.
std::vector<std::vector<std::vector<Slip>>> slips_by_block(const finder::Geheimtext& text,
                                                           std::size_t block_length,
                                                           std::uint8_t placeholder) {
  auto slip = [&](SlipKind kind, std::size_t place) {
    return Slip{kind, place, kind == SlipKind::added ? text.codes[place] : placeholder};
  };
  std::vector<std::vector<std::vector<Slip>>> by_block;
  std::size_t start = 0;
  // The caller has already returned for empty runs; otherwise size() - 1 would wrap around.
  for (std::size_t length : text.runs.first(text.runs.size() - 1)) {
    std::vector<std::vector<Slip>> in_block;
    // A whole block counts as added with a difference of 0, so it yields no slips and is dropped
    // below.
    SlipKind kind = length < block_length ? SlipKind::lost : SlipKind::added;
    // A lost letter belongs in a gap, and four letters have five gaps; an added one is among the
    // letters present.
    std::size_t places = kind == SlipKind::lost ? length + 1 : length;
    std::size_t difference = length < block_length ? block_length - length : length - block_length;
    for (std::size_t i = 0; i < places; ++i) {
      if (difference == 1) in_block.push_back({slip(kind, start + i)});
      // Two lost letters may share a gap, so j starts at i; two added ones must be different
      // letters. A block of three out of five gives ten pairs.
      for (std::size_t j = i + (kind == SlipKind::added); difference == 2 && j < places; ++j) {
        in_block.push_back({slip(kind, start + i), slip(kind, start + j)});
      }
    }
    if (!in_block.empty()) by_block.push_back(std::move(in_block));
    start += length;
  }
  return by_block;
}

}  // namespace

std::vector<std::vector<Slip>> slips_shown_by_blocks(const finder::Geheimtext& text,
                                                     std::size_t block_length,
                                                     std::uint8_t placeholder) {
  std::vector<std::vector<Slip>> shown;
  if (text.runs.empty()) return shown;
  std::vector<std::vector<std::vector<Slip>>> by_block =
      slips_by_block(text, block_length, placeholder);
  if (by_block.size() > 3) return shown;
  for (std::size_t a = 0; a < by_block.size(); ++a) {
    for (const std::vector<Slip>& slips : by_block[a]) {
      shown.push_back(slips);
      // Starting at a + 1 lists each pair of blocks once, the earlier first. Two blocks of four
      // out of five give 5 + 25 + 5 = 35 sets.
      for (std::size_t b = a + 1; slips.size() == 1 && b < by_block.size(); ++b) {
        for (const std::vector<Slip>& later : by_block[b]) {
          if (later.size() == 1) shown.push_back({slips[0], later[0]});
        }
      }
    }
  }
  return shown;
}

bool whole_blocks(std::span<const std::size_t> runs, std::size_t block_length) {
  if (runs.empty()) return true;
  return std::all_of(runs.begin(), runs.end() - 1,
                     [&](std::size_t length) { return length == block_length; }) &&
         runs.back() <= block_length;
}

}  // namespace quirvel::repair
