#include "finder/knacken.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/geheimtext_for_tests.h"

namespace {

using quirvel::finder::Candidate;
using quirvel::finder::knacken;
using quirvel::finder::Letters;
using quirvel::finder::letters_of;

std::vector<Candidate> knacken_text(std::u16string_view ciphertext, std::size_t anzahl = 5) {
  return knacken(letters_of(ciphertext), anzahl);
}

const std::u16string german =
    u"Als der Zug endlich einfuhr, drängten sich alle zur Tür, obwohl im hinteren Wagen "
    u"noch reichlich Platz war. Draußen lagen die Felder unter einer dünnen Schicht Reif.";
const std::u16string english =
    u"The lighthouse stood at the end of a long spit of shingle, and for most of the year "
    u"nobody went there except the keeper and the boy who brought his groceries.";
const std::u16string blocks =
    u"DERSC HNEEL AGSCH ONSEI TTAGE NAUFD ENBER GENUN DNIEM ANDWO LLTEH INAUF";
const std::u16string umlauts =
    u"Über Öfen, Äpfel und Füße weiß jeder Bäcker Größeres zu erzählen als ich.";

TEST(Knacken, FindsTheModulOfGermanEnglishAndLetterBlocks) {
  struct Case {
    std::u16string klartext;
    std::int32_t modul;
  };
  const Case cases[] = {
      {german, 3}, {german, 11}, {german, 97}, {english, 4},  {english, 40},
      {blocks, 7}, {blocks, 29}, {umlauts, 5}, {umlauts, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modul);
    std::vector<Candidate> candidates = knacken_text(quirvel::kodieren(c.klartext, c.modul));
    ASSERT_EQ(candidates.size(), 5u);
    EXPECT_EQ(candidates[0].modul, c.modul);
    EXPECT_GE(candidates[0].score, 80);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
      EXPECT_GE(candidates[i - 1].raw_score, candidates[i].raw_score);
      EXPECT_LE(candidates[i].score, candidates[0].score);
    }
  }
}

// The neighbour Modul 48 of this short puzzle moves the E of ALLES to the
// end ("ALLSG OLDWA … CHATZ E"), which reads nearly as well unless a short
// text is taken to end at a word's end.
TEST(Knacken, AShortPuzzleInLetterBlocksEndsAtAWordsEnd) {
  const std::u16string puzzle =
      u"ESIST NICHT ALLES GOLDW ASGLÄ NZTAB ERDIE SEDOS EISTW IRKLI\nCHEIN SCHAT Z";
  EXPECT_EQ(knacken_text(quirvel::kodieren(puzzle, 49))[0].modul, 49);
}

// The word segmentation reorders the best of short puzzles in letter blocks;
// the scores shown follow it, so that no candidate shows a better score than
// one ranked above it.
TEST(Knacken, ScoresFallDownTheRanking) {
  const std::pair<std::u16string, std::int32_t> puzzles[] = {
      {u"GEHZU MTURM UNDZÄ HLZEH NSCHR ITTE", 12},
      {u"SCHAU UNTER DIEBA NKAMS EEUFE R", 14},
      {u"ESIST NICHT ALLES GOLDW ASGLÄ NZTAB ERDIE SEDOS EISTW IRKLI\nCHEIN SCHAT Z", 49},
      {blocks, 29},
  };
  for (const auto& [klartext, modul] : puzzles) {
    SCOPED_TRACE(modul);
    std::vector<Candidate> candidates = knacken_text(quirvel::kodieren(klartext, modul), 10);
    for (std::size_t i = 1; i < candidates.size(); ++i) {
      EXPECT_LE(candidates[i].score, candidates[i - 1].score) << i;
    }
  }
}

// Beyond a few thousand letters a cheap first score picks the Moduls that
// get the full one.
TEST(Knacken, FindsTheModulOfALongText) {
  std::u16string text;
  while (text.size() < 30000) text += german + u"\n" + english + u"\n" + umlauts + u"\n\n";
  std::u16string blocks_of_five;
  for (char16_t c : quirvel::buchstaben_filtern(text)) {
    if (blocks_of_five.size() % 6 == 5) blocks_of_five += u' ';
    blocks_of_five += c;
  }
  const std::pair<const std::u16string&, std::int32_t> cases[] = {
      {text, 3}, {text, 250}, {text, 9000}, {blocks_of_five, 3}, {blocks_of_five, 2000},
  };
  for (auto [klartext, modul] : cases) {
    SCOPED_TRACE(modul);
    EXPECT_EQ(knacken_text(quirvel::kodieren(klartext, modul), 1).at(0).modul, modul);
  }
}

