// Random texts for the byte pipeline's property tests.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "unicode/utf8.h"

namespace quirvel::pipeline {

// Pieces of UTF-8 texts: every letter, characters that share a lead byte with
// the umlauts but stay in place (À, Å, é, ÿ), every sequence length, CR LF.
inline std::vector<std::string> utf8_pieces() {
  std::vector<std::string> pieces;
  for (char16_t letter : alphabet) pieces.push_back(unicode::to_utf8(std::u16string(1, letter)));
  for (std::u16string_view other :
       {u" ", u",", u".", u"\r\n", u"\n", u"\t", u"\u00C0", u"\u00C5", u"\u00E9", u"\u00FF",
        u"\u00A0", u"\u07FF", u"\u20AC", u"\uFEFF", u"\uFFFF", u"\U0001F600", u"\U0010FFFF"}) {
    pieces.push_back(unicode::to_utf8(other));
  }
  return pieces;
}

// Sequences that are not UTF-8: stray continuation bytes, bytes that never
// occur, cut-off sequences (the umlauts' lead byte alone among them),
// overlong forms, surrogates and code points above U+10FFFF.
inline const std::vector<std::string> invalid_sequences = {
    "\x80",
    "\xBF",
    "\xC0\x80",
    "\xC1\xBF",
    "\xC3",
    "\xC3z",
    "\xE2\x82",
    "\xE0\x80\x80",
    "\xED\xA0\x80",
    "\xF0\x8F\xBF\xBF",
    "\xF4\x90\x80\x80",
    "\xF5",
    "\xFF",
};

inline std::string random_utf8(std::mt19937& random, std::size_t pieces_wanted) {
  static const std::vector<std::string> pieces = utf8_pieces();
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < pieces_wanted; ++i) text += pieces[pick(random)];
  return text;
}

// Calls visit(text) for `texts` random UTF-8 texts, each with each invalid
// sequence inserted at each position. Where an insertion splits a sequence
// of the text, the split one fails first.
template <typename Visit>
void each_broken_utf8(std::mt19937& random, int texts, Visit visit) {
  for (int round = 0; round < texts; ++round) {
    std::string text = random_utf8(random, 40);
    for (const std::string& invalid : invalid_sequences) {
      for (std::size_t position = 0; position <= text.size(); ++position) {
        std::string broken = text;
        broken.insert(position, invalid);
        visit(broken);
      }
    }
  }
}

inline std::string random_bytes(std::mt19937& random, std::size_t size) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(byte(random));
  return bytes;
}

}  // namespace quirvel::pipeline
