#include "pipeline/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {
namespace {

struct Example {
  std::string_view bytes;
  Encoding encoding;
  std::int32_t modul;
  std::string_view picture;
};

TEST(Raster, DrawsTheGridUnderItsColumnNumbers) {
  const Example examples[] = {
      {"Hallo Welt!", Encoding::utf8, 3, "1 2 3\nH a l\nl o W\ne l t\n"},
      {"Hallo Welt!", Encoding::utf8, 4, "1 2 3 4\nH a l l\no W e l\nt\n"},
      // Only the letters are drawn, umlauts and ß as the characters they are.
      {"Grüß,\r\n(Welt)", Encoding::utf8, 3, "1 2 3\nG r ü\nß W e\nl t\n"},
      {"Gr\xFC\xDF,\r\n(Welt)\x81", Encoding::windows1252, 3, "1 2 3\nG r \xFC\n\xDF W e\nl t\n"},
      // Two-digit column numbers: every cell two characters wide, right-aligned.
      {"abc defgh ijkl", Encoding::utf8, 11,
       " 1  2  3  4  5  6  7  8  9 10 11\n a  b  c  d  e  f  g  h  i  j  k\n l\n"},
      // Only the columns that hold letters are numbered.
      {"Hallo!", Encoding::utf8, 2147483647, "1 2 3 4 5\nH a l l o\n"},
      {"", Encoding::utf8, 3, ""},
      {" ...\r\n\xE2\x82\xAC", Encoding::utf8, 3, ""},
  };
  for (const auto& [bytes, encoding, modul, picture] : examples) {
    SCOPED_TRACE(testing::PrintToString(bytes) + ", Modul " + std::to_string(modul));
    EXPECT_EQ(raster_text(bytes, encoding, modul), picture);
  }
}

// The picture as a reader reads it: the column numbers and the rows of cells,
// each checked to stand right-aligned in cells as wide as the widest number,
// one space apart.
struct Reading {
  std::vector<std::u16string> numbers;
  std::vector<std::u16string> rows;  // one letter per cell
};

std::u16string cells_of_line(std::u16string_view line, std::size_t width) {
  std::u16string cells;
  EXPECT_EQ((line.size() + 1) % (width + 1), 0u) << unicode::to_utf8(line);
  for (std::size_t start = 0; start < line.size(); start += width + 1) {
    std::u16string_view cell = line.substr(start, width);
    EXPECT_EQ(cell.substr(0, width - 1), std::u16string(width - 1, u' ')) << unicode::to_utf8(line);
    EXPECT_TRUE(in_alphabet(cell.back())) << unicode::to_utf8(line);
    if (start + width < line.size()) {
      EXPECT_EQ(line[start + width], u' ') << unicode::to_utf8(line);
    }
    cells += cell.back();
  }
  return cells;
}

Reading read_picture(std::u16string_view picture) {
  Reading reading;
  if (picture.empty()) return reading;
  EXPECT_EQ(picture.back(), u'\n');
  std::vector<std::u16string_view> lines;
  for (std::size_t start = 0, end; start < picture.size(); start = end + 1) {
    end = picture.find(u'\n', start);
    lines.push_back(picture.substr(start, end - start));
  }
  // The last column's number is the widest and fills its cell.
  std::size_t last_space = lines[0].rfind(u' ');
  std::size_t width =
      last_space == lines[0].npos ? lines[0].size() : lines[0].size() - last_space - 1;
  std::size_t columns = (lines[0].size() + 1) / (width + 1);
  EXPECT_EQ(columns * (width + 1), lines[0].size() + 1) << unicode::to_utf8(lines[0]);
  for (std::size_t column = 0; column < columns; ++column) {
    std::u16string_view cell = lines[0].substr(column * (width + 1), width);
    reading.numbers.emplace_back(cell.substr(cell.find_first_not_of(u' ')));
  }
  for (std::size_t i = 1; i < lines.size(); ++i)
    reading.rows.push_back(cells_of_line(lines[i], width));
  return reading;
}

std::u16string number(std::size_t n) {
  std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

std::u16string random_text(std::mt19937& random, std::size_t length) {
  static const std::u16string others = u" ,.!\r\n\t-\u00E9\u00C0\u20AC\u00A0";
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) {
    if (random() % 4 == 0) {
      text += others[random() % others.size()];
    } else {
      text += alphabet[random() % alphabet.size()];
    }
  }
  return text;
}

std::int32_t random_modul(std::mt19937& random, std::size_t letters) {
  switch (random() % 4) {
    case 0:
      return std::uniform_int_distribution<std::int32_t>(3, 2147483647)(random);
    case 1: {
      // Around the letter count, where the grid becomes a single row.
      std::int64_t near =
          static_cast<std::int64_t>(letters) + static_cast<std::int64_t>(random() % 3) - 1;
      return static_cast<std::int32_t>(std::max<std::int64_t>(3, near));
    }
    default:
      return std::uniform_int_distribution<std::int32_t>(3, 40)(random);
  }
}

// Read column by column, the picture gives kodieren's letters; every row but
// the last is full, and the columns are numbered 1, 2, … up to the Modul or
// the letter count, whichever is smaller.
TEST(RasterProperty, ReadColumnByColumnGivesTheLettersOfKodieren) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 1500; ++round) {
    std::u16string text = random_text(random, random() % 400);
    std::u16string letters = buchstaben_filtern(text);
    std::int32_t modul = random_modul(random, letters.size());
    Encoding encoding = round % 2 == 0 ? Encoding::utf8 : Encoding::windows1252;
    std::string bytes = encode(text, encoding);
    SCOPED_TRACE(unicode::to_utf8(text) + ", Modul " + std::to_string(modul));

    Reading reading = read_picture(decode(raster_text(bytes, encoding, modul), encoding));
    std::size_t columns = std::min(letters.size(), static_cast<std::size_t>(modul));
    ASSERT_EQ(reading.numbers.size(), columns);
    for (std::size_t column = 0; column < columns; ++column) {
      ASSERT_EQ(reading.numbers[column], number(column + 1));
    }
    std::u16string by_columns;
    for (std::size_t column = 0; column < columns; ++column) {
      for (const std::u16string& row : reading.rows) {
        if (column < row.size()) by_columns += row[column];
      }
    }
    ASSERT_EQ(by_columns, buchstaben_filtern(kodieren(text, modul)));
    for (std::size_t row = 0; row + 1 < reading.rows.size(); ++row) {
      ASSERT_EQ(reading.rows[row].size(), columns);
    }
  }
}