// Both passes report every few thousand Moduls, counting up to their size,
// and the answer is the same as without a listener.
TEST(Knacken, ReportsProgressWithoutChangingTheAnswer) {
  std::u16string long_text;
  while (long_text.size() < 60000) long_text += german + u"\n" + english + u"\n";
  Letters text = letters_of(quirvel::kodieren(long_text, 777));
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  auto report = [&](std::size_t done, std::size_t total) { reports.emplace_back(done, total); };
  std::vector<Candidate> with_listener =
      knacken(text, 5, quirvel::finder::builtin_language_model(), report);
  ASSERT_FALSE(reports.empty());
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_LE(reports[i].first, reports[i].second);
    EXPECT_EQ(reports[i].second, text.codes.size() - 3);
    if (i > 0) {
      EXPECT_GT(reports[i].first, reports[i - 1].first);
    }
  }
  std::vector<Candidate> without = knacken(text, 5);
  ASSERT_EQ(with_listener.size(), without.size());
  for (std::size_t i = 0; i < without.size(); ++i)
    EXPECT_EQ(with_listener[i].raw_score, without[i].raw_score);
  EXPECT_EQ(with_listener[0].modul, 777);
}

TEST(Knacken, ListsEachDecodingOnce) {
  // Every Modul decodes a text of one repeated letter to the same text.
  std::vector<Candidate> alike = knacken_text(u"aaaa aaa\naaaa", 10);
  ASSERT_EQ(alike.size(), 1u);
  EXPECT_EQ(alike[0].modul, 3);

  // Short texts over two letters: each distinct decoding of the Moduls 3 to
  // L − 1 and L is listed once, under its smallest Modul.
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    std::u16string text;
    for (std::size_t i = 0, n = 2 + random() % 14; i < n; ++i) {
      text += random() % 5 ? u"ab"[random() % 2] : u' ';
    }
    std::size_t length = quirvel::buchstaben_filtern(text).size();
    std::map<std::u16string, std::int32_t> first;
    for (std::int32_t modul = 3;
         modul <= static_cast<std::int32_t>(std::max<std::size_t>(length, 3)); ++modul) {
      first.emplace(quirvel::dekodieren(text, modul), modul);
    }
    std::set<std::int32_t> expected;
    for (const auto& [decoding, modul] : first) expected.insert(modul);
    std::set<std::int32_t> shown;
    for (const Candidate& candidate : knacken_text(text, 100)) shown.insert(candidate.modul);
    EXPECT_EQ(shown, expected) << std::string(text.begin(), text.end());
  }
}

// A long text of one letter with a few others between, where two decodings
// can differ only near their ends, and a long text of one letter: listed
// once each, however many Moduls share a decoding.
TEST(Knacken, ListsEachDecodingOnceInTextsOfMostlyOneLetter) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 20; ++trial) {
    std::u16string text(200 + random() % 300, u'e');
    for (std::size_t i = 0, n = random() % 4; i < n; ++i) text[random() % text.size()] = u'x';
    std::map<std::u16string, std::int32_t> first;
    for (std::int32_t modul = 3; modul <= static_cast<std::int32_t>(text.size()); ++modul) {
      first.emplace(quirvel::dekodieren(text, modul), modul);
    }
    std::set<std::int32_t> expected;
    for (const auto& [decoding, modul] : first) expected.insert(modul);
    std::vector<Candidate> candidates = knacken_text(text, 1000);
    std::set<std::int32_t> shown;
    for (const Candidate& candidate : candidates) shown.insert(candidate.modul);
    EXPECT_EQ(shown.size(), candidates.size());
    EXPECT_EQ(shown, expected);
  }
  std::vector<Candidate> alike = knacken_text(std::u16string(100000, u'Q'), 10);
  ASSERT_EQ(alike.size(), 1u);
  EXPECT_EQ(alike[0].modul, 3);
}

TEST(Knacken, ATextWithoutLettersHasOneCandidate) {
  for (std::u16string_view text : {u"", u" .,;!\r\n\t", u"Café"}) {
    std::vector<Candidate> candidates = knacken_text(text);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].modul, 3);
  }
  // Fewer than four letters: every Modul of 3 or more leaves the text as it is.
  EXPECT_EQ(knacken_text(u"a-b-c").size(), 1u);
}

TEST(Knacken, RefusesRunsThatDoNotFitTheLetters) {
  EXPECT_THROW(knacken(Letters{{1, 2, 3}, {2}}, 5), std::invalid_argument);
  EXPECT_THROW(knacken(Letters{{1, 2, 3}, {3, 0}}, 5), std::invalid_argument);
  constexpr auto outside = static_cast<std::uint8_t>(quirvel::letter_count);
  EXPECT_THROW(knacken(Letters{{1, outside, 3}, {3}}, 5), std::invalid_argument);
}

}  // namespace
