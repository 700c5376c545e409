// How much of a decoding the finder reads, for the full score and the word
// segmentation alike: a text of up to `scored_whole_up_to` letters whole, a
// longer one in windows of about `window_length` letters.
#pragma once

#include <cstddef>

namespace quirvel::finder {

inline constexpr std::size_t scored_whole_up_to = 8192;
inline constexpr std::size_t window_length = 128;

}  // namespace quirvel::finder
