#include "core/transposition.h"

#include <algorithm>
#include <stdexcept>

#include "core/alphabet.h"

namespace quirvel {
namespace {

// The grid of `letters` letters in rows of `width` cells: `rows` rows, of
// which the first `long_columns` columns reach into the last one.
class Grid {
 public:
  Grid(std::size_t letters, std::int32_t modul) : letters_(letters) {
    if (modul < 1) throw std::invalid_argument("the Modul must be positive");
    // Columns past the letter count stay empty; leaving them out keeps every
    // position below the letter count, so nothing can wrap around.
    width_ = std::min(static_cast<std::size_t>(modul), letters);
    rows_ = width_ == 0 ? 0 : (letters + width_ - 1) / width_;
    long_columns_ = letters - (rows_ == 0 ? 0 : (rows_ - 1) * width_);
  }

  std::size_t width() const { return width_; }
  std::size_t rows() const { return rows_; }

  // Where column `column` starts in the column-by-column reading.
  std::size_t column_start(std::size_t column) const {
    if (column <= long_columns_) return column * rows_;
    return long_columns_ * rows_ + (column - long_columns_) * (rows_ - 1);
  }

  // Calls visit(row_major, column_major) for every cell, walking the columns in
  // narrow blocks so that both the row-by-row and the column-by-column side
  // stay in cache, whatever the Modul.
  template <typename Visit>
  void each_cell(Visit visit) const {
    constexpr std::size_t block = 32;
    for (std::size_t first = 0; first < width_; first += block) {
      std::size_t last = std::min(first + block, width_);
      std::size_t starts[block];
      for (std::size_t column = first; column < last; ++column) {
        starts[column - first] = column_start(column);
      }
      for (std::size_t row = 0; row < rows_; ++row) {
        std::size_t row_start = row * width_;
        std::size_t end = std::min(last, letters_ - row_start);
        for (std::size_t column = first; column < end; ++column) {
          visit(row_start + column, starts[column - first] + row);
        }
      }
    }
  }

 private:
  std::size_t letters_;
  std::size_t width_;
  std::size_t rows_;
  std::size_t long_columns_;
};

std::u16string read_columns(const std::u16string& rows, std::int32_t modul) {
  std::u16string columns(rows.size(), u'\0');
  Grid(rows.size(), modul).each_cell([&](std::size_t row_major, std::size_t column_major) {
    columns[column_major] = rows[row_major];
  });
  return columns;
}

std::u16string read_rows(const std::u16string& columns, std::int32_t modul) {
  std::u16string rows(columns.size(), u'\0');
  Grid(columns.size(), modul).each_cell([&](std::size_t row_major, std::size_t column_major) {
    rows[row_major] = columns[column_major];
  });
  return rows;
}

}  // namespace

// The filtered letters are released before the result is made, so at most two
// copies of the text's size are alive at once.
std::u16string kodieren(std::u16string_view text, std::int32_t modul) {
  std::u16string columns = read_columns(buchstaben_filtern(text), modul);
  return buchstaben_einsetzen(text, columns);
}

std::u16string dekodieren(std::u16string_view text, std::int32_t modul) {
  std::u16string rows = read_rows(buchstaben_filtern(text), modul);
  return buchstaben_einsetzen(text, rows);
}

}  // namespace quirvel
