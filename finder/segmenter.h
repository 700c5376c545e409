// The word segmentation: how well letters read as a string of words where
// spaces do not tell the words apart.
//
// Letter blocks ("WENND EINVO RGESE") and text run together carry no word
// boundaries, and the letter trigrams hardly see a single letter out of
// place, as the Modul next to the right one often leaves in a grid of two
// rows. A split into dictionary words sees it: the displaced letter breaks a
// word. The segmentation finds the cheapest split of each run of letters
// into words by dynamic programming over word costs: a common word costs
// what its share of the language's running text says, any other word of the
// word list about what a rare word costs (more for a long one), and a piece
// that is no word its letter trigrams plus a penalty. Where the text keeps
// its case, a capital starts a word.
//
// Digits are read as the trigrams read them, among the letters, unless the
// texts compared all have the same digits, as the decodings of one
// ciphertext do (Numbers::apart). Then digits and letters never share a
// piece: a number is a piece of its own, led at most by the compass point
// that coordinates write against it ("N4748 060E0 13027" reads as N4748060
// and E013027), and costs nothing. Read by the letter trigrams, which seldom
// saw a letter among digits, a compass point would cost more in its place
// than moved anywhere else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "finder/language_model.h"

namespace quirvel::finder {

// Whether letters handed to the segmentation may start or end in the middle
// of a word, where they were cut from a longer text: a word cut there pays no
// penalty for being no word.
struct Ends {
  bool cut_at_start = false;
  bool cut_at_end = false;
  // What a word cut at the end pays beyond its letters, where the end is
  // most likely a word's end and seldom cut; it never pays more than it
  // would as a whole word.
  std::int64_t cut_at_end_price = 0;
};

// Costs are in eighths of a bit, as the trigram costs are.
using LanguageCosts = std::array<std::int64_t, 2>;  // by Language

// How digits are read: among the letters, or as numbers apart from the words.
enum class Numbers : std::uint8_t { among_letters, apart };

class Segmenter {
 public:
  Segmenter(const LanguageModel& model, bool capitals_start_words,
            Numbers numbers = Numbers::among_letters)
      : model_(model), capitals_start_words_(capitals_start_words), numbers_(numbers) {}

  // The cost of the cheapest split of `codes` (letter codes, one run of
  // letters) into words of each language; one pass serves both, as they
  // share the word list.
  LanguageCosts cost(std::span<const std::uint8_t> codes, Ends ends = {});

  // The same in one language, at half the work.
  std::int64_t cost(std::span<const std::uint8_t> codes, Ends ends, Language language);

  // The cost in `language` of `codes` with each of `choices` in turn at
  // index `k` (whatever `codes` holds there), in the order of `choices`;
  // valid until the next call. The splits before and after the word that
  // holds that letter are the same for every choice, so they are worked out
  // once: trying all the letters costs about as much as a few single costs.
  std::span<const std::int64_t> costs_with_each(std::span<const std::uint8_t> codes, Ends ends,
                                                std::size_t k,
                                                std::span<const std::uint8_t> choices,
                                                Language language);

 private:
  const LanguageModel& model_;
  bool capitals_start_words_;
  Numbers numbers_;
  // The cheapest split of the letters before each place, and after it.
  std::vector<LanguageCosts> both_before_;
  std::vector<std::array<std::int64_t, 1>> before_;
  std::vector<std::array<std::int64_t, 1>> after_;
  std::vector<std::int64_t> tried_;  // by choice
};

}  // namespace quirvel::finder
