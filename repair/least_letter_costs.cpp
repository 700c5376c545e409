/*
 * Finds the cheapest class for one missing letter from the classes beside it, using the model's
 * trigram costs. All four lookups go through worked_out, which fills an entry on its first use and
 * returns it afterwards. The const lookups therefore write to the tables, so threads sharing an
 * object would need a lock.
 */
#include "repair/least_letter_costs.h"

#include <algorithm>
#include <limits>

namespace quirvel::repair {
namespace {

constexpr finder::LetterClass first_letter_class = 1;
constexpr finder::LetterClass end_letter_class = finder::digit + 1;
// No real entry may equal this marker. If a cost fits the byte that last() returns, a sum of two
// is at most 510.
constexpr std::uint16_t not_worked_out = 0xFFFF;

constexpr std::size_t pair_index(finder::LetterClass x, finder::LetterClass y) noexcept {
  return std::size_t{x} * finder::class_count + y;
}

// The entry `least`, worked out by `cost_with(v)` over every letter v when it
// is not yet.
template <typename CostWith>
std::uint16_t worked_out(std::uint16_t& least, CostWith cost_with) noexcept {
  if (least == not_worked_out) {
    unsigned found = std::numeric_limits<unsigned>::max();
    for (finder::LetterClass v = first_letter_class; v < end_letter_class; ++v) {
      found = std::min(found, cost_with(v));
    }
    least = static_cast<std::uint16_t>(found);
  }
  return least;
}

}  // namespace

// The model is kept by reference and must outlive this object.
LeastLetterCosts::LeastLetterCosts(const finder::LanguageModel& model, finder::Table table)
    : model_(model), table_(table) {
  last_.fill(not_worked_out);
  middle_.fill(not_worked_out);
  first_.fill(not_worked_out);
}

std::uint16_t LeastLetterCosts::before(finder::LetterClass a, finder::LetterClass b,
                                       finder::LetterClass d) const {
  std::unique_ptr<PairTable>& part = before_[a];
  if (!part) {
    part = std::make_unique<PairTable>();
    // make_unique leaves zeros, which would pass for costs already worked out.
    part->fill(not_worked_out);
  }
  return worked_out((*part)[pair_index(b, d)], [&](finder::LetterClass v) {
    // One v has to serve both trigrams, so the sum is minimised, not each cost by itself.
    return unsigned{model_.cost(table_, a, b, v)} + unsigned{model_.cost(table_, b, v, d)};
  });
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
