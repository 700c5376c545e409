#include "repair/repair.h"

#include "core/grid.h"

namespace quirvel::repair {

std::vector<std::size_t> unknown_in_decoding(const Repair& repair) {
  ColumnIndex<std::size_t> columns(repair.codes.size(), static_cast<std::size_t>(repair.modul));
  std::vector<std::size_t> unknown;
  // A lost character goes back before letter `place` of the copy, which
  // the slips before it have moved.
  std::size_t lost = 0;
  std::size_t added = 0;
  for (const Slip& slip : repair.slips) {
    if (slip.kind == SlipKind::added) {
      ++added;
      continue;
    }
    if (slip.unknown) unknown.push_back(columns.row_major(slip.place + lost - added));
    ++lost;
  }
  return unknown;
}

}  // namespace quirvel::repair
