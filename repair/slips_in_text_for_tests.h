// For tests and the evaluation: copying slips made and undone in a text
// itself, the model that undoing them among the letter codes must follow.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"
#include "repair/slips.h"

namespace quirvel::repair {

// The index in `text` of letter `letter` (counting letters only), or
// text.size() past the last.
inline std::size_t index_of_letter(std::u16string_view text, std::size_t letter) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (in_alphabet(text[i]) && letter-- == 0) return i;
  }
  return text.size();
}

inline std::size_t letter_count_of(std::u16string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), in_alphabet));
}

// `text` with `slips` (ordered by place) undone, as quirvel-cli writes it: an
// added letter taken out, a lost one put in before letter `place`, or after
// the letter before it where it ends that run or the text. Each place is a
// letter of `text`; slips that would put letters in out of the text's order
// throw std::invalid_argument.
inline std::u16string with_slips_undone(const std::u16string& text,
                                        const std::vector<Slip>& slips) {
  std::size_t letters = letter_count_of(text);
  std::u16string undone;
  std::size_t copied = 0;
  for (const Slip& slip : slips) {
    bool after_letter_before = slip.kind == SlipKind::lost &&
                               ((slip.ends_run_before && slip.place > 0) || slip.place == letters);
    std::size_t at = after_letter_before ? index_of_letter(text, slip.place - 1) + 1
                                         : index_of_letter(text, slip.place);
    if (at < copied) throw std::invalid_argument("slips out of the text's order");
    undone.append(text, copied, at - copied);
    if (slip.kind == SlipKind::added) {
      copied = at + 1;
    } else {
      undone += alphabet[slip.code];
      copied = at;
    }
  }
  return undone.append(text, copied);
}

}  // namespace quirvel::repair
