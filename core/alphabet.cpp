#include "core/alphabet.h"

#include <array>
#include <stdexcept>

namespace quirvel {
namespace {

constexpr std::array<bool, 256> make_membership() {
  std::array<bool, 256> member{};
  for (char16_t c : alphabet) member[c] = true;
  return member;
}

constexpr std::array<bool, 256> membership = make_membership();

}  // namespace

bool im_alphabet(char16_t c) noexcept { return c < membership.size() && membership[c]; }

std::u16string buchstaben_filtern(std::u16string_view text) {
  std::u16string letters(text.size(), u'\0');
  std::size_t count = 0;
  for (char16_t c : text) {
    letters[count] = c;
    count += im_alphabet(c);
  }
  letters.resize(count);
  return letters;
}

std::u16string buchstaben_einsetzen(std::u16string_view text, std::u16string_view folge) {
  std::u16string result(text);
  std::size_t next = 0;
  for (char16_t& c : result) {
    if (im_alphabet(c)) {
      if (next == folge.size()) throw std::invalid_argument("buchstaben_einsetzen: folge is shorter than the letters of text");
      c = folge[next++];
    }
  }
  return result;
}

}  // namespace quirvel
