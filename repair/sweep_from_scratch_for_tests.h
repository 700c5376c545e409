// For tests and the fuzzer: what SlipSweep works out in one pass, computed
// from scratch for one place of a slip. The copy with the slip undone
// (undo_slips) is decoded, and its trigrams are read word by word or as a
// stream.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/alphabet.h"
#include "finder/decoded_letters.h"
#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "repair/slips.h"
#include "repair/unreachable.h"

namespace quirvel::repair {

// A trigram of a decoding: each of its three letters an index into the
// decoding, or none for a word boundary.
using Trigram = std::array<std::optional<std::size_t>, 3>;

// Every trigram the decoding with `runs` is read by: each word between
// boundaries, two before it and one after; or the letters as one stream.
inline std::vector<Trigram> trigrams_of(std::size_t letters, std::span<const std::size_t> runs,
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

struct SweptDecoding {
  std::vector<finder::LetterClass> classes;
  std::vector<Trigram> trigrams;
};

// The copy with `slip` undone, decoded with `modul`, as the sweep reads it.
inline SweptDecoding swept_decoding(const finder::Geheimtext& copy, const Slip& slip,
                                    std::size_t modul, bool word_boundaries) {
  UndoneSlips undone = undo_slips(copy, {slip});
  SweptDecoding decoding;
  for (std::uint8_t code : finder::decoded(undone.codes, modul)) {
    decoding.classes.push_back(finder::class_of_code[code]);
  }
  // The cipher leaves the runs in place, so the decoding has the same runs.
  decoding.trigrams = trigrams_of(undone.codes.size(), undone.runs, word_boundaries);
  return decoding;
}

// The trigram costs of a decoding, read with the word or the stream table.
class SweepFromScratch {
 public:
  SweepFromScratch(const finder::LanguageModel& model, finder::Language language,
                   bool word_boundaries)
      : model_(model),
        table_(finder::table_of(
            language, word_boundaries ? finder::Reading::words : finder::Reading::stream)) {}

  std::int64_t cost(const SweptDecoding& decoding, const Trigram& trigram) const {
    auto at = [&](const std::optional<std::size_t>& i) {
      return i ? decoding.classes[*i] : finder::word_boundary;
    };
    return model_.cost(table_, at(trigram[0]), at(trigram[1]), at(trigram[2]));
  }

  std::int64_t cost(const SweptDecoding& decoding) const {
    std::int64_t sum = 0;
    for (const Trigram& trigram : decoding.trigrams) sum += cost(decoding, trigram);
    return sum;
  }

  // With letter k any of a–z, ä ö ü ß or a digit: the least of the whole cost, and the
  // trigrams without k plus each trigram with k at its own least. A lost
  // letter's sweep cost lies between the two.
  std::pair<std::int64_t, std::int64_t> bounds(SweptDecoding decoding, std::size_t k) const {
    std::int64_t most = unreachable;
    std::vector<std::int64_t> least(decoding.trigrams.size(), unreachable);
    for (finder::LetterClass v = 1; v <= finder::digit; ++v) {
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
  const finder::LanguageModel& model_;
  finder::Table table_;
};

}  // namespace quirvel::repair
