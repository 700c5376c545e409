// A word known to stand in the plaintext: "NORD", "Dose", "final". Puzzle
// solvers often know one, and it settles what the language alone leaves
// open in a short text.
//
// A decoding holds the word when its letter stream does, compared without
// case: the characters that do not move (spaces, punctuation, the gaps
// between letter blocks) are not part of the stream, so "NOR DOS" holds
// "nord". Only a word of the cipher alphabet's characters can be looked
// for; anything else stays where it is in every decoding and tells no
// Modul from another.
//
//   std::vector<std::uint8_t> word = finder::word_letters(u"Nord");
//   finder::WordRanking ranking = finder::knacken_with_word(text, 5, word);
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "finder/geheimtext.h"
#include "finder/knacken.h"
#include "finder/language_model.h"
#include "finder/progress.h"

namespace quirvel::finder {

// Why a word cannot be looked for.
enum class WordFault {
  none,
  no_letter,         // it is empty
  outside_alphabet,  // a character of it is not in quirvel::alphabet
};

WordFault fault_of_word(std::u16string_view word);

// The letter codes of `word` with capitals taken as small letters, as
// decoding_holds_word compares them. `word` must have no fault.
std::vector<std::uint8_t> word_letters(std::u16string_view word);

// Whether the decoding of `text` with `modul` holds `word` (from
// word_letters). The letters are read where the column arithmetic puts
// them, so the text is never decoded whole.
bool decoding_holds_word(const Geheimtext& text, std::int32_t modul,
                         std::span<const std::uint8_t> word);

// The least score (Candidate::score) of a decoding that counts as holding a
// word. One below reads like letters in random order, and holds a word there
// by chance: of the 500 decodings of a text of 500 letters, some hold almost
// any word of four letters, where a short puzzle's right decoding scores 75
// or more.
inline constexpr int least_score_holding_word = 30;

struct WordRanking {
  // knacken's candidates with those whose decoding holds the word, and
  // scores least_score_holding_word or more, first, each part in knacken's
  // order.
  std::vector<Candidate> candidates;
  // How many of `candidates`, from the front, hold the word.
  std::size_t with_word = 0;
  // How many of knacken's best were looked at for the word, and whether
  // they were all of the text's distinct decodings.
  std::size_t looked_at = 0;
  bool every_decoding_looked_at = false;
};

// Up to `anzahl` candidates, those whose decoding holds `word` first. The
// word is looked for beyond the `anzahl` best, as the right Modul of a short
// text may read worse than others and still be the only one that holds it:
// in every distinct decoding of a short text, in the best few of a long one
// (as many as word_letters_read allows, and at least `anzahl`).
WordRanking knacken_with_word(const Geheimtext& text, std::size_t anzahl,
                              std::span<const std::uint8_t> word,
                              const LanguageModel& model = builtin_language_model(),
                              const Progress& progress = {});

// How many letters knacken_with_word reads to look for the word, at most:
// a text of 2,000 letters has every decoding looked at, one of 1 MiB its best
// few.
inline constexpr std::size_t word_letters_read = std::size_t{1} << 22;

}  // namespace quirvel::finder
