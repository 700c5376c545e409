#include "repair/reparieren.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/geheimtext_for_tests.h"
#include "repair/slips.h"
#include "repair/slips_in_text_for_tests.h"

namespace {

using quirvel::finder::Geheimtext;
using quirvel::finder::Letters;
using quirvel::finder::letters_of;
using quirvel::repair::index_of_letter;
using quirvel::repair::letter_count_of;
using quirvel::repair::Repair;
using quirvel::repair::reparieren;
using quirvel::repair::Slip;
using quirvel::repair::SlipKind;

// Undoing slips among the letter codes changes the letters and runs as
// editing the text itself does, a letter put back where runs meet on
// either side, and an added run of one letter taken out whole.
TEST(Reparieren, SlipsUndoneAsInTheText) {
  std::mt19937 random(27);
  const std::u16string pieces[] = {u"a", u"b", u"Q", u"ß", u" ", u", ", u"\n", u"7"};
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    for (int i = 0; i < 20; ++i) text += pieces[random() % std::size(pieces)];
    Letters letters = letters_of(text);
    if (letters.codes.empty()) continue;
    std::size_t count = letters.codes.size();
    std::vector<Slip> slips;
    std::size_t place = random() % count;
    slips.push_back({SlipKind::added, place, letters.codes[place]});
    std::size_t later = place + 1 + random() % (count - place);
    slips.push_back({SlipKind::lost, later, 40, random() % 2 == 0});
    if (round % 2) std::swap(slips[0].kind, slips[1].kind);
    if (slips[0].kind == SlipKind::lost) slips[0].code = 41;
    if (slips[1].kind == SlipKind::added) {
      if (slips[1].place == count) continue;
      slips[1].code = letters.codes[slips[1].place];
    }
    quirvel::repair::UndoneSlips undone_slips = quirvel::repair::undo_slips(letters, slips);
    Letters expected = letters_of(quirvel::repair::with_slips_undone(text, slips));
    EXPECT_EQ(undone_slips.codes, expected.codes);
    EXPECT_EQ(undone_slips.runs, expected.runs);
  }
}

const std::u16string german =
    u"Am Samstag trafen sich die Nachbarn im Hof, um den alten Schuppen endlich "
    u"aufzuräumen. Jeder hatte Werkzeug mitgebracht, und bald lagen Bretter, rostige "
    u"Eimer und ein kaputtes Fahrrad auf dem Rasen. Die Kinder sortierten Schrauben "
    u"in Gläser, während die Erwachsenen überlegten, was sich noch verkaufen ließe. "
    u"Gegen Mittag brachte Frau Becker eine große Kanne Tee und einen Korb mit "
    u"belegten Broten. Am Abend war der Schuppen leer, und alle waren sich einig, "
    u"dass man so etwas öfter gemeinsam machen sollte.";
const std::u16string english =
    u"Every autumn the village held a market on the green behind the church. Farmers "
    u"brought apples, honey and cheese, and the children ran between the stalls with "
    u"paper bags of roasted nuts. Old Mr Harris always sold the same wooden spoons, "
    u"which he carved during the long winter evenings, and nobody could remember a "
    u"year when he had not been there. When the light began to fade, the musicians "
    u"played one last song and everyone helped to fold the tables away.";

// How many characters differ, or the longer length if the lengths differ.
std::size_t characters_differing(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t different = 0;
  for (std::size_t i = 0; i < a.size(); ++i) different += a[i] != b[i];
  return different;
}

// Of a text enciphered with a random Modul and copied with one letter lost
// or added, the repair decodes all but at most two letters right, and names
// one slip; a clean copy it leaves alone.
TEST(Reparieren, OneSlipRepairedAndCleanTextsLeftAlone) {
  std::mt19937 random(1);
  int close = 0;
  int trials = 0;
  for (const std::u16string* text : {&german, &english}) {
    std::size_t count = letter_count_of(*text);
    for (int round = 0; round < 12; ++round) {
      auto modul = static_cast<std::int32_t>(3 + random() % (count / 3));
      std::u16string copy = quirvel::kodieren(*text, modul);
      std::size_t letter = random() % count;
      std::size_t at = index_of_letter(copy, letter);
      if (round % 3 == 0) {
        Repair clean = reparieren(letters_of(copy));
        EXPECT_TRUE(clean.slips.empty()) << modul;
        EXPECT_EQ(quirvel::dekodieren(copy, clean.modul), *text) << modul;
        continue;
      }
      if (round % 3 == 1) {
        copy.erase(at, 1);
      } else {
        copy.insert(at, 1, copy[index_of_letter(copy, random() % count)]);
      }
      Repair repair = reparieren(letters_of(copy));
      std::u16string decoding =
          quirvel::dekodieren(quirvel::repair::with_slips_undone(copy, repair.slips), repair.modul);
      ++trials;
      close += characters_differing(decoding, *text) <= 2;
      EXPECT_EQ(repair.slips.size(), 1u) << modul << " " << letter;
    }
  }
  EXPECT_GE(close, trials - 1);
}

