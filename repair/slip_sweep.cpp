#include "repair/slip_sweep.h"

#include <algorithm>

#include "core/grid.h"
#include "repair/tuning.h"

namespace quirvel::repair {
namespace {

constexpr std::size_t stretch_step = swept_stretch_letters / 2;

}  // namespace

SlipSweep::SlipSweep(std::span<const std::uint8_t> copied, std::span<const std::size_t> runs,
                     bool word_boundaries, const finder::LanguageModel& model,
                     finder::Language language)
    : copied_(copied),
      model_(model),
      table_(finder::table_of(language,
                              word_boundaries ? finder::Reading::words : finder::Reading::stream)),
      least_(model, table_) {
  if (word_boundaries) {
    std::size_t start = 0;
    for (std::size_t length : runs) {
      copied_word_starts_.push_back(start);
      start += length;
    }
  }
}

std::uint8_t SlipSweep::copied_code(std::ptrdiff_t index) const noexcept {
  auto last = static_cast<std::ptrdiff_t>(copied_.size()) - 1;
  return copied_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(index, 0, last))];
}

void SlipSweep::segment_with(finder::Segmenter* segmenter, finder::Language language) {
  segmenter_ = segmenter;
  language_ = language;
}

std::int64_t SlipSweep::stretch_cost(std::size_t stretch) {
  std::size_t start = stretch * stretch_step;
  std::size_t end = std::min(codes_.size(), start + swept_stretch_letters);
  finder::Ends ends{.cut_at_start = start > 0, .cut_at_end = end < codes_.size()};
  auto letters = std::span<const std::uint8_t>(codes_).subspan(start, end - start);
  return segmenter_->cost(letters, ends, language_);
}

bool SlipSweep::starts_word(std::size_t k) const noexcept { return k == 0 || word_starts_[k] > 0; }

// The trigram that ends with letter k: within its word, or across the
// stream without word boundaries (where the first two letters have none).
std::int64_t SlipSweep::letter_cost(std::size_t k) const noexcept {
  if (copied_word_starts_.empty()) {
    return k < 2 ? 0 : model_.cost(table_, decoding_[k - 2], decoding_[k - 1], decoding_[k]);
  }
  finder::LetterClass a = finder::word_boundary;
  finder::LetterClass b = finder::word_boundary;
  if (!starts_word(k)) {
    b = decoding_[k - 1];
    if (!starts_word(k - 1)) a = decoding_[k - 2];
  }
  return model_.cost(table_, a, b, decoding_[k]);
}

// The trigram that closes a word after letter k, where one ends.
std::int64_t SlipSweep::word_end_cost(std::size_t k) const noexcept {
  if (copied_word_starts_.empty()) return 0;
  if (k + 1 < decoding_.size() && !starts_word(k + 1)) return 0;
  finder::LetterClass b = starts_word(k) ? finder::word_boundary : decoding_[k - 1];
  return model_.cost(table_, b, decoding_[k], finder::word_boundary);
}

// Every cost that letter k or a word start at k takes part in.
std::int64_t SlipSweep::costs_around(std::size_t k) const noexcept {
  std::int64_t sum = 0;
  std::size_t end = std::min(decoding_.size(), k + 3);
  for (std::size_t i = k < 2 ? 0 : k - 2; i < end; ++i) sum += letter_cost(i) + word_end_cost(i);
  return sum;
}

// The costs that letter k takes part in.
std::int64_t SlipSweep::costs_with(std::size_t k) const noexcept {
  std::int64_t sum = word_end_cost(k);
  if (k + 1 < decoding_.size()) sum += word_end_cost(k + 1);
  for (std::size_t i = k; i < std::min(decoding_.size(), k + 3); ++i) sum += letter_cost(i);
  return sum;
}

