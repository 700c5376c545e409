#include "repair/repair.h"

#include <algorithm>

#include "core/grid.h"
#include "finder/language_model.h"

namespace quirvel::repair {
namespace {

bool is_digit_code(std::uint8_t code) { return finder::class_of_code[code] == finder::digit; }

// The placeholder at letter `x` of the repaired ciphertext, and the digits
// around it in its run, as letters of the decoding.
UnknownCharacter unknown_at(const Repair& repair, const ColumnIndex<std::size_t>& columns,
                            std::size_t x) {
  auto [start, end] = run_holding(repair.runs, x);
  std::size_t first = x;
  while (first > start && is_digit_code(repair.codes[first - 1])) --first;
  std::size_t last = x + 1;
  while (last < end && is_digit_code(repair.codes[last])) ++last;
  UnknownCharacter unknown{columns.row_major(x), {}};
  for (std::size_t i = first; i < last; ++i) {
    if (i != x) unknown.in_doubt.push_back(columns.row_major(i));
  }
  std::sort(unknown.in_doubt.begin(), unknown.in_doubt.end());
  return unknown;
}

}  // namespace

std::vector<UnknownCharacter> unknown_in_decoding(const Repair& repair) {
  ColumnIndex<std::size_t> columns(repair.codes.size(), static_cast<std::size_t>(repair.modul));
  std::vector<UnknownCharacter> unknown;
  // A lost character goes back before letter `place` of the copy, which
  // the slips before it have moved.
  std::size_t lost = 0;
  std::size_t added = 0;
  for (const Slip& slip : repair.slips) {
    if (slip.kind == SlipKind::added) {
      ++added;
      continue;
    }
    if (slip.unknown) unknown.push_back(unknown_at(repair, columns, slip.place + lost - added));
    ++lost;
  }
  return unknown;
}

std::vector<std::size_t> letters_not_read(const Repair& repair) {
  std::vector<std::size_t> letters;
  for (const UnknownCharacter& unknown : unknown_in_decoding(repair)) {
    letters.push_back(unknown.placeholder);
    letters.insert(letters.end(), unknown.in_doubt.begin(), unknown.in_doubt.end());
  }
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  return letters;
}

}  // namespace quirvel::repair
