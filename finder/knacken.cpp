#include "finder/knacken.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/alphabet.h"
#include "core/grid.h"
#include "finder/reading_limits.h"
#include "finder/segmentation.h"

namespace quirvel::finder {
namespace {

// Beyond the letters that are scored whole, this many windows of whole words
// spread evenly across the text.
constexpr std::size_t window_count = 32;

// The cheap first score of a large text: this many samples of each kind,
// and this many Moduls go on to the full score.
constexpr std::size_t first_score_samples = 24;
// In a text without word boundaries, the samples are stretches of a row's
// letters: after the first, each letter costs one read for a trigram.
constexpr std::uint32_t stretch_count = 16;
constexpr std::uint32_t stretch_letters = 6;
constexpr std::size_t shortlist_size = 256;
// When every Modul's full score together stays below this many letters, the
// first score is skipped.
constexpr std::size_t full_score_for_all_up_to = 40'000'000;
constexpr std::size_t progress_step = 4096;

// Log-likelihood ratios, in eighths of a bit, of what a decoding shows in
// ordinary text against letters in random order.
constexpr std::int64_t capital_inside_word = -32;
constexpr std::int64_t capital_at_word_start = 16;
// A word found in the word list, and one not found, by its length.
constexpr std::array<std::int64_t, 7> word_found = {0, 0, 13, 25, 44, 56, 64};
constexpr std::array<std::int64_t, 7> word_missing = {0, 0, -22, -26, -27, -27, -27};
constexpr std::size_t longest_word = 32;
// The first score weighs the capitals far more than the words: they are its
// surest sign, and the cheapest to look up (a bit per letter, where a word
// sample reads four letters from all over the text). A capital away from a
// word start then costs more than the word samples can add, so most wrong
// Moduls are dropped among the capitals, before a word is read.
constexpr std::int64_t first_score_capital_weight = 20;

std::int64_t by_length(const std::array<std::int64_t, 7>& table, std::size_t length) {
  return table[std::min(length, table.size() - 1)];
}

// A stretch of plaintext letters that the full score reads: whole runs
// `first_run` to `end_run` from letter `start` on (in a text without word
// boundaries, one stretch of the one long run).
struct Window {
  std::size_t start;
  std::size_t end;
  std::size_t first_run;
  std::size_t end_run;
};

void check(const Geheimtext& text) {
  std::uint64_t sum = std::accumulate(text.runs.begin(), text.runs.end(), std::uint64_t{0});
  if (sum != text.codes.size()) {
    throw std::invalid_argument("Die Wortlängen ergeben nicht die Zahl der Buchstaben");
  }
  if (std::any_of(text.codes.begin(), text.codes.end(),
                  [](std::uint8_t c) { return c >= letter_count; })) {
    throw std::invalid_argument("Ein Buchstabencode liegt außerhalb des Alphabets");
  }
  if (std::find(text.runs.begin(), text.runs.end(), std::size_t{0}) != text.runs.end()) {
    throw std::invalid_argument("Ein Wort ohne Buchstaben");
  }
  if (text.codes.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::invalid_argument("Der Text hat mehr Buchstaben, als sich knacken lassen");
  }
}

// Letter blocks ("WENND EINVO RGESE") and texts without spaces have runs
// that are no words: their letters are scored as one stream.
bool without_word_boundaries(std::span<const std::size_t> runs, std::size_t letters) {
  if (runs.empty()) return false;
  if (letters / runs.size() > 12) return true;
  if (runs.size() < 4) return false;
  std::array<std::size_t, 16> runs_of_length{};
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
    if (runs[i] < runs_of_length.size()) ++runs_of_length[runs[i]];
  }
  auto most_common = std::max_element(runs_of_length.begin() + 3, runs_of_length.end());
  return *most_common * 10 >= (runs.size() - 1) * 9;
}

// Capitals tell word starts only in a text that is mostly lower case.
bool mixed_case(std::span<const std::uint8_t> codes) {
  std::size_t capitals = std::count_if(codes.begin(), codes.end(), is_capital_code);
  return capitals * 3 < codes.size();
}

class Scorer {
 public:
  Scorer(const Geheimtext& text, const LanguageModel& model)
      : text_(text),
        model_(model),
        length_(text.codes.size()),
        without_word_boundaries_(without_word_boundaries(text.runs, length_)),
        mixed_case_(mixed_case(text.codes)) {
    choose_windows();
    if (!without_word_boundaries_) choose_first_score_samples();
    find_least_costs();
  }

