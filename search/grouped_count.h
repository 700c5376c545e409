// A count as prose writes it, its digits grouped by threes: 20.000 in the
// German the program speaks, 20,000 in the English of its manual page.
#pragma once

#include <cstddef>
#include <string>

namespace quirvel::search {

inline std::string grouped_count(std::size_t count, char separator) {
  std::string digits = std::to_string(count);
  std::string text;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) text += separator;
    text += digits[at];
  }
  return text;
}

}  // namespace quirvel::search
