/*
 * Tests kodieren and dekodieren with fixed pairs, with round trips in both orders on random texts,
 * and against a plain column reader. Round trips alone would pass for any rearrangement that the
 * two functions undo, so the fixed pairs and the column reader settle which order is right. The
 * generators start from constant seeds, so a failure comes back on the next run with the same
 * standard library.
 */
#include "core/transposition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "unicode/utf8.h"

namespace quirvel {
namespace {

struct Example {
  std::u16string_view klartext;
  std::int32_t modul;
  std::u16string_view geheimtext;
};

// The first pair worked through: the letters HalloWelt fill the rows Hal, loW, elt; the columns
// read Hle, aol, lWt; put back around the space and the exclamation mark, they give "Hleao llWt!".
constexpr Example examples[] = {
    Example{u"Hallo Welt!", 3, u"Hleao llWt!"},
    Example{u"abcdefghij", 3, u"adgjbehcfi"},
    Example{u"ab, cd", 3, u"ad, bc"},
    Example{u"ab", 3, u"ab"},
    // The letter count a multiple of the Modul: every column is full.
    Example{u"abcdefghi", 3, u"adgbehcfi"},
    Example{u"abcdefgh", 4, u"aebfcgdh"},
    // One letter short of the Modul and equal to it: nothing moves.
    Example{u"abcdef", 7, u"abcdef"},
    Example{u"abcdefg", 7, u"abcdefg"},
    Example{u"abcdefgh", 7, u"ahbcdefg"},
    Example{u"Hallo Welt!", 2147483647, u"Hallo Welt!"},
    // Without letters the text stays as it is.
    Example{u"", 3, u""},
    Example{u" .,;!?\r\n\r\n\u00E9\u00A0\U0001F600", 3, u" .,;!?\r\n\r\n\u00E9\u00A0\U0001F600"},
    // Line breaks, other scripts and combining marks keep their place.
    Example{u"ab\r\ncd\r\nef", 3, u"ad\r\nbe\r\ncf"},
    Example{u"a\u00E9b\U0001F600cd", 3, u"a\u00E9d\U0001F600bc"},
    Example{u"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC09", 3,
            u"\u00C4\u00DF\u00FC\u00D6\u00E40\u00DC\u00F69"},
};

TEST(Transposition, EncodesAndDecodesTheExamples) {
  for (const auto& [klartext, modul, geheimtext] : examples) {
    SCOPED_TRACE(testing::Message() << "\"" << unicode::to_utf8(klartext) << "\", Modul " << modul);
    EXPECT_EQ(kodieren(klartext, modul), geheimtext);
    EXPECT_EQ(dekodieren(geheimtext, modul), klartext);
  }
}

// Building blocks of random texts: the alphabet, characters that look like it
// but stay in place, line breaks, and both halves of surrogate pairs.
std::u16string random_text(std::mt19937& random, std::size_t length) {
  static const std::u16string others =
      u" ,.!?-\t\r\n\u00A0\u00E9\u00C5\u00E6\u20AC\u0308\U0001F600\U0001F1E9\U0001F1EA\uFFFF";
  // Drawing is by code unit, so half of a surrogate pair can land without its partner and must
  // still stay where it is.
  std::u16string pieces = std::u16string(alphabet) + others;
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::u16string text;
  while (text.size() < length) text += pieces[pick(random)];
  return text;
}

// The lengths are compared first because the loop indexes both texts up to the length of the
// original. A failed ASSERT leaves only this function; the calling test goes on.
void expect_layout_kept(std::u16string_view original, std::u16string_view transformed) {
  ASSERT_EQ(original.size(), transformed.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    ASSERT_EQ(in_alphabet(original[i]), in_alphabet(transformed[i])) << "at " << i;
    if (!in_alphabet(original[i])) {
      ASSERT_EQ(original[i], transformed[i]) << "at " << i;
    }
  }
}

TEST(TranspositionProperty, EachDirectionUndoesTheOther) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> length(0, 400);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text = random_text(random, length(random));
    // Signed, so that a text without letters gives −1 for letters - 1, which the test for at least
    // 3 drops, and not a huge unsigned number.
    auto letters = static_cast<std::int32_t>(buchstaben_filtern(text).size());
    std::vector<std::int32_t> moduls = {3, 4, 5, 7, 11, 40, 2147483647, 2147483646};
    // Around the letter count the grid changes shape: one less leaves a last row of a single
    // letter, the count itself gives one full row, one more leaves a cell of that row empty.
    for (std::int32_t near : {letters - 1, letters, letters + 1}) {
      if (near >= 3) moduls.push_back(near);
    }
    moduls.push_back(std::uniform_int_distribution<std::int32_t>(3, 40)(random));
    for (std::int32_t modul : moduls) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", Modul " << modul);
      std::u16string encoded = kodieren(text, modul);
      // The text was never enciphered, yet dekodieren must rearrange it without loss, so that
      // kodieren can restore it below.
      std::u16string decoded = dekodieren(text, modul);
      expect_layout_kept(text, encoded);
      expect_layout_kept(text, decoded);
      ASSERT_EQ(dekodieren(encoded, modul), text);
      ASSERT_EQ(kodieren(decoded, modul), text);
    }
  }
}

// An independent reading of the grid: for each column, every Modul-th letter.
std::u16string read_columns_naively(std::u16string_view letters, std::size_t modul) {
  std::u16string columns;
  // The second bound ends the loop at the first empty column when the Modul exceeds the letter
  // count. With abcdefgh and 7, column 0 takes a and h, and the other columns one letter each:
  // ahbcdefg.
  for (std::size_t column = 0; column < modul && column < letters.size(); ++column) {
    for (std::size_t i = column; i < letters.size(); i += modul) columns += letters[i];
  }
  return columns;
}

TEST(TranspositionProperty, MatchesColumnByColumnReading) {
  std::mt19937 random(7);
  // Combined with the Moduls below, these lengths give grids of a single row, where the order
  // stays, and 5000 letters in rows of 4999, where the last row holds one letter.
  for (std::size_t length : {1u, 31u, 32u, 33u, 64u, 100u, 1000u, 5000u}) {
    std::u16string letters;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (std::size_t i = 0; i < length; ++i) letters += alphabet[pick(random)];
    for (std::int32_t modul : {3, 4, 31, 32, 33, 65, 100, 999, 4999}) {
      ASSERT_EQ(kodieren(letters, modul), read_columns_naively(letters, modul))
          << "length " << length << ", Modul " << modul;
    }
  }
}

}  // namespace
}  // namespace quirvel