  std::size_t length() const noexcept { return length_; }

  // The score of the decoding with `modul` from the whole sample, and the
  // number of trigrams it looked at.
  std::pair<std::int64_t, std::size_t> full(std::size_t modul) {
    ColumnIndex<std::size_t> columns(length_, modul);
    Sums sums;
    for (const Window& window : windows_) {
      decipher(columns, modul, window);
      if (without_word_boundaries_) {
        score_stream(sums);
      } else {
        score_words(window, sums);
      }
    }
    bool german = sums.german <= sums.english;
    language_ = without_word_boundaries_ ? (german ? Table::de_stream : Table::en_stream)
                                         : (german ? Table::de_words : Table::en_words);
    return {sums.extra - std::min(sums.german, sums.english), sums.trigrams};
  }

  // The score on the scale of 0 to 100, from the last full() result.
  int scaled(std::int64_t raw_score, std::size_t trigrams) const {
    if (trigrams == 0) return 0;
    Calibration calibration = model_.calibration(language_);
    double per_trigram = static_cast<double>(raw_score) / static_cast<double>(trigrams);
    double shuffled = -static_cast<double>(calibration.shuffled) / 100;
    double genuine = -static_cast<double>(calibration.genuine) / 100;
    double value = 100 * (per_trigram - shuffled) / (genuine - shuffled);
    return static_cast<int>(std::clamp(value, 0.0, 100.0) + 0.5);
  }

  // The cheap first score, lower is better. In a text of words: how the
  // sampled words start and end, and whether the sampled capitals land at
  // word starts; the cipher keeps the word boundaries in place, so a Modul
  // that shifts the letters against them shows there. In a text without word
  // boundaries: trigrams from rows and columns spread over the grid.
  //
  // Every sample adds its cost above the least it could cost, starting from
  // the least that all of them together could cost, so the sum never falls:
  // once it exceeds `bound`, the Modul cannot get below it and the rest is
  // skipped.
  std::int64_t first_score(std::uint32_t modul, std::int64_t bound) const {
    return without_word_boundaries_ ? stream_first_score(modul, bound)
                                    : words_first_score(modul, bound);
  }

 private:
  struct Sums {
    std::int64_t german = 0;
    std::int64_t english = 0;
    std::int64_t extra = 0;  // words and capitals
    std::size_t trigrams = 0;
  };

  std::int64_t stream_first_score(std::uint32_t modul, std::int64_t bound) const {
    ColumnIndex<std::uint32_t> columns(static_cast<std::uint32_t>(length_), modul);
    std::uint32_t full_rows = static_cast<std::uint32_t>(length_) / modul;
    std::int64_t cost = stretch_count * (stretch_letters - 2) * std::int64_t{least_stream_cost_};
    for (std::uint32_t j = 0; j < stretch_count && cost <= bound; ++j) {
      std::uint32_t row = full_rows * (2 * j + 1) / (2 * stretch_count);
      std::uint32_t column =
          modul < stretch_letters
              ? 0
              : (j * 5 % stretch_count) * (modul - stretch_letters) / stretch_count;
      std::uint32_t x = columns.column_major(row, column);
      LetterClass a = word_boundary;
      LetterClass b = word_boundary;
      for (std::uint32_t i = 0; i < stretch_letters; ++i) {
        LetterClass c = class_at(x);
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
          x = ++row;
        }
      }
    }
    return cost;
  }

