// The word segmentation with the compiled-in model: which split wins, what
// capitals do, and that it tells a two-row grid's Modul from its neighbours.
#include "finder/segmentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/transposition.h"
#include "finder/geheimtext_for_tests.h"

namespace {

using quirvel::finder::builtin_language_model;
using quirvel::finder::DecodingSegmentation;
using quirvel::finder::Language;
using quirvel::finder::letters_of;
using quirvel::finder::Numbers;
using quirvel::finder::Segmenter;

std::int64_t cost(std::u16string_view letters, Language language = Language::german,
                  bool capitals_start_words = false) {
  Segmenter segmenter(builtin_language_model(), capitals_start_words);
  return segmenter.cost(letters_of(letters).codes)[static_cast<std::size_t>(language)];
}

TEST(Segmenter, TheTextAsWrittenCostsLessThanWithALetterMoved) {
  struct Case {
    std::u16string_view right;
    std::u16string_view moved;
    Language language;
  };
  // The same letters each time, one of them elsewhere.
  const Case cases[] = {
      {u"WIRFAHRENMORGENMITDEMZUGNACHHAMBURG", u"WIRFAHRENMORGGENMITDEMZUGNACHHAMBUR",
       Language::german},
      {u"WIRFAHRENMORGENMITDEMZUGNACHHAMBURG", u"GWIRFAHRENMORGENMITDEMZUGNACHHAMBUR",
       Language::german},
      {u"dieküchewarvollerleuteundalleredeten", u"dieküchewarvollerleutendalleredetenu",
       Language::german},
      {u"THEKEEPERWALKEDDOWNTOTHEHARBOUR", u"THEKEEPERWARLKEDDOWNTOTHEHARBOU", Language::english},
      {u"THEKEEPERWALKEDDOWNTOTHEHARBOUR", u"HTEKEEPERWALKEDDOWNTOTHEHARBOUR", Language::english},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_LT(cost(c.right, c.language), cost(c.moved, c.language));
  }
  // A text of its language's words reads better in that language.
  EXPECT_LT(cost(cases[0].right, Language::german), cost(cases[0].right, Language::english));
  EXPECT_LT(cost(cases[3].right, Language::english), cost(cases[3].right, Language::german));
}

// Coordinates in letter blocks: the Modul next to the right one of a grid of
// two rows moves a compass point out from among the digits to the text's end,
// which may be cut in the middle of a word, or the other way round. The
// decodings have the same digits, so their numbers are read apart.
TEST(Segmenter, ACompassPointReadsBestAmongTheDigitsOfItsCoordinates) {
  struct Case {
    std::u16string_view right;
    std::u16string_view moved;
    Language language;
  };
  const Case cases[] = {
      {u"FINALN4748060E013027ZWISCHENZWEIWURZELNHINTERDEMZAUN",
       u"FINAL4748060E013027ZWISCHENZWEIWURZELNHINTERDEMZAUNN", Language::german},
      {u"DIEDOSELIEGTBEIN4822614E01053207IMGEBÜSCHHINTERDEMSPORTPLATZ",
       u"DIEDOSELIEGTBEIN482261401053207IMGEBÜSCHHINTERDEMSPORTPLATZE", Language::german},
      {u"THECONTAINERISATN3853723W07702184UNDERTHELOOSEBRICKOFTHEWALL",
       u"THECONTAINERISAT3853723W07702184UNDERTHELOOSEBRICKOFTHEWALLN", Language::english},
  };
  Segmenter segmenter(builtin_language_model(), false, Numbers::apart);
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    auto cost_of = [&](std::u16string_view letters) {
      return segmenter.cost(letters_of(letters).codes, {.cut_at_end = true}, c.language);
    };
    EXPECT_LT(cost_of(c.right), cost_of(c.moved));
  }
}

