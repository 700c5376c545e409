/*
 * Judges a Modul by a few sampled letters of its decoding, read straight from the ciphertext
 * through ColumnIndex. The constructor fixes the least cost of each kind of sample, and in a text
 * of words the samples too; both scoring methods start from the sum of those least costs and add
 * what each sample costs beyond its own. A result above `bound` may be partial, so it serves only
 * to reject the Modul. The text and the model are held by reference and must outlive the object.
 */
#include "finder/first_score.h"

#include <algorithm>
#include <array>

#include "core/grid.h"
#include "finder/tuning.h"

namespace quirvel::finder {
namespace {

// The least the start (first two letters) and end (last two) of a word can cost.
std::int64_t least_word_ends_cost(const LanguageModel& model) {
  std::int64_t start = 3 * 255;
  std::int64_t end = 255;
  for (LetterClass a = 1; a < class_count; ++a) {
    for (LetterClass b = 1; b < class_count; ++b) {
      // Start and end are minimised apart, so the sum may belong to no single word; as a lower
      // bound it is enough to keep the cost from falling.
      start =
          std::min<std::int64_t>(start, model.cost(Table::words, word_boundary, word_boundary, a) +
                                            model.cost(Table::words, word_boundary, a, b));
      end = std::min<std::int64_t>(end, model.cost(Table::words, a, b, word_boundary));
    }
  }
  return start + end;
}

}  // namespace

FirstScore::FirstScore(const Geheimtext& text, const TextShape& shape, const LanguageModel& model)
    : text_(text),
      model_(model),
      shape_(shape),
      least_stream_cost_(model.least_cost(Table::stream)),
      least_word_cost_(least_word_ends_cost(model)) {
  if (shape.word_boundaries) samples_ = choose_first_score_samples(text, shape);
}

std::int64_t FirstScore::stream_cost(std::uint32_t modul, std::int64_t bound) const {
  auto length = static_cast<std::uint32_t>(shape_.letters);
  ColumnIndex<std::uint32_t> columns(length, modul);
  std::uint32_t full_rows = length / modul;
  // A stretch of n letters holds n − 2 trigrams: 16 stretches of 6 letters would start from 64
  // times the least cost.
  std::int64_t cost =
      first_score_stretch_count * (first_score_stretch_letters - 2) * least_stream_cost_;
  for (std::uint32_t j = 0; j < first_score_stretch_count && cost <= bound; ++j) {
    // The middle of the j-th of equal bands of rows: with 16 stretches and 320 full rows, row 10
    // for j = 0 and row 310 for j = 15.
    std::uint32_t row = full_rows * (2 * j + 1) / (2 * first_score_stretch_count);
    // Steps of 5 put successive stretches in distant columns. The column is at most modul −
    // first_score_stretch_letters, so a stretch fits in its row unless the grid is narrower than
    // the stretch.
    std::uint32_t column = modul < first_score_stretch_letters
                               ? 0
                               : (j * 5 % first_score_stretch_count) *
                                     (modul - first_score_stretch_letters) /
                                     first_score_stretch_count;
    std::uint32_t x = columns.column_major(row, column);
    LetterClass a = word_boundary;
    LetterClass b = word_boundary;
    for (std::uint32_t i = 0; i < first_score_stretch_letters; ++i) {
      LetterClass c = class_at(x);
      // The first two letters only fill the context; a stretch may start inside a word, so no
      // boundary is scored.
      if (i >= 2) cost += model_.cost(Table::stream, a, b, c) - least_stream_cost_;
      a = b;
      b = c;
      // The next letter of a row stands one column's height further on. A
      // stretch wider than the grid goes on in the next row, which every
      // text long enough for a first score has.
      if (++column < modul) {
        x += columns.height(column - 1);
      } else {
        column = 0;
        // The first column stands first in the ciphertext, so there a letter's index is its row.
        x = ++row;
      }
    }
  }
  return cost;
}

std::int64_t FirstScore::words_cost(std::uint32_t modul, std::int64_t bound) const {
  ColumnIndex<std::uint32_t> columns(static_cast<std::uint32_t>(shape_.letters), modul);
  constexpr std::int64_t at_word_start = first_score_capital_weight * capital_at_word_start;
  constexpr std::int64_t inside_word = first_score_capital_weight * capital_inside_word;
  // Starts as if every capital stood at a word start and every word cost the least.
  std::int64_t cost = static_cast<std::int64_t>(samples_.words.size()) * least_word_cost_ -
                      static_cast<std::int64_t>(samples_.capitals.size()) * at_word_start;
  for (std::uint32_t x : samples_.capitals) {
    if (cost > bound) return cost;
    // A miss takes back the reward assumed above and adds the penalty: with a weight of 20 and
    // ratios of 16 and −32, 320 + 640 = 960.
    if (!samples_.word_start[columns.row_major(x)]) cost += at_word_start - inside_word;
  }
  for (auto [start, length] : samples_.words) {
    if (cost > bound) return cost;
    std::uint32_t row = start / modul;
    std::uint32_t column = start % modul;
    // Letters 0, 1, length − 2 and length − 1 of the word.
    std::array<LetterClass, 4> ends;
    // Each step counts from the letter before: a word of 7 gives offsets 0, 1, 5, 6. The
    // subtraction is unsigned, so a sampled word needs three letters or more.
    std::array<std::uint32_t, 4> steps = {0, 1, length - 3, 1};
    for (std::size_t i = 0; i < ends.size(); ++i) {
      column += steps[i];
      while (column >= modul) {
        column -= modul;
        ++row;
      }
      ends[i] = class_at(columns.column_major(row, column));
    }
    cost += word_ends_cost(ends[0], ends[1], ends[2], ends[3]) - least_word_cost_;
  }
  return cost;
}

// These must stay the same three trigrams that least_word_ends_cost minimises, or a word could
// cost less than its assumed least.
std::int64_t FirstScore::word_ends_cost(LetterClass first, LetterClass second,
                                        LetterClass second_last, LetterClass last) const {
  return model_.cost(Table::words, word_boundary, word_boundary, first) +
         model_.cost(Table::words, word_boundary, first, second) +
         model_.cost(Table::words, second_last, last, word_boundary);
}

}  // namespace quirvel::finder
