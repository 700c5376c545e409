// The full score of a decoding: its letter trigrams in German and in English
// (the better counts), and in a text of words which of them the word list
// knows and where its capitals stand. It reads the decoding whole up to
// scored_whole_up_to letters, in windows beyond.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/sampling.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

struct Scored {
  std::size_t modul;
  // Higher is better, in eighths of a bit; comparable between the Moduls of one text.
  std::int64_t raw_score;
  // On the scale of 0 to 100.
  int score;
  // The language it reads best in, whose scale `score` is on.
  Language language;
};

class FullScore {
 public:
  FullScore(const Geheimtext& text, const TextShape& shape, const LanguageModel& model);

  Scored operator()(std::size_t modul);

  // The score on the scale of 0 to 100 of a candidate whose raw score was
  // moved after it was scored (by the word segmentation), so that a better
  // raw score never shows a lower score in the same language.
  int rescaled(const Scored& scored) const;

 private:
  struct Sums {
    std::int64_t german = 0;
    std::int64_t english = 0;
    std::int64_t extra = 0;  // words and capitals
    std::size_t trigrams = 0;
  };

  void score_stream(Sums& sums) const;
  void score_words(const Window& window, Sums& sums);
  void score_word(std::span<const std::uint8_t> word, Sums& sums);
  int scaled(std::int64_t raw_score, std::size_t trigrams, Language language) const;

  const Geheimtext& text_;
  const LanguageModel& model_;
  TextShape shape_;
  std::vector<Window> windows_;
  std::vector<std::uint8_t> plaintext_;
  std::vector<LetterClass> classes_;
  std::size_t trigrams_ = 0;  // read per decoding: the same for every Modul of the text
};

}  // namespace quirvel::finder
