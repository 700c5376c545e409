// What the repair works out from a stretch of letters, kept by those letters:
// it reads many decodings of one ciphertext that share most of their
// stretches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "finder/language_model.h"

namespace quirvel::repair {

// Kept under a hash of the letters (any byte string that names the question)
// and beside it the letters themselves: letters whose hash other letters
// hold are worked out afresh, so a collision never answers for them.
template <typename Value>
class KeptByLetters {
 public:
  // The value kept for `letters`, or what `work_out()` gives, kept.
  template <typename WorkOut>
  Value operator()(std::span<const std::uint8_t> letters, WorkOut work_out) {
    finder::Fnv1a hash;
    for (std::uint8_t byte : letters) hash.add(byte);
    auto [kept, added] = kept_.try_emplace(hash.value());
    Kept& entry = kept->second;
    if (added) {
      entry = {{letters.begin(), letters.end()}, work_out()};
    } else if (!std::equal(entry.letters.begin(), entry.letters.end(), letters.begin(),
                           letters.end())) {
      return work_out();
    }
    return entry.value;
  }

 private:
  struct Kept {
    std::vector<std::uint8_t> letters;
    Value value;
  };
  std::unordered_map<std::uint64_t, Kept> kept_;
};

}  // namespace quirvel::repair
