/*
 * Compares the decodings of two Moduls through index arithmetic, without building either one. The
 * constructor decides once whether the places of the rarer letters are worth listing, and each
 * comparison then checks those places or walks the text until the first difference. The object
 * holds only a view of the codes, so they must outlive it.
 */
#include "finder/duplicates.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/alphabet.h"
#include "core/grid.h"

namespace quirvel::finder {
namespace {

// Beyond one letter in eight, the others are common enough that two
// different decodings soon show it in text order.
constexpr std::size_t rare_share = 8;

}  // namespace

SameDecoding::SameDecoding(std::span<const std::uint8_t> codes) : codes_(codes) {
  std::array<std::size_t, letter_count> counts{};
  for (std::uint8_t code : codes) ++counts[code];
  auto most_common = std::max_element(counts.begin(), counts.end());
  // With 16 letters, two rare ones are still listed (2 · 8 = 16), three are not. An empty text
  // gets an empty list, and its decodings count as equal.
  if ((codes.size() - *most_common) * rare_share > codes.size()) return;
  auto code = static_cast<std::uint8_t>(most_common - counts.begin());
  rare_places_.emplace();
  for (std::uint32_t x = 0; x < codes.size(); ++x) {
    if (codes[x] != code) rare_places_->push_back(x);
  }
}

bool SameDecoding::operator()(std::size_t modul_a, std::size_t modul_b) const {
  std::size_t length = codes_.size();
  ColumnIndex<std::size_t> a(length, modul_a);
  ColumnIndex<std::size_t> b(length, modul_b);
  if (rare_places_) {
    // Place x of the ciphertext goes to a.row_major(x) in the first decoding; column_major finds
    // the letter the second decoding has there. If all rare letters match, none are left over in
    // the second, so the remaining places agree too.
    return std::all_of(rare_places_->begin(), rare_places_->end(), [&](std::uint32_t x) {
      return codes_[b.column_major(a.row_major(x))] == codes_[x];
    });
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (codes_[a.column_major(i)] != codes_[b.column_major(i)]) return false;
  }
  return true;
}

bool of_one_letter(std::span<const std::uint8_t> codes) {
  // True for an empty text as well, since no two neighbours differ.
  return std::adjacent_find(codes.begin(), codes.end(), std::not_equal_to<>()) == codes.end();
}

}  // namespace quirvel::finder
