/*
 * Checks places, edits and marks on small texts whose results can be counted by hand, in UTF-8 and
 * Windows-1252, along with the letter numbers that must throw. A last test runs random UTF-8 texts
 * through with_edits and collects their letters before and after, so that the edits' numbering is
 * held against the pipeline's own.
 */
#include "pipeline/letter_places.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "pipeline/letter_codes.h"
#include "pipeline/random_texts_for_tests.h"
#include "unicode/utf8.h"

namespace {

using quirvel::pipeline::Encoding;
using quirvel::pipeline::LetterEdit;
using quirvel::pipeline::place_of_edit;
using quirvel::pipeline::TextPlace;
using quirvel::pipeline::with_edits;
using quirvel::pipeline::with_letters_marked;
using Kind = LetterEdit::Kind;

// A letter's code is its position in the alphabet, so the argument must be a letter of it.
std::uint8_t code_of(char16_t letter) {
  return static_cast<std::uint8_t>(quirvel::alphabet.find(letter));
}

TEST(LetterPlaces, LinesAndColumnsAsAnEditorCountsThem) {
  // "ä" is two bytes in UTF-8 and one character; "€" three bytes; CR LF,
  // LF and a CR alone each end a line.
  const std::string text = "ab\r\ncä€d\ne\rf\tg";
  struct Case {
    LetterEdit edit;
    TextPlace place;
  };
  const Case cases[] = {
      {{Kind::remove, 0}, {1, 1}},        {{Kind::insert_after, 1}, {1, 3}},
      {{Kind::insert_before, 2}, {2, 1}}, {{Kind::remove, 4}, {2, 4}},
      {{Kind::remove, 5}, {3, 1}},        {{Kind::remove, 6}, {4, 1}},
      {{Kind::remove, 7}, {4, 3}},        {{Kind::insert_before, 8}, {4, 4}},
  };
  for (const Case& c : cases) {
    // The letter number differs in every case, so printing it tells which one failed.
    EXPECT_EQ(place_of_edit(text, Encoding::utf8, c.edit), c.place) << c.edit.letter;
  }
  // In Windows-1252 every byte is a character.
  EXPECT_EQ(place_of_edit("\xE4\x80x", Encoding::windows1252, {Kind::remove, 1}),
            (TextPlace{1, 3}));
}

TEST(LetterPlaces, EditsPutLettersInAndTakeThemOut) {
  // The numbers count a, b, c, d, e as 0 to 4 in the unedited text: d is still letter 3 after c is
  // removed, and 5 puts Z after the last letter.
  std::vector<LetterEdit> edits = {{Kind::insert_before, 0, code_of(u'X')},
                                   {Kind::remove, 2},
                                   {Kind::insert_after, 3, code_of(u'ü')},
                                   {Kind::insert_before, 5, code_of(u'Z')}};
  EXPECT_EQ(with_edits("ab cd, e", Encoding::utf8, edits), "Xab d\xC3\xBC, eZ");
  EXPECT_EQ(with_edits("ab cd, e", Encoding::windows1252, edits), "Xab d\xFC, eZ");
  EXPECT_THROW(with_edits("ab", Encoding::utf8, std::vector<LetterEdit>{{Kind::remove, 2}}),
               std::out_of_range);
  // With two letters, 2 is the largest number insert_before accepts; 3 is the first that throws.
  EXPECT_THROW(place_of_edit("ab", Encoding::utf8, {Kind::insert_before, 3}), std::out_of_range);
}

TEST(LetterPlaces, MarksTakeTheLettersPlaces) {
  // "ä" is two bytes in UTF-8 and one in Windows-1252; the mark is one.
  std::vector<std::size_t> letters = {0, 2, 4};
  EXPECT_EQ(with_letters_marked("N 4\xC3\xA4 1.2", Encoding::utf8, letters, '?'), "? 4? 1.?");
  EXPECT_EQ(with_letters_marked("N 4\xE4 1.2", Encoding::windows1252, letters, '?'), "? 4? 1.?");
  EXPECT_EQ(with_letters_marked("ab", Encoding::utf8, {}, '?'), "ab");
  EXPECT_THROW(with_letters_marked("ab", Encoding::utf8, std::vector<std::size_t>{2}, '?'),
               std::out_of_range);
}

// Against the letter codes the pipeline collects: removing letter k takes
// exactly code k out, and putting a letter in adds exactly it.
TEST(LetterPlaces, EditsMatchTheCollectedLetters) {
  std::mt19937 random(27);
  for (int round = 0; round < 300; ++round) {
    std::string text = quirvel::pipeline::random_utf8(random, 30);
    auto letters = quirvel::pipeline::collect_letters(text, Encoding::utf8);
    std::vector<std::uint8_t> codes(letters.codes().begin(), letters.codes().end());
    // The upper bound is included, so k can be the letter count and test an insertion after the
    // last letter, or into a text without letters.
    std::size_t k = std::uniform_int_distribution<std::size_t>(0, codes.size())(random);
    std::uint8_t code = code_of(u'q');
    std::vector<std::uint8_t> expected = codes;
    LetterEdit edit{Kind::insert_before, k, code};
    // Even rounds remove a letter, but only where letter k exists; the other rounds keep the
    // insertion.
    if (k < codes.size() && round % 2 == 0) {
      edit.kind = Kind::remove;
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(k), code);
    }
    std::string edited = with_edits(text, Encoding::utf8, std::vector<LetterEdit>{edit});
    auto after = quirvel::pipeline::collect_letters(edited, Encoding::utf8);
    EXPECT_EQ(std::vector<std::uint8_t>(after.codes().begin(), after.codes().end()), expected);
  }
}

}  // namespace
