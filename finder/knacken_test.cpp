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

namespace {

using quirvel::finder::Geheimtext;
using quirvel::finder::Candidate;
using quirvel::finder::knacken;

// The letters and runs of a text, as any input path must hand them over.
struct Buchstaben {
  std::vector<std::uint8_t> codes;
  std::vector<std::size_t> runs;
  operator Geheimtext() const { return {codes, runs}; }
};

Buchstaben geheimtext(std::u16string_view text) {
  Buchstaben result;
  bool im_lauf = false;
  for (char16_t c : text) {
    std::size_t code = quirvel::alphabet.find(c);
    if (code == std::u16string_view::npos) {
      im_lauf = false;
      continue;
    }
    result.codes.push_back(static_cast<std::uint8_t>(code));
    if (!im_lauf) result.runs.push_back(0);
    ++result.runs.back();
    im_lauf = true;
  }
  return result;
}

std::vector<Candidate> knacken_text(std::u16string_view geheim, std::size_t anzahl = 5) {
  return knacken(geheimtext(geheim), anzahl);
}

const std::u16string deutsch =
    u"Als der Zug endlich einfuhr, drängten sich alle zur Tür, obwohl im hinteren Wagen "
    u"noch reichlich Platz war. Draußen lagen die Felder unter einer dünnen Schicht Reif.";
const std::u16string englisch =
    u"The lighthouse stood at the end of a long spit of shingle, and for most of the year "
    u"nobody went there except the keeper and the boy who brought his groceries.";
const std::u16string bloecke =
    u"DERSC HNEEL AGSCH ONSEI TTAGE NAUFD ENBER GENUN DNIEM ANDWO LLTEH INAUF";
const std::u16string umlaute = u"Über Öfen, Äpfel und Füße weiß jeder Bäcker Größeres zu erzählen als ich.";

TEST(Knacken, FindsTheModulOfGermanEnglishAndLetterBlocks) {
  struct Fall {
    std::u16string klartext;
    std::int32_t modul;
  };
  const Fall faelle[] = {
      {deutsch, 3}, {deutsch, 11}, {deutsch, 97}, {englisch, 4}, {englisch, 40},
      {bloecke, 7}, {bloecke, 29}, {umlaute, 5}, {umlaute, 23},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.modul);
    std::vector<Candidate> kandidaten = knacken_text(quirvel::kodieren(fall.klartext, fall.modul));
    ASSERT_EQ(kandidaten.size(), 5u);
    EXPECT_EQ(kandidaten[0].modul, fall.modul);
    EXPECT_GE(kandidaten[0].score, 80);
    for (std::size_t i = 1; i < kandidaten.size(); ++i) {
      EXPECT_GE(kandidaten[i - 1].raw_score, kandidaten[i].raw_score);
      EXPECT_LE(kandidaten[i].score, kandidaten[0].score);
    }
  }
}

// Beyond a few thousand letters a cheap first score picks the Moduls that
// get the full one.
TEST(Knacken, FindsTheModulOfALongText) {
  std::u16string lang;
  while (lang.size() < 30000) lang += deutsch + u"\n" + englisch + u"\n" + umlaute + u"\n\n";
  for (std::int32_t modul : {3, 250, 9000}) {
    SCOPED_TRACE(modul);
    EXPECT_EQ(knacken_text(quirvel::kodieren(lang, modul), 1).at(0).modul, modul);
  }
}

// Both passes report every few thousand Moduls, counting up to their size,
// and the answer is the same as without a listener.
TEST(Knacken, ReportsProgressWithoutChangingTheAnswer) {
  std::u16string lang;
  while (lang.size() < 60000) lang += deutsch + u"\n" + englisch + u"\n";
  Buchstaben text = geheimtext(quirvel::kodieren(lang, 777));
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  auto report = [&](std::size_t done, std::size_t total) { reports.emplace_back(done, total); };
  std::vector<Candidate> mit = knacken(text, 5, quirvel::finder::builtin_language_model(), report);
  ASSERT_FALSE(reports.empty());
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_LE(reports[i].first, reports[i].second);
    EXPECT_EQ(reports[i].second, text.codes.size() - 3);
    if (i > 0) EXPECT_GT(reports[i].first, reports[i - 1].first);
  }
  std::vector<Candidate> ohne = knacken(text, 5);
  ASSERT_EQ(mit.size(), ohne.size());
  for (std::size_t i = 0; i < mit.size(); ++i) EXPECT_EQ(mit[i].raw_score, ohne[i].raw_score);
  EXPECT_EQ(mit[0].modul, 777);
}

TEST(Knacken, ListsEachDecodingOnce) {
  // Every Modul decodes a text of one repeated letter to the same text.
  std::vector<Candidate> gleich = knacken_text(u"aaaa aaa\naaaa", 10);
  ASSERT_EQ(gleich.size(), 1u);
  EXPECT_EQ(gleich[0].modul, 3);

  // Short texts over two letters: each distinct decoding of the Moduls 3 to
  // L − 1 and L is listed once, under its smallest Modul.
  std::mt19937 zufall(7);
  for (int versuch = 0; versuch < 200; ++versuch) {
    std::u16string text;
    for (std::size_t i = 0, n = 2 + zufall() % 14; i < n; ++i) text += zufall() % 5 ? u"ab"[zufall() % 2] : u' ';
    std::size_t laenge = quirvel::buchstaben_filtern(text).size();
    std::map<std::u16string, std::int32_t> erste;
    for (std::int32_t modul = 3; modul <= static_cast<std::int32_t>(std::max<std::size_t>(laenge, 3)); ++modul) {
      erste.emplace(quirvel::dekodieren(text, modul), modul);
    }
    std::set<std::int32_t> erwartet;
    for (const auto& [entzifferung, modul] : erste) erwartet.insert(modul);
    std::set<std::int32_t> gezeigt;
    for (const Candidate& kandidat : knacken_text(text, 100)) gezeigt.insert(kandidat.modul);
    EXPECT_EQ(gezeigt, erwartet) << std::string(text.begin(), text.end());
  }
}

TEST(Knacken, ATextWithoutLettersHasOneCandidate) {
  for (std::u16string_view text : {u"", u" .,;!\r\n\t", u"Café"}) {
    std::vector<Candidate> kandidaten = knacken_text(text);
    ASSERT_EQ(kandidaten.size(), 1u);
    EXPECT_EQ(kandidaten[0].modul, 3);
  }
  // Fewer than four letters: every Modul of 3 or more leaves the text as it is.
  EXPECT_EQ(knacken_text(u"a-b-c").size(), 1u);
}

TEST(Knacken, RefusesRunsThatDoNotFitTheLetters) {
  EXPECT_THROW(knacken(Buchstaben{{1, 2, 3}, {2}}, 5), std::invalid_argument);
  EXPECT_THROW(knacken(Buchstaben{{1, 2, 3}, {3, 0}}, 5), std::invalid_argument);
  EXPECT_THROW(knacken(Buchstaben{{1, 69, 3}, {3}}, 5), std::invalid_argument);
}

}  // namespace
