// How a whole decoding reads: against a model built from the segmentation
// and the trigram tables, with the kept costs of many other decodings in
// between, and the letter a guess puts back.
#include "repair/decoding_cost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "finder/geheimtext_for_tests.h"
#include "repair/slips.h"
#include "repair/tuning.h"

namespace {

using quirvel::finder::builtin_language_model;
using quirvel::finder::class_of_code;
using quirvel::finder::Language;
using quirvel::finder::Letters;
using quirvel::finder::letters_of;
using quirvel::finder::Reading;
using quirvel::finder::Segmenter;
using quirvel::finder::table_of;
using quirvel::repair::DecodingCost;
using quirvel::repair::ReadAs;

// The model: each run segmented on its own in a text of words; otherwise the
// stream's trigrams and overlapping stretches, each half a stretch after the
// one before, the last reaching the end.
std::int64_t model_cost(const Letters& letters, ReadAs read_as) {
  const auto& model = builtin_language_model();
  Segmenter segmenter(model, read_as.mostly_lower_case);
  auto language = static_cast<std::size_t>(read_as.language);
  std::span<const std::uint8_t> codes = letters.codes;
  std::int64_t cost = 0;
  if (read_as.word_boundaries) {
    std::size_t start = 0;
    for (std::size_t length : letters.runs) {
      cost += segmenter.cost(codes.subspan(start, length))[language];
      start += length;
    }
    return cost;
  }
  auto table = table_of(read_as.language, Reading::stream);
  for (std::size_t i = 2; i < codes.size(); ++i) {
    cost += model.cost(table, class_of_code[codes[i - 2]], class_of_code[codes[i - 1]],
                       class_of_code[codes[i]]);
  }
  constexpr std::size_t stretch = quirvel::repair::read_stretch_letters;
  for (std::size_t start = 0; start < codes.size(); start += stretch / 2) {
    std::size_t end = std::min(codes.size(), start + stretch);
    cost += segmenter.cost(codes.subspan(start, end - start),
                           {.cut_at_start = start > 0, .cut_at_end = end < codes.size()})[language];
    if (end == codes.size()) break;
  }
  return cost;
}

// Random texts of words from a few, and the same letters run together: the
// costs kept for one decoding never stand in for another's.
TEST(DecodingCost, EveryDecodingCostsWhatTheModelSays) {
  const std::u16string words[] = {u"der",  u"Garten", u"ist",   u"schön", u"und",
                                  u"the",  u"house",  u"Hafen", u"ab",    u"x",
                                  u"Haus", u"Tür",    u"nacht", u"ein",   u"straße"};
  std::mt19937 random(5);
  for (bool word_boundaries : {true, false}) {
    for (Language language : {Language::german, Language::english}) {
      ReadAs read_as{word_boundaries, true, language};
      DecodingCost cost(builtin_language_model(), read_as);
      for (int round = 0; round < 300; ++round) {
        std::u16string text;
        std::size_t count = random() % 40;
        for (std::size_t i = 0; i < count; ++i) {
          text += words[random() % std::size(words)];
          if (word_boundaries) text += u' ';
        }
        Letters letters = letters_of(text);
        SCOPED_TRACE(round);
        EXPECT_EQ(cost.cost(letters.codes, letters.runs), model_cost(letters, read_as));
      }
    }
  }
}

// A long text is read only in the first sampled_stretch_letters of every
// sample period: letters beyond them change nothing.
TEST(DecodingCost, ALongTextIsReadInItsSampledStretches) {
  constexpr std::size_t period = 4 * quirvel::repair::sampled_stretch_letters;
  std::u16string text;
  while (text.size() < 3 * period) text += u"DERGARTENISTSCHOEN";
  Letters letters = letters_of(text);
  ReadAs read_as{false, false, Language::german};
  DecodingCost sampled(builtin_language_model(), read_as, period);
  std::int64_t as_it_is = sampled.cost(letters.codes, letters.runs);
  Letters changed = letters;
  std::size_t outside = period + quirvel::repair::sampled_stretch_letters + 100;
  std::fill_n(changed.codes.begin() + static_cast<std::ptrdiff_t>(outside), 100, changed.codes[0]);
  EXPECT_EQ(sampled.cost(changed.codes, changed.runs), as_it_is);
  changed.codes[period + 100] = changed.codes[0];
  EXPECT_NE(sampled.cost(changed.codes, changed.runs), as_it_is);
}

// A lost letter gets the letter that makes its word, in lower case in a text
// that is mostly lower case and in capitals otherwise.
TEST(DecodingCost, TheLikeliestLetterMakesTheWord) {
  struct Case {
    std::u16string text;
    std::size_t k;
    char16_t letter;
    bool word_boundaries;
    bool lower_case;
  };
  const Case cases[] = {
      {u"wir fahren mit dem fahrrad nach hause", 17, u'h', true, true},
      {u"WIR FAHREN MIT DEM FAHRRAD NACH HAUSE", 17, u'H', true, false},
      {u"WIRFAHRENMITDEMFAHRRADNACHHAUSE", 17, u'H', false, false},
  };
  for (const Case& c : cases) {
    Letters letters = letters_of(c.text);
    ReadAs read_as{c.word_boundaries, c.lower_case, Language::german};
    DecodingCost cost(builtin_language_model(), read_as);
    std::uint8_t original = letters.codes[c.k];
    ASSERT_EQ(quirvel::alphabet[original], c.letter) << c.k;
    letters.codes[c.k] = static_cast<std::uint8_t>(quirvel::alphabet.find(u'q'));
    EXPECT_EQ(cost.likeliest_letter(letters.codes, letters.runs, c.k), original);
    EXPECT_EQ(letters.codes[c.k], original);
  }
}

// Language reads every digit alike, and a letter next to a digit no better
// than a digit: there the character is unknown, never a guess.
TEST(DecodingCost, ADigitOrALetterNextToOneIsUnknown) {
  struct Case {
    std::u16string text;
    std::size_t k;
    bool word_boundaries;
    bool lower_case;
  };
  const Case cases[] = {
      {u"die dose liegt bei n48 08250 am bach", 20, true, true},  // the 2
      {u"die dose liegt bei n48 08250 am bach", 15, true, true},  // the n
      {u"DIEDOSELIEGTBEIN4808250AMBACH", 20, false, false},       // the 2
  };
  for (const Case& c : cases) {
    Letters letters = letters_of(c.text);
    DecodingCost cost(builtin_language_model(),
                      {c.word_boundaries, c.lower_case, Language::german});
    letters.codes[c.k] = static_cast<std::uint8_t>(quirvel::alphabet.find(u'q'));
    EXPECT_EQ(cost.likeliest_letter(letters.codes, letters.runs, c.k),
              quirvel::repair::unknown_placeholder)
        << c.k;
  }
}

}  // namespace
