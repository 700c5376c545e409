/*
 * Lays a text's letters out as the grid of the cipher and prints it with numbered columns. raster
 * collects the letters, checks the grid's size, enciphers them and reads each cell back from its
 * place in the result; raster_text pads those rows to a common cell width under a line of column
 * numbers.
 */
#include "pipeline/raster.h"

#include <algorithm>

#include "core/alphabet.h"
#include "core/grid.h"
#include "pipeline/letter_bytes.h"
#include "pipeline/letter_codes.h"

namespace quirvel::pipeline {
namespace {

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string too_large_message(std::size_t columns, std::size_t rows) {
  return "Das Raster mit " + counted(columns, "Spalte", "Spalten") + " und " +
         counted(rows, "Zeile", "Zeilen") + " ist zu groß zum Anzeigen: gezeigt werden höchstens " +
         std::to_string(most_raster_columns) + " Spalten und " + std::to_string(most_raster_rows) +
         " Zeilen";
}

// Appends `cell` right-aligned in a cell of `width` characters, after the
// separating space unless it is the row's first cell. `cell` is one
// character or a column number.
void append_cell(std::string& line, std::string_view cell, std::size_t cell_characters,
                 std::size_t width, bool first) {
  // The character count comes separately because "ä" is two bytes in UTF-8. It must not exceed
  // `width`, as the subtraction is unsigned. With width 2, a one-character cell gets one space in
  // front when first in its row and two otherwise.
  line.append(width - cell_characters + (first ? 0 : 1), ' ');
  line += cell;
}

std::string numbering_line(std::size_t columns, std::size_t width) {
  std::string line;
  for (std::size_t column = 1; column <= columns; ++column) {
    std::string number = std::to_string(column);
    append_cell(line, number, number.size(), width, column == 1);
  }
  return line + '\n';
}

std::string row_line(std::string_view row, Encoding encoding, std::size_t width) {
  std::string line;
  for (std::size_t i = 0; i < row.size();) {
    // A row holds nothing but letters, so in UTF-8 the umlaut lead byte marks a two-byte character
    // and any other byte stands alone.
    std::size_t length =
        encoding == Encoding::utf8 && static_cast<unsigned char>(row[i]) == umlaut_lead ? 2 : 1;
    append_cell(line, row.substr(i, length), 1, width, i == 0);
    i += length;
  }
  return line + '\n';
}

}  // namespace

RasterTooLarge::RasterTooLarge(std::size_t columns, std::size_t rows)
    : std::runtime_error(too_large_message(columns, rows)) {}

// Cell (row, column) shows the letter that kodieren writes at the place the
// column arithmetic gives it, so the picture shows the cipher's own grid.
Raster raster(std::string_view bytes, Encoding encoding, std::int32_t modul) {
  LetterCodes letters = collect_letters(bytes, encoding);
  Grid grid(letters.size(), modul);
  // Checked before the letters are transposed, so an oversized grid costs no enciphering; a grid
  // exactly at both limits is still shown.
  if (grid.columns() > most_raster_columns || grid.rows() > most_raster_rows) {
    throw RasterTooLarge(grid.columns(), grid.rows());
  }
  LetterCodes enciphered = transposed(letters, modul, Direction::rows_to_columns);
  ColumnIndex<std::size_t> places(letters.size(), static_cast<std::size_t>(modul));
  Raster result{grid.columns(), {}};
  for (std::size_t row = 0; row < grid.rows(); ++row) {
    // The last row may be short: 10 letters in 4 columns leave min(4, 10 - 8) = 2 cells in row 2.
    std::size_t cells = std::min(grid.columns(), letters.size() - row * grid.columns());
    std::u16string characters;
    for (std::size_t column = 0; column < cells; ++column) {
      characters += alphabet[enciphered.data()[places.column_major(row, column)]];
    }
    result.rows.push_back(encode(characters, encoding));
  }
  return result;
}

std::string raster_text(std::string_view bytes, Encoding encoding, std::int32_t modul) {
  Raster grid = raster(bytes, encoding, modul);
  // Without columns the numbering line would still add a line break, so the empty text is returned
  // first.
  if (grid.columns == 0) return "";
  // The last column's number is the longest, so its digits set the width of every cell: 12 columns
  // give 2.
  std::size_t width = std::to_string(grid.columns).size();
  std::string text = numbering_line(grid.columns, width);
  for (const std::string& row : grid.rows) text += row_line(row, encoding, width);
  return text;
}

}  // namespace quirvel::pipeline