// A lower bound: inside a word or the stream, the two trigrams before and
// after the letter with one letter for both; near word boundaries and the
// ends, each trigram with the letter that suits it best.
std::int64_t SlipSweep::cheapest_letter_at(std::size_t k) const noexcept {
  std::size_t size = decoding_.size();
  bool words = !copied_word_starts_.empty();
  auto starts = [&](std::size_t i) { return words && starts_word(i); };
  auto at = [&](std::size_t i) { return decoding_[i]; };
  bool inside = k >= 2 && k + 3 < size;
  for (std::size_t i = k - std::min<std::size_t>(k, 1); inside && i <= k + 3; ++i) {
    inside = !starts(i);
  }
  if (inside) {
    return std::int64_t{least_.before(decoding_[k - 2], decoding_[k - 1], decoding_[k + 1])} +
           least_.first(at(k + 1), at(k + 2));
  }
  auto fixed = [&](finder::LetterClass a, finder::LetterClass b, finder::LetterClass c) {
    return std::int64_t{model_.cost(table_, a, b, c)};
  };
  finder::LetterClass boundary = finder::word_boundary;
  // The letters before k within its word, or boundaries.
  finder::LetterClass b = !words      ? (k >= 1 ? at(k - 1) : boundary)
                          : starts(k) ? boundary
                                      : at(k - 1);
  finder::LetterClass a = !words                       ? (k >= 2 ? at(k - 2) : boundary)
                          : starts(k) || starts(k - 1) ? boundary
                                                       : at(k - 2);
  std::int64_t sum = 0;
  if (words || k >= 2) sum += least_.last(a, b);
  bool ends = words && (k + 1 == size || starts(k + 1));
  if (ends) sum += least_.middle(b, boundary);
  if (k + 1 < size) {
    if (starts(k + 1)) {
      sum += fixed(boundary, boundary, at(k + 1));
    } else if (words || k >= 1) {
      sum += least_.middle(b, at(k + 1));
    }
    bool next_ends = words && (k + 2 == size || starts(k + 2));
    if (next_ends) {
      sum +=
          starts(k + 1) ? fixed(boundary, at(k + 1), boundary) : least_.first(at(k + 1), boundary);
    }
  }
  if (k + 2 < size) {
    if (starts(k + 2)) {
      sum += fixed(boundary, boundary, at(k + 2));
    } else if (starts(k + 1)) {
      sum += fixed(boundary, at(k + 1), at(k + 2));
    } else {
      sum += least_.first(at(k + 1), at(k + 2));
    }
  }
  return sum;
}

void SlipSweep::set_letter(std::size_t k, std::uint8_t code) {
  total_ -= costs_with(k);
  decoding_[k] = finder::class_of_code[code];
  total_ += costs_with(k);
  if (!segmenter_) return;
  codes_[k] = code;
  std::size_t first =
      k < swept_stretch_letters ? 0 : (k - swept_stretch_letters) / stretch_step + 1;
  for (std::size_t stretch = first; stretch <= k / stretch_step && stretch < stretch_costs_.size();
       ++stretch) {
    total_ -= stretch_costs_[stretch];
    stretch_costs_[stretch] = stretch_cost(stretch);
    total_ += stretch_costs_[stretch];
  }
}

// Moves the start of the copied run that starts at copied letter
// `copy_start` from where offset `from` puts it to where `to` does.
void SlipSweep::move_word_start(std::size_t copy_start, int from, int to) noexcept {
  for (auto [offset, change] : {std::pair{from, -1}, {to, 1}}) {
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(copy_start) + offset;
    if (k < 0 || k >= static_cast<std::ptrdiff_t>(decoding_.size())) continue;
    auto place = static_cast<std::size_t>(k);
    total_ -= costs_around(place);
    word_starts_[place] = static_cast<std::uint8_t>(word_starts_[place] + change);
    total_ += costs_around(place);
  }
}

template <typename Offset, typename RunOffset>
void SlipSweep::fill(std::size_t letters, std::size_t modul, Offset offset, RunOffset run_offset) {
  decoding_.resize(letters);
  codes_.resize(letters);
  ColumnIndex<std::size_t> columns(letters, modul);
  for (std::size_t x = 0; x < letters; ++x) {
    std::size_t k = columns.row_major(x);
    codes_[k] = copied_code(static_cast<std::ptrdiff_t>(x) - offset(x));
    decoding_[k] = finder::class_of_code[codes_[k]];
  }
  word_starts_.assign(letters, 0);
  for (std::size_t start : copied_word_starts_) {
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(start) + run_offset(start);
    if (k >= 0 && k < static_cast<std::ptrdiff_t>(letters))
      ++word_starts_[static_cast<std::size_t>(k)];
  }
  total_ = 0;
  for (std::size_t k = 0; k < letters; ++k) total_ += letter_cost(k) + word_end_cost(k);
  stretch_costs_.clear();
  if (!segmenter_) return;
  // Stretches start every stretch_step letters while letters remain.
  for (std::size_t start = 0; start < letters; start += stretch_step) {
    stretch_costs_.push_back(stretch_cost(stretch_costs_.size()));
    total_ += stretch_costs_.back();
    if (start + swept_stretch_letters >= letters) break;
  }
}

