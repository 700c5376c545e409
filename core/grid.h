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

// The grid's column arithmetic, one letter or one column at a time: with
// `modul` columns, letter i of the row-by-row reading sits in row i / modul
// and column i % modul, and the columns stand one after the other in the
// column-by-column reading, the first (letters mod modul) of them one letter
// longer than the rest. Grid's walk takes its columns' starts from it; a walk
// over a few letters of a large grid takes each letter's place. `Index` is an
// unsigned type (a narrower one divides faster).
template <typename Index>
class ColumnIndex {
 public:
  ColumnIndex(Index letters, Index modul) noexcept
      : modul_(modul), short_height_(letters / modul), long_columns_(letters % modul) {}

  // Where row `row` of column `column` stands in the column-by-column reading.
  Index column_major(Index row, Index column) const noexcept {
    return column * short_height_ + (column < long_columns_ ? column : long_columns_) + row;
  }
  // Where letter `i` of the row-by-row reading stands in the column-by-column one.
  Index column_major(Index i) const noexcept { return column_major(i / modul_, i % modul_); }
  // Where letter `x` of the column-by-column reading stands in the row-by-row one.
  Index row_major(Index x) const noexcept {
    Index in_long_columns = long_columns_ * (short_height_ + 1);
    if (x < in_long_columns) return x % (short_height_ + 1) * modul_ + x / (short_height_ + 1);
    x -= in_long_columns;
    return x % short_height_ * modul_ + long_columns_ + x / short_height_;
  }
  // How many letters column `column` holds.
  Index height(Index column) const noexcept { return short_height_ + (column < long_columns_); }
  Index modul() const noexcept { return modul_; }
  Index short_height() const noexcept { return short_height_; }
  Index long_columns() const noexcept { return long_columns_; }

 private:
  Index modul_;
  Index short_height_;  // rows that every column fills
  Index long_columns_;  // columns with one letter more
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

  // The columns that hold letters: the Modul, or the letter count when that
  // is smaller.
  std::size_t columns() const noexcept { return width_; }
  // The rows, the last of which may be shorter; 0 for no letters.
  std::size_t rows() const noexcept { return width_ == 0 ? 0 : columns_.height(0); }

 private:
  template <typename Cell>
  friend class Walk;

  ColumnIndex<std::size_t> columns_;
  std::size_t width_;  // the columns that hold letters
};

}  // namespace quirvel
