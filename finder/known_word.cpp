/*
 * Ranks the candidates from knacken again so that decodings holding a known word come first. The
 * word is turned into caseless letter codes once, and each candidate's letters are then read in
 * plaintext order through the column arithmetic and matched against it in a single pass.
 * Candidates without the word only fill the places left over, so the result still has entries when
 * no decoding holds it.
 */
#include "finder/known_word.h"

#include <algorithm>

#include "core/alphabet.h"
#include "core/grid.h"

namespace quirvel::finder {
namespace {

constexpr std::uint8_t small_umlaut_code = first_umlaut_code + 4;  // ä
constexpr std::uint8_t sharp_s_code = first_umlaut_code + 3;       // ß, which has no capital here

// The capital umlauts lie four codes below their small forms, so Ä, at first_umlaut_code, becomes
// first_umlaut_code + 4. ß sits between the two groups and must stay out of the shift.
std::uint8_t without_case(std::uint8_t code) {
  if (code >= first_capital_code && code < first_small_code) {
    return static_cast<std::uint8_t>(code + (first_small_code - first_capital_code));
  }
  if (code >= first_umlaut_code && code < sharp_s_code) {
    return static_cast<std::uint8_t>(code + (small_umlaut_code - first_umlaut_code));
  }
  return code;
}

// For each length of a match so far, the longest proper end of the word's
// first that many letters that is also its start: where a failed match
// goes on, so that every letter of the decoding is read once.
std::vector<std::size_t> fallbacks_of(std::span<const std::uint8_t> word) {
  // For "dada" the entries are 0, 0, 0, 1, 2: after "dad" and a letter other than a, the match
  // goes on from the single "d".
  std::vector<std::size_t> fallback(word.size() + 1, 0);
  std::size_t matched = 0;
  for (std::size_t i = 1; i < word.size(); ++i) {
    while (matched > 0 && word[i] != word[matched]) matched = fallback[matched];
    if (word[i] == word[matched]) ++matched;
    fallback[i + 1] = matched;
  }
  return fallback;
}

}  // namespace

WordFault fault_of_word(std::u16string_view word) {
  if (word.empty()) return WordFault::no_letter;
  bool all_in_alphabet = std::all_of(word.begin(), word.end(), in_alphabet);
  return all_in_alphabet ? WordFault::none : WordFault::outside_alphabet;
}

std::vector<std::uint8_t> word_letters(std::u16string_view word) {
  std::vector<std::uint8_t> letters;
  letters.reserve(word.size());
  for (char16_t c : word) letters.push_back(without_case(letter_code[c]));
  return letters;
}

bool decoding_holds_word(const Geheimtext& text, std::int32_t modul,
                         std::span<const std::uint8_t> word) {
  // Also keeps word[0] below from being read when there is none.
  if (word.empty()) return true;
  std::size_t letters = text.codes.size();
  if (letters == 0) return false;
  // Every Modul of L or more leaves the text as it is, so the cap changes no decoding.
  ColumnIndex<std::size_t> columns(letters, std::min(static_cast<std::size_t>(modul), letters));
  std::vector<std::size_t> fallback = fallbacks_of(word);
  std::size_t matched = 0;
  for (std::size_t i = 0; i < letters; ++i) {
    std::uint8_t letter = without_case(text.codes[columns.column_major(i)]);
    while (matched > 0 && letter != word[matched]) matched = fallback[matched];
    // Returning at a full match keeps `matched` below word.size(), so word[matched] stays in
    // range.
    if (letter == word[matched] && ++matched == word.size()) return true;
  }
  return false;
}

WordRanking knacken_with_word(const Geheimtext& text, std::size_t anzahl,
                              std::span<const std::uint8_t> word, const LanguageModel& model,
                              const Progress& progress) {
  // At least 1, as a text without letters would otherwise divide by zero below.
  std::size_t letters = std::max<std::size_t>(text.codes.size(), 1);
  // 2,048 letters give 2,048 candidates, 1,048,576 letters give 4, unless `anzahl` is larger.
  std::size_t looked_for = std::max(anzahl, word_letters_read / letters);
  std::vector<Candidate> best = knacken(text, looked_for, model, progress);

  WordRanking ranking;
  ranking.looked_at = best.size();
  // A text this short has no more distinct decodings than `looked_for`, and
  // knacken scores all of them.
  ranking.every_decoding_looked_at = letters * letters <= word_letters_read;
  std::vector<Candidate> without_word;
  for (const Candidate& candidate : best) {
    if (ranking.candidates.size() == anzahl && without_word.size() == anzahl) break;
    // The score is tested first, so a poor candidate costs no reading of letters.
    if (candidate.score >= least_score_holding_word &&
        decoding_holds_word(text, candidate.modul, word)) {
      if (ranking.candidates.size() < anzahl) ranking.candidates.push_back(candidate);
    } else if (without_word.size() < anzahl) {
      without_word.push_back(candidate);
    }
  }
  // Must be taken before the fillers are appended, or it would count them too.
  ranking.with_word = ranking.candidates.size();
  for (const Candidate& candidate : without_word) {
    if (ranking.candidates.size() == anzahl) break;
    ranking.candidates.push_back(candidate);
  }
  return ranking;
}

}  // namespace quirvel::finder
