// The word segmentation: how well a decoding reads as a string of words
// where its spaces do not tell the words apart.
//
// Letter blocks ("WENND EINVO RGESE") and text run together carry no word
// boundaries, and the letter trigrams hardly see a single letter out of
// place, as the Modul next to the right one often leaves in a grid of two
// rows. A split into dictionary words sees it: the displaced letter breaks a
// word. The segmentation finds the cheapest split of each run of letters
// into words by dynamic programming over word costs: a common word costs
// what its share of the language's running text says, any other word of the
// word list about what a rare word costs (more for a long one), and a piece
// that is no word its letter trigrams plus a penalty. Where the text keeps
// its case, a capital starts a word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

// Whether letters handed to the segmentation may start or end in the middle
// of a word, where they were cut from a longer text: a word cut there pays no
// penalty for being no word.
struct Ends {
  bool cut_at_start = false;
  bool cut_at_end = false;
};

// Costs are in eighths of a bit, as the trigram costs are.
using LanguageCosts = std::array<std::int64_t, 2>;  // by Language

class Segmenter {
 public:
  Segmenter(const LanguageModel& model, bool capitals_start_words)
      : model_(model), capitals_start_words_(capitals_start_words) {}

  // The cost of the cheapest split of `codes` (letter codes, one run of
  // letters) into words of each language; one pass serves both, as they
  // share the word list.
  LanguageCosts cost(std::span<const std::uint8_t> codes, Ends ends = {});

 private:
  const LanguageModel& model_;
  bool capitals_start_words_;
  std::vector<LanguageCosts> best_;  // by letters split so far
};

// Whether the segmentation can tell the decoding with `best_modul` from
// its neighbours' in a text of `letters` letters. A text of up to
// scored_whole_up_to letters it reads whole. In a longer one, only where the
// grid has two rows (two_rows()), where it looks. Elsewhere a neighbour decodes long stretches
// correctly, only shifted, and windows that miss the seams would see two
// texts equally made of words.
bool segmentation_tells_apart(std::size_t letters, std::size_t best_modul);

// The segmentation cost of the decodings of one ciphertext, for comparing
// a few Moduls. A text of up to scored_whole_up_to letters is read whole; a
// longer one around place L − m of each Modul m that fills two rows (where
// its neighbours move a letter), and at its end.
class DecodingSegmentation {
 public:
  // `moduls` are the Moduls that will be asked for. Where the text's runs
  // are no words, its letters are read as one stream.
  DecodingSegmentation(const Geheimtext& text, const TextShape& shape, const LanguageModel& model,
                       std::span<const std::size_t> moduls);

  // The cost of the decoding with `modul`, the better of German and English.
  std::int64_t cost(std::size_t modul);

 private:
  struct Stretch {
    std::size_t start;
    std::size_t end;
  };

  void choose_stretches(std::span<const std::size_t> moduls);
  bool starts_run(std::size_t place) const;
  bool ends_run(std::size_t place) const;

  Geheimtext text_;  // two views, kept by value
  Segmenter segmenter_;
  bool word_boundaries_;
  std::vector<Stretch> stretches_;
  std::vector<std::size_t> run_starts_;  // plaintext index of each run's first letter
  std::vector<std::uint8_t> plaintext_;
};

}  // namespace quirvel::finder