  std::int64_t words_first_score(std::uint32_t modul, std::int64_t bound) const {
    ColumnIndex<std::uint32_t> columns(static_cast<std::uint32_t>(length_), modul);
    constexpr std::int64_t at_word_start = first_score_capital_weight * capital_at_word_start;
    constexpr std::int64_t inside_word = first_score_capital_weight * capital_inside_word;
    std::int64_t cost = static_cast<std::int64_t>(word_samples_.size()) * least_word_cost_ -
                        static_cast<std::int64_t>(capital_samples_.size()) * at_word_start;
    for (std::uint32_t x : capital_samples_) {
      if (cost > bound) return cost;
      if (!word_start_[columns.row_major(x)]) cost += at_word_start - inside_word;
    }
    for (auto [start, length] : word_samples_) {
      if (cost > bound) return cost;
      std::uint32_t row = start / modul;
      std::uint32_t column = start % modul;
      // Letters 0, 1, length − 2 and length − 1 of the word.
      std::array<LetterClass, 4> ends;
      std::array<std::uint32_t, 4> steps = {0, 1, length - 3, 1};
      for (std::size_t i = 0; i < ends.size(); ++i) {
        column += steps[i];
        while (column >= modul) {
          column -= modul;
          ++row;
        }
        ends[i] = class_at(columns.column_major(row, column));
      }
      cost += word_ends_cost(ends) - least_word_cost_;
    }
    return cost;
  }

  // The cost of how a word starts (its first two letters) and ends (its last two).
  std::int64_t word_ends_cost(const std::array<LetterClass, 4>& ends) const {
    return model_.cost(Table::words, word_boundary, word_boundary, ends[0]) +
           model_.cost(Table::words, word_boundary, ends[0], ends[1]) +
           model_.cost(Table::words, ends[2], ends[3], word_boundary);
  }

  // The least a sample of the first score can cost.
  void find_least_costs() {
    least_stream_cost_ = 255;
    for (std::size_t i = 0; i < LanguageModel::table_size; ++i) {
      least_stream_cost_ = std::min<std::int64_t>(
          least_stream_cost_,
          model_.cost(Table::stream, static_cast<LetterClass>(i >> 10),
                      static_cast<LetterClass>(i >> 5 & 31), static_cast<LetterClass>(i & 31)));
    }
    std::int64_t start = 3 * 255;
    std::int64_t end = 255;
    for (LetterClass a = 1; a < 32; ++a) {
      for (LetterClass b = 1; b < 32; ++b) {
        start = std::min<std::int64_t>(start,
                                       model_.cost(Table::words, word_boundary, word_boundary, a) +
                                           model_.cost(Table::words, word_boundary, a, b));
        end = std::min<std::int64_t>(end, model_.cost(Table::words, a, b, word_boundary));
      }
    }
    least_word_cost_ = start + end;
  }

  LetterClass class_at(std::size_t index) const noexcept {
    return class_of_code[text_.codes[index]];
  }

  // The words (of three letters or more) and capitals that the first score
  // samples, spread evenly across the text. They are counted first and then
  // picked, so that no list of all of them is held.
  void choose_first_score_samples() {
    word_start_.assign(length_, false);
    std::size_t words = 0;
    std::uint32_t position = 0;
    for (std::size_t length : text_.runs) {
      word_start_[position] = true;
      words += length >= 3;
      position += static_cast<std::uint32_t>(length);
    }
    pick_evenly(words, [&](auto&& pick) {
      std::uint32_t start = 0;
      for (std::size_t length : text_.runs) {
        if (length >= 3) pick(std::pair(start, static_cast<std::uint32_t>(length)), word_samples_);
        start += static_cast<std::uint32_t>(length);
      }
    });
    if (!mixed_case_) return;
    std::size_t capitals = std::count_if(text_.codes.begin(), text_.codes.end(), is_capital_code);
    pick_evenly(capitals, [&](auto&& pick) {
      for (std::uint32_t x = 0; x < length_; ++x) {
        if (is_capital_code(text_.codes[x])) pick(x, capital_samples_);
      }
    });
  }

  // Of the `count` items that `walk` hands over in order, picks items
  // count · j / first_score_samples for j below first_score_samples.
  template <typename Walk>
  static void pick_evenly(std::size_t count, Walk walk) {
    std::size_t seen = 0;
    std::size_t j = 0;
    walk([&](auto item, auto& samples) {
      for (; j < first_score_samples && count * j / first_score_samples == seen; ++j) {
        samples.push_back(item);
      }
      ++seen;
    });
  }

