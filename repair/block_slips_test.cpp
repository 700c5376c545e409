// What letter blocks show of copying slips: every set of slips that the odd
// blocks allow, each one that leaves the blocks whole, and none where the
// blocks are whole or too many are odd.
#include "repair/block_slips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "finder/geheimtext_for_tests.h"
#include "repair/slips.h"

namespace {

using quirvel::finder::Letters;
using quirvel::finder::letters_of;
using quirvel::repair::Slip;
using quirvel::repair::SlipKind;
using quirvel::repair::slips_shown_by_blocks;
using quirvel::repair::undo_slips;
using quirvel::repair::whole_blocks;

constexpr std::uint8_t placeholder = 40;

// Blocks of five of random letters, the last one `last` letters long.
std::u16string blocks(std::size_t count, std::size_t last, std::mt19937& random) {
  std::u16string text;
  for (std::size_t block = 0; block < count; ++block) {
    if (block > 0) text += u' ';
    for (std::size_t i = 0; i < (block + 1 == count ? last : 5); ++i) {
      text += static_cast<char16_t>(u'A' + random() % 26);
    }
  }
  return text;
}

TEST(BlockSlips, WholeBlocks) {
  const std::size_t whole[][3] = {{5, 5, 5}, {5, 5, 2}, {5, 5, 0}};
  for (const auto& runs : whole) {
    std::vector<std::size_t> lengths(runs, runs + 3);
    if (lengths.back() == 0) lengths.pop_back();
    EXPECT_TRUE(whole_blocks(lengths, 5));
  }
  EXPECT_TRUE(whole_blocks({}, 5));
  EXPECT_FALSE(whole_blocks(std::vector<std::size_t>{5, 4, 5}, 5));
  EXPECT_FALSE(whole_blocks(std::vector<std::size_t>{5, 5, 6}, 5));
}

// The copy with letter `place` taken out of its run, or `code` put in before it.
void take_out(Letters& copy, std::size_t place) {
  copy.codes.erase(copy.codes.begin() + static_cast<std::ptrdiff_t>(place));
  --copy.runs[place / 5];
}

void put_in(Letters& copy, std::size_t place, std::uint8_t code) {
  copy.codes.insert(copy.codes.begin() + static_cast<std::ptrdiff_t>(place), code);
  ++copy.runs[place / 5];
}

// Whether `place` lies in a block that is not five letters long, or ends one.
bool in_odd_block(const Letters& copy, std::size_t place) {
  std::size_t start = 0;
  for (std::size_t length : copy.runs) {
    if (place >= start && place <= start + length && length != 5) return true;
    start += length;
  }
  return false;
}

// The set undone as the search undoes it: where blocks meet, a lost letter
// goes back into the shorter one.
quirvel::repair::UndoneSlips undone_as_searched(const Letters& copy, std::vector<Slip> set) {
  for (Slip& slip : set) {
    if (slip.kind == SlipKind::lost && quirvel::repair::between_runs(copy.runs, slip.place)) {
      slip.ends_run_before = quirvel::repair::shorter_run_before(copy.runs, slip.place);
    }
  }
  return undo_slips(copy, set);
}

// Whether one of the sets undoes the copy into `original`, the lost
// letters aside (they come back as the placeholder).
bool gives_back(const Letters& copy, const std::vector<std::vector<Slip>>& shown,
                const Letters& original) {
  return std::any_of(shown.begin(), shown.end(), [&](const std::vector<Slip>& set) {
    quirvel::repair::UndoneSlips undone = undone_as_searched(copy, set);
    for (std::size_t i : undone.put_back) undone.codes[i] = original.codes[i];
    return undone.codes == original.codes && undone.runs == original.runs;
  });
}

// A block with a letter lost or added, two lost, or a letter lost in each of
// two blocks: every slip shown lies in an odd block, and one set, undone as
// the search undoes it, gives back the blocks as they were. (Where two
// blocks one letter short meet, a letter lost at the end of the first goes
// back at the start of the second; so the odd blocks here are apart.)
TEST(BlockSlips, TheSlipsAreAmongThoseShownInTheOddBlocks) {
  std::mt19937 random(3);
  for (int round = 0; round < 400; ++round) {
    Letters original = letters_of(blocks(8, 5, random));
    Letters copy = original;
    std::size_t block = random() % 5;
    std::size_t place = 5 * block + random() % 5;
    switch (round % 4) {
      case 0:
        take_out(copy, place);
        break;
      case 1:
        put_in(copy, place, 7);
        break;
      case 2:
        take_out(copy, place);
        take_out(copy, 5 * block + random() % 4);
        break;
      default:
        take_out(copy, 5 * (block + 2) + random() % 5);
        take_out(copy, place);
        break;
    }
    SCOPED_TRACE(round);
    std::vector<std::vector<Slip>> shown = slips_shown_by_blocks(copy, 5, placeholder);
    for (const std::vector<Slip>& set : shown) {
      for (const Slip& slip : set) EXPECT_TRUE(in_odd_block(copy, slip.place)) << slip.place;
    }
    EXPECT_TRUE(gives_back(copy, shown, original));
  }
}

TEST(BlockSlips, NoneWhereTheBlocksAreWholeOrMoreThanThreeAreOdd) {
  std::mt19937 random(4);
  Letters whole = letters_of(blocks(8, 3, random));
  EXPECT_TRUE(slips_shown_by_blocks(whole, 5, placeholder).empty());
  Letters four_odd = whole;
  for (std::size_t block : {6u, 4u, 2u, 0u}) take_out(four_odd, 5 * block);
  EXPECT_TRUE(slips_shown_by_blocks(four_odd, 5, placeholder).empty());
  EXPECT_TRUE(slips_shown_by_blocks(Letters{}, 5, placeholder).empty());
}

}  // namespace
