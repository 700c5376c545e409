#include "core/transposition.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "core/alphabet.h"

namespace quirvel {
namespace {

enum class Direction { rows_to_columns, columns_to_rows };

// The grid of `letters` letters in rows of `width` cells: `rows` rows, of
// which the first `long_columns` columns reach into the last one.
class Grid {
 public:
  Grid(std::size_t letters, std::int32_t modul) {
    if (modul < 1) throw std::invalid_argument("the Modul must be positive");
    // Columns past the letter count stay empty; leaving them out keeps every
    // position below the letter count, so nothing can wrap around.
    width_ = std::min(static_cast<std::size_t>(modul), letters);
    rows_ = width_ == 0 ? 0 : (letters + width_ - 1) / width_;
    long_columns_ = letters - (rows_ == 0 ? 0 : (rows_ - 1) * width_);
    full_rows_ = long_columns_ == width_ ? rows_ : rows_ - 1;
  }

  // Copies every cell from the row-by-row reading `from` to the
  // column-by-column reading `to`, or the other way round. The grid is walked
  // in tiles of tile × tile cells that pass through a small buffer, so that
  // both sides are read and written a whole cache line at a time, whatever
  // the Modul: column after column, a Modul of 64 or 1024 would otherwise
  // keep dozens of half-written lines in the same cache sets. The tiles follow
  // the order of `to`, so that each fresh page of it is filled while it is
  // still in the cache.
  void transpose(const char16_t* from, char16_t* to, Direction direction) const {
    if (rows_ <= tile) {
      walk_columns(from, to, direction);
      return;
    }
    if (direction == Direction::rows_to_columns) {
      for (std::size_t first_column = 0; first_column < width_; first_column += tile) {
        Band band = band_at(first_column);
        for (std::size_t first_row = 0; first_row < full_rows_; first_row += tile) {
          rows_to_columns(band, first_row, std::min(tile, full_rows_ - first_row), from, to);
        }
      }
    } else {
      for (std::size_t first_row = 0; first_row < full_rows_; first_row += tile) {
        for (std::size_t first_column = 0; first_column < width_; first_column += tile) {
          columns_to_rows(band_at(first_column), first_row, std::min(tile, full_rows_ - first_row),
                          from, to);
        }
      }
    }
    for (std::size_t first_column = 0; first_column < width_; first_column += tile) {
      move_last_row(band_at(first_column), from, to, direction);
    }
  }

 private:
  static constexpr std::size_t tile = 32;

  // A grid of a few rows is walked column after column: the row-by-row side
  // is then read or written in at most `tile` streams that each move on by
  // one cell per column, which the cache holds without tiles.
  void walk_columns(const char16_t* from, char16_t* to, Direction direction) const {
    std::size_t column_major = 0;
    for (std::size_t column = 0; column < width_; ++column) {
      std::size_t height = column < long_columns_ ? rows_ : rows_ - 1;
      std::size_t row_major = column;
      for (std::size_t row = 0; row < height; ++row, row_major += width_, ++column_major) {
        if (direction == Direction::rows_to_columns) {
          to[column_major] = from[row_major];
        } else {
          to[row_major] = from[column_major];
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
    for (std::size_t c = 0; c < band.columns; ++c) band.starts[c] = column_start(first_column + c);
    return band;
  }

  std::size_t column_start(std::size_t column) const {
    if (column <= long_columns_) return column * rows_;
    return long_columns_ * rows_ + (column - long_columns_) * (rows_ - 1);
  }

  // A whole tile's column is copied with a size the compiler knows, as a few
  // vector moves instead of a call to memmove.
  static void copy_cells(const char16_t* from, std::size_t count, char16_t* to) {
    if (count == tile) {
      std::copy_n(from, tile, to);
    } else {
      std::copy_n(from, count, to);
    }
  }

  void rows_to_columns(const Band& band, std::size_t first_row, std::size_t row_count,
                       const char16_t* from, char16_t* to) const {
    char16_t cells[tile][tile];
    for (std::size_t r = 0; r < row_count; ++r) {
      const char16_t* row = from + (first_row + r) * width_ + band.first_column;
      for (std::size_t c = 0; c < band.columns; ++c) cells[c][r] = row[c];
    }
    for (std::size_t c = 0; c < band.columns; ++c) {
      copy_cells(cells[c], row_count, to + band.starts[c] + first_row);
    }
  }

  void columns_to_rows(const Band& band, std::size_t first_row, std::size_t row_count,
                       const char16_t* from, char16_t* to) const {
    char16_t cells[tile][tile];
    for (std::size_t c = 0; c < band.columns; ++c) {
      copy_cells(from + band.starts[c] + first_row, row_count, cells[c]);
    }
    for (std::size_t r = 0; r < row_count; ++r) {
      char16_t* row = to + (first_row + r) * width_ + band.first_column;
      for (std::size_t c = 0; c < band.columns; ++c) row[c] = cells[c][r];
    }
  }

  // The incomplete last row, which only the long columns reach.
  void move_last_row(const Band& band, const char16_t* from, char16_t* to,
                     Direction direction) const {
    if (full_rows_ == rows_) return;
    std::size_t row_start = full_rows_ * width_;
    std::size_t end = std::min(band.first_column + band.columns, long_columns_);
    for (std::size_t column = band.first_column; column < end; ++column) {
      std::size_t row_major = row_start + column;
      std::size_t column_major = band.starts[column - band.first_column] + full_rows_;
      if (direction == Direction::rows_to_columns) {
        to[column_major] = from[row_major];
      } else {
        to[row_major] = from[column_major];
      }
    }
  }

  std::size_t width_;
  std::size_t rows_;
  std::size_t long_columns_;
  std::size_t full_rows_;
};

// Both directions take the same road. The letters are taken out into the
// front of the result, transposed into one scratch buffer and put back, so
// besides the text only the result and the scratch buffer are alive: at most
// three times the text. Fresh memory costs as much as a pass over it on large
// texts, which is why there is no third buffer and the scratch buffer is not
// filled with zeros first.
std::u16string transpose_letters(std::u16string_view text, std::int32_t modul,
                                 Direction direction) {
  std::u16string result(text.size(), u'\0');
  std::size_t letters = buchstaben_filtern(text, result.data());
  Grid grid(letters, modul);
  // As make_unique_for_overwrite, which the web build's C++ library lacks.
  std::unique_ptr<char16_t[]> moved(new char16_t[letters]);
  grid.transpose(result.data(), moved.get(), direction);
  buchstaben_einsetzen(text, {moved.get(), letters}, result.data());
  return result;
}

}  // namespace

std::u16string kodieren(std::u16string_view text, std::int32_t modul) {
  return transpose_letters(text, modul, Direction::rows_to_columns);
}

std::u16string dekodieren(std::u16string_view text, std::int32_t modul) {
  return transpose_letters(text, modul, Direction::columns_to_rows);
}

}  // namespace quirvel