  void choose_windows() {
    std::size_t runs = text_.runs.size();
    if (length_ <= scored_whole_up_to) {
      if (length_ > 0) windows_.push_back({0, length_, 0, runs});
      return;
    }
    if (without_word_boundaries_) {
      for (std::size_t j = 0; j < window_count; ++j) {
        std::size_t start = (length_ - window_length) * j / (window_count - 1);
        windows_.push_back({start, start + window_length, 0, 0});
      }
      return;
    }
    // Each window starts with the last run that starts at or before its
    // target, unless the window before reaches past that run.
    std::size_t run = 0;
    std::size_t run_start = 0;
    for (std::size_t j = 0; j < window_count; ++j) {
      std::size_t target = length_ * j / window_count;
      while (run + 1 < runs && run_start + text_.runs[run] <= target) {
        run_start += text_.runs[run++];
      }
      if (!windows_.empty() && windows_.back().end_run > run) {
        run = windows_.back().end_run;
        run_start = windows_.back().end;
      }
      if (run >= runs) break;
      Window window{run_start, run_start, run, run};
      while (window.end_run < runs && window.end - window.start < window_length) {
        window.end += text_.runs[window.end_run++];
      }
      windows_.push_back(window);
    }
  }

  void decipher(const ColumnIndex<std::size_t>& columns, std::size_t modul, const Window& window) {
    plaintext_.resize(window.end - window.start);
    std::size_t row = window.start / modul;
    std::size_t column = window.start % modul;
    for (std::uint8_t& code : plaintext_) {
      code = text_.codes[columns.column_major(row, column)];
      if (++column == modul) {
        column = 0;
        ++row;
      }
    }
  }

  void score_stream(Sums& sums) const {
    for (std::size_t i = 2; i < plaintext_.size(); ++i) {
      LetterClass a = class_of_code[plaintext_[i - 2]];
      LetterClass b = class_of_code[plaintext_[i - 1]];
      LetterClass c = class_of_code[plaintext_[i]];
      sums.german += model_.cost(Table::de_stream, a, b, c);
      sums.english += model_.cost(Table::en_stream, a, b, c);
      ++sums.trigrams;
    }
  }

  void score_words(const Window& window, Sums& sums) {
    std::size_t position = 0;
    for (std::size_t run = window.first_run; run < window.end_run; ++run) {
      std::size_t length = text_.runs[run];
      score_word(std::span(plaintext_).subspan(position, length), sums);
      position += length;
    }
  }

  void score_word(std::span<const std::uint8_t> word, Sums& sums) {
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
      if (mixed_case_ && is_capital_code(word[i])) {
        sums.extra += i == 0 ? capital_at_word_start : capital_inside_word;
      }
    }
    sums.german += model_.cost(Table::de_words, a, b, word_boundary);
    sums.english += model_.cost(Table::en_words, a, b, word_boundary);
    sums.trigrams += word.size() + 1;
    if (word.size() >= 2 && word.size() <= longest_word && !has_digit) {
      sums.extra += model_.knows_word(classes_) ? by_length(word_found, word.size())
                                                : by_length(word_missing, word.size());
    }
  }

  const Geheimtext& text_;
  const LanguageModel& model_;
  std::size_t length_;
  bool without_word_boundaries_;
  bool mixed_case_;
  std::vector<Window> windows_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> word_samples_;  // start, length
  std::vector<std::uint32_t> capital_samples_;                         // ciphertext indices
  std::vector<bool> word_start_;                                       // by plaintext index
  std::int64_t least_stream_cost_ = 0;
  std::int64_t least_word_cost_ = 0;
  std::vector<std::uint8_t> plaintext_;
  std::vector<LetterClass> classes_;
  Table language_ = Table::de_words;
};

void report(const Progress& progress, std::size_t done, std::size_t total) {
  if (progress && done % progress_step == 0) progress(done, total);
}

// The Moduls that get the full score: all of 3 to L − 1 when that is
// affordable, otherwise those with the lowest first score.
std::vector<std::size_t> shortlist(const Scorer& scorer, const Progress& progress) {
  std::size_t length = scorer.length();
  std::vector<std::size_t> moduls;
  if (length < 4) return moduls;
  std::size_t count = length - 3;
  if (count * std::min(length, scored_whole_up_to) <= full_score_for_all_up_to) {
    moduls.resize(count);
    std::iota(moduls.begin(), moduls.end(), std::size_t{3});
    return moduls;
  }
  // A max-heap of (cost, Modul): its top is the worst of the best so far.
  std::priority_queue<std::pair<std::int64_t, std::size_t>> best;
  for (std::uint32_t modul = 3; modul < length; ++modul) {
    std::int64_t bound = best.size() < shortlist_size ? std::numeric_limits<std::int64_t>::max()
                                                      : best.top().first - 1;
    std::int64_t cost = scorer.first_score(modul, bound);
    if (best.size() < shortlist_size) {
      best.emplace(cost, modul);
    } else if (cost < best.top().first) {
      best.pop();
      best.emplace(cost, modul);
    }
    report(progress, modul - 2, length - 3);
  }
  for (; !best.empty(); best.pop()) moduls.push_back(best.top().second);
  return moduls;
}

