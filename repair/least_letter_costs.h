// The least that a lost letter can cost between its neighbours, by the
// neighbours' classes: the sweep's lower bound for a letter still to be
// guessed, looked up instead of tried letter by letter at every place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "finder/language_model.h"

namespace quirvel::repair {

// Over the classes a lost character v may have, a–z, ä ö ü ß and the
// digits, in one table of one model.
class LeastLetterCosts {
 public:
  LeastLetterCosts(const finder::LanguageModel& model, finder::Table table);

  // Of the trigrams (a, b, v) and (b, v, d) together. Each is worked out
  // when first asked for: a short text meets a few hundred of the 32,768,
  // and working out all of them would cost more than its whole repair.
  std::uint16_t before(finder::LetterClass a, finder::LetterClass b, finder::LetterClass d) const;

  // Of the single trigrams (x, y, v), (x, v, y) and (v, x, y), each worked
  // out when first asked for.
  std::uint8_t last(finder::LetterClass x, finder::LetterClass y) const noexcept;
  std::uint8_t middle(finder::LetterClass x, finder::LetterClass y) const noexcept;
  std::uint8_t first(finder::LetterClass x, finder::LetterClass y) const noexcept;

 private:
  const finder::LanguageModel& model_;
  finder::Table table_;
  using PairTable = std::array<std::uint16_t, finder::class_count * finder::class_count>;
  // Each entry by pair, not_worked_out until asked for; `before_` by a's
  // class, then by the pair (b, d), each part made when first asked for: a
  // short text needs a few of them.
  mutable std::array<std::unique_ptr<PairTable>, finder::class_count> before_;
  mutable PairTable last_;
  mutable PairTable middle_;
  mutable PairTable first_;
};

}  // namespace quirvel::repair
