// The cheap first score, which narrows the Moduls of a large text down to
// the shortlist. In a text of words: how the sampled words start and end,
// and whether the sampled capitals land at word starts; the cipher keeps the
// word boundaries in place, so a Modul that shifts the letters against them
// shows there. In a text without word boundaries: trigrams from rows and
// columns spread over the grid.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/sampling.h"
#include "finder/text_shape.h"

namespace quirvel::finder {

class FirstScore {
 public:
  FirstScore(const Geheimtext& text, const TextShape& shape, const LanguageModel& model);

  // The cost of the decoding with `modul`, lower is better. Every sample adds
  // its cost above the least it could cost, starting from the least that all
  // of them together could cost, so the sum never falls: once it exceeds
  // `bound`, the Modul cannot get below it and the rest is skipped.
  std::int64_t cost(std::uint32_t modul, std::int64_t bound) const {
    return shape_.word_boundaries ? words_cost(modul, bound) : stream_cost(modul, bound);
  }

 private:
  std::int64_t stream_cost(std::uint32_t modul, std::int64_t bound) const;
  std::int64_t words_cost(std::uint32_t modul, std::int64_t bound) const;
  std::int64_t word_ends_cost(LetterClass first, LetterClass second, LetterClass second_last,
                              LetterClass last) const;
  LetterClass class_at(std::size_t index) const noexcept {
    return class_of_code[text_.codes[index]];
  }

  const Geheimtext& text_;
  const LanguageModel& model_;
  TextShape shape_;
  FirstScoreSamples samples_;
  // The least a sample can cost.
  std::int64_t least_stream_cost_;
  std::int64_t least_word_cost_;
};

}  // namespace quirvel::finder
