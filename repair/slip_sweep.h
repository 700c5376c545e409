// The first look for copying slips: the trigram cost of a decoding with one
// slip, for every place of the slip in one pass.
//
// A letter lost in copying moves every later letter of the ciphertext one
// place to the front; an added letter moves them one place back. Every
// column of the grid after the slip then starts in the wrong place, and the
// decoding reads as letters in random order from the slip's column on. A
// repaired ciphertext is described by offsets: its letter x is letter
// x − offset of the copy, the offset rising by one after a lost letter
// (whose own place holds a letter the copy lacks) and falling by one at an
// added one. Moving the slip one place along the ciphertext changes one
// letter of the decoding, or two, so the cost of every place follows from
// the one before by the few trigrams around them.
//
// In a text of words, the slip also shifts the word boundaries: the copy's
// run that lost a letter is one letter short, so every later word of the
// decoding is cut one letter early. The sweep reads the decoding's words
// with their boundaries, each copied run starting where its first letter
// stands in the repaired ciphertext.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "finder/language_model.h"
#include "finder/segmenter.h"
#include "repair/least_letter_costs.h"
#include "repair/unreachable.h"

namespace quirvel::repair {

// One change of the offset, at a place still to be found.
struct OffsetStep {
  std::size_t letters;  // of the repaired ciphertext
  std::size_t modul;
  int before;  // the offset before the place
  int after;   // from the place on: before + 1 for a lost letter, before − 1 for an added one
};

// A slip that stays where it is while the sweep moves another: at `place`
// of the repaired ciphertext the offset changes from `before` to `after`.
// It lies before the swept places (its `after` is the sweep's `before`) or
// after them (its `before` is the sweep's `after`).
struct FixedSlip {
  std::size_t place;
  int before;
  int after;
  bool before_swept;
};

class SlipSweep {
 public:
  // `copied` are the letter codes and `runs` the runs of letters as copied;
  // with `word_boundaries` the runs are words, read with the language's
  // word trigrams, otherwise the letters are one stream.
  SlipSweep(std::span<const std::uint8_t> copied, std::span<const std::size_t> runs,
            bool word_boundaries, const finder::LanguageModel& model, finder::Language language);

  // For each place p of the repaired ciphertext (0 to letters), the trigram
  // cost of the decoding whose letters before p stand at offset `before`
  // and from p on at `after`; a lost letter at p costs the least that any
  // letter could cost between its neighbours. Places that would take a
  // letter from outside the copy are `unreachable`.
  std::vector<std::int64_t> costs(const OffsetStep& step,
                                  const std::optional<FixedSlip>& fixed = std::nullopt);

  // From now on (until called with none) the costs add the word
  // segmentation of the decoding's overlapping stretches of a few dozen
  // letters, in `language`. In a grid of a few rows without word boundaries
  // the trigrams barely tell one slip's place from another, as each place
  // only puts a seam between two stretches of real text; the segmentation
  // sees the word that the seam breaks.
  void segment_with(finder::Segmenter* segmenter, finder::Language language);

  // The trigram cost of the decoding with every letter at `offset` (letters
  // from outside the copy read as its nearest end).
  std::int64_t steady_cost(std::size_t letters, std::size_t modul, int offset);

 private:
  std::uint8_t copied_code(std::ptrdiff_t index) const noexcept;
  std::int64_t stretch_cost(std::size_t stretch);
  bool starts_word(std::size_t k) const noexcept;
  std::int64_t letter_cost(std::size_t k) const noexcept;
  std::int64_t word_end_cost(std::size_t k) const noexcept;
  std::int64_t costs_around(std::size_t k) const noexcept;
  std::int64_t costs_with(std::size_t k) const noexcept;
  std::int64_t cheapest_letter_at(std::size_t k) const noexcept;
  void set_letter(std::size_t k, std::uint8_t code);
  void move_word_start(std::size_t copy_start, int from, int to) noexcept;
  // Puts letter x of the repaired ciphertext at offset(x) and the run that
  // starts at copied letter t at run_offset(t).
  template <typename Offset, typename RunOffset>
  void fill(std::size_t letters, std::size_t modul, Offset offset, RunOffset run_offset);

  std::span<const std::uint8_t> copied_;
  std::vector<std::size_t> copied_word_starts_;  // empty without word boundaries
  const finder::LanguageModel& model_;
  finder::Table table_;
  LeastLetterCosts least_;
  std::vector<finder::LetterClass> decoding_;  // by plaintext index
  // How many copied runs start at each plaintext index (two where the
  // letter of a run of one was added).
  std::vector<std::uint8_t> word_starts_;
  std::int64_t total_ = 0;
  // The segmentation, where it is read: the decoding's letter codes and the
  // cost of each stretch.
  finder::Segmenter* segmenter_ = nullptr;
  finder::Language language_ = finder::Language::german;
  std::vector<std::uint8_t> codes_;
  std::vector<std::int64_t> stretch_costs_;
};

}  // namespace quirvel::repair
