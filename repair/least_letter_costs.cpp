#include "repair/least_letter_costs.h"

#include <algorithm>
#include <limits>

namespace quirvel::repair {
namespace {

constexpr finder::LetterClass first_letter_class = 1;
constexpr finder::LetterClass end_letter_class = finder::digit;
constexpr std::uint16_t not_worked_out = 0xFFFF;

constexpr std::size_t pair_index(finder::LetterClass x, finder::LetterClass y) noexcept {
  return std::size_t{x} * finder::class_count + y;
}

// The least of `cost_with(v)` over every letter v.
template <typename CostWith>
std::uint16_t least_over_letters(CostWith cost_with) noexcept {
  unsigned found = std::numeric_limits<unsigned>::max();
  for (finder::LetterClass v = first_letter_class; v < end_letter_class; ++v) {
    found = std::min(found, cost_with(v));
  }
  return static_cast<std::uint16_t>(found);
}

// The entry `least`, worked out by `cost_with` when it is not yet.
template <typename CostWith>
std::uint16_t worked_out(std::uint16_t& least, CostWith cost_with) noexcept {
  if (least == not_worked_out) least = least_over_letters(cost_with);
  return least;
}

}  // namespace

LeastLetterCosts::LeastLetterCosts(const finder::LanguageModel& model, finder::Table table)
    : model_(model),
      table_(table),
      before_(std::make_unique_for_overwrite<std::uint16_t[]>(finder::LanguageModel::table_size)) {
  last_.fill(not_worked_out);
  middle_.fill(not_worked_out);
  first_.fill(not_worked_out);
}

std::uint16_t LeastLetterCosts::before(finder::LetterClass a, finder::LetterClass b,
                                       finder::LetterClass d) const noexcept {
  std::size_t index = finder::trigram_index(a, b, d);
  if (!before_worked_out_[index]) {
    before_[index] = least_over_letters([&](finder::LetterClass v) {
      return unsigned{model_.cost(table_, a, b, v)} + unsigned{model_.cost(table_, b, v, d)};
    });
    before_worked_out_[index] = true;
  }
  return before_[index];
}

std::uint8_t LeastLetterCosts::last(finder::LetterClass x, finder::LetterClass y) const noexcept {
  return static_cast<std::uint8_t>(worked_out(last_[pair_index(x, y)], [&](finder::LetterClass v) {
    return unsigned{model_.cost(table_, x, y, v)};
  }));
}

std::uint8_t LeastLetterCosts::middle(finder::LetterClass x, finder::LetterClass y) const noexcept {
  return static_cast<std::uint8_t>(
      worked_out(middle_[pair_index(x, y)],
                 [&](finder::LetterClass v) { return unsigned{model_.cost(table_, x, v, y)}; }));
}

std::uint8_t LeastLetterCosts::first(finder::LetterClass x, finder::LetterClass y) const noexcept {
  return static_cast<std::uint8_t>(worked_out(first_[pair_index(x, y)], [&](finder::LetterClass v) {
    return unsigned{model_.cost(table_, v, x, y)};
  }));
}

}  // namespace quirvel::repair
