#include "core/alphabet.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quirvel {
namespace {

constexpr std::array<bool, 256> membership = [] {
  std::array<bool, 256> member{};
  for (std::size_t c = 0; c < member.size(); ++c) member[c] = letter_code[c] != no_letter;
  return member;
}();

}  // namespace

bool in_alphabet(char16_t c) noexcept { return c < membership.size() && membership[c]; }

namespace {

// The loops below test every character without a branch, so that a text of
// mixed letters and other characters costs no mispredictions.
bool is_letter(char16_t c) noexcept {
  return membership[c & 0xFF] & static_cast<int>(c < membership.size());
}

}  // namespace

std::size_t buchstaben_filtern(std::u16string_view text, char16_t* letters) noexcept {
  std::size_t count = 0;
  for (char16_t c : text) {
    letters[count] = c;
    count += is_letter(c);
  }
  return count;
}

// Every character reads from `folge`, letter or not, to keep the loop free of
// branches; past the last letter it reads the last one again, not beyond.
void buchstaben_einsetzen(std::u16string_view text, std::u16string_view folge,
                          char16_t* result) noexcept {
  if (folge.empty()) {
    std::copy(text.begin(), text.end(), result);
    return;
  }
  std::size_t next = 0;
  std::size_t last = folge.size() - 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    bool letter = is_letter(c);
    char16_t replacement = folge[std::min(next, last)];
    result[i] = letter ? replacement : c;
    next += letter;
  }
}

std::u16string buchstaben_filtern(std::u16string_view text) {
  std::u16string letters(text.size(), u'\0');
  letters.resize(buchstaben_filtern(text, letters.data()));
  return letters;
}

std::u16string buchstaben_einsetzen(std::u16string_view text, std::u16string_view folge) {
  // Not std::ranges: the web build's C++ library has none of its algorithms yet.
  auto letters = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), in_alphabet));
  if (folge.size() < letters) {
    throw std::invalid_argument("buchstaben_einsetzen: folge is shorter than the letters of text");
  }
  std::u16string result(text.size(), u'\0');
  buchstaben_einsetzen(text, folge.substr(0, letters), result.data());
  return result;
}

}  // namespace quirvel
