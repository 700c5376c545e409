// How well a whole decoding reads, for comparing repairs of one ciphertext:
// its cost in eighths of a bit in one language, lower reading better.
//
// A text of words costs what the word segmentation makes of each word (a
// common word little, a piece that no word list knows its trigrams and a
// penalty). Letter blocks and run-together text cost their letter trigrams,
// read as one stream, and the segmentation of overlapping stretches: where
// a slip's column meets the next, a stretch of one row goes on with another
// row's letters, which trigrams barely see and a broken word shows.
//
// The repair reads many decodings of one ciphertext that share most words
// and stretches, so each stretch's segmentation, and each guess of a lost
// letter, is kept by the letters it was worked out from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/language_model.h"
#include "finder/segmenter.h"
#include "repair/kept_by_letters.h"
#include "repair/tuning.h"

namespace quirvel::repair {

// How a ciphertext's decodings are read, as its shape and letters tell.
struct ReadAs {
  bool word_boundaries;
  bool mostly_lower_case;
  finder::Language language;
};

// The language whose stream trigrams read `decoding` (letter codes in text
// order) at less cost.
finder::Language likelier_language(std::span<const std::uint8_t> decoding,
                                   const finder::LanguageModel& model);

// How the decodings of `text` are read: as its shape says, in the language
// of its decoding with `modul`.
ReadAs read_as(const finder::Geheimtext& text, std::size_t modul,
               const finder::LanguageModel& model);

class DecodingCost {
 public:
  // With a `sample_period`, only the letters in the first
  // sampled_stretch_letters of every `sample_period` letters are read: how a
  // long text is compared.
  DecodingCost(const finder::LanguageModel& model, ReadAs read_as, std::size_t sample_period = 0);

  // The cost of `decoding` (letter codes in text order) cut into `runs`.
  std::int64_t cost(std::span<const std::uint8_t> decoding, std::span<const std::size_t> runs);

  // As cost(), with the segmentation of a text without word boundaries read
  // in one piece: the same letters cost the same wherever they stand.
  std::int64_t whole_cost(std::span<const std::uint8_t> decoding,
                          std::span<const std::size_t> runs);

  // The letter that reads best at index `k` of `decoding` (whatever it
  // holds there now), among the lower-case letters of a text that is mostly
  // lower case and the capitals of one that is not, and a digit. The
  // language reads every digit alike, so a digit is no guess: it comes back
  // as unknown_placeholder, as does any letter next to a digit in its word.
  std::uint8_t likeliest_letter(std::vector<std::uint8_t>& decoding,
                                std::span<const std::size_t> runs, std::size_t k);

  // Whether letter `k` of `decoding` stands next to a digit among the
  // letters its guess reads: its run, or without word boundaries at all.
  bool next_to_digit(std::span<const std::uint8_t> decoding, std::span<const std::size_t> runs,
                     std::size_t k) const;

 private:
  // The letters [start, end) that the guess of letter k reads.
  struct Around {
    std::size_t start;
    std::size_t end;
    finder::Ends ends;
  };
  Around around(std::size_t size, std::span<const std::size_t> runs, std::size_t k) const;

  std::int64_t segmentation_cost(std::span<const std::uint8_t> letters, finder::Ends ends);
  finder::Table stream_table() const noexcept;
  std::int64_t kept_segmentation_cost(std::span<const std::uint8_t> letters, finder::Ends ends);
  std::uint8_t best_letter(std::vector<std::uint8_t>& decoding, std::size_t start, std::size_t end,
                           finder::Ends ends, std::size_t k);
  // The letters as the key of what was worked out from them, with their ends.
  std::span<const std::uint8_t> key(std::span<const std::uint8_t> letters, finder::Ends ends);

  bool sampled(std::size_t k) const noexcept {
    return sample_period_ == 0 || k % sample_period_ < sampled_stretch_letters;
  }

  const finder::LanguageModel& model_;
  ReadAs read_as_;
  std::size_t sample_period_;
  finder::Segmenter segmenter_;
  std::vector<std::uint8_t> key_;
  KeptByLetters<std::int64_t> segmentation_costs_;
  KeptByLetters<std::uint8_t> best_letters_;  // by letters with the guessed one masked
};

}  // namespace quirvel::repair
