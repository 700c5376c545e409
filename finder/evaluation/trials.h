// What the finder's evaluations share: a fixed random generator, the texts
// of a folder, and pieces of them in the forms a ciphertext comes in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quirvel::evaluation {

// A fixed generator, so that every platform draws the same trials.
class Random {
 public:
  // A whole number from `first` to `last`, both included.
  std::size_t number(std::size_t first, std::size_t last) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return first + static_cast<std::size_t>(state_ % (last - first + 1));
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

// Every text of the folder, in the order of their names, one after the other.
std::u16string texts_in(const std::filesystem::path& folder);

// A piece of `letters` letters that starts at a word's start somewhere in `texts`.
std::u16string piece(std::u16string_view texts, std::size_t letters, Random& random);

enum class Form {
  prose,              // as written, spaces and punctuation kept
  blocks,             // letters in upper case, in groups of five, ten groups a line
  blocks_mixed_case,  // the same with the letters' case kept
  run_together,       // letters in upper case, nothing between them
};

std::u16string in_form(std::u16string_view text, Form form);

double percent(std::size_t part, std::size_t whole);

}  // namespace quirvel::evaluation
