/*
 * Decodes the chosen windows with a Modul and measures how well they read as German and as
 * English. Each window passes through plaintext_ to score_words or score_stream, which add to one
 * Sums; the cheaper language decides the raw score, and scaled maps it to 0 to 100. The buffers
 * are reused from call to call and trigrams_ is kept for rescaled, so a decoding must be scored
 * before rescaled is called, and two threads cannot share one object.
 */
#include "finder/full_score.h"

#include <algorithm>
#include <array>

#include "core/alphabet.h"
#include "core/grid.h"
#include "finder/decoded_letters.h"
#include "finder/tuning.h"

namespace quirvel::finder {
namespace {

// The last entry stands for all greater lengths: a word of 9 letters reads entry 6.
std::int64_t by_length(const std::array<std::int64_t, 7>& table, std::size_t length) {
  return table[std::min(length, table.size() - 1)];
}

}  // namespace

FullScore::FullScore(const Geheimtext& text, const TextShape& shape, const LanguageModel& model)
    : text_(text), model_(model), shape_(shape), windows_(choose_windows(text, shape)) {}

Scored FullScore::operator()(std::size_t modul) {
  ColumnIndex<std::size_t> columns(shape_.letters, modul);
  Sums sums;
  for (const Window& window : windows_) {
    decode_letters(text_.codes, columns, window.start, window.end, plaintext_);
    if (shape_.word_boundaries) {
      score_words(window, sums);
    } else {
      score_stream(sums);
    }
  }
  Language language = sums.german <= sums.english ? Language::german : Language::english;
  // Costs count against the decoding, `extra` for it. `extra` is the same for both languages, so
  // it has no say in which is chosen.
  std::int64_t raw_score = sums.extra - std::min(sums.german, sums.english);
  trigrams_ = sums.trigrams;
  return {modul, raw_score, scaled(raw_score, sums.trigrams, language), language};
}

int FullScore::rescaled(const Scored& scored) const {
  return scaled(scored.raw_score, trigrams_, scored.language);
}

void FullScore::score_stream(Sums& sums) const {
  // Each window starts afresh, so no trigram spans the gap between two windows.
  for (std::size_t i = 2; i < plaintext_.size(); ++i) {
    LetterClass a = class_of_code[plaintext_[i - 2]];
    LetterClass b = class_of_code[plaintext_[i - 1]];
    LetterClass c = class_of_code[plaintext_[i]];
    sums.german += model_.cost(Table::de_stream, a, b, c);
    sums.english += model_.cost(Table::en_stream, a, b, c);
    ++sums.trigrams;
  }
}

void FullScore::score_words(const Window& window, Sums& sums) {
  std::size_t position = 0;
  for (std::size_t run = window.first_run; run < window.end_run; ++run) {
    // The cipher keeps the runs in place, so the ciphertext's lengths also cut the plaintext;
    // `position` counts from the window's start, not the text's.
    std::size_t length = text_.runs[run];
    score_word(std::span(plaintext_).subspan(position, length), sums);
    position += length;
  }
}

void FullScore::score_word(std::span<const std::uint8_t> word, Sums& sums) {
  classes_.clear();
  LetterClass a = word_boundary;
  LetterClass b = word_boundary;
  bool has_digit = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    LetterClass c = class_of_code[word[i]];
    sums.german += model_.cost(Table::de_words, a, b, c);
    sums.english += model_.cost(Table::en_words, a, b, c);
    a = b;
    b = c;
    has_digit |= c == digit;
    classes_.push_back(c);
    if (shape_.mostly_lower_case && is_capital_code(word[i])) {
      sums.extra += i == 0 ? capital_at_word_start : capital_inside_word;
    }
  }
  sums.german += model_.cost(Table::de_words, a, b, word_boundary);
  sums.english += model_.cost(Table::en_words, a, b, word_boundary);
  // One trigram per letter and one for the closing boundary: a word of 4 letters adds 5.
  sums.trigrams += word.size() + 1;
  // Single letters, overlong runs and words with a digit are neither rewarded nor penalised by the
  // word list.
  if (word.size() >= 2 && word.size() <= longest_scored_word && !has_digit) {
    sums.extra += model_.knows_word(classes_) ? by_length(word_found, word.size())
                                              : by_length(word_missing, word.size());
  }
}

// Per trigram, between what the language's letters shuffled cost (0) and what
// its own text costs (100).
int FullScore::scaled(std::int64_t raw_score, std::size_t trigrams, Language language) const {
  if (trigrams == 0) return 0;
  Calibration calibration =
      model_.calibration(language, shape_.word_boundaries ? Reading::words : Reading::stream);
  double per_trigram = static_cast<double>(raw_score) / static_cast<double>(trigrams);
  // The calibration is in hundredths of a cost per trigram, negated to match the raw score. With
  // 3000 shuffled and 2000 genuine, a raw score of −2250 over 100 trigrams gives 100 · (−22.5 +
  // 30) / 10 = 75.
  double shuffled = -static_cast<double>(calibration.shuffled) / 100;
  double genuine = -static_cast<double>(calibration.genuine) / 100;
  double value = 100 * (per_trigram - shuffled) / (genuine - shuffled);
  // Clamped first, then rounded to the nearest whole number, so the result never exceeds 100.
  return static_cast<int>(std::clamp(value, 0.0, 100.0) + 0.5);
}

}  // namespace quirvel::finder
