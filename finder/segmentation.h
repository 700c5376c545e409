// The word segmentation of a ciphertext's decodings with a few Moduls: where
// it reads them, and how they compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/segmenter.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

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
// its neighbours move a letter), and at its end. The decodings have the same
// digits, so their numbers are read apart from the words (Numbers::apart).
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
