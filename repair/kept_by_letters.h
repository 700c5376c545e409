// What the repair works out from a stretch of letters, kept by those letters:
// it reads many decodings of one ciphertext that share most of their
// stretches.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

namespace quirvel::repair {

template <typename Value>
class KeptByLetters {
 public:
  // The value kept for `letters` (any bytes that name the question), or what
  // `work_out()` gives, kept.
  template <typename WorkOut>
  Value operator()(std::span<const std::uint8_t> letters, WorkOut work_out) {
    key_.assign(letters.begin(), letters.end());
    auto kept = kept_.find(key_);
    if (kept == kept_.end()) kept = kept_.emplace(key_, work_out()).first;
    return kept->second;
  }

 private:
  // By the letters' bytes: a short key is kept inside the string, and equal
  // hashes never mix two keys up.
  std::unordered_map<std::string, Value> kept_;
  std::string key_;
};

}  // namespace quirvel::repair
