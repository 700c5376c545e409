// A word known to stand in the plaintext, from a command line or a form
// field to the answers of `knacken` and `reparieren` (finder/known_word.h
// says what holding the word means): the decodings that hold it come
// first, and a word that none holds is said plainly, the answers without
// it still given.
//
//   search::KnownWord word = search::known_word("NORD");
//   finder::WordRanking ranking = search::knacken(ciphertext, 5, word);
//   if (ranking.with_word == 0) notice(search::no_decoding_with(word, ranking));
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "finder/known_word.h"
#include "finder/progress.h"
#include "repair/repair.h"
#include "search/ciphertext.h"

namespace quirvel::search {

// A word that cannot be looked for; what() says why, in German.
class WordError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct KnownWord {
  std::string text;                   // as given, in UTF-8
  std::vector<std::uint8_t> letters;  // finder::word_letters
};

// The word in `utf8`. Throws WordError for one that is empty, is no UTF-8,
// or has a character outside the cipher alphabet (a space, "°", "é"), which
// no Modul moves.
KnownWord known_word(std::string_view utf8);

// finder::knacken_with_word with the compiled-in language model.
finder::WordRanking knacken(const Ciphertext& ciphertext, std::size_t anzahl, const KnownWord& word,
                            const finder::Progress& progress = {});

// "Kein Modul ergibt eine Entschlüsselung mit »NORD«", or, where only the
// best were looked at, "Keiner der 409 besten Moduln ergibt …".
std::string no_decoding_with(const KnownWord& word, const finder::WordRanking& ranking);

struct WordRepair {
  repair::Repair repair;
  // Whether the repair's decoding holds the word; without, `repair` is the
  // one search::reparieren finds without the word.
  bool holds_word = false;
};

// search::reparieren, preferring a repair whose decoding holds `word`: the
// repair without the word where its decoding holds it, or else a repair with
// each Modul in turn, those whose decoding of the copy holds the word first,
// then by knacken's order, until one holds it and is, among the decodings
// of its repaired ciphertext that hold it, the one that reads best (with
// `modul`, only that Modul). A slip often lies after the word, so the copy's
// decoding holds it already; the Moduls repaired are bounded by
// moduls_repaired_for_word.
WordRepair reparieren(const Ciphertext& ciphertext, std::optional<std::int32_t> modul,
                      const KnownWord& word);

// "Keine Reparatur ergibt eine Entschlüsselung mit »NORD«".
std::string no_repair_with(const KnownWord& word);

// How many letters, Moduls times the text's letters, reparieren repairs
// with one Modul after another, at most: every Modul of a text of 256
// letters, the best 6 of one of 10,000.
inline constexpr std::size_t moduls_repaired_for_word = std::size_t{1} << 16;

}  // namespace quirvel::search
