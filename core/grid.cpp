#include "core/grid.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quirvel {

namespace {

std::size_t positive(std::int32_t modul) {
  if (modul < 1) throw std::invalid_argument("the Modul must be positive");
  return static_cast<std::size_t>(modul);
}

}  // namespace

// Columns past the letter count stay empty; leaving them out keeps every
// position below the letter count, so nothing can wrap around.
Grid::Grid(std::size_t letters, std::int32_t modul)
    : columns_(letters, positive(modul)), width_(std::min(columns_.modul(), letters)) {}

// One transposition of a grid of `Cell`s.
//
// The grid is walked in tiles of tile × tile cells that pass through a small
// buffer, so that both sides are read and written a whole cache line at a
// time, whatever the Modul: column after column, a Modul of 64 or 1024 would
// otherwise keep dozens of half-written lines in the same cache sets. A tile's
// row is one cache line of cells. The tiles follow the order of `to`, so that
// each fresh page of it is filled while it is still in the cache.
template <typename Cell>
class Walk {
 public:
  Walk(const Grid& grid, const Cell* from, Cell* to)
      : columns_(grid.columns_), width_(grid.width_), from_(from), to_(to) {}

  void run(Direction direction) const {
    // The first column is the tallest.
    if (columns_.height(0) <= tile) {
      walk_columns(direction);
      return;
    }
    std::size_t full_rows = columns_.short_height();
    if (direction == Direction::rows_to_columns) {
      for (std::size_t first_column = 0; first_column < width_; first_column += tile) {
        Band band = band_at(first_column);
        for (std::size_t first_row = 0; first_row < full_rows; first_row += tile) {
          rows_to_columns(band, first_row, std::min(tile, full_rows - first_row));
        }
      }
    } else {
      for (std::size_t first_row = 0; first_row < full_rows; first_row += tile) {
        for (std::size_t first_column = 0; first_column < width_; first_column += tile) {
          columns_to_rows(band_at(first_column), first_row, std::min(tile, full_rows - first_row));
        }
      }
    }
    for (std::size_t first_column = 0; first_column < width_; first_column += tile) {
      move_last_row(band_at(first_column), direction);
    }
  }

 private:
  static constexpr std::size_t tile = 64 / sizeof(Cell);

  // A grid of a few rows is walked column after column: the row-by-row side
  // is then read or written in at most `tile` streams that each move on by
  // one cell per column, which the cache holds without tiles.
  void walk_columns(Direction direction) const {
    std::size_t column_major = 0;
    for (std::size_t column = 0; column < width_; ++column) {
      std::size_t height = columns_.height(column);
      std::size_t row_major = column;
      for (std::size_t row = 0; row < height; ++row, row_major += width_, ++column_major) {
        if (direction == Direction::rows_to_columns) {
          to_[column_major] = from_[row_major];
        } else {
          to_[row_major] = from_[column_major];
        }
      }
    }
  }

  // Up to `tile` neighbouring columns and where each starts in the
  // column-by-column reading.
  struct Band {
    std::size_t first_column;
    std::size_t columns;
    std::array<std::size_t, tile> starts;
  };

  Band band_at(std::size_t first_column) const {
    Band band{first_column, std::min(tile, width_ - first_column), {}};
    for (std::size_t c = 0; c < band.columns; ++c) {
      band.starts[c] = columns_.column_major(0, first_column + c);
    }
    return band;
  }

  // A whole tile's column is copied with a size the compiler knows, as a few
  // vector moves instead of a call to memmove.
  static void copy_cells(const Cell* from, std::size_t count, Cell* to) {
    if (count == tile) {
      std::copy_n(from, tile, to);
    } else {
      std::copy_n(from, count, to);
    }
  }

  // A band of a few columns (a small Modul) goes through its tile column by
  // column, a wide one row by row: the longer side is the inner loop, which
  // otherwise would end after every few cells.
  void rows_to_columns(const Band& band, std::size_t first_row, std::size_t row_count) const {
    Cell cells[tile][tile];
    const Cell* corner = from_ + first_row * width_ + band.first_column;
    if (band.columns < row_count) {
      for (std::size_t c = 0; c < band.columns; ++c) {
        const Cell* cell = corner + c;
        for (std::size_t r = 0; r < row_count; ++r, cell += width_) cells[c][r] = *cell;
      }
    } else {
      for (std::size_t r = 0; r < row_count; ++r) {
        const Cell* row = corner + r * width_;
        for (std::size_t c = 0; c < band.columns; ++c) cells[c][r] = row[c];
      }
    }
    for (std::size_t c = 0; c < band.columns; ++c) {
      copy_cells(cells[c], row_count, to_ + band.starts[c] + first_row);
    }
  }

  void columns_to_rows(const Band& band, std::size_t first_row, std::size_t row_count) const {
    Cell cells[tile][tile];
    for (std::size_t c = 0; c < band.columns; ++c) {
      copy_cells(from_ + band.starts[c] + first_row, row_count, cells[c]);
    }
    Cell* corner = to_ + first_row * width_ + band.first_column;
    if (band.columns < row_count) {
      for (std::size_t c = 0; c < band.columns; ++c) {
        Cell* cell = corner + c;
        for (std::size_t r = 0; r < row_count; ++r, cell += width_) *cell = cells[c][r];
      }
    } else {
      for (std::size_t r = 0; r < row_count; ++r) {
        Cell* row = corner + r * width_;
        for (std::size_t c = 0; c < band.columns; ++c) row[c] = cells[c][r];
      }
    }
  }

  // The incomplete last row, which only the long columns reach.
  void move_last_row(const Band& band, Direction direction) const {
    std::size_t full_rows = columns_.short_height();
    std::size_t row_start = full_rows * width_;
    std::size_t end = std::min(band.first_column + band.columns, columns_.long_columns());
    for (std::size_t column = band.first_column; column < end; ++column) {
      std::size_t row_major = row_start + column;
      std::size_t column_major = band.starts[column - band.first_column] + full_rows;
      if (direction == Direction::rows_to_columns) {
        to_[column_major] = from_[row_major];
      } else {
        to_[row_major] = from_[column_major];
      }
    }
  }

  ColumnIndex<std::size_t> columns_;
  std::size_t width_;
  const Cell* from_;
  Cell* to_;
};

template <typename Cell>
void Grid::transpose(const Cell* from, Cell* to, Direction direction) const {
  Walk<Cell>(*this, from, to).run(direction);
}

template void Grid::transpose(const char16_t*, char16_t*, Direction) const;
template void Grid::transpose(const std::uint8_t*, std::uint8_t*, Direction) const;

}  // namespace quirvel
