// For tests: the Geheimtext of a UTF-16 text, its letters and runs as any
// input path must hand them over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "finder/geheimtext.h"

namespace quirvel::finder {

// Owns what a Geheimtext views.
struct Letters {
  std::vector<std::uint8_t> codes;
  std::vector<std::size_t> runs;
  operator Geheimtext() const { return {codes, runs}; }
};

inline Letters letters_of(std::u16string_view text) {
  Letters result;
  bool in_run = false;
  for (char16_t c : text) {
    std::size_t code = alphabet.find(c);
    if (code == std::u16string_view::npos) {
      in_run = false;
      continue;
    }
    result.codes.push_back(static_cast<std::uint8_t>(code));
    if (!in_run) result.runs.push_back(0);
    ++result.runs.back();
    in_run = true;
  }
  return result;
}

}  // namespace quirvel::finder