// An end that is seldom cut: a word cut there pays its letters and the
// price, unless it costs less as a whole word; so the price lies between
// reading the end as cut and as a word's end.
TEST(Segmenter, AWordCutAtAnEndSeldomCutPaysThePrice) {
  Segmenter segmenter(builtin_language_model(), false);
  const std::u16string_view texts[] = {u"ESISTNICHTALLESGOLDWASGLÄNZT", u"SCHATZE",
                                       u"DERZUGKAMHEU"};
  for (const std::u16string_view& letters : texts) {
    SCOPED_TRACE(&letters - texts);
    std::vector<std::uint8_t> codes = letters_of(letters).codes;
    auto cost_with = [&](quirvel::finder::Ends ends) {
      return segmenter.cost(codes, ends, Language::german);
    };
    std::int64_t cut = cost_with({.cut_at_end = true});
    std::int64_t word_end = cost_with({});
    std::int64_t priced = cost_with({.cut_at_end = true, .cut_at_end_price = 4 * 8});
    EXPECT_LE(cut, priced);
    EXPECT_LE(priced, std::min(word_end, cut + 4 * 8));
  }
  // Where the last word is whole, the price changes nothing; where it is
  // cut, it is paid.
  auto german = [&](std::u16string_view letters, std::int64_t price) {
    return segmenter.cost(letters_of(letters).codes,
                          {.cut_at_end = true, .cut_at_end_price = price}, Language::german);
  };
  EXPECT_EQ(german(u"ESISTNICHTALLESGOLDWASGLÄNZT", 64),
            german(u"ESISTNICHTALLESGOLDWASGLÄNZT", 0));
  EXPECT_EQ(german(u"DERZUGKAMHEUTEMORGENMITZEHNMINU", 16),
            german(u"DERZUGKAMHEUTEMORGENMITZEHNMINU", 0) + 16);
}

TEST(Segmenter, ACapitalStartsAWordWhereTheTextKeepsItsCase) {
  // Capitals where words start change nothing ...
  EXPECT_EQ(cost(u"DieKatzeschläftaufdemSofa", Language::german, true),
            cost(u"DieKatzeschläftaufdemSofa", Language::german, false));
  // ... but one inside a word breaks it.
  EXPECT_GT(cost(u"DieKaTzeschläftaufdemSofa", Language::german, true),
            cost(u"DieKaTzeschläftaufdemSofa", Language::german, false));
  EXPECT_LT(cost(u"DieKatzeschläftaufdemSofa", Language::german, true),
            cost(u"DieKaTzeschläftaufdemSofa", Language::german, true));
}

TEST(Segmenter, EmptyAndOneLetterTexts) {
  EXPECT_EQ(cost(u""), 0);
  EXPECT_GT(cost(u"Q"), 0);
  EXPECT_LT(cost(u"QQ"), cost(u"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ"));
}

// Random letters between pieces of words and numbers, in both cases, long
// enough for words to start before and end after the letter tried, with
// numbers read either way: each choice there costs what the text with that
// letter costs, and one language costs what both in one pass say of it.
TEST(Segmenter, EveryLetterTriedAtOnePlaceCostsWhatThatTextCosts) {
  static const std::u16string_view pieces[] = {u"garten", u"HAUS",  u"Tür",  u"und",
                                               u"the",    u"house", u"x",    u"ß",
                                               u"Straße", u"N4808", u"E011", u"25"};
  const auto& model = builtin_language_model();
  std::mt19937 random(11);
  std::vector<std::uint8_t> choices(quirvel::letter_count);
  for (std::size_t code = 0; code < choices.size(); ++code) {
    choices[code] = static_cast<std::uint8_t>(code);
  }
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    std::u16string text;
    std::size_t length = random() % 60 + 1;
    while (text.size() < length) {
      if (random() % 3 == 0) {
        text += quirvel::alphabet[random() % quirvel::letter_count];
      } else {
        text += pieces[random() % std::size(pieces)];
      }
    }
    std::vector<std::uint8_t> codes = letters_of(text).codes;
    quirvel::finder::Ends ends{.cut_at_start = random() % 2 == 0,
                               .cut_at_end = random() % 2 == 0,
                               .cut_at_end_price = static_cast<std::int64_t>(random() % 3) * 32};
    Segmenter segmenter(model, round % 2 == 0,
                        round % 4 < 2 ? Numbers::among_letters : Numbers::apart);
    auto language = static_cast<Language>(random() % 2);
    auto l = static_cast<std::size_t>(language);
    EXPECT_EQ(segmenter.cost(codes, ends, language), segmenter.cost(codes, ends)[l]);
    std::size_t k = random() % codes.size();
    std::span<const std::int64_t> each =
        segmenter.costs_with_each(codes, ends, k, choices, language);
    std::vector<std::int64_t> tried(each.begin(), each.end());
    ASSERT_EQ(tried.size(), choices.size());
    for (std::uint8_t choice : choices) {
      codes[k] = choice;
      EXPECT_EQ(tried[choice], segmenter.cost(codes, ends)[l]) << int{choice};
    }
  }
}