// Tells whether two Moduls give the same decoding. Both decodings hold the
// text's letters, so they are equal when each letter other than the most
// common one stands at the same place in both. A text of one letter with a
// few others between, where decodings differ late if at all, is compared at
// those few places only.
class SameDecoding {
 public:
  explicit SameDecoding(std::span<const std::uint8_t> codes) : codes_(codes) {
    std::array<std::size_t, letter_count> counts{};
    for (std::uint8_t code : codes) ++counts[code];
    auto most_common = std::max_element(counts.begin(), counts.end());
    if ((codes.size() - *most_common) * rare_share > codes.size()) return;
    auto code = static_cast<std::uint8_t>(most_common - counts.begin());
    rare_places_.emplace();
    for (std::uint32_t x = 0; x < codes.size(); ++x) {
      if (codes[x] != code) rare_places_->push_back(x);
    }
  }

  bool operator()(std::size_t modul_a, std::size_t modul_b) const {
    std::size_t length = codes_.size();
    ColumnIndex<std::size_t> a(length, modul_a);
    ColumnIndex<std::size_t> b(length, modul_b);
    if (rare_places_) {
      return std::all_of(rare_places_->begin(), rare_places_->end(), [&](std::uint32_t x) {
        return codes_[b.column_major(a.row_major(x))] == codes_[x];
      });
    }
    for (std::size_t i = 0; i < length; ++i) {
      if (codes_[a.column_major(i)] != codes_[b.column_major(i)]) return false;
    }
    return true;
  }

 private:
  // Beyond one letter in eight, the others are common enough that two
  // different decodings soon show it in text order.
  static constexpr std::size_t rare_share = 8;
  std::span<const std::uint8_t> codes_;
  // In the ciphertext; none where the other letters are common.
  std::optional<std::vector<std::uint32_t>> rare_places_;
};

// Whether every letter of the text is the same, so that every Modul gives
// the same decoding.
bool of_one_letter(std::span<const std::uint8_t> codes) {
  return std::adjacent_find(codes.begin(), codes.end(), std::not_equal_to<>()) == codes.end();
}

// The Modul that stands for every Modul from L on.
std::size_t unchanging_modul(std::size_t length) { return std::max<std::size_t>(length, 3); }

std::int32_t as_modul(std::size_t modul) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(modul, std::numeric_limits<std::int32_t>::max()));
}

struct Scored {
  std::size_t modul;
  std::int64_t raw_score;
  int score;
};

// The word segmentation tells apart what the full score barely does: the
// best few, and the Moduls next to the best, which in a grid of two rows
// decode the text with one letter moved. Their raw scores move by how much
// worse their segmentation is than that of the best by the full score, so
// they stay comparable with the rest, whose segmentation is not looked at.
constexpr std::size_t segmented_best = 8;
constexpr std::size_t segmented_neighbours_of = 3;
constexpr std::size_t segmented_neighbour_distance = 3;
constexpr std::size_t most_segmented = 64;

// The best few by the full score, and the Moduls next to the best.
std::vector<std::size_t> moduls_to_segment(const std::vector<Scored>& scored, std::size_t length) {
  std::vector<std::size_t> moduls;
  for (std::size_t i = 0; i < std::min(segmented_best, scored.size()); ++i) {
    moduls.push_back(scored[i].modul);
  }
  for (std::size_t i = 0; i < std::min(segmented_neighbours_of, scored.size()); ++i) {
    for (std::size_t d = 1; d <= segmented_neighbour_distance; ++d) {
      for (std::size_t neighbour : {scored[i].modul - d, scored[i].modul + d}) {
        if (neighbour >= 3 && neighbour < length &&
            std::find(moduls.begin(), moduls.end(), neighbour) == moduls.end()) {
          moduls.push_back(neighbour);
        }
      }
    }
  }
  return moduls;
}

