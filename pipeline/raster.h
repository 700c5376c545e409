// The grid of a text's letters as a learner draws it: the letters written row
// by row into rows of Modul cells, under a line that numbers the columns.
// Read column by column, top to bottom and left to right, the cells give
// exactly the letters that kodieren writes with the same Modul: the picture
// is filled from kodieren's letters through the core's column arithmetic.
//
// quirvel-cli raster prints raster_text(); a page that draws the grid as a
// table takes the rows and the column count from raster().
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/text_codec.h"

namespace quirvel::pipeline {

// The largest grid that is shown; a larger one is no picture to read.
inline constexpr std::size_t most_raster_columns = 1000;
inline constexpr std::size_t most_raster_rows = 10000;

// A grid beyond most_raster_columns or most_raster_rows. what() is the
// message the user reads: the grid's size and both limits, in German.
class RasterTooLarge : public std::runtime_error {
 public:
  RasterTooLarge(std::size_t columns, std::size_t rows);
};

struct Raster {
  // The numbered columns, those that hold letters: the Modul, or the letter
  // count when that is smaller (so a Modul of 2147483647 numbers only them).
  // 0 for a text without letters.
  std::size_t columns = 0;
  // Each row's letters, one after the other, as characters in the text's
  // encoding: a byte each, or in UTF-8 two for Ä Ö Ü ä ö ü ß (lead byte C3).
  // Every row holds `columns` letters but the last, which may hold fewer.
  std::vector<std::string> rows;
};

// The grid of the letters of `bytes` with `modul` cells a row (at least 1;
// quirvel-cli raises a Modul below 3 to 3 first, as for kodieren). Throws
// DecodeError for bytes that are not valid in `encoding` and RasterTooLarge
// for a grid that is not shown.
Raster raster(std::string_view bytes, Encoding encoding, std::int32_t modul);

// raster() as lines of text in `encoding`, each ending in "\n": first the
// column numbers 1 to `columns`, then one line per row. Every cell is as wide
// as the widest column number, its number or letter right-aligned, and the
// cells are separated by one space, so each letter stands under the last
// digit of its column's number and no line ends in a space; the last row
// simply stops after its last letter. A text without letters gives "".
std::string raster_text(std::string_view bytes, Encoding encoding, std::int32_t modul);

}  // namespace quirvel::pipeline