// The same grid for the page: the rows as the picture shows them.
TEST(Raster, GivesThePageTheRowsAndTheColumnCount) {
  Raster grid = raster("Grüß, Welt!", Encoding::utf8, 3);
  EXPECT_EQ(grid.columns, 3u);
  EXPECT_EQ(grid.rows, (std::vector<std::string>{"Grü", "ßWe", "lt"}));
  Raster none = raster("...", Encoding::utf8, 3);
  EXPECT_EQ(none.columns, 0u);
  EXPECT_TRUE(none.rows.empty());
}

TEST(Raster, ShowsUpTo1000ColumnsAnd10000Rows) {
  struct Size {
    std::size_t letters;
    std::int32_t modul;
    bool shown;
  };
  const Size sizes[] = {
      {1000, 1000, true},        {1000, 2147483647, true}, {1001, 1001, false},
      {1001, 2147483647, false}, {30000, 3, true},         {30001, 3, false},
  };
  for (const auto& [letters, modul, shown] : sizes) {
    SCOPED_TRACE(std::to_string(letters) + " letters, Modul " + std::to_string(modul));
    std::string text(letters, 'a');
    if (shown) {
      EXPECT_NO_THROW(raster_text(text, Encoding::utf8, modul));
    } else {
      EXPECT_THROW(raster(text, Encoding::utf8, modul), RasterTooLarge);
    }
  }
}

TEST(Raster, NamesTheSizeAndTheLimitsOfAGridTooLarge) {
  try {
    raster_text(std::string(1001, 'a'), Encoding::windows1252, 2147483647);
    ADD_FAILURE() << "shown";
  } catch (const RasterTooLarge& error) {
    EXPECT_STREQ(error.what(),
                 "Das Raster mit 1001 Spalten und 1 Zeile ist zu groß zum Anzeigen: gezeigt werden "
                 "höchstens 1000 Spalten und 10000 Zeilen");
  }
}

}  // namespace
}  // namespace quirvel::pipeline