// Equal decodings must keep equal scores, which the listing relies on to
// find them: a Modul left out that scores the same as one looked at is
// looked at too. (A text whose best candidates tie with many others, such as
// one letter repeated, has no words to tell them apart.)
void add_ties(const std::vector<Scored>& scored, std::vector<std::size_t>& moduls) {
  auto segmented = [&](std::size_t modul) {
    return std::find(moduls.begin(), moduls.end(), modul) != moduls.end();
  };
  std::set<std::int64_t> tied_scores;
  for (const Scored& candidate : scored) {
    if (segmented(candidate.modul)) tied_scores.insert(candidate.raw_score);
  }
  for (const Scored& candidate : scored) {
    if (tied_scores.contains(candidate.raw_score) && !segmented(candidate.modul)) {
      moduls.push_back(candidate.modul);
    }
  }
}

void rerank_by_segmentation(const Geheimtext& text, const LanguageModel& model, Scorer& scorer,
                            std::vector<Scored>& scored) {
  std::size_t length = text.codes.size();
  if (scored.empty() || length < 4 || !segmentation_tells_apart(length, scored.front().modul)) {
    return;
  }
  std::vector<std::size_t> moduls = moduls_to_segment(scored, length);
  for (std::size_t modul : moduls) {
    bool known = std::any_of(scored.begin(), scored.end(),
                             [&](const Scored& s) { return s.modul == modul; });
    if (!known) {
      auto [raw_score, trigrams] = scorer.full(modul);
      scored.push_back({modul, raw_score, scorer.scaled(raw_score, trigrams)});
    }
  }
  add_ties(scored, moduls);
  if (moduls.size() > most_segmented) return;
  DecodingSegmentation segmentation(
      text, model, moduls, !without_word_boundaries(text.runs, length), mixed_case(text.codes));
  std::vector<std::int64_t> costs;
  for (std::size_t modul : moduls) costs.push_back(segmentation.cost(modul));
  for (Scored& candidate : scored) {
    auto segmented = std::find(moduls.begin(), moduls.end(), candidate.modul);
    if (segmented != moduls.end()) {
      candidate.raw_score -= costs[static_cast<std::size_t>(segmented - moduls.begin())] - costs[0];
    }
  }
}

}  // namespace

std::vector<Candidate> knacken(const Geheimtext& text, std::size_t anzahl,
                               const LanguageModel& model, const Progress& progress) {
  check(text);
  Scorer scorer(text, model);
  std::vector<std::size_t> moduls;
  if (of_one_letter(text.codes)) {
    // Equal decodings are listed under the smallest Modul.
    moduls.push_back(3);
  } else {
    moduls = shortlist(scorer, progress);
    moduls.push_back(unchanging_modul(text.codes.size()));
  }

  std::vector<Scored> scored;
  scored.reserve(moduls.size());
  for (std::size_t modul : moduls) {
    auto [raw_score, trigrams] = scorer.full(modul);
    scored.push_back({modul, raw_score, scorer.scaled(raw_score, trigrams)});
    report(progress, scored.size(), moduls.size());
  }
  auto better = [](const Scored& x, const Scored& y) {
    return x.raw_score != y.raw_score ? x.raw_score > y.raw_score : x.modul < y.modul;
  };
  std::sort(scored.begin(), scored.end(), better);
  rerank_by_segmentation(text, model, scorer, scored);
  std::sort(scored.begin(), scored.end(), better);

  std::vector<Candidate> result;
  SameDecoding same_decoding(text.codes);
  for (const Scored& candidate : scored) {
    if (result.size() == anzahl) break;
    // Equal decodings score alike, so only ties need comparing.
    bool duplicate = std::any_of(result.begin(), result.end(), [&](const Candidate& shown) {
      return shown.raw_score == candidate.raw_score &&
             same_decoding(static_cast<std::size_t>(shown.modul), candidate.modul);
    });
    if (!duplicate) {
      result.push_back({as_modul(candidate.modul), candidate.score, candidate.raw_score});
    }
  }
  return result;
}

}  // namespace quirvel::finder