std::int64_t SlipSweep::steady_cost(std::size_t letters, std::size_t modul, int offset) {
  auto steady = [offset](std::size_t) { return offset; };
  fill(letters, modul, steady, steady);
  return total_;
}

std::vector<std::int64_t> SlipSweep::costs(const OffsetStep& step,
                                           const std::optional<FixedSlip>& fixed) {
  std::vector<std::int64_t> costs(step.letters + 1, unreachable);
  if (copied_.empty() || step.letters == 0) return costs;
  // The places swept, and the copied runs whose starts move with the slip:
  // those after a fixed slip before the places, or before one after them.
  bool fixed_first = fixed && fixed->before_swept;
  bool fixed_last = fixed && !fixed_first;
  std::size_t first_place = fixed_first ? fixed->place + 1 : 0;
  std::size_t last_place = fixed_last ? std::min(fixed->place, step.letters + 1) : step.letters + 1;
  // The copied letter where the fixed slip stands.
  std::ptrdiff_t fixed_in_copy =
      fixed ? static_cast<std::ptrdiff_t>(fixed->place) - fixed->before : 0;
  auto offset = [&](std::size_t x) {
    if (fixed_first && x <= fixed->place) return x < fixed->place ? fixed->before : fixed->after;
    if (fixed_last && x >= fixed->place) return fixed->after;
    return step.after;
  };
  auto run_offset = [&](std::size_t t) {
    auto in_copy = static_cast<std::ptrdiff_t>(t);
    if (fixed_first && in_copy <= fixed_in_copy) return fixed->before;
    if (fixed_last && in_copy > fixed_in_copy) return fixed->after;
    return step.after;
  };
  fill(step.letters, step.modul, offset, run_offset);
  ColumnIndex<std::size_t> columns(step.letters, step.modul);
  bool lost = step.after > step.before;
  auto copy_size = static_cast<std::ptrdiff_t>(copied_.size());
  std::size_t starts_moved = 0;
  while (fixed_first && starts_moved < copied_word_starts_.size() &&
         static_cast<std::ptrdiff_t>(copied_word_starts_[starts_moved]) <= fixed_in_copy) {
    ++starts_moved;
  }
  for (std::size_t p = first_place; p < last_place; ++p) {
    // The letter of the copy that the slip stands before (lost) or is (added).
    std::ptrdiff_t in_copy = static_cast<std::ptrdiff_t>(p) - step.before;
    // Runs that start up to that letter stand before the slip; a lost letter
    // starts the run of the letter it stands before.
    for (; starts_moved < copied_word_starts_.size() &&
           static_cast<std::ptrdiff_t>(copied_word_starts_[starts_moved]) <= in_copy &&
           !(fixed_last &&
             static_cast<std::ptrdiff_t>(copied_word_starts_[starts_moved]) > fixed_in_copy);
         ++starts_moved) {
      move_word_start(copied_word_starts_[starts_moved], step.after, step.before);
    }
    bool reachable = lost ? in_copy >= 0 && in_copy <= copy_size && p < step.letters
                          : in_copy >= 0 && in_copy < copy_size;
    if (p == step.letters) {
      if (reachable) costs[p] = total_;
      break;
    }
    std::size_t k = columns.row_major(p);
    if (reachable) {
      costs[p] = lost ? total_ - costs_with(k) + cheapest_letter_at(k) : total_;
    }
    set_letter(k, copied_code(static_cast<std::ptrdiff_t>(p) - step.before));
  }
  return costs;
}

}  // namespace quirvel::repair
