// Which Moduls give the same decoding, so that the listing shows each
// decoding once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quirvel::finder {

// Tells whether two Moduls give the same decoding. Both decodings hold the
// text's letters, so they are equal when each letter other than the most
// common one stands at the same place in both. A text of one letter with a
// few others between, where decodings differ late if at all, is compared at
// those few places only.
class SameDecoding {
 public:
  explicit SameDecoding(std::span<const std::uint8_t> codes);

  bool operator()(std::size_t modul_a, std::size_t modul_b) const;

 private:
  std::span<const std::uint8_t> codes_;
  // In the ciphertext; none where the other letters are common.
  std::optional<std::vector<std::uint32_t>> rare_places_;
};

// Whether every letter of the text is the same, so that every Modul gives
// the same decoding.
bool of_one_letter(std::span<const std::uint8_t> codes);

}  // namespace quirvel::finder