// A lost and an added letter close together leave the copy as it was but for
// the letters between them, each one place off: far enough off for the
// decoding to read badly there, too little for either slip alone to read
// better. The repair finds both.
TEST(Reparieren, ALostAndAnAddedLetterCloseTogether) {
  std::mt19937 random(5);
  int close = 0;
  int both_named = 0;
  int trials = 0;
  for (const std::u16string* text : {&german, &english}) {
    std::size_t count = letter_count_of(*text);
    for (int round = 0; round < 6; ++round) {
      auto modul = static_cast<std::int32_t>(3 + random() % (count / 4));
      std::u16string copy = quirvel::kodieren(*text, modul);
      std::size_t lost = random() % (count - 60);
      std::size_t added = lost + 5 + random() % 50;
      char16_t letter = copy[index_of_letter(copy, random() % count)];
      if (round % 2 == 0) {
        copy.insert(index_of_letter(copy, added), 1, letter);
        copy.erase(index_of_letter(copy, lost), 1);
      } else {
        copy.erase(index_of_letter(copy, added), 1);
        copy.insert(index_of_letter(copy, lost), 1, letter);
      }
      Repair repair = reparieren(letters_of(copy));
      std::u16string decoding =
          quirvel::dekodieren(quirvel::repair::with_slips_undone(copy, repair.slips), repair.modul);
      ++trials;
      close += characters_differing(decoding, *text) <= 4;
      both_named += repair.slips.size() == 2;
    }
  }
  EXPECT_GE(close, trials - 1);
  EXPECT_GE(both_named, trials - 1);
}

// In letter blocks a slip leaves its block one letter short or long; the
// repair mends the slip in that block and leaves every block whole, and
// blocks that are all whole it leaves alone.
TEST(Reparieren, LetterBlocks) {
  std::u16string letters = quirvel::buchstaben_filtern(german);
  std::u16string blocks;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0 && i % 5 == 0) blocks += i % 50 == 0 ? u'\n' : u' ';
    blocks += letters[i] == u'ß' ? letters[i] : static_cast<char16_t>(std::towupper(letters[i]));
  }
  std::mt19937 random(9);
  std::size_t count = letters.size();
  for (int round = 0; round < 8; ++round) {
    auto modul = static_cast<std::int32_t>(3 + random() % (count / 2));
    std::u16string copy = quirvel::kodieren(blocks, modul);
    Repair clean = reparieren(letters_of(copy));
    EXPECT_TRUE(clean.slips.empty()) << modul;
    std::size_t letter = random() % (count - 10);
    if (round % 2 == 0) {
      copy.erase(index_of_letter(copy, letter), 1);
    } else {
      copy.insert(index_of_letter(copy, letter), 1, copy[index_of_letter(copy, letter + 7)]);
    }
    Repair repair = reparieren(letters_of(copy));
    ASSERT_EQ(repair.slips.size(), 1u) << modul << " " << letter;
    EXPECT_EQ(repair.slips[0].place / 5, letter / 5) << modul << " " << letter;
    EXPECT_TRUE(std::all_of(repair.runs.begin(), repair.runs.end() - 1,
                            [](std::size_t length) { return length == 5; }));
    std::u16string decoding =
        quirvel::dekodieren(quirvel::repair::with_slips_undone(copy, repair.slips), repair.modul);
    EXPECT_LE(characters_differing(decoding, blocks), 2u) << modul << " " << letter;
  }
}

// In a grid of two to four rows a slip makes a Modul a few places off read
// about as well as the right one; the repaired text still decodes with the
// right Modul.
TEST(Reparieren, GridsOfAFewRows) {
  std::mt19937 random(3);
  int right = 0;
  int trials = 0;
  for (const std::u16string* text : {&german, &english}) {
    std::size_t count = letter_count_of(*text);
    for (int round = 0; round < 10; ++round) {
      auto modul = static_cast<std::int32_t>(count / 4 + random() % (count / 4));
      std::u16string copy = quirvel::kodieren(*text, modul);
      std::size_t letter = random() % count;
      if (round % 2 == 0) {
        copy.erase(index_of_letter(copy, letter), 1);
      } else {
        copy.insert(index_of_letter(copy, letter), 1, copy[index_of_letter(copy, letter / 2)]);
      }
      Repair repair = reparieren(letters_of(copy));
      std::u16string decoding =
          quirvel::dekodieren(quirvel::repair::with_slips_undone(copy, repair.slips), repair.modul);
      ++trials;
      right += repair.modul == modul && characters_differing(decoding, *text) <= 2;
    }
  }
  EXPECT_GE(right, trials - 1);
}

// With the Modul given, only that Modul is tried.
TEST(Reparieren, TheGivenModul) {
  std::u16string copy = quirvel::kodieren(german, 11);
  copy.erase(index_of_letter(copy, 200), 1);
  Repair repair = reparieren(letters_of(copy), 11);
  EXPECT_EQ(repair.modul, 11);
  ASSERT_EQ(repair.slips.size(), 1u);
  EXPECT_EQ(repair.slips[0].kind, SlipKind::lost);
  EXPECT_THROW(reparieren(letters_of(copy), 2), std::invalid_argument);
}

// Texts with little or nothing to read: an answer, never a crash.
TEST(Reparieren, TextsWithoutMuchToRead) {
  for (std::u16string_view text : {u"", u"a", u"ab", u"abc", u"Vaa", u"eeeeeeeeeeeeeeeeeeeeeeeee",
                                   u"a b c d e f g", u"1234567890"}) {
    Letters letters = letters_of(text);
    Repair repair = reparieren(letters);
    EXPECT_TRUE(repair.slips.empty()) << std::string(text.begin(), text.end());
    EXPECT_EQ(repair.codes, letters.codes);
    Repair beyond = reparieren(letters, 1000);
    EXPECT_TRUE(beyond.slips.empty());
  }
  Letters broken = letters_of(u"abc def");
  broken.runs.push_back(1);
  EXPECT_THROW(reparieren(broken), std::invalid_argument);
}

}  // namespace
