// The grid of the columnar transposition, for cells of any width.
//
// The letters of a text are written row by row into rows of `modul` cells and
// read out column by column. Grid moves cells between those two readings; the
// window's UTF-16 letters and quirvel-cli's one-byte letter codes take the
// same walk.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quirvel {

enum class Direction {
  rows_to_columns,  // kodieren: the row-by-row reading in, the column-by-column reading out
  columns_to_rows,  // dekodieren: the other way round
};

// The grid of `letters` cells in rows of `modul` cells. Time and memory do not
// depend on the Modul: columns past the last letter stay empty and are never
// visited, so a Modul of 2147483647 costs what a Modul of 3 costs.
class Grid {
 public:
  // Throws std::invalid_argument for a Modul below 1.
  Grid(std::size_t letters, std::int32_t modul);

  // Copies the `letters` cells of `from` to `to`, which must not overlap, in
  // the order `direction` names. Defined for char16_t and std::uint8_t cells.
  template <typename Cell>
  void transpose(const Cell* from, Cell* to, Direction direction) const;

 private:
  template <typename Cell>
  friend class Walk;

  std::size_t width_;
  std::size_t rows_;
  std::size_t long_columns_;
  std::size_t full_rows_;
};

}  // namespace quirvel
