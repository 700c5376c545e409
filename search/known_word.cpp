/*
 * Turns a word into the letter codes the finder looks for, or into a German error, and lets it
 * steer the ranking of Moduls and the choice of a repair. A repair is first made without the word;
 * only where its decoding lacks the word, and the caller named no Modul, are further Moduls
 * repaired in the order of the word's ranking. The first repair that passes both holds() and
 * reads_best_with() is returned, or else the first one made, marked as not holding the word.
 */
#include "search/known_word.h"

#include <algorithm>
#include <utility>

#include "finder/decoded_letters.h"
#include "pipeline/text_codec.h"
#include "repair/reparieren.h"
#include "search/reparieren.h"
#include "unicode/utf8.h"

namespace quirvel::search {
namespace {

std::string quoted(std::string_view text) { return "»" + std::string(text) + "«"; }

// A space between quotation marks would be easy to overlook in the message, so it is named in
// words.
std::string named(char16_t c) {
  if (c == u' ') return "ein Leerzeichen";
  return quoted(unicode::to_utf8(std::u16string(1, c)));
}

constexpr std::string_view what_moves = "Buchstaben A–Z, Ä, Ö, Ü, ß und Ziffern";

bool holds(const repair::Repair& found, const KnownWord& word) {
  return finder::decoding_holds_word({found.codes, found.runs}, found.modul, word.letters);
}

// Whether the repaired ciphertext, which is clean, decodes with the repair's
// Modul as its best decoding that holds the word; a Modul whose decoding
// holds it only by chance, among letters in random order, does not.
bool reads_best_with(const repair::Repair& found, const KnownWord& word) {
  finder::Geheimtext repaired{found.codes, found.runs};
  finder::WordRanking ranking = finder::knacken_with_word(repaired, 1, word.letters);
  if (ranking.with_word == 0) return false;
  auto best = static_cast<std::size_t>(ranking.candidates.front().modul);
  // Compares decodings, not Moduls, as different Moduls can give the same one: all those far above
  // the letter count leave the letters in place.
  return finder::decoded(found.codes, best) ==
         finder::decoded(found.codes, static_cast<std::size_t>(found.modul));
}

}  // namespace

KnownWord known_word(std::string_view utf8) {
  std::u16string word;
  try {
    word = pipeline::decode(utf8, pipeline::Encoding::utf8);
  } catch (const pipeline::DecodeError&) {
    throw WordError("Das Wort ist kein gültiges UTF-8");
  }
  switch (finder::fault_of_word(word)) {
    case finder::WordFault::no_letter:
      throw WordError("Das Wort ist leer; gesucht werden können " + std::string(what_moves));
    case finder::WordFault::outside_alphabet: {
      char16_t outside = *std::find_if_not(word.begin(), word.end(), in_alphabet);
      throw WordError("Das Wort " + quoted(utf8) + " enthält " + named(outside) +
                      ", das beim Verschlüsseln an seinem Platz bleibt; gesucht werden können " +
                      std::string(what_moves));
    }
    case finder::WordFault::none:
      break;
  }
  return {std::string(utf8), finder::word_letters(word)};
}

finder::WordRanking knacken(const Ciphertext& ciphertext, std::size_t anzahl, const KnownWord& word,
                            const finder::Progress& progress) {
  return finder::knacken_with_word(ciphertext.geheimtext(), anzahl, word.letters,
                                   finder::builtin_language_model(), progress);
}

std::string no_decoding_with(const KnownWord& word, const finder::WordRanking& ranking) {
  std::string which = ranking.every_decoding_looked_at
                          ? "Kein Modul"
                          : "Keiner der " + std::to_string(ranking.looked_at) + " besten Moduln";
  return which + " ergibt eine Entschlüsselung mit " + quoted(word.text);
}

WordRepair reparieren(const Ciphertext& ciphertext, std::optional<std::int32_t> modul,
                      const KnownWord& word) {
  WordRepair result{search::reparieren(ciphertext, modul)};
  result.holds_word = holds(result.repair, word);
  // With a Modul given, the answer stays with it even where its decoding lacks the word.
  if (result.holds_word || modul) return result;

  // At least 1, as the next line divides by it and a text may have no letters.
  std::size_t letters = std::max<std::size_t>(ciphertext.letter_count(), 1);
  // 65,536 / 10,000 gives 6 Moduls; above 65,536 letters the division gives 0, and one is still
  // tried.
  std::size_t most = std::max<std::size_t>(moduls_repaired_for_word / letters, 1);
  finder::WordRanking order = knacken(ciphertext, most, word);
  for (const finder::Candidate& candidate : order.candidates) {
    if (candidate.modul == result.repair.modul) continue;
    repair::Repair found = search::reparieren(ciphertext, candidate.modul);
    // holds() comes first because it reads a single decoding, while reads_best_with() ranks the
    // Moduls of the repaired text anew.
    if (holds(found, word) && reads_best_with(found, word)) {
      // The repair was made with a Modul passed in, but the caller named none: it was chosen here.
      found.modul_chosen = true;
      return {std::move(found), true};
    }
  }
  return result;
}

std::string no_repair_with(const KnownWord& word) {
  return "Keine Reparatur ergibt eine Entschlüsselung mit " + quoted(word.text);
}

}  // namespace quirvel::search
