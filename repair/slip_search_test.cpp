// Every repair the search reads with one Modul against the text edited by
// hand: its slips undone in the text give its letters and runs.
#include "repair/slip_search.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/modul.h"
#include "core/transposition.h"
#include "finder/geheimtext_for_tests.h"
#include "repair/decoding_cost.h"
#include "repair/slips.h"
#include "repair/slips_in_text_for_tests.h"

namespace {

using quirvel::finder::builtin_language_model;
using quirvel::finder::Letters;
using quirvel::finder::letters_of;
using quirvel::repair::Repair;
using quirvel::repair::ScoredRepair;
using quirvel::repair::SlipSearch;

// Short words, so that slips often fall where runs meet: two letters lost
// there may go back to either run, and must stand in the text in the order
// the repair lists them.
std::u16string random_words(std::mt19937& random) {
  const std::u16string_view letters = u"eenrstaiudhgmoklwb";
  std::u16string text;
  std::size_t count = 6 + random() % 20;
  for (std::size_t i = 0; i < count; ++i) {
    text += letters[random() % letters.size()];
    if (random() % 3 == 0) text += u' ';
  }
  return text;
}

TEST(SlipSearch, EveryRepairReadIsTheTextWithItsSlipsUndone) {
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::u16string copy = random_words(random);
    Letters letters = letters_of(copy);
    quirvel::finder::Geheimtext text = letters;
    auto modul = static_cast<std::size_t>(quirvel::smallest_modul) + random() % 5;
    SlipSearch search(text, builtin_language_model(),
                      quirvel::repair::read_as(text, modul, builtin_language_model()), 0);
    for (const ScoredRepair& scored : search.candidates(modul, true)) {
      Repair repair = search.repair_of(scored);
      Letters expected = letters_of(quirvel::repair::with_slips_undone(copy, repair.slips));
      ASSERT_EQ(repair.codes, expected.codes) << "round " << round;
      ASSERT_EQ(repair.runs, expected.runs) << "round " << round;
    }
  }
}

}  // namespace
