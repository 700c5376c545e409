// The least that a lost letter can cost between its neighbours, by the
// neighbours' classes: the sweep's lower bound for a letter still to be
// guessed, looked up instead of tried letter by letter at every place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "finder/language_model.h"

namespace quirvel::repair {

// Where the tables of single trigrams keep the entry of classes `a` and `b`.
constexpr std::size_t pair_index(unsigned a, unsigned b) noexcept {
  return std::size_t{a} * finder::class_count + b;
}

// Over the classes a lost letter v may have, a–z and ä ö ü ß (digits are
// never guessed), in one table of one model.
struct LeastLetterCosts {
  LeastLetterCosts(const finder::LanguageModel& model, finder::Table table);

  // Of the trigrams (a, b, v) and (b, v, d) together, at trigram_index(a, b, d).
  std::vector<std::uint16_t> before;
  // Of the single trigrams (a, b, v), (a, v, d) and (v, d, e), at the
  // pair_index() of the other two classes.
  std::array<std::uint8_t, finder::class_count * finder::class_count> last{};
  std::array<std::uint8_t, finder::class_count * finder::class_count> middle{};
  std::array<std::uint8_t, finder::class_count * finder::class_count> first{};
};

}  // namespace quirvel::repair
