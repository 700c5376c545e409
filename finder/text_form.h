// What a ciphertext's shape tells before any Modul is tried: whether its
// runs of letters are words, and whether its capitals start words. The
// cipher leaves both as they are, so they hold for every decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quirvel::finder {

// Letter blocks ("WENND EINVO RGESE") and texts without spaces have runs
// that are no words: their letters are read as one stream.
bool without_word_boundaries(std::span<const std::size_t> runs, std::size_t letters);

// The length of letter blocks ("WENND EINVO RGESE"): the length that at
// least three in four runs have, the last one aside, in a text of at least
// four runs; none otherwise.
std::optional<std::size_t> block_length(std::span<const std::size_t> runs);

// Capitals tell word starts only in a text that is mostly lower case.
bool mixed_case(std::span<const std::uint8_t> codes);

}  // namespace quirvel::finder
