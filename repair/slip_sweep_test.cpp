// The sweep of one slip over every place against the trigram cost of each
// repaired decoding computed from scratch.
#include "repair/slip_sweep.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "core/grid.h"
#include "finder/geheimtext_for_tests.h"
#include "repair/slips.h"
#include "repair/sweep_from_scratch_for_tests.h"

namespace {

using quirvel::finder::builtin_language_model;
using quirvel::finder::Language;
using quirvel::finder::Letters;
using quirvel::repair::Slip;
using quirvel::repair::SlipKind;
using quirvel::repair::SlipSweep;
using quirvel::repair::SweepFromScratch;
using quirvel::repair::swept_decoding;
using quirvel::repair::SweptDecoding;
using quirvel::repair::unreachable;

Letters random_copy(std::mt19937& random, bool word_boundaries) {
  const std::u16string_view letters = u"eeennrrsstiaduhgmlcböäßkwz";
  std::u16string text;
  // At least 4 letters, so that undoing an added one leaves 3, the smallest Modul drawn below.
  std::size_t count = 4 + random() % 60;
  for (std::size_t i = 0; i < count; ++i) {
    text += letters[random() % letters.size()];
    if (word_boundaries && random() % 4 == 0) text += u' ';
  }
  return quirvel::finder::letters_of(text);
}

// Rounds alternate between words and one stream. No segmenter is set, so the sweep's totals hold
// trigram costs alone, as the reference computes them.
TEST(SlipSweep, EveryPlaceCostsWhatTheRepairedDecodingCostsFromScratch) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    bool word_boundaries = round % 2 == 0;
    Letters copy = random_copy(random, word_boundaries);
    std::size_t count = copy.codes.size();
    SlipSweep sweep(copy.codes, copy.runs, word_boundaries, builtin_language_model(),
                    Language::german);
    SweepFromScratch model(builtin_language_model(), Language::german, word_boundaries);
    for (int step : {1, -1}) {
      std::size_t repaired = step == 1 ? count + 1 : count - 1;
      // Ranges from 3 to `repaired`: a copy of 4 letters less one gives a remainder by 1, so Modul
      // 3.
      std::size_t modul = 3 + random() % (repaired - 2);
      SCOPED_TRACE(testing::Message() << "round " << round << ", step " << step << ", Modul "
                                      << modul << ", " << count << " letters");
      std::vector<std::int64_t> costs = sweep.costs({repaired, modul, 0, step});
      ASSERT_EQ(costs.size(), repaired + 1);
      for (std::size_t p = 0; p <= repaired; ++p) {
        // A lost letter can stand at places 0 to count, the last being the very end; p = repaired
        // has no letter to fill. An added letter is one of the copy's own, the last at p =
        // repaired.
        bool reachable = step == 1 ? p < repaired : p < count;
        ASSERT_EQ(costs[p] != unreachable, reachable) << p;
        if (!reachable) continue;
        if (step == -1) {
          Slip added{SlipKind::added, p, copy.codes[p]};
          EXPECT_EQ(costs[p], model.cost(swept_decoding(copy, added, modul, word_boundaries))) << p;
          continue;
        }
        // The code is a filler, as bounds() tries each class at this letter in turn. With
        // ends_run_before left false, the letter starts the run of the letter it stands before, as
        // in the sweep.
        Slip lost{SlipKind::lost, p, quirvel::first_small_code};
        SweptDecoding decoding = swept_decoding(copy, lost, modul, word_boundaries);
        quirvel::ColumnIndex<std::size_t> columns(repaired, modul);
        // Place p counts ciphertext letters, while bounds() takes an index into the decoding.
        auto [lowest, most] = model.bounds(decoding, columns.row_major(p));
        // The sweep may suit different letters to different trigrams around the gap, so its cost
        // can fall below that of the best single letter.
        EXPECT_GE(costs[p], lowest) << p;
        EXPECT_LE(costs[p], most) << p;
      }
    }
  }
}

}  // namespace
