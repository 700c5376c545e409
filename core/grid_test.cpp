#include "core/grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/alphabet.h"
#include "core/transposition.h"

namespace {

// The letter-by-letter arithmetic against the whole transposition, on random
// letters and Moduls, with grids of one row, of full rows and of a short last row.
TEST(ColumnIndex, AgreesWithTheTransposition) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 300; ++trial) {
    std::u16string letters;
    for (std::size_t i = 0, n = random() % 200; i < n; ++i) {
      letters += quirvel::alphabet[random() % quirvel::letter_count];
    }
    auto modul = static_cast<std::int32_t>(3 + random() % 220);
    std::u16string plain = quirvel::dekodieren(letters, modul);
    quirvel::ColumnIndex<std::size_t> columns(letters.size(), static_cast<std::size_t>(modul));
    for (std::size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(letters[columns.column_major(i)], plain[i])
          << "letter " << i << ", Modul " << modul;
      ASSERT_EQ(columns.row_major(columns.column_major(i)), i)
          << "letter " << i << ", Modul " << modul;
    }
  }
}

}  // namespace
