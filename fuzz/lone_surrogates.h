// UTF-8 cannot write a surrogate without its partner; the program writes
// U+FFFD in its place. This is the text that such bytes must decode to.
#pragma once

#include <string>
#include <string_view>

namespace quirvel::fuzz {

inline std::u16string replace_lone_surrogates(std::u16string_view text) {
  auto high = [](char16_t c) { return c >= 0xD800 && c < 0xDC00; };
  auto low = [](char16_t c) { return c >= 0xDC00 && c < 0xE000; };
  std::u16string replaced(text);
  for (std::size_t i = 0; i < replaced.size(); ++i) {
    bool paired = high(replaced[i]) && i + 1 < replaced.size() && low(replaced[i + 1]);
    if (paired) {
      ++i;
    } else if (high(replaced[i]) || low(replaced[i])) {
      replaced[i] = 0xFFFD;
    }
  }
  return replaced;
}

}  // namespace quirvel::fuzz