// Sentences of common words, run together in upper case as letter blocks
// are; each ends at a word's end.
std::u16string run_together(std::mt19937& random, std::size_t at_least) {
  static const std::u16string_view words[] = {
      u"DER",      u"ZUG",        u"KAM",    u"HEUTE",  u"MORGEN", u"MIT",    u"ZEHN",
      u"MINUTEN",  u"VERSPÄTUNG", u"AN",     u"UND",    u"ALLE",   u"LEUTE",  u"WOLLTEN",
      u"SOFORT",   u"EINSTEIGEN", u"OBWOHL", u"HINTEN", u"NOCH",   u"PLATZ",  u"WAR",
      u"DRAUSSEN", u"LAGEN",      u"DIE",    u"FELDER", u"UNTER",  u"DÜNNEM", u"SCHNEE",
      u"WIR",      u"FAHREN",     u"NACH",   u"HAUSE",  u"ZU",     u"MEINER", u"MUTTER"};
  std::u16string text;
  std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
  while (text.size() < at_least) text += words[pick(random)];
  return text;
}

// The neighbours move one letter between place L − m and the end. Now and
// then that letter fits where it lands (the text's words are few and short),
// so the right Modul must win nearly always, not always.
TEST(DecodingSegmentation, TheRightModulOfATwoRowGridMostlyBeatsItsNeighbours) {
  std::mt19937 random(7);
  constexpr int trials = 100;
  int comparisons = 0;
  int won = 0;
  for (int trial = 0; trial < trials; ++trial) {
    std::u16string klartext = run_together(random, 60 + trial * 3);
    std::size_t length = klartext.size();
    auto modul = std::uniform_int_distribution<std::size_t>(length / 2 + 1, length - 3)(random);
    std::u16string geheimtext = quirvel::kodieren(klartext, static_cast<std::int32_t>(modul));
    quirvel::finder::Letters letters = letters_of(geheimtext);
    std::vector<std::size_t> moduls = {modul - 1, modul, modul + 1};
    DecodingSegmentation segmentation(
        letters, {.letters = length, .word_boundaries = false, .mostly_lower_case = false},
        builtin_language_model(), moduls);
    std::int64_t right = segmentation.cost(modul);
    for (std::size_t neighbour : {modul - 1, modul + 1}) {
      if (quirvel::dekodieren(geheimtext, static_cast<std::int32_t>(neighbour)) == klartext) {
        continue;
      }
      ++comparisons;
      won += right < segmentation.cost(neighbour);
    }
  }
  EXPECT_GT(comparisons, trials);
  EXPECT_GE(won * 100, comparisons * 95) << won << " of " << comparisons;
}

TEST(DecodingSegmentation, WhereItCanTellTheModulsApart) {
  EXPECT_TRUE(quirvel::finder::segmentation_tells_apart(8192, 3));
  EXPECT_TRUE(quirvel::finder::segmentation_tells_apart(100'000, 50'000));
  EXPECT_TRUE(quirvel::finder::segmentation_tells_apart(100'000, 99'999));
  EXPECT_FALSE(quirvel::finder::segmentation_tells_apart(100'000, 49'999));
  EXPECT_FALSE(quirvel::finder::segmentation_tells_apart(100'000, 100'000));
}

}  // namespace
