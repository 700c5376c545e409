// The sweep of one slip over every place against the trigram cost of each
// repaired decoding computed from scratch: the copy with the slip undone
// (undo_slips), decoded, and its trigrams read word by word or as a stream.
#include "repair/slip_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "core/grid.h"
#include "finder/decoded_letters.h"
#include "finder/geheimtext_for_tests.h"
#include "repair/slips.h"

namespace {

using quirvel::finder::builtin_language_model;
using quirvel::finder::class_of_code;
using quirvel::finder::Language;
using quirvel::finder::LetterClass;
using quirvel::finder::Letters;
using quirvel::finder::Reading;
using quirvel::finder::word_boundary;
using quirvel::repair::Slip;
using quirvel::repair::SlipKind;
using quirvel::repair::SlipSweep;
using quirvel::repair::unreachable;

// A trigram of a decoding: each of its three letters an index into the
// decoding, or none for a word boundary.
using Trigram = std::array<std::optional<std::size_t>, 3>;

// Every trigram the decoding with `runs` is read by: each word between
// boundaries, two before it and one after; or the letters as one stream.
std::vector<Trigram> trigrams_of(std::size_t letters, std::span<const std::size_t> runs,
                                 bool word_boundaries) {
  std::vector<Trigram> trigrams;
  if (!word_boundaries) {
    for (std::size_t i = 2; i < letters; ++i) trigrams.push_back({i - 2, i - 1, i});
    return trigrams;
  }
  std::size_t start = 0;
  for (std::size_t length : runs) {
    std::vector<std::optional<std::size_t>> padded = {std::nullopt, std::nullopt};
    for (std::size_t i = start; i < start + length; ++i) padded.push_back(i);
    padded.push_back(std::nullopt);
    for (std::size_t i = 2; i < padded.size(); ++i) {
      trigrams.push_back({padded[i - 2], padded[i - 1], padded[i]});
    }
    start += length;
  }
  return trigrams;
}

struct Decoding {
  std::vector<LetterClass> classes;
  std::vector<Trigram> trigrams;
};

// The repaired copy, decoded with `modul`, as the model reads it.
Decoding decoding_of(const Letters& copy, const Slip& slip, std::size_t modul,
                     bool word_boundaries) {
  quirvel::repair::UndoneSlips undone = quirvel::repair::undo_slips(copy, {slip});
  Decoding decoding;
  for (std::uint8_t code : quirvel::finder::decoded(undone.codes, modul)) {
    decoding.classes.push_back(class_of_code[code]);
  }
  // The cipher leaves the runs in place, so the decoding has the same runs.
  decoding.trigrams = trigrams_of(undone.codes.size(), undone.runs, word_boundaries);
  return decoding;
}

class Model {
 public:
  explicit Model(bool word_boundaries)
      : table_(quirvel::finder::table_of(Language::german,
                                         word_boundaries ? Reading::words : Reading::stream)) {}

  std::int64_t cost(const Decoding& decoding, const Trigram& trigram) const {
    auto at = [&](const std::optional<std::size_t>& i) {
      return i ? decoding.classes[*i] : word_boundary;
    };
    return builtin_language_model().cost(table_, at(trigram[0]), at(trigram[1]), at(trigram[2]));
  }

  std::int64_t cost(const Decoding& decoding) const {
    std::int64_t sum = 0;
    for (const Trigram& trigram : decoding.trigrams) sum += cost(decoding, trigram);
    return sum;
  }

  // With letter k any of a–z, ä ö ü ß: the least of the whole cost, and the
  // trigrams without k plus each trigram with k at its own least. A lost
  // letter's sweep cost lies between the two.
  std::pair<std::int64_t, std::int64_t> bounds(Decoding decoding, std::size_t k) const {
    std::int64_t most = unreachable;
    std::vector<std::int64_t> least(decoding.trigrams.size(), unreachable);
    for (LetterClass v = 1; v < quirvel::finder::digit; ++v) {
      decoding.classes[k] = v;
      most = std::min(most, cost(decoding));
      for (std::size_t t = 0; t < decoding.trigrams.size(); ++t) {
        least[t] = std::min(least[t], cost(decoding, decoding.trigrams[t]));
      }
    }
    std::int64_t lowest = 0;
    for (std::int64_t trigram_cost : least) lowest += trigram_cost;
    return {lowest, most};
  }

 private:
  quirvel::finder::Table table_;
};

Letters random_copy(std::mt19937& random, bool word_boundaries) {
  const std::u16string_view letters = u"eeennrrsstiaduhgmlcböäßkwz";
  std::u16string text;
  std::size_t count = 4 + random() % 60;
  for (std::size_t i = 0; i < count; ++i) {
    text += letters[random() % letters.size()];
    if (word_boundaries && random() % 4 == 0) text += u' ';
  }
  return quirvel::finder::letters_of(text);
}

TEST(SlipSweep, EveryPlaceCostsWhatTheRepairedDecodingCostsFromScratch) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    bool word_boundaries = round % 2 == 0;
    Letters copy = random_copy(random, word_boundaries);
    std::size_t count = copy.codes.size();
    SlipSweep sweep(copy.codes, copy.runs, word_boundaries, builtin_language_model(),
                    Language::german);
    Model model(word_boundaries);
    for (int step : {1, -1}) {
      std::size_t repaired = step == 1 ? count + 1 : count - 1;
      std::size_t modul = 3 + random() % (repaired - 2);
      SCOPED_TRACE(testing::Message() << "round " << round << ", step " << step << ", Modul "
                                      << modul << ", " << count << " letters");
      std::vector<std::int64_t> costs = sweep.costs({repaired, modul, 0, step});
      ASSERT_EQ(costs.size(), repaired + 1);
      for (std::size_t p = 0; p <= repaired; ++p) {
        bool reachable = step == 1 ? p < repaired : p < count;
        ASSERT_EQ(costs[p] != unreachable, reachable) << p;
        if (!reachable) continue;
        if (step == -1) {
          Slip added{SlipKind::added, p, copy.codes[p]};
          EXPECT_EQ(costs[p], model.cost(decoding_of(copy, added, modul, word_boundaries))) << p;
          continue;
        }
        Slip lost{SlipKind::lost, p, quirvel::first_small_code};
        Decoding decoding = decoding_of(copy, lost, modul, word_boundaries);
        quirvel::ColumnIndex<std::size_t> columns(repaired, modul);
        auto [lowest, most] = model.bounds(decoding, columns.row_major(p));
        EXPECT_GE(costs[p], lowest) << p;
        EXPECT_LE(costs[p], most) << p;
      }
    }
  }
}

}  // namespace
